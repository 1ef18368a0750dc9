// The event record the main loop builds from every window message.
#pragma once

#include "platform/quicktime/MacTypes.h"

enum : UInt16 {
  kNullEvent = 0,
  kMouseDownEvent = 1,
  kMouseUpEvent = 2,
  kKeyDownEvent = 3,
  kKeyUpEvent = 4,
  kUpdateEvent = 6,
};

// Modifier bits.
enum : UInt16 {
  kPrimaryButtonModifier = 0x0080,
  kAltKeyModifier = 0x0100,
  kShiftKeyModifier = 0x0200,
  kCapsLockModifier = 0x0400,
  kControlKeyModifier = 0x0800,
  kControlKeyModifier2 = 0x1000,
};

struct SEventRecord {
  UInt16 what = kNullEvent;
  // Character in the low byte, key code in the byte above it.
  UInt32 message = 0;
  // Ticks of 1/60 s.
  UInt32 when = 0;
  Point where = {0, 0};
  UInt16 modifiers = 0;
};

inline UInt8 EventCharCode(const SEventRecord& e) { return static_cast<UInt8>(e.message & 0xFF); }
inline UInt8 EventKeyCode(const SEventRecord& e) {
  return static_cast<UInt8>((e.message >> 8) & 0xFF);
}
