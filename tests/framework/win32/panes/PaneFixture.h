// A top-level window whose client area is the port of a root view, standing in for the
// framework's window class in pane and view tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "framework/win32/LView.h"
#include "platform/quicktime/QTQuickDraw.h"

class TestRoot : public LView {
 public:
  TestRoot(int width = 200, int height = 150, bool shown = true);
  ~TestRoot() override;

  bool EstablishPort() override;
  GrafPtr GetPort() override { return fPort; }
  void GlobalToPort(QDPoint& point) override;
  void PortToGlobal(QDPoint& point) override;
  void MarkPortRectDirty(const QDRect& rect, bool erase) override;
  void MarkPortRegionDirty(RgnHandle region, bool erase) override;
  void ApplyDefaultBackground() override;
  // The window is placed by its owner, not by the frame.
  void OnFrameChanged(bool) override {}
  void ShowNativeWindow() override {}
  void HideNativeWindow() override {}

  // The rectangles marked dirty since the last Forget, each as (left, top, right, bottom).
  std::vector<QDRect> fDirty;
  void ForgetDirty() { fDirty.clear(); }
  // The back buffer of the window.
  QImage& Buffer();
  // Draws the whole tree into the back buffer.
  void DrawAll();

 private:
  GrafPtr fPort = nullptr;
};

// A pane record with the given frame, visible and enabled, inside the default view.
SPaneRecord PaneRecord(FourCharCode id, SInt16 left, SInt16 top, SInt16 width, SInt16 height);

// Opens the built resource file of the tests.
void OpenTestResources();
