// The observer's place, as far as undo reads it: a place on the home planet that can be
// cloned.
#pragma once

class TLocation {
 public:
  TLocation() = default;
  TLocation(double longitude, double latitude, double elevation)
      : fLongitude(longitude), fLatitude(latitude), fElevation(elevation) {}
  virtual ~TLocation() = default;

  // A new location equal to this one, owned by the caller.
  virtual TLocation* Clone() const { return new TLocation(*this); }

  double fLongitude = 0;  // radians, east positive
  double fLatitude = 0;   // radians
  double fElevation = 0;  // metres

 protected:
  TLocation(const TLocation&) = default;
};
