/*
 * Channel arithmetic for QDColour and its conversion to and from Win32 colour words, with one byte
 * per channel.
 */
#include "graphics/QDColour.h"

#include <algorithm>

#include "utilities/UNumerics.h"

const QDColour kWhiteQDColour = {65535, 65535, 65535};

namespace {

UInt16 ScaledChannel(UInt16 channel, double factor) {
  double v = channel * factor;
  ClampDouble(v, 0, 65535);
  return static_cast<UInt16>(v);
}

// Adding 128 rounds, so 0x80FF gives 0x81; the cap keeps the top channels at 255 rather than 256,
// which would spill into the next byte.
COLORREF ChannelByte(UInt16 channel) {
  return static_cast<COLORREF>(std::min<UInt32>(UInt32(channel) + 128, 65535) >> 8);
}

}  // namespace

void QDColour::Invert() {
  red = static_cast<UInt16>(~red);
  green = static_cast<UInt16>(~green);
  blue = static_cast<UInt16>(~blue);
}

void QDColour::Scale(double factor) {
  red = ScaledChannel(red, factor);
  green = ScaledChannel(green, factor);
  blue = ScaledChannel(blue, factor);
}

void QDColour::FromCOLORREF(COLORREF word) {
  // 0xFF becomes 65280, which converts back to 255.
  red = static_cast<UInt16>((word & 0xFF) * 256);
  green = static_cast<UInt16>(((word >> 8) & 0xFF) * 256);
  blue = static_cast<UInt16>(((word >> 16) & 0xFF) * 256);
}

COLORREF QDColour::ToCOLORREF() const {
  return ChannelByte(red) | (ChannelByte(green) << 8) | (ChannelByte(blue) << 16) | 0x02000000;
}
