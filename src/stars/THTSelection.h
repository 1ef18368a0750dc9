// A catalogue star as a selected object: its record (position, magnitude) and the name the star
// layer gave it.
#pragma once

#include "framework/core/LString.h"
#include "selection/TSelection.h"

// A star of the catalogue: number, position (equatorial J2000, parsecs) and magnitude x 100.
struct THTStarRecord {
  UInt32 number = 0;
  TCartesian position;
  SInt16 magnitude100 = 0;
};

class THTSelection : public TSelection {
 public:
  static constexpr FourCharCode kClassID = 'HTSe';
  THTSelection(const THTStarRecord& star, const LString& name);

  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new THTSelection(*this); }
  // The unit direction of the star's position.
  void GetPositionVector(TSituation* situation, TCartesian& out) override;
  double GetMagnitude(TSituation*) override { return fStar.magnitude100 / 100.0; }
  UInt32 GetKey(TSituation*) override { return fStar.number; }
  bool IsSameAs(const TSelection& other) const override;
  const THTStarRecord& GetStar() const { return fStar; }

 protected:
  THTSelection(const THTSelection&) = default;

 private:
  THTStarRecord fStar;
};
