// Building pane hierarchies from 'PPob' layouts. Until the class registry exists, the work is
// done by a builder function installed at run time; without one, building throws.
#pragma once

#include <functional>

#include "platform/quicktime/MacTypes.h"

class LCommander;
class LPane;
class LView;

using PaneBuilderFunc =
    std::function<LPane*(SInt16 layoutId, LView* superView, LCommander* superCommander)>;

// Builds the layout inside the view, its commanders under the given one; throws on failure.
LPane* BuildPaneFromPPob(SInt16 layoutId, LView* superView, LCommander* superCommander);

// Installs the function that builds layouts (empty: none) and answers the previous one.
PaneBuilderFunc SetPaneBuilder(PaneBuilderFunc builder);
