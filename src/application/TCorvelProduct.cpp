/*
 * Gives the Corvel edition its out-of-line, defaulted destructor.
 */
#include "application/TCorvelProduct.h"

TCorvelProduct::~TCorvelProduct() = default;
