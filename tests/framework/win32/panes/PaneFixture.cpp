#include "PaneFixture.h"

#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinRects.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

TestRoot::TestRoot(int width, int height, bool shown) {
  PlatformInitialize(0, nullptr);
  RegisterLViewClass();
  HWND window = CreateWindowExA(0, kLViewClassName, "Panes", WS_POPUP | (shown ? WS_VISIBLE : 0),
                                30, 30, width, height, nullptr, nullptr, nullptr, nullptr);
  SetNativeWindow(window);
  ResizeTo(SInt16(width), SInt16(height), false);
  ResizeImageTo(width, height, false);
  CalcRevealedRect();
  fVisible = shown ? kTriStateOn : kTriStateOff;
  fActive = kTriStateOn;
  fEnabled = kTriStateOn;
  fPort = PlatformCreatePortForDC(GetDrawingContext(), Rect{0, 0, SInt16(height), SInt16(width)});
  SetDefaultView(this);
}

TestRoot::~TestRoot() {
  DeleteAllSubpanes();
  gGDI.SetDC(nullptr, nullptr);
  gGDI.SetPort(nullptr);
  ResetDrawingFocus(nullptr);
  PlatformDisposePort(fPort);
  DestroyNativeWindow();
}

bool TestRoot::EstablishPort() {
  gGDI.SetPort(fPort);
  gGDI.SetDC(GetNativeWindow(), GetDrawingContext());
  return true;
}

void TestRoot::GlobalToPort(QDPoint& point) {
  POINT p{point.h, point.v};
  ScreenToClient(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void TestRoot::PortToGlobal(QDPoint& point) {
  POINT p{point.h, point.v};
  ClientToScreen(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void TestRoot::MarkPortRectDirty(const QDRect& rect, bool erase) {
  fDirty.push_back(rect);
  LView::MarkPortRectDirty(rect, erase);
}

void TestRoot::MarkPortRegionDirty(RgnHandle region, bool) {
  for (const Rect& r : region->rects) fDirty.push_back(QDRect(r.left, r.top, r.right, r.bottom));
}

void TestRoot::ApplyDefaultBackground() {
  gGDI.SetBackColour(kWhiteQDColour);
}

QImage& TestRoot::Buffer() {
  return *PlatformBackBuffer(GetNativeWindow());
}

void TestRoot::DrawAll() {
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
  static const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  (void)ref;
}
