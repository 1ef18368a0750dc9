/*
 * Turns the Qt events arriving at a window's widget into the window layer's messages.
 * HandleQtEvent dispatches: keys become key messages posted to the focus window with a
 * Windows-style lParam, mouse events pass hit testing, cursor setting and mouse activation before
 * being posted as client or non-client messages, and wheel turns gather per window and axis until
 * a whole notch. Moves, resizes and state changes made by the window manager go back through
 * ApplyWindowPos and WM_SYSCOMMAND. Activations from Qt are taken over unless the layer asked for
 * one in the last second (NoteActivationRequest); key and button states are set before messages go
 * out.
 */
#include "platform/win32/WinQtEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <map>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenuTable.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"

namespace WinLayer {
BOOL ApplyWindowPos(HWND handle, WINDOWPOS wp, bool fromSystem);  // WinGeometry.cpp
HWND ActivateWindow(HWND window, WORD cause);                     // WinInput.cpp
void ApplicationDeactivated();
void NoteCursorPos(POINT p);
void PostMouseMove(const MSG& msg);  // WinMessages.cpp

namespace {

// Set by NoteActivationRequest: the window last asked of Qt and when.
HWND gRequestedActive = nullptr;
int64_t gRequestTime = 0;
// A window's vertical rest is keyed by its handle and its horizontal rest by the handle's bitwise
// complement, so both axes share one map.
std::map<HWND, int> gWheelRest;  // wheel turns below one notch, per window

// True while the window last requested is still the active one and less than 1000 ms have passed;
// Qt's activation notices are then taken as echoes of that request.
bool RecentRequestStands() {
  return gRequestedActive == GetActiveWindow() && NowMs() - gRequestTime < 1000;
}

// Keypad digits and operators come first, as numpad keys. Letters give 'A' to 'Z', and shifted
// digit symbols give their digit key: Qt::Key_Exclam gives '1'. A key with text but no entry gets
// 0xE7; no text gives 0 and the event is dropped.
int VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  if (e->modifiers() & Qt::KeypadModifier) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return VK_NUMPAD0 + (k - Qt::Key_0);
    switch (k) {
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return VK_DECIMAL;
      case Qt::Key_Slash:
        return VK_DIVIDE;
      default:
        break;
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (k - Qt::Key_F1);
  static const std::map<int, int> kKeys = {
      {Qt::Key_Exclam, '1'},
      {Qt::Key_At, '2'},
      {Qt::Key_NumberSign, '3'},
      {Qt::Key_Dollar, '4'},
      {Qt::Key_Percent, '5'},
      {Qt::Key_AsciiCircum, '6'},
      {Qt::Key_Ampersand, '7'},
      {Qt::Key_Asterisk, '8'},
      {Qt::Key_ParenLeft, '9'},
      {Qt::Key_ParenRight, '0'},
      {Qt::Key_Space, VK_SPACE},
      {Qt::Key_Return, VK_RETURN},
      {Qt::Key_Enter, VK_RETURN},
      {Qt::Key_Escape, VK_ESCAPE},
      {Qt::Key_Tab, VK_TAB},
      {Qt::Key_Backtab, VK_TAB},
      {Qt::Key_Backspace, VK_BACK},
      {Qt::Key_Insert, VK_INSERT},
      {Qt::Key_Delete, VK_DELETE},
      {Qt::Key_Home, VK_HOME},
      {Qt::Key_End, VK_END},
      {Qt::Key_PageUp, VK_PRIOR},
      {Qt::Key_PageDown, VK_NEXT},
      {Qt::Key_Left, VK_LEFT},
      {Qt::Key_Up, VK_UP},
      {Qt::Key_Right, VK_RIGHT},
      {Qt::Key_Down, VK_DOWN},
      {Qt::Key_Shift, VK_SHIFT},
      {Qt::Key_Control, VK_CONTROL},
      {Qt::Key_Alt, VK_MENU},
      {Qt::Key_AltGr, VK_MENU},
      {Qt::Key_Meta, VK_LWIN},
      {Qt::Key_Super_L, VK_LWIN},
      {Qt::Key_Super_R, VK_RWIN},
      {Qt::Key_Menu, VK_APPS},
      {Qt::Key_CapsLock, VK_CAPITAL},
      {Qt::Key_NumLock, VK_NUMLOCK},
      {Qt::Key_ScrollLock, VK_SCROLL},
      {Qt::Key_Pause, VK_PAUSE},
      {Qt::Key_Print, VK_SNAPSHOT},
      {Qt::Key_Help, VK_HELP},
      {Qt::Key_Clear, VK_CLEAR},
      {Qt::Key_Semicolon, VK_OEM_1},
      {Qt::Key_Colon, VK_OEM_1},
      {Qt::Key_Equal, VK_OEM_PLUS},
      {Qt::Key_Plus, VK_OEM_PLUS},
      {Qt::Key_Comma, VK_OEM_COMMA},
      {Qt::Key_Less, VK_OEM_COMMA},
      {Qt::Key_Minus, VK_OEM_MINUS},
      {Qt::Key_Underscore, VK_OEM_MINUS},
      {Qt::Key_Period, VK_OEM_PERIOD},
      {Qt::Key_Greater, VK_OEM_PERIOD},
      {Qt::Key_Slash, VK_OEM_2},
      {Qt::Key_Question, VK_OEM_2},
      {Qt::Key_QuoteLeft, VK_OEM_3},
      {Qt::Key_AsciiTilde, VK_OEM_3},
      {Qt::Key_BracketLeft, VK_OEM_4},
      {Qt::Key_BraceLeft, VK_OEM_4},
      {Qt::Key_Backslash, VK_OEM_5},
      {Qt::Key_Bar, VK_OEM_5},
      {Qt::Key_BracketRight, VK_OEM_6},
      {Qt::Key_BraceRight, VK_OEM_6},
      {Qt::Key_Apostrophe, VK_OEM_7},
      {Qt::Key_QuoteDbl, VK_OEM_7},
  };
  auto it = kKeys.find(k);
  if (it != kKeys.end()) return it->second;
  return e->text().isEmpty() ? 0 : 0xE7;  // a character without a key of its own
}

// The left/right key behind a modifier, from the X key code.
int SidedKey(int vk, quint32 scanCode) {
  // Any other key code counts as the left key.
  switch (vk) {
    case VK_SHIFT:
      return scanCode == 62 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
      return scanCode == 105 ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return scanCode == 108 ? VK_RMENU : VK_LMENU;
    default:
      return vk;
  }
}

// The keys whose messages carry bit 24 of lParam.
bool Extended(int vk) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
      return true;
    default:
      return false;
  }
}

// Sets the key state before anything else, so GetKeyState below and in handlers already sees this
// press or release.
void HandleKey(HWND window, QKeyEvent* e, bool press) {
  const int vk = VirtualKeyOf(e);
  if (!vk) return;
  const int sided = SidedKey(vk, e->nativeScanCode());
  PlatformSetKeyState(sided, press);
  if (press) {
    BYTE ch = 0;
    const std::string text = PlatformToWindows1252(e->text());
    // Delete's text is no character. Control codes below 32 other than backspace, tab, line feed,
    // return and escape are dropped unless Ctrl is held, as Ctrl with a letter yields one.
    if (!text.empty() && vk != VK_DELETE) {
      ch = static_cast<BYTE>(text[0]);
      const bool control = e->modifiers() & Qt::ControlModifier;
      if (ch < 32 && ch != 8 && ch != 9 && ch != 10 && ch != 13 && ch != 27 && !control) ch = 0;
    }
    NoteKeyText(vk, ch);
  }
  // Alt counts only without Ctrl, so Ctrl+Alt combinations stay ordinary keys.
  const bool alt = (GetKeyState(VK_MENU) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000);
  HWND target = GetFocus();
  bool system = alt || vk == VK_F10 || (vk == VK_MENU && !press);
  // With no focus the keys go to the active window, always as system keys; failing that, to the
  // root of the widget's window.
  if (!target) {
    target = GetActiveWindow();
    system = true;
  }
  if (!target) target = RootOf(window);
  Window* w = Find(target);
  if (!w || !ReallyEnabled(*w)) return;
  const UINT message =
      system ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
  // Repeat count 1, the scan code's low byte in bits 16 to 23, extended in 24, Alt in 29, previous
  // state in 30 (release or auto-repeat), transition in 31 (release).
  uint32_t l = 1 | ((e->nativeScanCode() & 0xFF) << 16);
  if (Extended(sided)) l |= 1u << 24;
  if (alt) l |= 1u << 29;
  if (!press || e->isAutoRepeat()) l |= 1u << 30;
  if (!press) l |= 1u << 31;
  PostMessageA(target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(l));
}

WPARAM MouseKeys() {
  WPARAM k = 0;
  if (GetKeyState(VK_LBUTTON) & 0x8000) k |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) & 0x8000) k |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) & 0x8000) k |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) & 0x8000) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) k |= MK_CONTROL;
  return k;
}

void HandleMouse(HWND window, QMouseEvent* e) {
  const QPoint g = e->globalPosition().toPoint();
  const POINT screen{g.x(), g.y()};
  NoteCursorPos(screen);
  int button = 0;  // 0 left, 1 right, 2 middle
  if (e->button() == Qt::RightButton) button = 1;
  if (e->button() == Qt::MiddleButton) button = 2;
  const QEvent::Type type = e->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const bool release = type == QEvent::MouseButtonRelease;
  // Buttons other than these three are dropped before any state is set.
  if ((press || release) && e->button() != Qt::LeftButton && e->button() != Qt::RightButton &&
      e->button() != Qt::MiddleButton)
    return;
  static const int kVk[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  if (press || release) PlatformSetKeyState(kVk[button], press);

  const HWND capture = GetCapture();
  // Captured input goes to the capture; otherwise to the window under the cursor, falling back to
  // the widget's own window.
  HWND target = capture ? capture : WindowFromPoint(screen);
  if (!target) target = window;
  Window* w = Find(target);
  if (!w) return;
  UINT message = WM_MOUSEMOVE;
  if (press || release) {
    static const UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    // The up message follows the down one and the double-click one comes after that; without
    // CS_DBLCLKS a double click arrives as a plain press.
    message = kDown[button] + (release ? 1 : 0);
    if (type == QEvent::MouseButtonDblClick && (w->windowClass->style & CS_DBLCLKS)) message += 2;
  }
  if (!ReallyEnabled(*w)) return;
  LRESULT hit = HTCLIENT;
  // Hit testing and cursor setting happen only without capture; either handler may destroy the
  // target, hence the check after each.
  if (!capture) {
    hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (!IsWindow(target)) return;
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
    if (!IsWindow(target)) return;
  }
  // A press on an inactive root asks WM_MOUSEACTIVATE: the activating answers raise and activate
  // the root, the eating answers drop the click.
  if (press) {
    const HWND root = RootOf(target);
    if (root != GetActiveWindow()) {
      const LRESULT answer = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                                          MAKELPARAM(hit, message));
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
        SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ActivateWindow(root, WA_CLICKACTIVE);
      }
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
      if (!IsWindow(target)) return;
    }
  }
  // Off the client area the message moves by the same offset into the non-client family, with
  // screen coordinates and the hit code.
  if (hit != HTCLIENT && !capture) {
    const UINT nc =
        message == WM_MOUSEMOVE ? WM_NCMOUSEMOVE : message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
    PostMessageA(target, nc, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    return;
  }
  POINT client = screen;
  ScreenToClient(target, &client);
  const MSG msg{target,         message, MouseKeys(), MAKELPARAM(client.x, client.y),
                GetTickCount(), screen};
  // Moves go through PostMouseMove with the whole message, time and screen point included; other
  // messages are posted as they are.
  if (message == WM_MOUSEMOVE)
    PostMouseMove(msg);
  else
    PostMessageA(target, message, msg.wParam, msg.lParam);
}

void HandleWheel(HWND window, QWheelEvent* e) {
  const QPoint g = e->globalPosition().toPoint();
  const POINT screen{g.x(), g.y()};
  NoteCursorPos(screen);
  const HWND capture = GetCapture();
  HWND target = capture ? capture : WindowFromPoint(screen);
  if (!target) target = window;
  Window* w = Find(target);
  if (!w || !ReallyEnabled(*w)) return;
  const QPoint delta = e->angleDelta();
  for (int axis = 0; axis < 2; ++axis) {
    const int turn = axis == 0 ? delta.y() : delta.x();
    if (turn == 0) continue;
    int& rest =
        gWheelRest[axis == 0 ? target
                             : reinterpret_cast<HWND>(~reinterpret_cast<uintptr_t>(target))];
    rest += turn;
    // Division truncates toward zero, so a rest keeps the sign of its turns: two turns of 60 give
    // one notch of 120 and a rest of 0, a turn of -180 gives one notch back and a rest of -60.
    const int notches = rest / WHEEL_DELTA;
    if (notches == 0) continue;
    rest -= notches * WHEEL_DELTA;
    PostMessageA(target, axis == 0 ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL,
                 MAKEWPARAM(static_cast<int>(MouseKeys()), notches * WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
  }
}

// The reverse of WantedGeometry: the frame insets are added back, with the top inset less the menu
// band. Example: widget top 61, top inset 31, band 20 gives 11, so the window top is 50.
void HandleSystemGeometry(HWND window, QWidget* widget) {
  Window* w = Find(window);
  if (!w || !IsTopLevel(*w) || w->minimized || !widget->isVisible()) return;
  const QRect g = widget->geometry();
  if (g == w->qtGeometry) return;
  // Stored first; QtSyncGeometry compares with this value and so does not set this geometry back.
  w->qtGeometry = g;
  RECT in = FrameInsets(*w);
  in.top -= MenuBand(*w);  // the widget holds the menu bar as well as the client area
  WINDOWPOS wp{window,
               nullptr,
               g.x() - in.left,
               g.y() - in.top,
               g.width() + in.left + in.right,
               g.height() + in.top + in.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE};
  ApplyWindowPos(window, wp, true);
}

// Mirrors the widget's state to the window as a system command, only when the two differ; restore
// is sent when the widget is neither minimized nor maximized.
void HandleStateChange(HWND window, QWidget* widget) {
  Window* w = Find(window);
  if (!w || !IsTopLevel(*w)) return;
  if (widget->isMinimized() && !w->minimized)
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  else if (widget->isMaximized() && !widget->isMinimized() && (!w->maximized || w->minimized))
    SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  else if (!widget->isMinimized() && !widget->isMaximized() && (w->minimized || w->maximized))
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
}

}  // namespace

void NoteActivationRequest(HWND window) {
  gRequestedActive = window;
  gRequestTime = NowMs();
}

// Input and close are consumed (true); geometry, state and activation return false so Qt's own
// handling continues.
bool HandleQtEvent(HWND window, QWidget* widget, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      HandleKey(window, static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      HandleMouse(window, static_cast<QMouseEvent*>(e));
      return true;
    case QEvent::Wheel:
      HandleWheel(window, static_cast<QWheelEvent*>(e));
      return true;
    case QEvent::Close:
      // Ignored so Qt keeps the widget open; the window decides through SC_CLOSE.
      e->ignore();
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    case QEvent::Resize:
    case QEvent::Move:
      if (widget->isWindow()) HandleSystemGeometry(window, widget);
      return false;
    case QEvent::WindowStateChange:
      HandleStateChange(window, widget);
      return false;
    case QEvent::WindowActivate:
      // Only when Qt activates a different root than the active one, and not as the echo of a
      // request.
      if (GetActiveWindow() != RootOf(window) && !RecentRequestStands())
        ActivateWindow(window, WA_ACTIVE);
      return false;
    default:
      return false;
  }
}

// On becoming active with no foreground window, Qt's active window is activated; on losing
// activity the layer is told, unless a request of its own stands. The empty catch keeps exceptions
// from unwinding through Qt.
void ConnectApplicationState(QApplication* app) {
  QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                   [](Qt::ApplicationState state) {
                     try {
                       if (state == Qt::ApplicationActive) {
                         const HWND h = PlatformWindowFromWidget(QApplication::activeWindow());
                         if (h && GetForegroundWindow() == nullptr && !RecentRequestStands())
                           ActivateWindow(h, WA_ACTIVE);
                       } else if (!RecentRequestStands()) {
                         ApplicationDeactivated();
                       }
                     } catch (...) {
                     }
                   });
}

}  // namespace WinLayer
