// The root window of the control tests, which hands presses to the tree.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/LBroadcaster.h"
#include "support/NativeRootView.h"

// The control tests' root: presses reach the tree, as in the framework's window.
class ControlRoot : public NativeRootView {
 public:
  ControlRoot(int width = 360, int height = 280) : NativeRootView(width, height, true) {}
};

// Takes, translates and dispatches every waiting message.
void RunPasses();
