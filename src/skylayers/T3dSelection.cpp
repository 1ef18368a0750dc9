/*
 * Implements the three-dimensional object selection: its direction is the record's position scaled
 * to unit length, and two selections match when both layer id and data index agree.
 */
#include "skylayers/T3dSelection.h"

T3dSelection::T3dSelection(const T3dObjectRecord& object, SInt32 handlerID, SInt32 dataIndex)
    : TSelection(0, handlerID, 0), fObject(object), fDataIndex(dataIndex) {}

void T3dSelection::GetPositionVector(TSituation*, TCartesian& out) {
  out.Set(fObject.position[0], fObject.position[1], fObject.position[2]);
  out.Normalise();
}

bool T3dSelection::IsSameAs(const TSelection& other) const {
  const auto* object = dynamic_cast<const T3dSelection*>(&other);
  return object && object->GetLayerID() == GetLayerID() && object->fDataIndex == fDataIndex;
}
