// The shared view-placement operations of the scene's mouse trackers.
#pragma once

#include "utilities/QDGeometry.h"
#include "utilities/TCartesian.h"

class TScene;

// Turns the gaze until the direction (a unit vector in the projector's orientation frame) lies
// under the window point.
void PlaceDirectionAtPoint(const QDPoint& point, const TCartesian& direction, TScene* scene);
