// An object of the three-dimensional data set as a selected object: its record (position in
// light years, brightness value), the handler's id and the object's index in the data.
#pragma once

#include "selection/TSelection.h"

struct T3dObjectRecord {
  float position[3] = {0, 0, 0};
  float value = 0;
};

class T3dSelection : public TSelection {
 public:
  static constexpr FourCharCode kClassID = '3dSe';
  T3dSelection(const T3dObjectRecord& object, SInt32 handlerID, SInt32 dataIndex);

  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new T3dSelection(*this); }
  // The unit direction of the object's position.
  void GetPositionVector(TSituation* situation, TCartesian& out) override;
  UInt32 GetKey(TSituation*) override { return UInt32(fDataIndex); }
  bool IsSameAs(const TSelection& other) const override;
  const T3dObjectRecord& GetObject() const { return fObject; }
  SInt32 GetDataIndex() const { return fDataIndex; }

 protected:
  T3dSelection(const T3dSelection&) = default;

 private:
  T3dObjectRecord fObject;
  SInt32 fDataIndex;
};
