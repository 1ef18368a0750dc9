// The pane's native child window placement and its tool in the shared tooltip window.
#include <string>

#include "framework/core/LString.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LView.h"
#include "framework/win32/UWindowHooks.h"
#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinWindows.h"

namespace {

// The single tooltip control that every pane registers with. Only GetTooltipWindow assigns it, so
// it stays null until that function first succeeds.
HWND sTooltipWindow = nullptr;
// Ids for tools whose pane has no native window. Each such registration takes the next number from
// 1000 upward, so these ids are not handed out twice.
UInt32 sNextToolId = 1000;

RECT ToRECT(const QDRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Returns the cached control once it exists. Otherwise it creates the control only when the window
// hooks say tooltips are shown, so while they are off every caller gets null. Common controls are
// initialised first because the tooltip class belongs to them.
HWND GetTooltipWindow() {
  if (sTooltipWindow) return sTooltipWindow;
  if (!WindowHooks().ShowsTooltips()) return nullptr;
  InitCommonControls();
  sTooltipWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   nullptr, nullptr, nullptr, nullptr);
  return sTooltipWindow;
}

// Text comes from item index of string list listId. Empty text, or no tooltip window, leaves
// fToolId unchanged and registers nothing. A pane with a native window is named by that handle;
// any other pane gets a fresh number and its port frame as the hot area within the port window.
void LPane::SetHelpText(SInt16 listId, SInt16 index) {
  const LStr255 text(listId, index);
  if (text.GetLength() == 0) return;
  HWND tooltips = GetTooltipWindow();
  if (!tooltips) return;
  std::string chars = text.ToStdString();
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = GetPortWindowHandle();
  info.lpszText = chars.data();
  info.uFlags = TTF_SUBCLASS;
  if (fNativeWindow) {
    info.uFlags |= TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(fNativeWindow);
    fToolId = UInt16(info.uId & 0xFFFF);
  } else {
    info.uId = sNextToolId++;
    fToolId = UInt16(info.uId & 0xFFFF);
    QDRect frame;
    GetPortFrameRect(frame);
    info.rect = ToRECT(frame);
  }
  SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void LPane::RemoveTooltip() {
  // A zero fToolId means nothing was registered, so there is nothing to delete. Clearing it
  // afterwards makes a second call do nothing.
  if (!sTooltipWindow || fToolId == 0) return;
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = GetPortWindowHandle();
  info.uId = fToolId;
  SendMessageA(sTooltipWindow, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  fToolId = 0;
}

void LPane::OnFrameChanged(bool) {
  if (sTooltipWindow && fToolId != 0) {
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = GetPortWindowHandle();
    info.uId = fToolId;
    QDRect frame;
    GetNativeFrameRect(frame);
    info.rect = ToRECT(frame);
    SendMessageA(sTooltipWindow, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
  }
  // When the frame cannot be computed, the window is parked at -32768, -32768, far outside the
  // client area. It is hidden when less than 80% of its height is revealed: a frame 20 high with
  // 15 revealed gives 0.75 and is hidden, while 16 revealed gives 0.8 and is shown. It is hidden
  // before the move and shown after it, and only while the pane itself is shown.
  if (!fNativeWindow) return;
  QDRect r;
  if (!GetNativeFrameRect(r))
    r = QDRect(-32768, -32768, SInt16(-32768 + fWidth), SInt16(-32768 + fHeight));
  bool hide = false;
  if (fSuperView) {
    QDRect shown;
    r.Intersection(fSuperView->GetRevealedRect(), shown);
    if (shown.IsEmpty())
      hide = true;
    else
      hide = double(shown.Height()) / double(r.Height()) < 0.8;
  }
  if (hide && IsWindowVisible(fNativeWindow)) ShowWindow(fNativeWindow, SW_HIDE);
  MoveWindow(fNativeWindow, r.left, r.top, r.Width(), r.Height(), TRUE);
  if (!hide && !IsWindowVisible(fNativeWindow) && IsShown()) ShowWindow(fNativeWindow, SW_SHOW);
}
