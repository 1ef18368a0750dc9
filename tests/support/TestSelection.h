// A small concrete selection for tests: an object number with a position, a magnitude, an
// angular size and a type that the test sets.
#pragma once

#include "selection/TSelection.h"

class TTestSelection : public TSelection {
 public:
  explicit TTestSelection(SInt32 objectID = 0, SInt16 subID = 0, SInt32 layerID = 0,
                          SInt32 orderKey = 0)
      : TSelection(subID, layerID, orderKey), fObjectID(objectID) {}

  TSelection* Clone() const override { return new TTestSelection(*this); }
  void GetPositionVector(TSituation*, TCartesian& out) override { out = fPosition; }
  UInt32 GetKey(TSituation*) override { return UInt32(fObjectID); }
  bool IsSameAs(const TSelection& other) const override {
    auto* o = dynamic_cast<const TTestSelection*>(&other);
    return o && o->fObjectID == fObjectID;
  }
  double GetMagnitude(TSituation* situation) override {
    return fHasMagnitude ? fMagnitude : TSelection::GetMagnitude(situation);
  }
  double GetAngularSize(TSituation* situation) override {
    return fHasSize ? fAngularSize : TSelection::GetAngularSize(situation);
  }
  FourCharCode GetObjectType() const override {
    return fType ? fType : TSelection::GetObjectType();
  }
  bool GetDisplayName(LString& out, TSituation* situation, bool spellOut) override {
    const bool base = TSelection::GetDisplayName(out, situation, spellOut);
    return fSymbolName && !spellOut ? true : base;
  }

  SInt32 GetObjectID() const { return fObjectID; }
  void SetMagnitude(double magnitude) {
    fMagnitude = magnitude;
    fHasMagnitude = true;
  }
  void SetAngularSize(double size) {
    fAngularSize = size;
    fHasSize = true;
  }

  // The scene flags and the description cache, as a test reads them.
  bool HasDescriptionCache() const { return fDescriptionText != nullptr || fDescriptionLookedUp; }

  TCartesian fPosition{1, 0, 0};
  FourCharCode fType = 0;
  // The name begins with a Greek-letter code the caller draws in the symbol font.
  bool fSymbolName = false;

 protected:
  TTestSelection(const TTestSelection&) = default;

 private:
  SInt32 fObjectID;
  double fMagnitude = 0;
  bool fHasMagnitude = false;
  double fAngularSize = 0;
  bool fHasSize = false;
};
