// A game controller read through the multimedia joystick calls: each axis as a signed
// fraction of its range, with a dead band around the centre that reads as 0.
#pragma once

#include <map>
#include <string>

#include "platform/quicktime/MacTypes.h"
#include "platform/winmm/MMJoystick.h"

struct TJoystickAxis {
  UInt32 minimum;
  UInt32 lowerDeadEdge;
  UInt32 centre;
  UInt32 upperDeadEdge;
  UInt32 maximum;
  SInt32 span;

  // 0 inside the dead band, else (raw - centre) / span: about -0.5 .. +0.5 at full deflection.
  double Normalise(UInt32 raw) const;
};

// The half dead width is span * deadBand / 2, truncated toward zero.
TJoystickAxis* NewJoystickAxis(UInt32 minimum, UInt32 maximum, double deadBand);

class TJoystick {
 public:
  // Axis numbers.
  enum : SInt32 { kAxisX = 1, kAxisY, kAxisZ, kAxisR, kAxisU, kAxisV };

  TJoystick() = default;
  ~TJoystick();
  TJoystick(const TJoystick&) = delete;
  TJoystick& operator=(const TJoystick&) = delete;

  // Finds the device (0, or 1 when exactly two are reported and 0 does not answer) and makes
  // the axes its capabilities name.
  void SetUp(double deadBand);
  // 0 when not present, for a missing axis, and while the device does not answer.
  double GetAxis(SInt32 axis) const;
  // The raw position; 0 on failure or for a missing axis.
  UInt32 GetRawAxis(SInt32 axis) const;
  // The axis numbers present as digits in ascending order; empty when not present.
  std::string DescribeAxes() const;

  bool IsPresent() const { return fPresent != 0; }
  UInt32 GetDevice() const { return fDevice; }

 private:
  // False when the device does not answer or lacks the axis.
  bool ReadRawAxis(SInt32 axis, UInt32& raw) const;

  UInt8 fPresent = 0;
  double fDeadBand = 0.0;
  std::map<SInt32, TJoystickAxis*> fAxes;
  JOYCAPSA fCapabilities{};
  UInt32 fDevice = 0;
};
