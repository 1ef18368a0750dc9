#include "support/NativeRootView.h"

#include "framework/win32/UNativeControlMessages.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

constexpr const char* kRootClass = "NativeRootViewClass";

LRESULT RootProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* root = reinterpret_cast<NativeRootView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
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
      if (root && root->HandlesPresses()) {
        SMouseDownRecord record;
        record.portPoint = QDPoint(SInt16(GET_X_LPARAM(lParam)), SInt16(GET_Y_LPARAM(lParam)));
        record.localPoint = record.portPoint;
        record.event.what = kMouseDownEvent;
        if (root->PrepareDrawing(root)) root->HandleMouseDown(record);
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND MakeRootWindow(int width, int height) {
  PlatformInitialize(0, nullptr);
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = &RootProc;
    c.lpszClassName = kRootClass;
    registered = RegisterClassA(&c) != 0;
  }
  return CreateWindowExA(0, kRootClass, "Test root", WS_POPUP | WS_VISIBLE, 40, 40, width, height,
                         nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

NativeRootView::NativeRootView(int width, int height, bool handlesPresses)
    : TestRootView(MakeRootWindow(width, height), width, height, true),
      fHandlesPresses(handlesPresses) {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NativeRootView::~NativeRootView() {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, 0);
  SetDefaultView(nullptr);
}

void NativeRootView::ApplyDefaultBackground() {
  gGDI.SetBackColour(QDColour(0xEEEE, 0xEEEE, 0xEEEE));
}

void NativeRootView::DrawAll() {
  TestRootView::DrawAll();
  PlatformPresent(GetNativeWindow(), nullptr);
}

void NativeRootView::FinishHierarchy() {
  TArrayIterator<LPane*> it(GetSubpanes());
  LPane* pane;
  while (it.Next(pane)) pane->CompleteCreation();
  OnHierarchyBuilt();
}

uint32_t NativeRootView::At(int x, int y) {
  return Buffer().pixel(x, y) & 0xFFFFFF;
}

void Recorder::OnMessage(const TMessage& message) {
  const auto* colour = dynamic_cast<const TColourMessage*>(&message);
  heard.push_back({message.GetMessageNumber(), message.GetParam(), message.GetSender(),
                   colour ? colour->GetColour() : QDColour()});
}

std::vector<SInt32> Recorder::Numbers() const {
  std::vector<SInt32> out;
  for (const Heard& h : heard) out.push_back(h.number);
  return out;
}
