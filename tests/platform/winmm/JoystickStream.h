// Recorded joystick event streams: the bytes a Linux joystick device delivers.
#pragma once

#include <linux/joystick.h>

#include <cstdint>
#include <string>
#include <vector>

namespace JoystickStream {

inline std::string Event(uint8_t type, uint8_t number, int16_t value, uint32_t time = 0) {
  js_event e{time, value, type, number};
  return std::string(reinterpret_cast<const char*>(&e), sizeof e);
}
inline std::string Axis(uint8_t number, int16_t value) {
  return Event(JS_EVENT_AXIS, number, value);
}
inline std::string Button(uint8_t number, bool down) {
  return Event(JS_EVENT_BUTTON, number, down ? 1 : 0);
}
// The initial-state events a device sends when opened: axes centred, buttons up.
inline std::string Initial(int axes, int buttons) {
  std::string s;
  for (int a = 0; a < axes; ++a) s += Event(JS_EVENT_AXIS | JS_EVENT_INIT, a, 0);
  for (int b = 0; b < buttons; ++b) s += Event(JS_EVENT_BUTTON | JS_EVENT_INIT, b, 0);
  return s;
}

}  // namespace JoystickStream
