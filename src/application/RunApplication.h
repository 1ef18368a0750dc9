// The program's run function and its one-time framework set-up.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Makes the application object, runs its event loop until it quits, deletes it; answers 0.
SInt32 RunApplication();
// The one-time set-up of the drawing globals and class tables; later calls do nothing.
void InitializeFrameworkOnce();
