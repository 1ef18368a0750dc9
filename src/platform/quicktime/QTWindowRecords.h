// The window template 'WIND', read and written in one place (numbers big-endian):
//   bounds      top, left, bottom, right (16-bit each): the content rectangle on the screen
//   kind        16-bit
//   visible     16-bit (not used)
//   close box   16-bit (not used)
//   refCon      32-bit
//   title       length-prefixed; a pad byte follows when length byte and text are odd
//   position    16-bit position code
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

constexpr ResType kWindowTemplateType = 'WIND';

struct SWindowTemplate {
  Rect bounds = {0, 0, 0, 0};
  SInt16 kind = 0;
  SInt16 visible = 0;
  SInt16 closeBox = 0;
  SInt32 refCon = 0;
  std::string title;  // at most 255 bytes
  UInt16 positionCode = 0;
};

std::vector<UInt8> BuildWindowTemplate(const SWindowTemplate& record);
// False when the bytes end before the title's end. The position code is recognised from the
// bytes after the title (see WindowPositionCode); missing bytes give no code.
bool ReadWindowTemplate(const UInt8* bytes, SInt32 size, SWindowTemplate& record);
// The code given by the bytes that follow the title (the pad byte, when there is one, and the
// two code bytes): none (0) unless one of them is 0x0A; then the first of the high bytes 0x28,
// 0x30, 0x38, 0xA8, 0xB0, 0xB8, 0x68, 0x70, 0x78 found among them, with 0x0A as low byte.
UInt16 WindowPositionCode(const UInt8* after, SInt32 count);
