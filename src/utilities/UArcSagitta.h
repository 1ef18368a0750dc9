// How far an arc between two directions bends away from a straight line on screen, so curve
// drawing can decide whether to subdivide it.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

class TProjector;

// Projects a, b and their midpoint direction; adds |B - A| (window units) to runningLength and
// answers the distance of the midpoint from the chord A-B (0 for a degenerate chord).
double ArcSagittaOnScreen(const TProjector& projector, SInt32 frameType, const TCartesian& a,
                          const TCartesian& b, double& runningLength);
