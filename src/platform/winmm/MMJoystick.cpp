/*
 * Answers the joystick calls from Linux joystick device files named js0 to js15 in a settable
 * folder. Each id has one Device record in a fixed table, opened on its first query. Every later
 * query first drains the js_event records waiting on the descriptor into the stored axis values
 * and button bits. Axes are then read through six slots fixed once per opening, and scaled to
 * 0..65535. A device whose read fails is closed and answers as unplugged, and the next query tries
 * to open it afresh.
 */
#include "platform/winmm/MMJoystick.h"

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Ids 0 to 15 are the only ones probed, opened or counted.
constexpr UINT kMaxDevices = 16;
constexpr int kMaxLinuxAxes = 64;
constexpr UINT kAxisMax = 65535;
// Slots of the six axes, in the order X, Y, Z, R, U, V.
enum { kX, kY, kZ, kR, kU, kV, kSlotCount };

struct Device {
  int fd = -1;
  std::string name;
  // Grows from events while the device is unmapped, to one more than the highest axis number seen.
  // Axes 0 and 3 give 4.
  int axisCount = 0;
  int buttonCount = 0;
  bool mapped = false;                 // slots settled
  std::array<int, kSlotCount> slot{};  // Linux axis number per slot, -1 when absent
  std::array<SInt16, kMaxLinuxAxes> values{};
  // Bit n is button n; only buttons 0 to 31 are kept.
  UInt32 buttons = 0;
  // Bytes of an event not yet complete (a stream written as it is read).
  unsigned char pending[sizeof(js_event)] = {};
  // Always less than one whole event; the rest waits for the next read.
  size_t pendingBytes = 0;
};

std::string gFolder = "/dev/input";
// Indexed by joystick id; an fd of -1 marks a closed slot.
std::array<Device, kMaxDevices> gDevices;

std::string DevicePath(UINT id) {
  return gFolder + "/js" + std::to_string(id);
}

// Resetting to a fresh Device also clears the mapping, counts and pending bytes, so a reopened
// device is described anew.
void CloseDevice(Device& d) {
  if (d.fd >= 0) close(d.fd);
  d = Device();
}

void Apply(Device& d, const js_event& e) {
  // Initial-state events are flagged JS_EVENT_INIT and are applied like live ones, so values are
  // current right after opening.
  const UInt8 type = e.type & ~JS_EVENT_INIT;
  if (type == JS_EVENT_AXIS && e.number < kMaxLinuxAxes) {
    d.values[e.number] = e.value;
    if (!d.mapped) d.axisCount = std::max(d.axisCount, e.number + 1);
  } else if (type == JS_EVENT_BUTTON && e.number < 32) {
    if (e.value)
      d.buttons |= 1u << e.number;
    else
      d.buttons &= ~(1u << e.number);
    if (!d.mapped) d.buttonCount = std::max(d.buttonCount, e.number + 1);
  }
}

// Takes every event waiting; false when the device went away.
bool Drain(Device& d) {
  unsigned char buffer[64 * sizeof(js_event)];
  for (;;) {
    // Leftover bytes go first so an event split across reads is completed.
    std::memcpy(buffer, d.pending, d.pendingBytes);
    const ssize_t got = read(d.fd, buffer + d.pendingBytes, sizeof(buffer) - d.pendingBytes);
    if (got < 0) {
      if (errno == EINTR) continue;
      // EAGAIN means nothing more is waiting and the device is still there; any other error counts
      // as gone.
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    if (got == 0) return true;  // a plain file: nothing more for now
    const size_t total = d.pendingBytes + static_cast<size_t>(got);
    size_t at = 0;
    // Only whole events are applied. With an 8-byte js_event, 2 pending bytes plus 20 read make
    // 22: two events, and 6 bytes stay pending.
    for (; at + sizeof(js_event) <= total; at += sizeof(js_event)) {
      js_event e;
      std::memcpy(&e, buffer + at, sizeof e);
      Apply(d, e);
    }
    d.pendingBytes = total - at;
    std::memcpy(d.pending, buffer + at, d.pendingBytes);
  }
}

// Maps the device's axes to the six slots: by their input codes when the device names them,
// else in order.
void MapAxes(Device& d, const UInt8* codes) {
  // codes[a] is the input code of Linux axis a. Entries earlier in kByCode win, because take fills
  // only empty slots with unused axes. ABS_THROTTLE lands in Z only when no ABS_Z axis exists.
  d.slot.fill(-1);
  std::array<bool, kMaxLinuxAxes> used{};
  auto take = [&](int s, int axis) {
    if (d.slot[s] < 0 && !used[axis]) {
      d.slot[s] = axis;
      used[axis] = true;
    }
  };
  const int n = std::min(d.axisCount, kMaxLinuxAxes);
  if (codes) {
    static const std::pair<int, int> kByCode[] = {{ABS_X, kX},        {ABS_Y, kY},     {ABS_Z, kZ},
                                                  {ABS_RZ, kR},       {ABS_RX, kU},    {ABS_RY, kV},
                                                  {ABS_THROTTLE, kZ}, {ABS_RUDDER, kR}};
    for (const auto& [code, s] : kByCode)
      for (int a = 0; a < n; ++a)
        if (codes[a] == code) take(s, a);
  }
  // Unused axes fill free slots in axis order. Without codes, axes 0 to 5 become X to V and any
  // further axes stay unread.
  for (int a = 0; a < n; ++a) {
    if (used[a]) continue;
    if (codes && codes[a] >= ABS_HAT0X && codes[a] <= ABS_HAT3Y) continue;  // hats are no axes
    for (int s = 0; s < kSlotCount; ++s)
      if (d.slot[s] < 0) {
        take(s, a);
        break;
      }
  }
  // From here on, events no longer change the axis and button counts.
  d.mapped = true;
}

// The open device with that id, opened when needed; null when there is none.
Device* OpenDevice(UINT id) {
  if (id >= kMaxDevices) return nullptr;
  Device& d = gDevices[id];
  if (d.fd < 0) {
    // Non-blocking, so Drain returns when no events are waiting instead of stalling the caller.
    const int fd = open(DevicePath(id).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    d.fd = fd;
    UInt8 axes = 0, buttons = 0;
    std::array<UInt8, ABS_CNT> codes{};
    char name[MAXPNAMELEN] = {};
    // Only a joystick driver answers; a plain file fails this request and is described by its
    // events instead.
    const bool answers = ioctl(fd, JSIOCGAXES, &axes) == 0;
    if (answers) {
      ioctl(fd, JSIOCGBUTTONS, &buttons);
      d.axisCount = axes;
      d.buttonCount = buttons;
      // One byte is held back so the name stays terminated.
      if (ioctl(fd, JSIOCGNAME(sizeof name - 1), name) >= 0) d.name = name;
      const bool haveCodes = ioctl(fd, JSIOCGAXMAP, codes.data()) >= 0;
      MapAxes(d, haveCodes ? codes.data() : nullptr);
    }
    if (!Drain(d)) {
      CloseDevice(d);
      return nullptr;
    }
    // Mapping of a plain file waits until the drain has counted its axes from the initial events.
    if (!answers) MapAxes(d, nullptr);  // described by its initial-state events
  } else if (!Drain(d)) {
    CloseDevice(d);
    return nullptr;
  }
  return &d;
}

// A signed reading as a position in 0..65535 with the centre at 32767.
UINT Position(const Device& d, int s) {
  // A missing axis reads as centred.
  if (d.slot[s] < 0) return kAxisMax / 2;
  const SInt32 v = d.values[d.slot[s]];
  // Positive values are stretched and negative ones shifted. 32767 gives 65535, 16384 gives 49151,
  // 0 gives 32767, and -32768 gives -1, which is clamped to 0.
  const SInt32 p = v >= 0 ? 32767 + v * 32768 / 32767 : 32767 + v;
  return static_cast<UINT>(std::clamp<SInt32>(p, 0, kAxisMax));
}

}  // namespace

// Closing first means the next query opens devices from the new folder.
void PlatformSetJoystickFolder(const std::string& folder) {
  for (Device& d : gDevices) CloseDevice(d);
  gFolder = folder;
}

// Counts up to the highest present id, gaps included: js0 and js2 give 3.
UINT joyGetNumDevs() {
  UINT count = 0;
  for (UINT id = 0; id < kMaxDevices; ++id) {
    struct stat st;
    if (stat(DevicePath(id).c_str(), &st) == 0) count = id + 1;
  }
  return count;
}

MMRESULT joyGetPos(UINT id, JOYINFO* info) {
  if (!info || id >= kMaxDevices) return JOYERR_PARMS;
  const Device* d = OpenDevice(id);
  if (!d) return JOYERR_UNPLUGGED;
  info->wXpos = Position(*d, kX);
  info->wYpos = Position(*d, kY);
  info->wZpos = Position(*d, kZ);
  // Only buttons 0 to 3 fit this structure.
  info->wButtons = d->buttons & 0xF;
  return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info) {
  if (!info || id >= kMaxDevices || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
  const Device* d = OpenDevice(id);
  if (!d) return JOYERR_UNPLUGGED;
  const DWORD f = info->dwFlags;
  if (f & JOY_RETURNX) info->dwXpos = Position(*d, kX);
  if (f & JOY_RETURNY) info->dwYpos = Position(*d, kY);
  if (f & JOY_RETURNZ) info->dwZpos = Position(*d, kZ);
  if (f & JOY_RETURNR) info->dwRpos = Position(*d, kR);
  if (f & JOY_RETURNU) info->dwUpos = Position(*d, kU);
  if (f & JOY_RETURNV) info->dwVpos = Position(*d, kV);
  if (f & JOY_RETURNPOV) info->dwPOV = 0xFFFF;  // centred: hats are not read
  if (f & JOY_RETURNBUTTONS) {
    info->dwButtons = d->buttons;
    // The number of buttons currently pressed.
    info->dwButtonNumber = static_cast<DWORD>(__builtin_popcount(d->buttons));
  }
  return JOYERR_NOERROR;
}

MMRESULT joyGetDevCapsA(UINT_PTR id, JOYCAPSA* caps, UINT size) {
  if (id >= kMaxDevices) return MMSYSERR_BADDEVICEID;
  if (!caps || size != sizeof(JOYCAPSA)) return MMSYSERR_INVALPARAM;
  const Device* d = OpenDevice(static_cast<UINT>(id));
  // A device that cannot be opened is reported as bad parameters, not unplugged.
  if (!d) return JOYERR_PARMS;
  std::memset(caps, 0, sizeof *caps);
  const std::string name = d->name.empty() ? "Joystick" : d->name;
  // The memset leaves the last byte zero, so the copied name stays terminated.
  std::strncpy(caps->szPname, name.c_str(), MAXPNAMELEN - 1);
  caps->wXmax = caps->wYmax = caps->wZmax = kAxisMax;
  caps->wRmax = caps->wUmax = caps->wVmax = kAxisMax;
  caps->wNumButtons = static_cast<UINT>(std::min(d->buttonCount, 32));
  caps->wMaxButtons = 32;
  caps->wPeriodMin = 10;
  caps->wPeriodMax = 1000;
  // X and Y have no capability bit; the axis count still includes them.
  static const UINT kBits[kSlotCount] = {0,           0, JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU,
                                         JOYCAPS_HASV};
  UINT axes = 0;
  for (int s = 0; s < kSlotCount; ++s)
    if (d->slot[s] >= 0) {
      ++axes;
      caps->wCaps |= kBits[s];
    }
  caps->wMaxAxes = caps->wNumAxes = axes;
  return JOYERR_NOERROR;
}
