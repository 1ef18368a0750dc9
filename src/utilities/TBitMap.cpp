/*
 * A heap-allocated one-bit mask: the constructor sizes the rows, allocates them and clears them,
 * and SetBit and GetBit address a bit by its row offset and a mask shifted from the top bit.
 */
#include "utilities/TBitMap.h"

#include <cstring>
#include <new>

#include "framework/core/LException.h"

// Whole 16-bit words per row: widths 1 to 16 give 2 bytes, 17 gives 4, 100 gives 14.
TBitMap::TBitMap(SInt32 inWidth, SInt32 inHeight)
    : rowBytes(static_cast<SInt16>(((inWidth - 1) / 16) * 2 + 2)),
      bounds(0, 0, static_cast<SInt16>(inWidth), static_cast<SInt16>(inHeight)),
      width(inWidth),
      height(inHeight) {
  SInt64 size = static_cast<SInt64>(rowBytes) * (height > 0 ? height : 0);
  if (rowBytes <= 0 || size > 0x7FFFFFFF) RaiseError('nilP');
  // At least one byte is allocated, so data is non-null even for zero height.
  data = new (std::nothrow) UInt8[size > 0 ? size : 1];
  if (data == nullptr) RaiseError('nilP');
  Clear();
}

TBitMap::~TBitMap() {
  delete[] data;
  data = nullptr;
}

void TBitMap::Clear() {
  // Rows are counted from bounds, so the height used here is the one cast to 16 bits.
  SInt32 rows = bounds.bottom - bounds.top;
  if (rows > 0) std::memset(data, 0, static_cast<size_t>(rowBytes) * rows);
}

void TBitMap::SetBit(SInt32 x, SInt32 y, bool value) {
  // x 10 on row 2 of a 14-byte row addresses byte 29 with mask 0x20.
  UInt8& byte = data[y * rowBytes + x / 8];
  UInt8 mask = static_cast<UInt8>(0x80 >> (x % 8));
  if (value)
    byte |= mask;
  else
    byte &= static_cast<UInt8>(~mask);
}

bool TBitMap::GetBit(SInt32 x, SInt32 y) const {
  return (data[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
}
