// A solar-system body as a selected object: the body's number, its position taken from the
// situation's body of that number.
#pragma once

#include "selection/TSelection.h"

class TDynamicPlanet;

class TPlanetSelection : public TSelection {
 public:
  static constexpr FourCharCode kClassID = 'PSel';
  explicit TPlanetSelection(const TDynamicPlanet& body);

  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new TPlanetSelection(*this); }
  // From the observer to the body (equatorial J2000, AU); zero without such a body.
  void GetPositionVector(TSituation* situation, TCartesian& out) override;
  UInt32 GetKey(TSituation*) override { return UInt32(fBodyNumber); }
  bool IsSameAs(const TSelection& other) const override;
  bool IsSolarSystemObject() const override { return true; }
  bool IsFixedObject() const override { return false; }
  SInt32 GetBodyNumber() const { return fBodyNumber; }

 protected:
  TPlanetSelection(const TPlanetSelection&) = default;

 private:
  SInt32 fBodyNumber;
};
