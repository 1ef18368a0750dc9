// How far an arc between two directions bends away from a straight line on screen, so curve
// drawing can decide whether to subdivide it.
#pragma once

#include <functional>

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/TCartesian.h"

// Where a direction falls in the window (a projector's view of it).
using DirectionToWindowPoint = std::function<void(const TCartesian& direction, FPoint& out)>;

// Projects a, b and their midpoint direction; adds |B - A| (window units) to runningLength and
// answers the distance of the midpoint from the chord A-B (0 for a degenerate chord).
double ArcSagittaOnScreen(const DirectionToWindowPoint& project, const TCartesian& a,
                          const TCartesian& b, double& runningLength);
