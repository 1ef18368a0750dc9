/*
 * Converts colours between 16-bit RGB and 16-bit HSL. Each channel is scaled to 0..1, the hexcone
 * arithmetic runs in float, and the result is scaled back with truncation. HSL2RGB builds the two
 * lightness bounds p and q, then samples HueToChannel at three hues 120 degrees apart to get red,
 * green and blue.
 */
#include "framework/win32/UColourConversion.h"

#include <algorithm>

namespace {
// Truncates rather than rounds, so 0.5 gives 32767 and 1.0 gives 65535.
UInt16 ToChannel(float unit) {
  return static_cast<UInt16>(unit * 65535.0f);
}
}  // namespace

void RGB2HSL(const QDColour& rgb, HSLColour& hsl) {
  const float r = rgb.red / 65535.0f, g = rgb.green / 65535.0f, b = rgb.blue / 65535.0f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float l = (max + min) / 2.0f;
  float h = 0.0f, s = 0.0f;
  if (max != min) {
    const float d = max - min;
    // Below mid lightness the spread is divided by the sum of the extremes, above it by that sum's
    // distance from 2. For example, r=1 and g=b=0.5 give l=0.75, d=0.5 and s=0.5/0.5=1.
    s = l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
    if (r == max)
      h = (g - b) / d;
    else if (g == max)
      h = 2.0f + (b - r) / d;
    else
      h = 4.0f + (r - g) / d;
    h *= 60.0f;
    if (h < 0.0f) h += 360.0f;
  }
  hsl.hue = ToChannel(h / 360.0f);
  hsl.saturation = ToChannel(s);
  hsl.lightness = ToChannel(l);
}

void HSL2RGB(const HSLColour& hsl, QDColour& rgb) {
  const float l = hsl.lightness / 65535.0f, s = hsl.saturation / 65535.0f;
  const float h = hsl.hue / 65535.0f * 360.0f;
  if (hsl.saturation == 0) {
    rgb.red = rgb.green = rgb.blue = ToChannel(l);
    return;
  }
  const float q = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float p = 2.0f * l - q;
  rgb.red = ToChannel(HueToChannel(p, q, h + 120.0f));
  rgb.green = ToChannel(HueToChannel(p, q, h));
  rgb.blue = ToChannel(HueToChannel(p, q, h - 120.0f));
}

float HueToChannel(float m1, float m2, float hue) {
  if (hue > 360.0f)
    hue -= 360.0f;
  else if (hue < 0.0f)
    hue += 360.0f;
  if (hue < 60.0f) return m1 + (m2 - m1) * hue / 60.0f;
  if (hue < 180.0f) return m2;
  if (hue < 240.0f) return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
  return m1;
}
