/*
 * Defines the Elvar edition's destructor, defaulted, outside the class.
 */
#include "application/TElvarProduct.h"

TElvarProduct::~TElvarProduct() = default;
