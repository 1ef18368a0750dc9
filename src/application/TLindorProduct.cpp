/*
 * Out-of-line destructor for the 'i' edition's product class.
 */
#include "application/TLindorProduct.h"

TLindorProduct::~TLindorProduct() = default;
