// A location that stays where it is put, away from every body: the first location of a situation
// when the application has no solar-system tree. Its orientation is the identity and it has no
// elevation of its own.
#pragma once

#include "time/TLocation.h"

class TStationaryLocation : public TLocation {
 public:
  TStationaryLocation() { fKind = kLocationStationary; }
  TStationaryLocation(const TStationaryLocation& other) : TLocation(other) {}

  TLocation* Clone() const override { return new TStationaryLocation(*this); }
  bool MatchesStoredKind(const TValueList&) const override { return false; }
  bool IsSameAs(const TLocation& other) const override { return IsSamePlace(other); }
  bool IsSamePlace(const TLocation& other) const override;
  TSelection* MakeSelection() override { return nullptr; }
  void GetDirectionFrameMatrix(TProjector*, TMatrix3& out) override { out.SetIdentity(); }
  void GetDirection(TCartesian& out) override { out = fDirection; }
  void SetDirection(const TCartesian& direction) override { fDirection = direction; }
  void GetCentre(TCartesian& out, SInt32& frameType) override;
  void ComputePosition(TCartesian&) override {}
  void SetElevation(double, bool) override {}
  double GetElevation() const override { return 0; }
  void ClampElevation(double&) const override {}
  void UpdateOrientation() override { fOrientation.SetIdentity(); }

 private:
  TCartesian fDirection{1, 0, 0};
};
