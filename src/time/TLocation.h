// The observer's place, as far as undo and the time read it: a place on the home planet that can
// be cloned, attached to the situation that shows it. Its local time is UT (no time zone).
#pragma once

struct CivilDateTime;
class TSituation;

class TLocation {
 public:
  TLocation() = default;
  TLocation(double longitude, double latitude, double elevation)
      : fLongitude(longitude), fLatitude(latitude), fElevation(elevation) {}
  virtual ~TLocation() = default;

  // A new location equal to this one, detached, owned by the caller.
  virtual TLocation* Clone() const;

  // The situation the location belongs to, or null while detached.
  TSituation* GetSituation() const { return fSituation; }
  void SetSituation(TSituation* situation) { fSituation = situation; }

  // The offset of local civil time from UT, in days.
  virtual double GetTimeZoneOffset() const { return 0; }
  // The calendar date of the situation's time (J2000.0 while detached), in local time.
  virtual void GetLocalCivilDate(CivilDateTime& out) const;
  // The Julian date (UT) of a calendar date in local time.
  virtual double LocalCivilToJulianDate(const CivilDateTime& civil) const;

  double fLongitude = 0;  // radians, east positive
  double fLatitude = 0;   // radians
  double fElevation = 0;  // metres

 protected:
  TLocation(const TLocation&) = default;

 private:
  TSituation* fSituation = nullptr;  // not owned
};
