// A top-level window whose client area is the port of a root view, with a window procedure
// that hands native controls' notifications and presses to the framework, as the framework's
// window does; and a listener that records what it hears.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/LBroadcaster.h"
#include "support/TestRootView.h"

class ControlRoot : public TestRootView {
 public:
  ControlRoot(int width = 360, int height = 280);
  ~ControlRoot() override;

  LView* GetOwnerWindow() override { return this; }
  void ApplyDefaultBackground() override;

  HWND Window() const { return GetNativeWindow(); }
  // Draws the whole tree into the back buffer and presents it.
  void DrawAll();
  // Completes every pane's creation (it takes the root's states) and tells it that the
  // hierarchy is complete (native windows are made).
  void FinishHierarchy();
};

struct Heard {
  SInt32 number;
  SInt32 param;
  void* sender;
};

class Recorder : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    heard.push_back({message.GetMessageNumber(), message.GetParam(), message.GetSender()});
  }
  std::vector<SInt32> Numbers() const {
    std::vector<SInt32> out;
    for (const Heard& h : heard) out.push_back(h.number);
    return out;
  }
  std::vector<Heard> heard;
};

// Takes, translates and dispatches every waiting message.
void RunPasses();
