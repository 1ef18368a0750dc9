// What the operating-system facade needs of the window system and the application.
#pragma once

#include "utilities/QDGeometry.h"

class LPane;

namespace OSHost {

// The cursor in the pane's local coordinates.
QDPoint MouseInPane(LPane* pane);
bool ButtonsSwapped();
// Run state 2 and no menu refresh.
void QuitApplication();

}  // namespace OSHost
