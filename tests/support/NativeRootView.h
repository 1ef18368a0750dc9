// A top-level window whose client area is the port of a root view, with a window procedure
// that hands native controls' notifications (and, when asked, presses) to the framework as the
// framework's window does; and a listener that records what it hears. The control and widget
// test folders build their roots on it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/TMessage.h"
#include "support/TestRootView.h"

class NativeRootView : public TestRootView {
 public:
  // With handlesPresses the primary button's press reaches the tree's HandleMouseDown.
  NativeRootView(int width, int height, bool handlesPresses);
  ~NativeRootView() override;

  LView* GetOwnerWindow() override { return this; }
  void ApplyDefaultBackground() override;

  HWND Window() const { return GetNativeWindow(); }
  bool HandlesPresses() const { return fHandlesPresses; }
  // Draws the whole tree into the back buffer and presents it.
  void DrawAll();
  // Completes every pane's creation (it takes the root's states) and tells the tree that the
  // hierarchy is complete (native windows are made).
  void FinishHierarchy();
  // 0xRRGGBB of a back-buffer pixel.
  uint32_t At(int x, int y);

 private:
  bool fHandlesPresses;
};

struct Heard {
  SInt32 number;
  SInt32 param;
  void* sender;
  QDColour colour;  // of a colour message
};

class Recorder : public LListener {
 public:
  void OnMessage(const TMessage& message) override;
  std::vector<SInt32> Numbers() const;
  std::vector<Heard> heard;
};
