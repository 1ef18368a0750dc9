// The colour of everything drawn with OpenGL: four floats, red, green, blue in 0..1 and alpha
// (1 = opaque). Nothing is enforced on construction; the arithmetic clamps red, green and blue
// after changing them and never clamps alpha.
#pragma once

#include <cstring>
#include <string>

#include "graphics/QDColour.h"

class LString;
class TValueList;

struct FColour {
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 1;

  // White, opaque.
  FColour() = default;
  FColour(float r, float g, float b, float a = 1) : red(r), green(g), blue(b), alpha(a) {}
  // Channels times the float reciprocal of 65535; alpha 1.
  explicit FColour(const QDColour& c) { SetFromQDColour(c); }

  void Set(float r, float g, float b, float a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
  }
  void InitWhite() { Set(1, 1, 1, 1); }
  void CopyConstruct(const FColour& other) { *this = other; }
  void Assign(const FColour& other) { *this = other; }

  void SetFromQDColour(const QDColour& c);
  // A null source leaves the colour unchanged.
  void SetFromQDColour(const QDColour* c) {
    if (c) SetFromQDColour(*c);
  }
  // Each channel times 65535, limited to 0..65535 and truncated toward zero; alpha is dropped.
  // A null target is left alone.
  void ToQDColour(QDColour* target) const;
  QDColour ToQDColour() const;

  // All four floats equal (a NaN never compares equal).
  bool operator==(const FColour& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  bool operator!=(const FColour& o) const { return !(*this == o); }

  // glColor4f with the four channels.
  void SetGLColour() const;

  // Red, green and blue limited to 0..1; a NaN stays NaN; alpha untouched.
  void Clamp();
  void AddToRGB(float amount);
  void ScaleRGB(float factor);
  // Red, green, blue := 1 - value, unclamped; alpha untouched.
  void Invert();
  // Every component, alpha included, moves toward the other's by t; then Clamp.
  void Blend(const FColour& other, float t);
  // 0x00RRGGBB, each 8-bit value the channel times 256, truncated and limited to 0..255.
  UInt32 ToPackedRGB() const;

  // The 2-D facade's foreground colour, to and from this colour; defined with the facade.
  void SetAsForeColour() const;
  void SetFromForeColour();

  // The value-list text: the four channels in fixed notation with 15 decimals, joined by ", ".
  std::string ToValueText() const;
  // Reads red, green, blue and alpha from comma-separated fields. Stops and answers false when the
  // text runs out before a field, keeping the channels read so far.
  bool ReadValueText(const std::string& text);
  // The text form stored under a key (or the key of a string-list item); answers what the list's
  // SetString answers.
  bool WriteToValueList(TValueList& list, const LString& key) const;
  bool WriteToValueList(TValueList& list, SInt16 listID, SInt16 index) const;
  // False for a missing key (the colour unchanged) or a value with fewer than four fields.
  bool ReadFromValueList(const TValueList& list, const LString& key);
  bool ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 index);
};

extern const FColour kWhiteFColour;

// Pixel access in a 32-bit pixel map: any record with the pixel-map fields baseAddr, rowBytes
// (two top flag bits ignored), bounds (top, left, bottom, right) and pixelSize. Each pixel is one
// little-endian word 0x00RRGGBB, written whole whatever pixelSize says.
namespace ColourPixels {
template <class PixMapT>
unsigned char* PixelAddress(const PixMapT& pm, SInt32 h, SInt32 v) {
  return reinterpret_cast<unsigned char*>(pm.baseAddr) +
         SInt32(pm.rowBytes & 0x3FFF) * (v - pm.bounds.top) +
         (h - pm.bounds.left) * (pm.pixelSize / 8);
}
}  // namespace ColourPixels

template <class PixMapT>
void SetPixMapPixel(PixMapT& pm, SInt32 h, SInt32 v, const FColour& colour) {
  UInt32 word = colour.ToPackedRGB();
  unsigned char* p = ColourPixels::PixelAddress(pm, h, v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(word >> (8 * i));
}

// With a source rectangle that differs from the bounds, the point is first mapped from the source
// rectangle onto the bounds (truncated toward zero).
template <class PixMapT, class RectT>
void GetPixMapPixel(const PixMapT& pm, const RectT* source, SInt32 h, SInt32 v, FColour& colour) {
  const auto& b = pm.bounds;
  if (source && (source->top != b.top || source->left != b.left || source->bottom != b.bottom ||
                 source->right != b.right)) {
    h = static_cast<SInt32>(b.left + double(h - source->left) / (source->right - source->left) *
                                         (b.right - b.left));
    v = static_cast<SInt32>(b.top + double(v - source->top) / (source->bottom - source->top) *
                                        (b.bottom - b.top));
  }
  const unsigned char* p = ColourPixels::PixelAddress(pm, h, v);
  UInt32 word = UInt32(p[0]) | (UInt32(p[1]) << 8) | (UInt32(p[2]) << 16) | (UInt32(p[3]) << 24);
  const double k = 1.0 / 65535;
  colour.Set(static_cast<float>(((word >> 16) & 0xFF) * 256 * k),
             static_cast<float>(((word >> 8) & 0xFF) * 256 * k),
             static_cast<float>((word & 0xFF) * 256 * k), 1);
}
