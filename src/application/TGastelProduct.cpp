/*
 * Out-of-line destructors for the two rendering-server edition classes.
 */
#include "application/TGastelProduct.h"

TGastelProduct::~TGastelProduct() = default;
TGastelHollinProduct::~TGastelHollinProduct() = default;
