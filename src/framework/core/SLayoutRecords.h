// The fixed records of layout streams as LStream reads them (big-endian, byte-packed in the
// stream; the in-memory layout is free).
#pragma once

#include "platform/quicktime/MacTypes.h"

// 30 bytes: one 32-bit, two 16-bit, six booleans, four 32-bit.
struct SPaneRecord {
  FourCharCode paneID = 0;
  SInt16 width = 0;   // negative: span the superview's full width
  SInt16 height = 0;  // negative: span the full height
  bool visible = false;
  bool enabled = false;
  bool bindLeft = false;
  bool bindTop = false;
  bool bindRight = false;
  bool bindBottom = false;
  SInt32 left = 0;
  SInt32 top = 0;
  SInt32 userCon = 0;
  SInt32 superView = 0;  // -1 the default view, 0 none
};

// 26 bytes: six 32-bit, one 16-bit.
struct SViewRecord {
  SInt32 imageWidth = 0;
  SInt32 imageHeight = 0;
  SInt32 scrollPosH = 0;
  SInt32 scrollPosV = 0;
  SInt32 scrollUnitH = 0;
  SInt32 scrollUnitV = 0;
  SInt16 reconcileOverscroll = 0;
};

// 12 bytes: four 16-bit, one 32-bit.
struct SScrollerRecord {
  SInt16 horizBarLeftIndent = 0;
  SInt16 horizBarRightIndent = 0;
  SInt16 vertBarTopIndent = 0;
  SInt16 vertBarBottomIndent = 0;
  FourCharCode scrollingViewID = 0;
};

// 16 bytes: four 32-bit.
struct SControlRecord {
  SInt32 valueMessage = 0;
  SInt32 value = 0;
  SInt32 minValue = 0;
  SInt32 maxValue = 0;
};
