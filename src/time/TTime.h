// The instant of a view and the flowing time that advances it, as far as undo uses them: a
// Julian date kept within the edition's limits, and the time step.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"

// How far the time moves at each step.
struct TTimeStep {
  double fAmount = 1;
  SInt16 fUnit = 0;  // 0 seconds, 1 minutes, 2 hours, 3 days ...
  bool operator==(const TTimeStep& other) const = default;
};

// Messages of the time.
enum : SInt32 { kMsgTimeStepChanged = 10012 };

class TTime {
 public:
  TTime() = default;
  virtual ~TTime() = default;
  TTime(const TTime&) = delete;
  TTime& operator=(const TTime&) = delete;

  // The instant as a Julian date (UT).
  double GetJulianDate() const { return fJulianDate; }
  void SetJulianDate(double julianDate) { fJulianDate = julianDate; }
  // Clamps the date to the edition's earliest and latest day and sets it; true when clamped.
  bool SetJulianDateWithinLimits(double julianDate);
  // out = the date brought into the edition's limits; true when it was outside them.
  static bool ClampToDateLimits(double julianDate, double& out);

 private:
  double fJulianDate = 2451545.0;
};

class TFlowingTime : public TTime, public LBroadcaster {
 public:
  void GetTimeStep(TTimeStep& step) const { step = fStep; }
  // Copies the step in and broadcasts 10012.
  void SetTimeStep(const TTimeStep& step);

 private:
  TTimeStep fStep;
};
