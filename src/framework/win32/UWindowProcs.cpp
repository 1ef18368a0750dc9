/*
 * Turns the window messages of framework frames and of pane child windows into pane, window and
 * commander operations. FrameWindowProc first lets the plug-in hook claim a message and otherwise
 * hands it to FrameProc, while ViewWindowProc hands every message to ViewProc; both answer 0 when
 * an LException escapes. Key messages fill in the shared current event record (its what and
 * message fields) and then dispatch it to the active target commander, so those fields must be set
 * before DispatchKeyToTarget runs. Mouse downs go through DispatchMouseDown, which registers a
 * window DC with the GDI layer and raises the hooks' suspend flag for the length of the click.
 * Unhandled messages fall through to DefaultWindowProc, which raises gPluginCallDepth around
 * DefWindowProcA.
 */
#include "framework/win32/UWindowProcs.h"

#include "framework/core/LApplication.h"
#include "framework/core/LBroadcaster.h"
#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/core/LTimerTask.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UNativeControlMessages.h"
#include "framework/win32/UWindowHooks.h"
#include "framework/win32/UWindowList.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UPaintingSuppressed.h"
#include "platform/quicktime/QTRegions.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

namespace {

// Control ids of the native controls.
enum : SInt16 {
  kComboListId = 4400,
  kSmallComboListId = 4401,
  // HandleScrollBar accepts only scroll bars with this id; HandleCommandMessage sends the other
  // ids listed here to DispatchNativeControlCommand.
  kScrollBarId = 4402,
  kPartButtonId = 4403,
  kSetButtonId = 4404,
  kToggleButtonId = 4405,
  kEditTextId = 4410,
  kTextEditViewId = 4412,
};

// Scroll messages of native scroll bars.
enum : SInt32 {
  // kMsgScrollStarts goes out for every scroll message, before its step, thumb or end broadcast.
  kMsgScrollStarts = 10100,
  kMsgScrollEnds = 10101,
  kMsgScrollStep = 205,
  kMsgThumbReleased = 204,
};

// The one shared event record: handlers write into it and the commander that receives the dispatch
// reads it, so values left by an earlier message stay until overwritten.
SEventRecord& Event() {
  return CurrentEventRecord();
}

// Null while no commander is active; every dispatch helper checks for that and then does nothing.
LCommander* Target() {
  return LCommander::GetActiveTarget();
}

void DispatchKeyToTarget() {
  if (LCommander* target = Target()) target->DispatchKey(Event());
}

// Menus are marked stale before the command runs, so WM_INITMENU refreshes them the next time a
// menu opens; with no target neither step happens.
void MarkMenusAndDispatch(SInt32 command) {
  if (LCommander* target = Target()) {
    SetMenusNeedUpdate(true);
    target->DispatchCommand(command, nullptr);
  }
}

// The pane pointer kept in the window's user data, 0 when none was stored.
LPane* PaneOf(HWND window) {
  return reinterpret_cast<LPane*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Point of the current message in the window's client coordinates.
POINT MessagePointIn(HWND window) {
  // The last pumped message's point is used, so the position is where the message happened, not
  // where the cursor is now; without an application the current cursor position is used instead.
  const MSG* last =
      LApplication::GetApplication() ? &LApplication::GetApplication()->GetLastMessage() : nullptr;
  POINT p = last ? last->pt : POINT{0, 0};
  if (!last) GetCursorPos(&p);
  ScreenToClient(window, &p);
  return p;
}

// The cursor rule: only the client hit code; the pane in GWL_USERDATA sets the cursor.
LRESULT HandleSetCursor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only client-area hits reach the pane, and only when it is enabled, active, shown and hit at
  // the point; it then sets the cursor itself and 1 tells the system not to. Every other case gets
  // default processing.
  if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
    if (LPane* pane = PaneOf(window)) {
      const POINT p = MessagePointIn(window);
      if (pane->IsEnabledAndShown() && pane->IsActiveAndShown() && pane->IsHitAt(p.x, p.y)) {
        // A scratch region for HandleCursorUpdate, disposed right away; its contents are not read
        // here.
        RgnHandle region = NewRgn();
        pane->HandleCursorUpdate(QDPoint(SInt16(p.x), SInt16(p.y)), Event(), region);
        DisposeRgn(region);
        return 1;
      }
    }
  }
  return DefaultWindowProc(window, message, wParam, lParam);
}

void HandleKeyUp(WPARAM key) {
  Event().what = kKeyUpEvent;
  // Shift, Control and Space report to the hooks on release as they do on press, so the hooks see
  // both edges.
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_SPACE) WindowHooks().ModifierKeysChanged();
}

void HandleChar(WPARAM character) {
  // Only the low byte of the character survives: 0x263A becomes 0x3A.
  Event().message = UInt32(character & 0xFF);
  DispatchKeyToTarget();
}

// The dialog-key rule.
LRESULT HandleDialogCode(HWND window, WPARAM key) {
  // A query with no key answers 0 at once and dispatches nothing; every other key is dispatched
  // and also answers 0.
  if (key == 0) return 0;
  // Navigation keys get their character directly; any other key's message is translated and
  // dispatched so the resulting WM_CHAR can be taken from the queue. If none arrives, the event
  // message keeps its earlier value.
  if (const UInt32 c = NavigationKeyCharacter(key)) {
    Event().message = c;
  } else {
    LApplication* app = LApplication::GetApplication();
    MSG current = app ? app->GetLastMessage() : MSG{};
    TranslateMessage(&current);
    DispatchMessageA(&current);
    MSG ch;
    if (PeekMessageA(&ch, window, WM_CHAR, WM_CHAR, PM_REMOVE))
      Event().message = UInt32(ch.wParam & 0xFF);
  }
  DispatchKeyToTarget();
  return 0;
}

void HandleScrollBar(UINT, WPARAM wParam, HWND control) {
  // Controls with another id, or whose pane is no LBroadcaster, broadcast nothing.
  if (!control || SInt16(GetWindowLongA(control, GWL_ID)) != kScrollBarId) return;
  auto* broadcaster = dynamic_cast<LBroadcaster*>(PaneOf(control));
  if (!broadcaster) return;
  void* sender = PaneOf(control);
  broadcaster->Broadcast(TMessage(kMsgScrollStarts));
  // The thumb position is the signed high word: 0xFFFF gives -1.
  const SInt32 thumb = SInt16(HIWORD(wParam));
  // Line and page codes send a step with thumb 0 and a distinct last value; the thumb codes carry
  // the position. Codes not listed, such as SB_TOP (6), send only the start message.
  switch (LOWORD(wParam)) {
    case 0:  // SB_LINEUP
      broadcaster->Broadcast(TScrollerMessage(kMsgScrollStep, 0, sender, 20));
      break;
    case 1:  // SB_LINEDOWN
      broadcaster->Broadcast(TScrollerMessage(kMsgScrollStep, 0, sender, 21));
      break;
    case 2:  // SB_PAGEUP
      broadcaster->Broadcast(TScrollerMessage(kMsgScrollStep, 0, sender, 22));
      break;
    case 3:  // SB_PAGEDOWN
      broadcaster->Broadcast(TScrollerMessage(kMsgScrollStep, 0, sender, 23));
      break;
    case 4:  // SB_THUMBPOSITION
      broadcaster->Broadcast(TScrollerMessage(kMsgThumbReleased, thumb, sender, 0));
      break;
    case 5:  // SB_THUMBTRACK
      broadcaster->Broadcast(TScrollerMessage(kMsgScrollStep, thumb, sender, 129));
      break;
    case 8:  // SB_ENDSCROLL
      broadcaster->Broadcast(TMessage(kMsgScrollEnds, 0, sender));
      break;
    default:
      break;
  }
}

LRESULT DrawComboItem(const DRAWITEMSTRUCT* item) {
  // Other controls and the no-item case (itemID -1, as in an empty combo box) answer 1 without
  // drawing.
  if (!item || item->CtlType != ODT_COMBOBOX || item->itemID == UINT(-1)) return 1;
  char text[256] = {};
  SendMessageA(item->hwndItem, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text));
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  // Text starting with '-' draws a separator across the middle of the item: top 16 and bottom 32
  // put the line at 24.
  if (text[0] == '-') {
    const int middle = (r.top + r.bottom) / 2;
    MoveToEx(dc, r.left, middle, nullptr);
    LineTo(dc, r.right, middle);
    return 1;
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  // The highlight brush is created here and deleted after the fill; the stock white brush is not
  // deleted.
  HBRUSH brush = selected ? CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT))
                          : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(dc, &r, brush);
  if (selected) DeleteObject(brush);
  const COLORREF oldColour = SetTextColor(dc, selected ? RGB(255, 255, 255) : COLORREF(8));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // Text starts 5 pixels in from the left edge, vertically centred on one line.
  r.left += 5;
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Colour and mode go back to what they were, so later drawing in the same DC is unaffected.
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  return 1;
}

// The z-order guard.
void GuardZOrder(WINDOWPOS* pos) {
  // Moves that keep the z-order pass untouched. While the application runs outside the target
  // chain, the z-order change is cancelled and the window keeps its place; otherwise a move to the
  // top lands just below the tooltip window, when one exists.
  if (!pos || (pos->flags & SWP_NOZORDER)) return;
  LApplication* app = LApplication::GetApplication();
  const bool running = app && app->GetRunState() == LApplication::kRunning;
  if (running && !app->IsTargetChainMember()) {
    pos->flags |= SWP_NOZORDER;
  } else if (pos->hwndInsertAfter == HWND_TOP) {
    if (HWND tooltips = GetTooltipWindow()) pos->hwndInsertAfter = tooltips;
  }
}

// The limits are client sizes. The frame's extra size (outer minus client) is added because the
// track sizes include the frame: outer 420 with client 400 gives extraW 20, so a 200-wide minimum
// becomes 220. The hooks' limits come first; the window's own are used only when the hooks return
// false.
LRESULT HandleMinMax(LWindow* w, HWND window, MINMAXINFO* info) {
  if (!w || !info) return 0;
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const LONG extraW = (outer.right - outer.left) - client.right;
  const LONG extraH = (outer.bottom - outer.top) - client.bottom;
  SDimension16 minimum, maximum;
  if (!WindowHooks().GetWindowSizeLimits(w, minimum, maximum)) w->GetMinimumSize(minimum, maximum);
  info->ptMinTrackSize = {minimum.width + extraW, minimum.height + extraH};
  info->ptMaxTrackSize = {maximum.width + extraW, maximum.height + extraH};
  return 0;
}

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for windows outside the framework list; most cases then fall back to default processing.
  LWindow* w = FindWindowByHWND(window);
  switch (message) {
    case WM_DESTROY:
      // The shared menu is detached, so destroying this window does not destroy the menu that
      // other windows share.
      if (GetMenu(window) && GetMenu(window) == LMenuBar::GetSharedMenuHandle())
        SetMenu(window, nullptr);
      return 0;
    case WM_SIZE: {
      const int width = LOWORD(static_cast<uintptr_t>(lParam));
      const int height = HIWORD(static_cast<uintptr_t>(lParam));
      // The docked child keeps its height and is pinned to the bottom at full width: a 400x300
      // client and a 24-high child put it at y 276, 400 wide.
      if (w && w->GetDockedChildWindow()) {
        RECT child;
        GetWindowRect(w->GetDockedChildWindow(), &child);
        const int childHeight = child.bottom - child.top;
        MoveWindow(w->GetDockedChildWindow(), 0, height - childHeight, width, childHeight, TRUE);
      }
      // A 0x0 size, as when minimized, is not passed to the window.
      if (w && !(width == 0 && height == 0)) w->OnWindowResized(SInt16(width), SInt16(height));
      return 0;
    }
    case WM_ACTIVATE:
      // Only activations of enabled framework windows bring the window forward and tell the hooks;
      // every other case just answers 0.
      if ((LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE) && w &&
          IsWindowEnabled(window)) {
        ActivateWindowOnClick(w);
        w->BringToFront();
        WindowHooks().WindowActivated(w);
        SetMenusNeedUpdate(true);
      }
      return 0;
    case WM_PAINT:
      Event().what = kUpdateEvent;
      if (gPaintingSuppressed) {  // a print job runs: the paint is only validated
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
      }
      // Windows outside the list have their paint DC registered and forgotten, which only
      // validates the update region.
      if (w) {
        w->HandlePaint();
      } else {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        gGDI.SetDC(window, dc);
        gGDI.ForgetDC(dc);
        EndPaint(window, &ps);
      }
      return 0;
    case WM_CLOSE:
      // Default processing, which would destroy the window, is not run; closing is left to the
      // kCmdClose handler.
      if (w) static_cast<LCommander*>(w)->HandleCommand(kCmdClose, nullptr);
      return 0;
    case WM_ERASEBKGND:
      return w ? w->CallDefaultWindowProc(window, message, wParam, lParam)
               : DefaultWindowProc(window, message, wParam, lParam);
    case WM_SETCURSOR:
      return HandleSetCursor(window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // A click on a window that is not front in its layer only activates it and is discarded;
      // unknown windows, windows with kWindowCreated and front windows get the click.
      if (!w || w->HasAttribute(kWindowCreated) || IsFrontInLayer(w)) return MA_ACTIVATE;
      return MA_ACTIVATEANDEAT;
    case WM_GETMINMAXINFO:
      return HandleMinMax(w, window, reinterpret_cast<MINMAXINFO*>(lParam));
    case WM_DRAWITEM:
      return DrawComboItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!item || item->CtlType != ODT_COMBOBOX) return 0;
      // Small combo lists get 12-pixel items, other combo boxes 16.
      item->itemHeight = item->CtlID == UINT(kSmallComboListId) ? 12 : 16;
      return 1;
    }
    case WM_WINDOWPOSCHANGING:
      GuardZOrder(reinterpret_cast<WINDOWPOS*>(lParam));
      return DefaultWindowProc(window, message, wParam, lParam);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Only codes -720 to -700 and -520 reach the window; every other notification answers 0.
      if (w && header &&
          ((int(header->code) >= -720 && int(header->code) <= -700) || int(header->code) == -520))
        return w->OnNotifyMessage(window, wParam, header);
      return 0;
    }
    case WM_NCHITTEST: {
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The grow box is reported as the bottom-right border, so the system resizes from it.
      if (w && w->HitTestGrowBox(screen)) return HTBOTTOMRIGHT;
      return DefaultWindowProc(window, message, wParam, lParam);
    }
    case WM_GETDLGCODE:
      return HandleDialogCode(window, wParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      HandleKeyDownMessage(window, wParam);
      return 0;
    case WM_KEYUP:
      HandleKeyUp(wParam);
      return 0;
    case WM_CHAR:
      Event().message = UInt32(wParam & 0xFF);
      // With no target commander the character gets default processing.
      if (!Target()) return DefaultWindowProc(window, message, wParam, lParam);
      DispatchKeyToTarget();
      return 0;
    case WM_COMMAND:
      HandleCommandMessage(window, wParam, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the code are the system's own; they are masked off.
      if (w) {
        switch (wParam & 0xFFF0) {
          case SC_MINIMIZE:
            w->OnMinimize();
            break;
          case SC_MAXIMIZE:
            w->OnMaximize();
            break;
          case SC_RESTORE:
            w->OnRestore();
            break;
          default:
            break;
        }
      }
      return DefaultWindowProc(window, message, wParam, lParam);
    case WM_TIMER:
      TimerTaskProc(window, message, wParam, 0);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      HandleScrollBar(message, wParam, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_INITMENU:
      if (LApplication* app = LApplication::GetApplication())
        if (app->IsTargetChainMember() && MenusNeedUpdate()) app->RefreshMenus();
      return 0;
    case WM_MENUSELECT:
      // The flag is set while a menu is tracked and cleared when it closes, which the system
      // reports as a high word of 0xFFFF with a null menu.
      WindowHooks().SetSuspendFlag(!(HIWORD(wParam) == 0xFFFF && lParam == 0));
      return 0;
    case WM_LBUTTONDOWN:
      Event().what = kMouseDownEvent;
      // Windows without kWindowEnabledAtCreation swallow the press.
      if (w && w->HasAttribute(kWindowEnabledAtCreation))
        DispatchMouseDown(window, w, 1, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      Event().what = kMouseUpEvent;
      // The release goes to the pane that took the press, wherever the pointer is now.
      if (LPane* clicked = GetClickedPane()) clicked->OnMouseUp(Event());
      return 0;
    case WM_RBUTTONDOWN:
      if (w && w->HasAttribute(kWindowEnabledAtCreation))
        DispatchMouseDown(window, w, 3, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MBUTTONDOWN:
      if (w && w->HasAttribute(kWindowEnabledAtCreation))
        DispatchMouseDown(window, w, 2, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEWHEEL: {
      if (!w) return DefaultWindowProc(window, message, wParam, lParam);
      const POINT p = MessagePointIn(window);
      // The delta becomes whole notches: 240 gives 2, and anything under 120 gives 0.
      w->HandleMouseWheel(QDPoint(SInt16(p.x), SInt16(p.y)), Event().modifiers, 1,
                          GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    }
    case kRefreshFrameMessage:
      if (!w) return 1;
      // The frame is drawn by default activation processing using the framework's own active
      // state, not the system's.
      return DefaultWindowProc(window, WM_NCACTIVATE,
                               (w->IsActiveAndShown() && IsWindowEnabled(window)) ? 1 : 0, 0);
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

LRESULT ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // With no pane, painting only validates and DispatchMouseDown drops the clicks.
  LPane* pane = PaneOf(window);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (pane && !gPaintingSuppressed) {
        gGDI.SetDC(window, dc);
        GrafPtr saved = gGDI.GetPort();
        gGDI.SetPort(pane->GetDrawingPort());
        SetOrigin(0, 0);
        ResetDrawingFocus(nullptr);
        // The port, the focus and the DC are reset on both the normal path and the exception path,
        // and EndPaint runs on both, so a throw while drawing never leaves the GDI layer holding
        // the finished paint DC.
        try {
          pane->ApplyDefaultBackground();
          pane->DrawClipped(nullptr, 1, true);
        } catch (...) {
          gGDI.SetPort(saved);
          ResetDrawingFocus(nullptr);
          gGDI.ForgetDC(dc);
          EndPaint(window, &ps);
          throw;
        }
        gGDI.SetPort(saved);
        ResetDrawingFocus(nullptr);
        gGDI.ForgetDC(dc);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_SETCURSOR:
      return HandleSetCursor(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      HandleKeyDownMessage(window, wParam);
      return 0;
    case WM_KEYUP:
      HandleKeyUp(wParam);
      return 0;
    case WM_TIMER:
      TimerTaskProc(window, message, wParam, 0);
      return 0;
    case WM_CHAR:
      HandleChar(wParam);
      return 0;
    case WM_COMMAND:
      // Views send every command id straight to the target, with no control or tool routing.
      MarkMenusAndDispatch(SInt16(LOWORD(wParam)));
      return 0;
    case WM_LBUTTONDOWN:
      DispatchMouseDown(window, pane, 1, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MBUTTONDOWN:
      DispatchMouseDown(window, pane, 2, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      DispatchMouseDown(window, pane, 3, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (LPane* clicked = GetClickedPane()) clicked->OnMouseUp(Event());
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

// Indexed by key minus VK_F1, so F1 to F15 map to entries 0 to 14; every other key gives 0.
UInt8 FunctionKeyCode(WPARAM key) {
  static const UInt8 kCodes[15] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64,
                                   0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71};
  if (key < WPARAM(VK_F1) || key > WPARAM(VK_F15)) return 0;
  return kCodes[key - VK_F1];
}

UInt32 NavigationKeyCharacter(WPARAM key) {
  switch (key) {
    case VK_RETURN:
      return 13;
    case VK_ESCAPE:
      return 27;
    case VK_LEFT:
      return 28;
    case VK_RIGHT:
      return 29;
    case VK_UP:
      return 30;
    case VK_DOWN:
      return 31;
    default:
      return 0;
  }
}

SInt32 gPluginCallDepth = 0;

LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The local destructor lowers the depth on every exit, including an exception thrown through
  // DefWindowProcA.
  ++gPluginCallDepth;
  struct Lower {
    ~Lower() { --gPluginCallDepth; }
  } lower;
  return DefWindowProcA(window, message, wParam, lParam);
}

void DispatchMouseDown(HWND window, LPane* pane, SInt16 button, SInt32 x, SInt32 y) {
  if (!pane) return;
  // The suspend flag is raised for the click, and Restore's destructor releases the DC and puts
  // back the earlier flag on any exit, including a throw from a pane handler.
  const bool wasSuspended = WindowHooks().GetSuspendFlag();
  WindowHooks().SetSuspendFlag(true);
  HDC dc = GetDC(window);
  gGDI.SetDC(window, dc);
  struct Restore {
    HWND window;
    HDC dc;
    bool suspended;
    ~Restore() {
      gGDI.ForgetDC(dc);
      ReleaseDC(window, dc);
      WindowHooks().SetSuspendFlag(suspended);
    }
  } restore{window, dc, wasSuspended};
  // The coordinates are cut to 16 bits; after conversion the port point is stored as both
  // portPoint and localPoint.
  QDPoint point{SInt16(x), SInt16(y)};
  pane->ConvertLocalToPort(point);
  SMouseDownRecord record;
  record.portPoint = point;
  record.localPoint = point;
  record.event = Event();
  record.ignore = 0;
  RgnHandle region = NewRgn();
  // The cursor is updated before the press, using a scratch region.
  pane->HandleCursorUpdate(point, record.event, region);
  DisposeRgn(region);
  SetMenusNeedUpdate(true);
  // Buttons other than 1 to 3 only update the cursor and mark the menus.
  switch (button) {
    case 1:
      pane->HandleMouseDown(record);
      break;
    case 2:
      pane->HandleMiddleMouseDown(record);
      break;
    case 3:
      pane->HandleRightMouseDown(record);
      break;
    default:
      break;
  }
}

void HandleKeyDownMessage(HWND, WPARAM key) {
  SEventRecord& event = Event();
  event.what = kKeyDownEvent;
  // Return and the arrows dispatch their characters, and Escape notifies the hooks first. Space,
  // Shift and Control only notify the hooks and never reach the target.
  switch (key) {
    case VK_RETURN:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      event.message = NavigationKeyCharacter(key);
      DispatchKeyToTarget();
      return;
    case VK_ESCAPE:
      WindowHooks().EscapeKey();
      event.message = 27;
      DispatchKeyToTarget();
      return;
    case VK_SPACE:
      WindowHooks().SpaceKey();
      WindowHooks().ModifierKeysChanged();
      return;
    case VK_SHIFT:
    case VK_CONTROL:
      WindowHooks().ModifierKeysChanged();
      return;
    default:
      if (const UInt8 code = FunctionKeyCode(key)) {
        if (!Target()) return;
        // Code c gives the message (c << 8) | 0x10, so a code of 0x65 gives 0x6510; without a
        // target the key is dropped.
        event.message = UInt32(code) << 8 | 0x10;
        DispatchKeyToTarget();
      }
      return;
  }
}

void HandleCommandMessage(HWND window, WPARAM wParam, HWND control) {
  const SInt16 id = SInt16(LOWORD(wParam));
  const WORD code = HIWORD(wParam);
  switch (id) {
    case kComboListId:
    case kSmallComboListId:
    case kPartButtonId:
    case kSetButtonId:
    case kToggleButtonId:
    case kEditTextId:
    case kTextEditViewId:
      // The controls' own notifications (UNativeControlMessages.h).
      DispatchNativeControlCommand(window, wParam, control);
      return;
    default:
      break;
  }
  // Only codes 0 and 1 (menu and accelerator) go further; other notifications are dropped.
  if (code != 0 && code != 1) return;
  // Ids 7500 to 7507 pick a tool through a reordering table: 7501 selects tool 2.
  if (id >= 7500 && id <= 7507) {
    static const SInt16 kTools[8] = {0, 2, 1, 3, 5, 4, 6, 7};
    WindowHooks().SelectTool(kTools[id - 7500]);
    return;
  }
  // OK and Cancel become key events handled by the framework window; for windows outside the list
  // they are dropped.
  if (id == IDOK || id == IDCANCEL) {
    LWindow* w = FindWindowByHWND(window);
    if (!w) return;
    SEventRecord key{};
    key.message = id == IDOK ? 13 : 0x351B;
    static_cast<LCommander*>(w)->HandleKey(key);
    return;
  }
  // Every other id is a command number for the target, with menus marked stale.
  MarkMenusAndDispatch(id);
}

LRESULT FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    // When the plug-in hook claims a message, 0 is answered and the frame logic does not run.
    if (WindowHooks().PluginHandlesMessage(window, message, wParam, lParam)) return 0;
    return FrameProc(window, message, wParam, lParam);
  } catch (const LException&) {
    return 0;
  }
}

LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return ViewProc(window, message, wParam, lParam);
  } catch (const LException&) {
    return 0;
  }
}

void RegisterFrameWindowClasses(HINSTANCE instance) {
  WNDCLASSEXA c{};
  c.cbSize = sizeof c;
  // Each window gets a private DC of its own. Both classes share these settings; the dialog class
  // also paints its background with the button-face colour, passed as COLOR_BTNFACE + 1 as the
  // class structure requires.
  c.style = CS_OWNDC;
  c.lpfnWndProc = &FrameWindowProc;
  c.hInstance = instance;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.lpszClassName = kLWindowClassName;
  RegisterClassExA(&c);
  c.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1));
  c.lpszClassName = kLDialogClassName;
  RegisterClassExA(&c);
}
