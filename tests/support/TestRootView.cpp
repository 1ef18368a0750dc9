/*
 * Gives the window tests a root view that owns a native window, a drawing port made for that
 * window's drawing context, and its back buffer, and makes itself the default view. The
 * constructor sizes the frame and image before creating the port so the port matches them.
 * EstablishPort binds the port and context into the global gGDI before drawing, and the destructor
 * unbinds them before the port and window go.
 */
#include "TestRootView.h"

#include <string>

#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"

TestRootView::TestRootView(HWND window, int width, int height, bool shown) {
  SetNativeWindow(window);
  ResizeTo(SInt16(width), SInt16(height), false);
  ResizeImageTo(width, height, false);
  CalcRevealedRect();
  fVisible = shown ? kTriStateOn : kTriStateOff;
  fActive = kTriStateOn;
  fEnabled = kTriStateOn;
  // QuickDraw's Rect order is top, left, bottom, right, so height comes before width: a 300 by 200
  // view gets {0, 0, 200, 300}.
  fPort = PlatformCreatePortForDC(GetDrawingContext(), Rect{0, 0, SInt16(height), SInt16(width)});
  SetDefaultView(this);
}

TestRootView::~TestRootView() {
  // Subpanes are deleted while the port and window still exist, and gGDI is cleared so no later
  // drawing reaches the port disposed below.
  DeleteAllSubpanes();
  gGDI.SetDC(nullptr, nullptr);
  gGDI.SetPort(nullptr);
  ResetDrawingFocus(nullptr);
  PlatformDisposePort(fPort);
  DestroyNativeWindow();
}

bool TestRootView::EstablishPort() {
  gGDI.SetPort(fPort);
  gGDI.SetDC(GetNativeWindow(), GetDrawingContext());
  return true;
}

void TestRootView::GlobalToPort(QDPoint& point) {
  POINT p{point.h, point.v};
  ScreenToClient(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void TestRootView::PortToGlobal(QDPoint& point) {
  POINT p{point.h, point.v};
  ClientToScreen(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

QImage& TestRootView::Buffer() {
  return *PlatformBackBuffer(GetNativeWindow());
}

void TestRootView::DrawAll() {
  ResetDrawingFocus(nullptr);
  if (PrepareDrawing(this)) {
    QDRect frame;
    GetLocalFrameRect(frame);
    EraseRect(frame);
  }
  DrawClipped(nullptr, 1, true);
}

SPaneRecord PaneRecord(FourCharCode id, SInt16 left, SInt16 top, SInt16 width, SInt16 height) {
  SPaneRecord r;
  r.paneID = id;
  r.width = width;
  r.height = height;
  r.visible = true;
  r.enabled = true;
  r.left = left;
  r.top = top;
  r.superView = -1;
  return r;
}

void OpenTestResources() {
  // The static local opens the file on the first call only; later calls do nothing.
  static const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  (void)ref;
}
