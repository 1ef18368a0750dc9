// The coordinate frames of a view: 1 local horizon, 2 galactic, 3 ecliptic of date, 4
// equatorial J2000, 5 equatorial of date.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

class TSituation;

enum : SInt32 {
  kFrameLocal = 1,
  kFrameGalactic = 2,
  kFrameEclipticOfDate = 3,
  kFrameJ2000 = 4,
  kFrameEquatorialOfDate = 5,
};

class TLocalizer {
 public:
  // Converts a vector from one frame to another; out may be in.
  void Convert(SInt32 fromFrame, SInt32 toFrame, const TCartesian& in, TCartesian& out) const;

  // Advances the change counter: the frames are stale (the localizer broadcasts nothing here).
  void MarkChanged() const { ++fChangeCount; }
  SInt32 GetChangeCount() const { return fChangeCount; }
  // The frame type of the current orientation: the local frame.
  SInt32 GetOrientationFrame() const { return kFrameLocal; }

  // The localizer of a situation.
  static const TLocalizer& ForSituation(const TSituation* situation);

 private:
  mutable SInt32 fChangeCount = 0;
};
