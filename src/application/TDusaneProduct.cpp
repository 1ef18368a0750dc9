/*
 * Holds only the Dusane edition's destructor, defaulted out of line.
 */
#include "application/TDusaneProduct.h"

TDusaneProduct::~TDusaneProduct() = default;
