// The remembered placement of a window: its rectangle in screen coordinates and whether it was
// taken from a window and whether that window was zoomed, in text (value-list) and stream forms.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LStream;
class TValueList;

struct SavedWindowFrame {
  static constexpr SInt16 kUnsetCorner = -999;

  SInt16 top = kUnsetCorner;
  SInt16 left = kUnsetCorner;
  SInt16 bottom = -1000;
  SInt16 right = -1000;
  UInt8 isSet = 0;     // taken from a window
  UInt8 isZoomed = 0;  // zoomed to its standard state or full screen

  // A frame whose top and left are both -999 counts as unset wherever it is used.
  bool IsUnset() const { return top == kUnsetCorner && left == kUnsetCorner; }
  void SetUnset();

  // True when the key was present and parsed (the unset word counts as parsed); a frame read
  // with a corner other than (-999, -999) is fitted onto the screen. A text that runs out
  // before its six fields answers false: the flags read stay, the rectangle is not taken.
  bool ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 item);
  void WriteToValueList(TValueList& list, SInt16 listID, SInt16 item) const;
  // Four big-endian 16-bit words top, left, bottom, right, then the two flag bytes.
  void ReadFromStream(LStream& stream);
  void WriteToStream(LStream& stream) const;

  // The part of the frame on the screen, with its top at least 40 pixels down; unset when the
  // two do not overlap. The flags stay.
  static void FitOnScreen(SavedWindowFrame& frame, const Rect& screen);
};
