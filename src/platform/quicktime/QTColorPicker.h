// The colour picker.
#pragma once

#include "platform/quicktime/QTQuickDraw.h"

// Shows the picker with the prompt and the colour to start from; true with the chosen colour
// in out when the user confirms, false (out unchanged) when the user cancels.
Boolean GetColor(Point where, ConstStr255Param prompt, const RGBColor* in, RGBColor* out);
