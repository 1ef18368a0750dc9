// A one-bit-per-pixel mask, rows from the top, the leftmost pixel in the most significant bit;
// rows are padded to whole 16-bit words. Coordinates are not checked.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

class TBitMap {
 public:
  // Cleared; raises 'nilP' when the bits cannot be allocated.
  TBitMap(SInt32 width, SInt32 height);
  virtual ~TBitMap();
  TBitMap(const TBitMap&) = delete;
  TBitMap& operator=(const TBitMap&) = delete;

  void Clear();
  void SetBit(SInt32 x, SInt32 y, bool value);
  bool GetBit(SInt32 x, SInt32 y) const;

  SInt16 RowBytes() const { return rowBytes; }
  const QDRect& Bounds() const { return bounds; }
  SInt32 Width() const { return width; }
  SInt32 Height() const { return height; }
  const UInt8* Data() const { return data; }

 private:
  UInt8* data = nullptr;
  SInt16 rowBytes = 0;
  QDRect bounds;
  SInt32 width = 0;
  SInt32 height = 0;
};
