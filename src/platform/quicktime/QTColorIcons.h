// Colour icons: the 'cicn' record, read and written in one place, and its drawing. All
// numbers are big-endian. The record is the pixel map header (50 bytes: base address 0, row
// bytes with the pixel-map bit 0x8000, bounds, version, packing, resolutions of 72 dpi, pixel
// type 0, pixel size, one component of that size, plane bytes, table and reserved 0), the
// mask's and the one-bit image's bitmap headers (14 bytes each: base address, row bytes,
// bounds), a 4-byte placeholder, then the mask bits, the one-bit image bits, the colour table
// (seed 32-bit, flags 16-bit, entry count minus one 16-bit, then per entry its pixel value and
// red, green and blue, 16-bit each) and the pixels. Rows of bits and pixels are padded to an
// even number of bytes; bits and pixels fill bytes from the high end. Indexed pixels of 1, 2,
// 4 or 8 bits are read; 8-bit pixels are written.
#pragma once

#include <vector>

#include "platform/quicktime/QTPictures.h"

constexpr ResType kColourIconType = 'cicn';

struct SColourIcon {
  SInt16 width = 0;
  SInt16 height = 0;
  std::vector<RGBColor> colours;  // the colour of pixel value i
  std::vector<UInt8> pixels;      // width x height pixel values, row by row
  std::vector<UInt8> mask;        // width x height, 1 where the icon is drawn
};

// False for a record that is cut off or names a size, depth or row length it cannot have.
bool ReadColourIcon(const UInt8* bytes, SInt32 size, SColourIcon& out);
// At most 256 colours; sizes from 1 to 256.
std::vector<UInt8> BuildColourIcon(const SColourIcon& icon);

// Black-and-white icons with their mask: the 'ICN#' record is the 32 x 32 image's bits (128
// bytes, 4 a row, set bits black) followed by the mask's (128 bytes).
constexpr ResType kIconListType = 'ICN#';
bool ReadIconList(const UInt8* bytes, SInt32 size, SColourIcon& out);
// Pixel value 1 is black; the icon is 32 x 32.
std::vector<UInt8> BuildIconList(const SColourIcon& icon);
// The icon of an icon family: the 'cicn' of that id when there is one, else the 'ICN#'; null
// when neither is there. Dispose of it with DisposeCIcon.
CIconHandle GetIconFamily(SInt16 id);

// Transforms of PlotCIconHandle.
enum : SInt16 { kTransformNone = 0, kTransformDisabled = 1 };
// Draws the icon scaled into the rectangle of the current port; the disabled transform draws
// it lightened halfway to white.
void PlotCIconHandle(const Rect* rect, SInt16 align, SInt16 transform, CIconHandle icon);
