// The instant of a view: one Julian date in UT with what follows from it (delta T, the mean
// obliquity, nutation and the precession and nutation rotations, cached per date). Every setting
// of the date is broadcast: 9700 for listeners that hold state computed from the time, then
// 9701 for those that only show it. TFlowingTime adds the running of time.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TMatrix3.h"

class LStream;
class TInfoAtom;
class TInfoLayer;
class TValueList;

// Messages of the time.
enum : SInt32 {
  kMsgTimeChanged = 9700,       // a date was set: bring state computed from it up to date
  kMsgTimeChangedShown = 9701,  // the same, then: refresh what shows the time
  kMsgTimeStepChanged = 10012,
};

// Items of string list 10090: value-list keys of the time.
enum : SInt16 {
  kTimeKeysListID = 10090,
  kTimeJulianDateKey = 1,
  kTimeLocalTimeOfDayKey = 15,
  kTimeLocalJulianDateKey = 17,
};

// Items of string list 10093 that stand for the present moment and for today at local noon.
enum : SInt16 {
  kTimeNowWordIndex = 10,
  kTimeTodayWordIndex = 11,
};

// Information atoms of the time, titled by items of string list 10100, in group 8.
enum : SInt32 {
  kAtomUniversalTime = 6700,
  kAtomJulianDate = 6760,
  kTimeAtomGroup = 8,
  kTimeAtomTitlesListID = 10100,
  kUniversalTimeTitleIndex = 4,
  kJulianDateTitleIndex = 1,
};

class TTime : public LBroadcaster {
 public:
  static constexpr FourCharCode kClassID = 'Time';

  // J2000.0 (2451545.0) with empty caches; delta T is first computed when a date is set.
  TTime();
  // As above, then the date read from the stream as ReadFromStream reads it.
  explicit TTime(LStream* stream);
  TTime(const TTime&) = delete;
  TTime& operator=(const TTime&) = delete;
  ~TTime() override;

  virtual FourCharCode GetClassID() const { return kClassID; }
  // Reads the keys of list 10090 into this instant and the time of the situation being read.
  virtual void ReadFromValueList(const TValueList& list);
  // (10090, 1) = the Julian date, fixed notation with 18 decimals.
  virtual void WriteToValueList(TValueList& list) const;
  // One big-endian double, set with SetJulianDate(value, true). A record cut short or holding
  // no finite date raises LException (eofErr, 'asrt') and leaves the date as it was.
  virtual void ReadFromStream(LStream& stream, SInt32 version);
  // The class id, then the Julian date as a double.
  virtual void WriteToStream(LStream& stream, SInt32 version) const;
  // The system clock's Julian date (UT), within the edition's limits; the flag is for
  // TFlowingTime.
  virtual void SetToNow(bool flag);
  // Called inside every setting of the date, after the date and before delta T.
  virtual void OnTimeSet() {}
  // With an atom array: appends 6700 (when wantUniversalTime) and then 6760 (when
  // wantJulianDate) as scene atoms. Without one the lines go to the overlay target.
  virtual void AddInfoAtoms(TInfoLayer* target, bool wantJulianDate, bool wantUniversalTime,
                            TArray<TInfoAtom*>* atoms);

  double GetJulianDate() const { return fJulianDate; }
  // Delta T (TT - UT) in days.
  double GetDeltaT() const { return fDeltaT; }
  double GetJulianCenturiesUT() const { return (fJulianDate - 2451545.0) / 36525; }
  double GetJulianCenturiesTT() const { return (fJulianDate + fDeltaT - 2451545.0) / 36525; }

  // N combined with the mean ecliptic of date: mean ecliptic and equinox of date to true
  // equator of date. Recomputed when the date moved more than 0.05 day since it was made.
  void GetNutationMatrix(TMatrix3& out);
  // True equator of date to mean equator of J2000.0, or the reverse (N P) when toJ2000 is
  // false. Same cache rule.
  void GetPrecessionNutationMatrix(TMatrix3& out, bool toJ2000);

  // The one place where the date changes: no clamp, no test for an unchanged date; with
  // resetFlow the flow starts again from here. Sends 9700 and 9701 with delta T in place.
  void SetJulianDate(double julianDate, bool resetFlow = true);
  // out = the date brought into the edition's limits; true when it was outside them.
  static bool ClampToDateLimits(double julianDate, double& out);
  // Clamps the date to the edition's earliest and latest day and sets it; true when clamped.
  bool SetJulianDateWithinLimits(double julianDate);
  // The same clamp, keeping the flow reference (the advance of a flowing time).
  void SetFlowingJulianDate(double julianDate);
  // Sets the UT date of an instant given in Julian centuries of TT from J2000.0 and answers it
  // (before clamping).
  double SetJulianCenturiesTT(double centuriesTT);

  // Delta T by the preferences' mode: 1 the user's constant, 2 the older formula, any other
  // value the Espenak-Meeus polynomials.
  void UpdateDeltaT();
  // Obliquity, nutation and the two nutation matrices for the date.
  void UpdateNutation();
  // The precession matrix and the combined matrix; needs an up-to-date obliquity.
  void UpdatePrecession();

 protected:
  double fFlowReferenceDate = 2451545.0;  // UT date where the current flow started
  double fFlowReferenceClock = 0;         // GetMicroseconds at that moment
  double fSetClock = 0;                   // GetMicroseconds at the last setting
  double fJulianDate = 2451545.0;         // UT
  double fDeltaT = 0;                     // days
  double fMeanObliquity = 0;              // radians
  double fNutationInObliquity = 0;        // radians
  double fNutationInLongitude = 0;        // radians
  double fNutationDate = 1e12;            // date of the obliquity, nutation and matrices
  double fPrecessionDate = 1e12;          // date of the precession matrix
  TMatrix3 fNutationMatrix;
  TMatrix3 fEclipticMatrix;
  TMatrix3 fPrecessionNutationMatrix;  // true equator of date to mean J2000.0

 private:
  void ReadJulianDate(LStream& stream);
};
