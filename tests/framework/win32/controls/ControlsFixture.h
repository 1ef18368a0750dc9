// A top-level window whose client area is the port of a root view, with a window procedure
// that hands native controls' notifications and presses to the framework, as the framework's
// window does; and a listener that records what it hears.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LView.h"
#include "platform/quicktime/QTQuickDraw.h"

class ControlRoot : public LView {
 public:
  ControlRoot(int width = 360, int height = 280);
  ~ControlRoot() override;

  bool EstablishPort() override;
  GrafPtr GetPort() override { return fPort; }
  LView* GetOwnerWindow() override { return this; }
  void GlobalToPort(QDPoint& point) override;
  void PortToGlobal(QDPoint& point) override;
  void ApplyDefaultBackground() override;
  void OnFrameChanged(bool) override {}
  void ShowNativeWindow() override {}
  void HideNativeWindow() override {}

  HWND Window() const { return GetNativeWindow(); }
  QImage& Buffer();
  // Draws the whole tree into the back buffer.
  void DrawAll();
  // Completes every pane's creation (it takes the root's states) and tells it that the
  // hierarchy is complete (native windows are made).
  void FinishHierarchy();

 private:
  GrafPtr fPort = nullptr;
};

// A pane record with the given frame, visible and enabled, inside the default view.
SPaneRecord PaneRecord(FourCharCode id, SInt16 left, SInt16 top, SInt16 width, SInt16 height);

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
// Opens the built resource file of the tests.
void OpenTestResources();
