// Cursor resources of the media layer.
//   'CURS'  68 bytes: 16 rows of image bits (16-bit, big-endian, leftmost pixel in the high bit),
//           16 rows of mask bits, then the hot spot (vertical, horizontal; 16-bit each).
//           Image 1 with mask 1 is black, 0 with 1 white, 0 with 0 clear, 1 with 0 inverted.
#pragma once

#include <vector>

#include "platform/quicktime/MacTypes.h"

constexpr ResType kCursorType = 'CURS';
constexpr SInt32 kCursorRecordSize = 68;

struct Cursor {
  UInt16 data[16];
  UInt16 mask[16];
  Point hotSpot;
};
typedef Cursor* CursPtr;
typedef CursPtr* CursHandle;

// False when the bytes are fewer than a whole record.
bool ReadCursorRecord(const UInt8* bytes, SInt32 size, Cursor& cursor);
std::vector<UInt8> BuildCursorRecord(const Cursor& cursor);

// The cursor resource of that id from the open resource files, read once and kept; null when
// there is none or it is cut short.
CursHandle GetCursor(SInt16 id);
// Shows the cursor over the program's windows.
void SetCursor(const Cursor* cursor);
