// Conversion between RGB and hue/saturation/lightness with 16-bit channels, used to invert
// the lightness of interface colours. Arithmetic is single precision; results are truncated.
#pragma once

#include "graphics/QDColour.h"

// Hue 0..65535 stands for 0..360 degrees; saturation and lightness 0..65535 for 0..1.
struct HSLColour {
  UInt16 hue, saturation, lightness;
};

void RGB2HSL(const QDColour& rgb, HSLColour& hsl);
void HSL2RGB(const HSLColour& hsl, QDColour& rgb);
// One channel 0..1 from the two lightness bounds and a hue in degrees.
float HueToChannel(float m1, float m2, float hue);
