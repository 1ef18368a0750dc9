/*
 * Each function converts the colour to hue, saturation and lightness, changes only the 16-bit
 * lightness, and converts back in place.
 */
#include "utilities/ULightness.h"

#include "framework/win32/UColourConversion.h"

void InvertLightness(QDColour& colour) {
  HSLColour hsl;
  RGB2HSL(colour, hsl);
  hsl.lightness = static_cast<UInt16>(65535 - hsl.lightness);
  HSL2RGB(hsl, colour);
}

void LowerLightness(QDColour& colour, UInt16 amount) {
  HSLColour hsl;
  RGB2HSL(colour, hsl);
  hsl.lightness = hsl.lightness > amount ? static_cast<UInt16>(hsl.lightness - amount) : 0;
  HSL2RGB(hsl, colour);
}

void RaiseLightness(QDColour& colour, UInt16 amount) {
  HSLColour hsl;
  RGB2HSL(colour, hsl);
  // Summed in 32 bits so 60000 + 10000 clamps to 65535 instead of wrapping.
  SInt32 raised = hsl.lightness + amount;
  hsl.lightness = static_cast<UInt16>(raised > 65535 ? 65535 : raised);
  HSL2RGB(hsl, colour);
}
