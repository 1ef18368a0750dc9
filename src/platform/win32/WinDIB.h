// Packed device-independent bitmaps (a 40-byte BITMAPINFOHEADER, its colour table or bit-field
// masks, then the rows) to and from Qt images, at the clipboard's and drag and drop's edge.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win32/WinGDI.h"

// Entries after the header, as the header counts them: the three bit-field masks of a
// BI_BITFIELDS bitmap, then its colour table.
DWORD DIBColourEntries(const BITMAPINFOHEADER& header);
// The bytes a packed DIB of that header needs (header, table and rows); 0 for a header this
// layer does not read. 64-bit so that no header makes it wrap.
uint64_t PackedDIBSize(const BITMAPINFOHEADER& header);
// A null image when the block is too short for its header or of a depth or compression this
// layer does not read.
QImage ImageFromPackedDIB(const uint8_t* bytes, size_t size);
// 32 bits when the image has an alpha channel, else 24; rows bottom-up, no colour table.
std::vector<uint8_t> PackedDIBFromImage(const QImage& image);

// An 8-bit packed DIB (bottom-up rows, no compression) of the colours (0x00RRGGBB) and the
// pixels, one colour index each, row by row from the top; empty when the sizes disagree or
// there are more than 256 colours.
std::vector<uint8_t> BuildPaletteDIB(int width, int height, const std::vector<uint32_t>& colours,
                                     const std::vector<uint8_t>& pixels);
