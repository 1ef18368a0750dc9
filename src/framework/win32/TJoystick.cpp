/*
 * Finds a joystick through the multimedia calls and makes one axis record for each axis its
 * capabilities report. It reads each axis as a signed fraction around the axis centre. SetUp must
 * run first; until then nothing is present and every axis reads 0. The map owns the records and
 * the destructor deletes them.
 */
#include "framework/win32/TJoystick.h"

TJoystickAxis* NewJoystickAxis(UInt32 minimum, UInt32 maximum, double deadBand) {
  auto* axis = new TJoystickAxis;
  axis->minimum = minimum;
  axis->maximum = maximum;
  // The sum is widened to 64 bits so that large bounds cannot overflow: 0 and 65535 give a centre
  // of 32767.
  axis->centre = static_cast<UInt32>((static_cast<uint64_t>(minimum) + maximum) / 2);
  axis->span = static_cast<SInt32>(maximum - minimum);
  // A dead band of 0.1 with a span of 65535 gives 3276.75, truncated to 3276, so the edges are
  // 29491 and 36043.
  const auto halfDead = static_cast<SInt32>(axis->span * deadBand / 2.0);
  axis->lowerDeadEdge = axis->centre - static_cast<UInt32>(halfDead);
  axis->upperDeadEdge = axis->centre + static_cast<UInt32>(halfDead);
  return axis;
}

double TJoystickAxis::Normalise(UInt32 raw) const {
  if (raw >= lowerDeadEdge && raw <= upperDeadEdge) return 0.0;
  if (span == 0) return 0.0;
  // A raw value of 65535 on a 0..65535 axis gives (65535 - 32767) / 65535, about 0.5.
  return (static_cast<double>(raw) - static_cast<double>(centre)) / span;
}

TJoystick::~TJoystick() {
  for (auto& entry : fAxes) delete entry.second;
  fAxes.clear();
}

void TJoystick::SetUp(double deadBand) {
  fDeadBand = deadBand;
  const UINT devices = joyGetNumDevs();
  if (devices == 0) return;
  JOYINFO info;
  const bool first = joyGetPos(JOYSTICKID1, &info) == JOYERR_NOERROR;
  const bool second = devices == 2 && joyGetPos(JOYSTICKID2, &info) == JOYERR_NOERROR;
  if (first)
    fDevice = JOYSTICKID1;
  else if (second)
    fDevice = JOYSTICKID2;
  else
    return;
  // If the capabilities cannot be read, no axes are made and the joystick stays absent.
  if (joyGetDevCapsA(fDevice, &fCapabilities, sizeof(JOYCAPSA)) != JOYERR_NOERROR) return;

  const JOYCAPSA& c = fCapabilities;
  auto make = [&](SInt32 number, bool has, UINT lo, UINT hi) {
    if (!has) return;
    // Frees any record from an earlier SetUp; a slot that is new holds null, and deleting null
    // does nothing.
    delete fAxes[number];
    fAxes[number] = NewJoystickAxis(lo, hi, deadBand);
  };
  make(kAxisX, c.wMaxAxes >= 1, c.wXmin, c.wXmax);
  make(kAxisY, c.wMaxAxes >= 2, c.wYmin, c.wYmax);
  make(kAxisZ, (c.wCaps & JOYCAPS_HASZ) != 0, c.wZmin, c.wZmax);
  make(kAxisR, (c.wCaps & JOYCAPS_HASR) != 0, c.wRmin, c.wRmax);
  make(kAxisU, (c.wCaps & JOYCAPS_HASU) != 0, c.wUmin, c.wUmax);
  make(kAxisV, (c.wCaps & JOYCAPS_HASV) != 0, c.wVmin, c.wVmax);
  fPresent = fAxes.empty() ? 0 : 1;
}

bool TJoystick::ReadRawAxis(SInt32 axis, UInt32& raw) const {
  raw = 0;
  if (fAxes.find(axis) == fAxes.end()) return false;
  JOYINFOEX info{};
  info.dwSize = sizeof(JOYINFOEX);
  // Asks for all six positions at once and picks one in the switch.
  info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNZ | JOY_RETURNR | JOY_RETURNU | JOY_RETURNV;
  if (joyGetPosEx(fDevice, &info) != JOYERR_NOERROR) return false;
  switch (axis) {
    case kAxisX:
      raw = info.dwXpos;
      break;
    case kAxisY:
      raw = info.dwYpos;
      break;
    case kAxisZ:
      raw = info.dwZpos;
      break;
    case kAxisR:
      raw = info.dwRpos;
      break;
    case kAxisU:
      raw = info.dwUpos;
      break;
    case kAxisV:
      raw = info.dwVpos;
      break;
    default:
      return false;
  }
  return true;
}

UInt32 TJoystick::GetRawAxis(SInt32 axis) const {
  UInt32 raw;
  // ReadRawAxis sets raw to 0 on every failure path, so failures return 0.
  ReadRawAxis(axis, raw);
  return raw;
}

double TJoystick::GetAxis(SInt32 axis) const {
  if (!fPresent) return 0.0;
  const auto found = fAxes.find(axis);
  if (found == fAxes.end()) return 0.0;
  UInt32 raw;
  // A device that stops answering reads as centred rather than as a full deflection.
  if (!ReadRawAxis(axis, raw)) return 0.0;
  return found->second->Normalise(raw);
}

std::string TJoystick::DescribeAxes() const {
  std::string text;
  if (!fPresent) return text;
  // The map is ordered by axis number, so X, Y and Z give "123".
  for (const auto& entry : fAxes) text += static_cast<char>('0' + entry.first);
  return text;
}
