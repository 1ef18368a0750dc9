/*
 * Defines the edition's destructor out of line, with nothing extra.
 */
#include "application/TAlvorProduct.h"

TAlvorProduct::~TAlvorProduct() = default;
