/*
 * Holds the paint-suppression flag, zero at start so painting runs normally.
 */
#include "graphics/UPaintingSuppressed.h"

UInt8 gPaintingSuppressed = 0;
