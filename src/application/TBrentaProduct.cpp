/*
 * Defines the destructor out of line, as the compiler default.
 */
#include "application/TBrentaProduct.h"

TBrentaProduct::~TBrentaProduct() = default;
