#include "time/TStationaryLocation.h"

#include "scene/TLocalizer.h"

bool TStationaryLocation::IsSamePlace(const TLocation& other) const {
  if (other.GetKind() != kLocationStationary) return false;
  const auto& stationary = static_cast<const TStationaryLocation&>(other);
  return fPosition.x == stationary.fPosition.x && fPosition.y == stationary.fPosition.y &&
         fPosition.z == stationary.fPosition.z;
}

void TStationaryLocation::GetCentre(TCartesian& out, SInt32& frameType) {
  out = fPosition;
  frameType = kFrameJ2000;
}
