#include "scene/USceneViewPlacement.h"

// The grab solver comes with the mouse trackers; the view stays as it is until then.
void PlaceDirectionAtPoint(const QDPoint&, const TCartesian&, TScene*) {}
