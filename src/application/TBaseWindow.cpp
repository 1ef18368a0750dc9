/*
 * Builds on LWindow for sky windows: each constructor binds the window to the document being built
 * at that moment, and display-mode changes save the windowed bounds before restyling the native
 * window and moving it. HandleCommand and GetCommandState share the pane lookups for the toolbar,
 * scene tabs and divider. Free functions pick an unused untitled title, and locate and measure the
 * display under a window.
 */
#include "application/TBaseWindow.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LApplication.h"
#include "framework/core/LString.h"
#include "framework/win32/LMenuBar.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"
#include "widgets/TToolbarView.h"
#include "widgets/TDividerControl.h"
#include "widgets/TSceneTabs.h"

namespace {

constexpr SInt16 kUntitledList = 300;
// Menu texts for the toggle items: 5 and 6 for the toolbar, 19 and 20 for the scene tabs, the
// first of each pair while the pane is shown.
constexpr SInt16 kWindowCommandTexts = 10175;
constexpr UInt16 kCheckMark = 18;
constexpr SInt16 kScrollBarOversize = 16;

// Copies GetLength()+1 bytes from CharAt(0) into the caller's buffer; a null buffer is skipped.
void CopyText(const LStr255& from, unsigned char* to) {
  if (to) std::memcpy(to, from.CharAt(0), size_t(from.GetLength()) + 1);
}

}  // namespace

// Binds to whatever GetDocumentBeingBuilt returns during construction; with none, both links stay
// null and RequestClose uses the plain window close.
TBaseWindow::TBaseWindow(LStream* stream) : LWindow(stream) {
  fDocument = TOrvaneDoc::GetDocumentBeingBuilt();
  fSituation = fDocument ? fDocument->GetSituation() : nullptr;
}

TBaseWindow::TBaseWindow(SInt16 templateId, UInt32 attributes, LCommander* superCommander)
    : LWindow(templateId, attributes, superCommander) {
  fDocument = TOrvaneDoc::GetDocumentBeingBuilt();
  fSituation = fDocument ? fDocument->GetSituation() : nullptr;
}

TBaseWindow::~TBaseWindow() {
  SetMenusNeedUpdate(true);
}

// With a product, GetDocumentNameFromTitle turns the raw title into the name; without one, the
// title is returned unchanged.
void TBaseWindow::GetTitleText(LString& text) {
  LStr255 title;
  LWindow::GetTitleText(title);
  LStr255 name;
  if (TProduct* product = TProduct::GetProduct(false))
    product->GetDocumentNameFromTitle(title, name);
  else
    name = title;
  text = name;
}

// The Window-menu item is taken out before the rename and added back after it, so the item carries
// the new title.
void TBaseWindow::SetTitleText(const LString& text) {
  TXApplication* app = TXApplication::GetApplication();
  if (app) app->RemoveWindowMenuItem(this);
  LWindow::SetTitleText(text);
  if (app) app->AddWindowMenuItem(this);
}

// Acts only when a shown window crosses the IsSmallSize boundary: e.g. 800x600 shrunk by 20
// becomes 780x600, now small, so shown scene tabs are toggled off; tabs that already match the new
// size are left as they are.
void TBaseWindow::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  const SDimension16 before = GetPaneSize();
  LWindow::ResizeBy(dw, dh, redraw);
  if (!IsShown()) return;
  const SDimension16 after = GetPaneSize();
  const bool wasSmall = IsSmallSize(before.width, before.height);
  const bool isSmall = IsSmallSize(after.width, after.height);
  if (wasSmall == isSmall) return;
  LPane* tabs = FindPaneWithIdInside(kSceneTabsPane);
  if (!tabs) return;
  if ((isSmall && tabs->IsShown()) || (!isSmall && !tabs->IsShown()))
    DispatchCommand(kCmdToggleSceneTabs, nullptr);
}

void TBaseWindow::OnActivated() {
  SetMenusNeedUpdate(true);
  LWindow::OnActivated();
}

void TBaseWindow::OnDeactivated() {
  LWindow::OnDeactivated();
}

// Without a document the plain LWindow close runs; with one, closing is left to the document
// through QueryQuit or Close.
void TBaseWindow::RequestClose() {
  if (IsBusy()) return;
  if (fDocument && fDocument->IsModified()) {
    fDocument->QueryQuit(kQuitAsk);
  } else if (fDocument) {
    fDocument->Close();
  } else {
    LWindow::RequestClose();
  }
}

void TBaseWindow::ZoomWindow(bool toStandard) {
  if (IsSizeLocked()) return;
  LWindow::ZoomWindow(toStandard);
}

// GetMinimumSize fills both limits first; a locked size then pins both to the current pane size.
void TBaseWindow::GetSizeLimits(SDimension16& minimum, SDimension16& maximum) {
  GetMinimumSize(minimum, maximum);
  if (!IsSizeLocked()) return;
  const SDimension16 size = GetPaneSize();
  minimum = size;
  maximum = size;
}

SInt16 TBaseWindow::FullScreenOversize() {
  if (!FindPaneWithIdInside(kSceneScrollerPane)) return 0;
  return CurrentPreferences().fSceneScrollSwitch ? kScrollBarOversize : 0;
}

void TBaseWindow::EnterFullScreen(bool withMenu) {
  const SInt16 oversize = FullScreenOversize();
  // Saved only when leaving windowed mode, so moving between the full-screen modes keeps the
  // rectangle that SetDisplayMode restores later.
  if (fDisplayMode == kDisplayWindow) fSavedBounds = GetGlobalBounds();
  HWND window = GetWindowHandle();
  if (window) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // SWP_FRAMECHANGED makes the style change take effect without moving, sizing or reordering the
    // window.
    SetWindowLongA(window, GWL_STYLE, LONG(DWORD(style) & ~(WS_CAPTION | WS_THICKFRAME)));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    HMENU shared = LMenuBar::GetSharedMenuHandle();
    // Without the menu, only the shared menu is detached; any other menu stays.
    if (withMenu) {
      if (!GetMenu(window) && shared) SetMenu(window, shared);
    } else if (GetMenu(window) && GetMenu(window) == shared) {
      SetMenu(window, nullptr);
    }
  }
  InvalidateFrame();
  // E.g. with the menu, a 1920x1080 screen, a menu height of 20 and an oversize of 16 give left 0,
  // top 20, right 1936, bottom 1096; without it, top is 0.
  const SInt16 top = withMenu ? SInt16(GetSystemMetrics(SM_CYMENU)) : 0;
  SetGlobalBounds(QDRect(0, top, SInt16(GetSystemMetrics(SM_CXSCREEN) + oversize),
                         SInt16(GetSystemMetrics(SM_CYSCREEN) + oversize)));
}

namespace {

// Appends each monitor to the vector passed as LPARAM; returning TRUE continues the enumeration.
BOOL CollectMonitor(HMONITOR monitor, HDC, RECT*, LPARAM data) {
  reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
  return TRUE;
}

}  // namespace

void TBaseWindow::EnterSecondMonitor() {
  std::vector<HMONITOR> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  // Unreadable and primary monitors are skipped; if several remain, each moves the window in turn
  // and it ends on the last.
  for (HMONITOR monitor : monitors) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoA(monitor, &info) || (info.dwFlags & MONITORINFOF_PRIMARY)) continue;
    InvalidateFrame();
    if (fDisplayMode == kDisplayWindow) fSavedBounds = GetGlobalBounds();
    const RECT& r = info.rcMonitor;
    // E.g. saved left 100, top 100 and a 1280x1024 monitor at 1920,0 give first 100,100,1380,1124,
    // then 1920,0,3200,1024.
    SetGlobalBounds(QDRect(fSavedBounds.left, fSavedBounds.top,
                           SInt16(fSavedBounds.left + (r.right - r.left)),
                           SInt16(fSavedBounds.top + (r.bottom - r.top))));
    SetGlobalBounds(QDRect(SInt16(r.left), SInt16(r.top), SInt16(r.right), SInt16(r.bottom)));
  }
}

void TBaseWindow::SetDisplayMode(SInt32 mode) {
  // Repeating the current mode does nothing except for the second monitor, which is entered again;
  // an unknown mode returns before fDisplayMode changes.
  if (mode == fDisplayMode && mode != kDisplaySecondMonitor) return;
  switch (mode) {
    case kDisplayWindow: {
      if (HWND window = GetWindowHandle()) {
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        SetWindowLongA(window, GWL_STYLE, LONG(DWORD(style) | WS_CAPTION | WS_THICKFRAME));
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        HMENU shared = LMenuBar::GetSharedMenuHandle();
        if (!GetMenu(window) && shared) SetMenu(window, shared);
      }
      SetGlobalBounds(fSavedBounds);
      break;
    }
    case kDisplayFullScreen:
      EnterFullScreen(false);
      break;
    case kDisplayFullScreenWithMenu:
      EnterFullScreen(true);
      break;
    case kDisplaySecondMonitor:
      EnterSecondMonitor();
      break;
    default:
      return;
  }
  fDisplayMode = mode;
}

// Returns true only for toolbar commands it carried out; scene-tab and display-mode commands act
// and still return false.
bool TBaseWindow::HandleCommand(SInt32 command, void* param) {
  // The toolbar's own toggle slides its partner pane with it.
  auto* toolbar = dynamic_cast<TToolbarView*>(FindPaneWithIdInside(kToolbarPane));
  switch (command) {
    case kCmdToggleToolbar:
      if (!toolbar) return false;
      toolbar->ToggleShown();
      return true;
    case kCmdToggleSceneTabs:
      if (TProduct* product = TProduct::GetProduct(false)) product->ToggleSceneTabs(this);
      return false;
    case kCmdHideToolbar:
      if (!toolbar) return false;
      if (toolbar->IsShown()) toolbar->ToggleShown();
      return true;
    case kCmdShowToolbar:
      if (!toolbar) return false;
      if (!toolbar->IsShown()) toolbar->ToggleShown();
      return true;
    case kDisplayWindow:
      SetDisplayMode(kDisplayWindow);
      return false;
    case kDisplayFullScreen:
    case kDisplayFullScreenWithMenu:
    case kDisplaySecondMonitor: {
      // Choosing the current mode again goes back to the window mode.
      SetDisplayMode(fDisplayMode == command ? SInt32(kDisplayWindow) : command);
      if (command == kDisplayFullScreen) {
        // The divider's alternate look is on only in plain full screen with the scene tabs hidden
        // or absent.
        if (auto* divider = dynamic_cast<TDividerControl*>(FindPaneWithIdInside(kDividerPane))) {
          LPane* tabs = FindPaneWithIdInside(kSceneTabsPane);
          divider->SetAltLook(fDisplayMode == kDisplayFullScreen && !(tabs && tabs->IsShown()));
          divider->InvalidateFrame();
        }
      }
      return false;
    }
    default:
      return LWindow::HandleCommand(command, param);
  }
}

// The Hide and Show toolbar items set only enabled and leave the other outputs as they were passed
// in.
void TBaseWindow::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                  unsigned char* text) {
  LPane* toolbar = FindPaneWithIdInside(kToolbarPane);
  const bool toolbarShown = toolbar && toolbar->IsShown();
  switch (command) {
    // The text says what the item does; a mark beside "Hide" would say the opposite state.
    case kCmdToggleToolbar:
      enabled = toolbar != nullptr;
      usesMark = false;
      mark = 0;
      CopyText(LStr255(kWindowCommandTexts, SInt16(toolbarShown ? 5 : 6)), text);
      return;
    case kCmdToggleSceneTabs: {
      const TProduct* product = TProduct::GetProduct(false);
      // Without a product the tabs count as shown.
      const bool shown = !product || product->AreSceneTabsShown(this);
      enabled = true;
      usesMark = false;
      mark = 0;
      CopyText(LStr255(kWindowCommandTexts, SInt16(shown ? 19 : 20)), text);
      return;
    }
    case kCmdHideToolbar:
      enabled = toolbarShown;
      return;
    case kCmdShowToolbar:
      enabled = toolbar && !toolbarShown;
      return;
    case kDisplayWindow:
    case kDisplayFullScreen:
    case kDisplayFullScreenWithMenu:
      enabled = true;
      usesMark = true;
      mark = fDisplayMode == command ? kCheckMark : 0;
      return;
    case kDisplaySecondMonitor:
      // Enabled, and then marked, only while not current and with more than one monitor.
      enabled = fDisplayMode != command && CountMonitors() > 1;
      usesMark = enabled;
      mark = fDisplayMode == command ? kCheckMark : 0;
      return;
    default:
      LWindow::GetCommandState(command, enabled, usesMark, mark, text);
  }
}

void SetUniqueUntitledTitle(LWindow* window) {
  if (!window) return;
  TProduct* product = TProduct::GetProduct(false);
  const auto makeTitle = [product](const LStr255& name) {
    LStr255 title;
    if (product)
      product->MakeWindowTitle(name, title);
    else
      title = name;
    return title;
  };
  LStr255 title = makeTitle(LStr255(kUntitledList, 1));
  // A title is taken when a top-level window of the LWindow or LDialog class, other than this one,
  // has exactly that title.
  const auto taken = [window](const LStr255& text) {
    const std::string wanted = text.ToStdString();
    for (const char* windowClass : {kLWindowClassName, kLDialogClassName}) {
      HWND found = FindWindowA(windowClass, wanted.c_str());
      if (found && found != window->GetWindowHandle()) return true;
    }
    return false;
  };
  // E.g. with item 1 and item 2 plus "1" in use, the title becomes item 2 plus "2".
  for (SInt32 i = 1; taken(title) && i < 50; ++i) {
    LStr255 name(kUntitledList, 2);
    name += LStr255(std::to_string(i).c_str());
    title = makeTitle(name);
  }
  // The qualified call skips any override's Window-menu handling, so the item is added once, here.
  window->LWindow::SetTitleText(title);
  if (TXApplication* app = TXApplication::GetApplication()) app->AddWindowMenuItem(window);
}

SInt32 CountMonitors() {
  return GetSystemMetrics(SM_CMONITORS);
}

// Looks up the nearest monitor's device name among the EnumDisplayDevicesA adapters, giving the
// index that MeasureDisplay expects.
SInt32 GetWindowDisplayIndex(LWindow* window) {
  if (!window) return 0;
  const QDRect bounds = window->GetGlobalBounds();
  HMONITOR monitor = MonitorFromPoint(POINT{bounds.left, bounds.top}, MONITOR_DEFAULTTONEAREST);
  MONITORINFOEXA info{};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoA(monitor, &info)) return 0;
  DISPLAY_DEVICEA device{};
  device.cb = sizeof(device);
  SInt32 index = 0;
  for (; EnumDisplayDevicesA(nullptr, DWORD(index), &device, 0); ++index)
    if (std::strcmp(device.DeviceName, info.szDevice) == 0) return index;
  // An unmatched monitor yields the device count, which MeasureDisplay rejects, so GetDisplayScale
  // returns 1 for it.
  return index;
}

namespace {

// Pixels per millimetre of the display device, horizontally and vertically.
bool MeasureDisplay(SInt32 index, double& horizontal, double& vertical) {
  DISPLAY_DEVICEA device{};
  device.cb = sizeof(device);
  if (index < 0 || !EnumDisplayDevicesA(nullptr, DWORD(index), &device, 0)) return false;
  // HORZSIZE and VERTSIZE are millimetres, HORZRES and VERTRES pixels.
  HDC dc = CreateDCA(device.DeviceName, nullptr, nullptr, nullptr);
  if (!dc) return false;
  const int widthMM = GetDeviceCaps(dc, HORZSIZE), heightMM = GetDeviceCaps(dc, VERTSIZE);
  const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  DeleteDC(dc);
  if (widthMM <= 0 || heightMM <= 0) return false;
  horizontal = double(width) / widthMM;
  vertical = double(height) / heightMM;
  return true;
}

}  // namespace

double GetDisplayScale(SInt32 displayIndex) {
  double horizontal = 0, vertical = 0;
  if (!MeasureDisplay(displayIndex, horizontal, vertical)) return 1;
  // E.g. 3.78 px/mm on both axes is about 96 dpi each, and 192/144 = 1.33; 2.5 px/mm gives 127/144
  // = 0.88, which is raised to 1.
  const double scale = (horizontal * 25.4 + vertical * 25.4) / 144;
  return scale < 1 ? 1 : scale;
}
