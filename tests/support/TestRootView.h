// The root view of the window tests: a top-level window whose client area is the port of the
// view, standing in for the framework's window. Folders derive their own roots from it.
#pragma once

#include <QImage>

#include "framework/win32/LView.h"
#include "platform/quicktime/QTQuickDraw.h"

class TestRootView : public LView {
 public:
  // Takes the window (made by the derived root) as its own and fills the view's frame.
  TestRootView(HWND window, int width, int height, bool shown);
  ~TestRootView() override;

  bool EstablishPort() override;
  GrafPtr GetPort() override { return fPort; }
  void GlobalToPort(QDPoint& point) override;
  void PortToGlobal(QDPoint& point) override;
  // The window is placed by its owner, not by the frame.
  void OnFrameChanged(bool) override {}
  void ShowNativeWindow() override {}
  void HideNativeWindow() override {}

  // The back buffer of the window.
  QImage& Buffer();
  // Erases the frame and draws the whole tree into the back buffer.
  void DrawAll();

 private:
  GrafPtr fPort = nullptr;
};

// A pane record with the given frame, visible and enabled, inside the default view.
SPaneRecord PaneRecord(FourCharCode id, SInt16 left, SInt16 top, SInt16 width, SInt16 height);

// Opens the built resource file of the tests.
void OpenTestResources();
