// The GL test window (a shown top-level window with a view in it and a GL pane inside that view)
// and the reading of the set-up trace, for the drawer tests.
#pragma once

#include <string>
#include <vector>

#include "support/GLTestWindow.h"

namespace GLTest {

// The lines of "OpenGLInit.log".
std::vector<std::string> TraceLines();
// True when the lines hold the expected ones in this order (others may come between).
bool HoldsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted,
                  std::string& missing);

}  // namespace GLTest
