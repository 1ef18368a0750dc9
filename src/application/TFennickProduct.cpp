/*
 * Defines the three Fennick editions' destructors out of line as defaults.
 */
#include "application/TFennickProduct.h"

TFennickProduct::~TFennickProduct() = default;
TFennickLiteProduct::~TFennickLiteProduct() = default;
TFennickHollinProduct::~TFennickHollinProduct() = default;
