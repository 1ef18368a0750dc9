// Finding the scene pane under a screen point.
#pragma once

#include "utilities/QDGeometry.h"

class LPane;
class TScene;

// The scene under the screen point (the current scene first, then the open scenes in order),
// with the point in its local coordinates, while the application is on the target chain;
// none otherwise.
TScene* FindSceneAtPoint(QDPoint screenPoint, QDPoint& localPoint);
// The same as a pane, for the window procedures.
LPane* FindScenePaneAt(QDPoint screenPoint, QDPoint& localPoint);
// Sends WM_SETCURSOR to the scene pane under the mouse, so that it sets its cursor after a
// modifier key changed.
void UpdateCursorOverScenePane();
