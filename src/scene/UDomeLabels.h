// The angle labels turn by on a dome projection.
#pragma once

#include "utilities/FGeometry.h"

class TScene;

// The angle (radians) labels take at a point of a dome projection: 0 unless the scene draws
// with OpenGL and the edition draws for domes, and 0 within 5 pixels of the dome's centre.
double DomeLabelAngle(const TScene* scene, const FPoint& point);
