#include "ControlsFixture.h"

#include "framework/win32/UNativeControlMessages.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

constexpr const char* kRootClass = "ControlRootClass";

LRESULT RootProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* root = reinterpret_cast<ControlRoot*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      DispatchNativeControlCommand(window, wParam, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      DispatchScrollBarNotification(window, message, wParam, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM:
      return DrawOwnerDrawnComboItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
      return MeasureOwnerDrawnComboItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      if (root) root->DrawAll();
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (root) {
        SMouseDownRecord record;
        record.portPoint = QDPoint(SInt16(GET_X_LPARAM(lParam)), SInt16(GET_Y_LPARAM(lParam)));
        record.localPoint = record.portPoint;
        record.event.what = kMouseDownEvent;
        if (root->PrepareDrawing(root)) root->HandleMouseDown(record);
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

ControlRoot::ControlRoot(int width, int height) {
  PlatformInitialize(0, nullptr);
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = &RootProc;
    c.lpszClassName = kRootClass;
    registered = RegisterClassA(&c) != 0;
  }
  HWND window = CreateWindowExA(0, kRootClass, "Controls", WS_POPUP | WS_VISIBLE, 40, 40, width,
                                height, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetNativeWindow(window);
  ResizeTo(SInt16(width), SInt16(height), false);
  ResizeImageTo(width, height, false);
  CalcRevealedRect();
  fVisible = kTriStateOn;
  fActive = kTriStateOn;
  fEnabled = kTriStateOn;
  fPort = PlatformCreatePortForDC(GetDrawingContext(), Rect{0, 0, SInt16(height), SInt16(width)});
  SetDefaultView(this);
}

ControlRoot::~ControlRoot() {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, 0);
  DeleteAllSubpanes();
  gGDI.SetDC(nullptr, nullptr);
  gGDI.SetPort(nullptr);
  ResetDrawingFocus(nullptr);
  PlatformDisposePort(fPort);
  SetDefaultView(nullptr);
  DestroyNativeWindow();
}

bool ControlRoot::EstablishPort() {
  gGDI.SetPort(fPort);
  gGDI.SetDC(GetNativeWindow(), GetDrawingContext());
  return true;
}

void ControlRoot::GlobalToPort(QDPoint& point) {
  POINT p{point.h, point.v};
  ScreenToClient(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void ControlRoot::PortToGlobal(QDPoint& point) {
  POINT p{point.h, point.v};
  ClientToScreen(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void ControlRoot::ApplyDefaultBackground() {
  gGDI.SetBackColour(QDColour(0xEEEE, 0xEEEE, 0xEEEE));
}

QImage& ControlRoot::Buffer() {
  return *PlatformBackBuffer(GetNativeWindow());
}

void ControlRoot::DrawAll() {
  ResetDrawingFocus(nullptr);
  if (PrepareDrawing(this)) {
    QDRect frame;
    GetLocalFrameRect(frame);
    EraseRect(frame);
  }
  DrawClipped(nullptr, 1, true);
  PlatformPresent(GetNativeWindow(), nullptr);
}

void ControlRoot::FinishHierarchy() {
  TArrayIterator<LPane*> it(GetSubpanes());
  LPane* pane;
  while (it.Next(pane)) pane->CompleteCreation();
  OnHierarchyBuilt();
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

void RunPasses() {
  MSG msg;
  for (int n = 0; n < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void OpenTestResources() {
  static const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  (void)ref;
}
