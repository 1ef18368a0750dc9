// The framework window under a point of the screen.
#pragma once

#include "utilities/QDGeometry.h"

class LWindow;

// While the application is on the target chain: the first window of the window list that is
// active and shown and contains the point; null otherwise.
LWindow* FindWindowAt(QDPoint screenPoint);
// The same over the floating windows; the last one in list order that contains the point.
LWindow* FindFloatingWindowAt(QDPoint screenPoint);
