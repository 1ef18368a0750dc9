// A top-level window whose client area is the port of a root view, standing in for the
// framework's window class in pane and view tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "support/TestRootView.h"

class TestRoot : public TestRootView {
 public:
  TestRoot(int width = 200, int height = 150, bool shown = true);

  void MarkPortRectDirty(const QDRect& rect, bool erase) override;
  void MarkPortRegionDirty(RgnHandle region, bool erase) override;
  void ApplyDefaultBackground() override;

  // The rectangles marked dirty since the last Forget, each as (left, top, right, bottom).
  std::vector<QDRect> fDirty;
  void ForgetDirty() { fDirty.clear(); }
};
