/*
 * Converts FColour to and from 16-bit QDColour channels, 8-bit packed RGB and a comma-separated
 * text kept in a TValueList, and does channel arithmetic that clamps red, green and blue. Reading
 * text walks a 1-based position through NextCommaField, and FieldToDouble turns each field into a
 * channel.
 */
#include "graphics/FColour.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/LString.h"
#include "utilities/TValueList.h"

const FColour kWhiteFColour(1, 1, 1, 1);

namespace {

const float kInverse65535 = static_cast<float>(1.0 / 65535);

UInt16 ToChannel16(float f) {
  // Over-bright channels clamp to full rather than wrapping around 16 bits.
  float v = f * 65535;
  // The negated test also sends NaN and negative values to 0.
  if (!(v > 0)) return 0;
  if (v >= 65535) return 65535;
  return static_cast<UInt16>(v);
}

UInt32 ToChannel8(float f) {
  // Scales by 256, not 255: 0.5 gives 128, and 1.0 gives 256, which is capped to 255.
  float v = f * 256.0f;
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<UInt32>(v);
}

void ClampChannel(float& c) {
  if (c < 0)
    c = 0;
  else if (c > 1)
    c = 1;
}

// The field from the 1-based position up to the next comma; the position moves past the comma
// (past the end of the text when there is none).
std::string NextCommaField(const std::string& text, size_t& position) {
  // Example: for "0.5, 1, 0, 1", position 1 gives the field "0.5" and moves the position to 5; the
  // next field is " 1", and the %lf parse skips its leading space.
  size_t start = position - 1;
  size_t comma = text.find(',', start);
  if (comma == std::string::npos) {
    // Moving past size + 1 makes the caller's position > size test stop the next read.
    position = text.size() + 2;
    return text.substr(start);
  }
  position = comma + 2;
  return text.substr(start, comma - start);
}

// "%lf" parse: an empty field gives 0, an unreadable one NaN.
double FieldToDouble(const std::string& field) {
  if (field.empty()) return 0;
  double value;
  if (std::sscanf(field.c_str(), "%lf", &value) != 1) return std::nan("");
  return value;
}

}  // namespace

void FColour::SetFromQDColour(const QDColour& c) {
  red = c.red * kInverse65535;
  green = c.green * kInverse65535;
  blue = c.blue * kInverse65535;
  alpha = 1;
}

void FColour::ToQDColour(QDColour* target) const {
  if (!target) return;
  target->red = ToChannel16(red);
  target->green = ToChannel16(green);
  target->blue = ToChannel16(blue);
}

QDColour FColour::ToQDColour() const {
  QDColour c;
  ToQDColour(&c);
  return c;
}

void FColour::SetGLColour() const {
  glColor4f(red, green, blue, alpha);
}

void FColour::Clamp() {
  ClampChannel(red);
  ClampChannel(green);
  ClampChannel(blue);
}

void FColour::AddToRGB(float amount) {
  red += amount;
  green += amount;
  blue += amount;
  Clamp();
}

void FColour::ScaleRGB(float factor) {
  red *= factor;
  green *= factor;
  blue *= factor;
  Clamp();
}

void FColour::Invert() {
  red = 1 - red;
  green = 1 - green;
  blue = 1 - blue;
}

void FColour::Blend(const FColour& other, float t) {
  // t = 0 keeps this colour and t = 1 gives the other; alpha is blended too, but Clamp leaves it
  // alone.
  float s = 1.0f - t;
  red = red * s + other.red * t;
  green = green * s + other.green * t;
  blue = blue * s + other.blue * t;
  alpha = alpha * s + other.alpha * t;
  Clamp();
}

UInt32 FColour::ToPackedRGB() const {
  return (ToChannel8(red) << 16) | (ToChannel8(green) << 8) | ToChannel8(blue);
}

std::string FColour::ToValueText() const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.15f, %.15f, %.15f, %.15f", double(red), double(green),
                double(blue), double(alpha));
  return buffer;
}

bool FColour::ReadValueText(const std::string& text) {
  float* channels[] = {&red, &green, &blue, &alpha};
  // Each field must start inside the text. With only three fields, the third read moves the
  // position past the end, the loop returns false and alpha keeps its old value; empty text fails
  // before red is read.
  size_t position = 1;
  for (float* channel : channels) {
    if (position > text.size()) return false;
    *channel = static_cast<float>(FieldToDouble(NextCommaField(text, position)));
  }
  return true;
}

bool FColour::WriteToValueList(TValueList& list, const LString& key) const {
  return list.SetString(key, LStr255(ToValueText().c_str()), false);
}

bool FColour::WriteToValueList(TValueList& list, SInt16 listID, SInt16 index) const {
  return WriteToValueList(list, TValueList::KeyAt(listID, index));
}

bool FColour::ReadFromValueList(const TValueList& list, const LString& key) {
  std::string text;
  if (!list.GetStdString(key, text)) return false;
  return ReadValueText(text);
}

bool FColour::ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 index) {
  return ReadFromValueList(list, TValueList::KeyAt(listID, index));
}
