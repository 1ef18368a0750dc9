// The class registry of everything built from a stream: the framework's classes (table A), then
// the application's (table B). Pane classes that are not built yet stand in as plain panes,
// views, windows or dialogs read from the leading part of their record, so layouts can name the
// classes they will hold.
#pragma once

#include <vector>

#include "platform/quicktime/MacTypes.h"

// Table A: the framework's windows, dialogs, panes, controls and attachments.
void RegisterFrameworkClasses();
// Table A, then table B. Registering again replaces each creator.
void RegisterApplicationClasses();

// The ids of table B whose creator is a stand-in for a class not built yet, in id order.
const std::vector<FourCharCode>& PlaceholderClassIds();
bool IsPlaceholderClass(FourCharCode classID);
