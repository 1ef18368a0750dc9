#include "ControlsFixture.h"

#include "framework/win32/UNativeControlMessages.h"
#include "graphics/TTavroGDI.h"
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

HWND MakeControlWindow(int width, int height) {
  PlatformInitialize(0, nullptr);
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = &RootProc;
    c.lpszClassName = kRootClass;
    registered = RegisterClassA(&c) != 0;
  }
  return CreateWindowExA(0, kRootClass, "Controls", WS_POPUP | WS_VISIBLE, 40, 40, width, height,
                         nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

ControlRoot::ControlRoot(int width, int height)
    : TestRootView(MakeControlWindow(width, height), width, height, true) {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ControlRoot::~ControlRoot() {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, 0);
  SetDefaultView(nullptr);
}

void ControlRoot::ApplyDefaultBackground() {
  gGDI.SetBackColour(QDColour(0xEEEE, 0xEEEE, 0xEEEE));
}

void ControlRoot::DrawAll() {
  TestRootView::DrawAll();
  PlatformPresent(GetNativeWindow(), nullptr);
}

void ControlRoot::FinishHierarchy() {
  TArrayIterator<LPane*> it(GetSubpanes());
  LPane* pane;
  while (it.Next(pane)) pane->CompleteCreation();
  OnHierarchyBuilt();
}

void RunPasses() {
  MSG msg;
  for (int n = 0; n < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
