/*
 * Out-of-line destructor for the 't' edition's product class.
 */
#include "application/TMarwenProduct.h"

TMarwenProduct::~TMarwenProduct() = default;
