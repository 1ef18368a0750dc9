// The projection of a scene: directions in a coordinate frame to window points.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/TCartesian.h"

class TProjector {
 public:
  TProjector() = default;
  virtual ~TProjector() = default;

  // The window point of a direction given in the frame; the result says whether it is visible.
  virtual bool VectorToWindowPoint(SInt32 frameType, const TCartesian& direction,
                                   FPoint& out) const;
};
