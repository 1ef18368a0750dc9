// Finding the scene pane under a screen point.
#pragma once

#include "utilities/QDGeometry.h"

class LPane;

// The scene pane under the screen point (the current scene first), with the point in its local
// coordinates, while the application is on the target chain; none otherwise. The stand-in has
// no scene panes and answers none.
LPane* FindScenePaneAt(QDPoint screenPoint, QDPoint& localPoint);
