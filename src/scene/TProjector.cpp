#include "scene/TProjector.h"

bool TProjector::VectorToWindowPoint(SInt32, const TCartesian&, FPoint& out) const {
  out = FPoint();
  return false;
}
