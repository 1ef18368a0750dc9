// The control classes, the records behind control windows and the glue between a control
// window and the Qt widget that shows it; the static control.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <map>
#include <mutex>

#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinFontsPrivate.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinQtEvents.h"

namespace WinLayer {

namespace {

// Owns the record of each control window, keyed by the window. AdoptControl inserts a record, and
// adopting again for the same window destroys the old one. WM_NCDESTROY erases it through
// DropControl, so a record lives exactly as long as the window that HandleCommonMessage sees.
std::map<HWND, std::unique_ptr<NativeControl>> gControls;  // the Qt thread's windows only
// A counter rather than a flag, so a nested injection leaves routing off until the outermost one
// finishes.
int gInjecting = 0;  // while above 0, input reaches the widgets without being routed

// Routes a widget's input through the window's messages: Qt hands the input to the window
// layer as if it had come to the control window itself.
class InputRouter : public QObject {
 public:
  InputRouter(HWND window, QObject* parent) : QObject(parent), fWindow(window) {}

 protected:
  // Key, mouse and wheel input is consumed here and handed to the window layer with the window's
  // host widget. The widget itself only receives it when the layer injects it back. Exceptions are
  // caught so they never unwind through Qt's event dispatch.
  bool eventFilter(QObject*, QEvent* e) override {
    // Injected events must reach the widget unchanged; routing them again would send them straight
    // back to the window layer.
    if (gInjecting > 0) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        if (QWidget* host = PlatformWidget(fWindow)) {
          try {
            HandleQtEvent(fWindow, host, e);
          } catch (...) {
          }
        }
        // Consumed even when the window has no host widget, so the input is then simply dropped.
        return true;
      case QEvent::ContextMenu:
        return true;  // the toolkit's own menu would bypass the program's clipboard
      default:
        return false;
    }
  }

 private:
  const HWND fWindow;
};

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Every class is made global (CS_GLOBALCLASS) on top of the given style. A failed registration is
// not reported.
void Register(const char* name, WNDPROC proc, UINT style) {
  WNDCLASSEXA c{};
  c.cbSize = sizeof c;
  c.style = style | CS_GLOBALCLASS;
  c.lpfnWndProc = proc;
  c.lpszClassName = name;
  RegisterClassExA(&c);
}

}  // namespace

// A font handle that is null or not a gdi font resets the widget to Qt's default font. Without a
// widget nothing changes.
void NativeControl::FontChanged() {
  if (!widget) return;
  if (gdi::Font* f = gdi::As<gdi::Font>(font, gdi::Kind::Font))
    widget->setFont(f->Q());
  else
    widget->setFont(QFont());
}

void RegisterSystemClasses() {
  static std::once_flag once;
  // Registration runs once however often or from however many threads this is called.
  std::call_once(once, [] {
    Register(WC_BUTTONA, &ButtonWindowProc, CS_PARENTDC);
    Register(WC_SCROLLBARA, &ScrollBarWindowProc, CS_PARENTDC);
    Register(WC_COMBOBOXA, &ComboBoxWindowProc, CS_PARENTDC | CS_DBLCLKS);
    Register(WC_EDITA, &EditWindowProc, CS_PARENTDC | CS_DBLCLKS);
    Register(WC_STATICA, &StaticWindowProc, CS_PARENTDC);
    Register(TOOLBARCLASSNAMEA, &ToolbarWindowProc, CS_PARENTDC | CS_DBLCLKS);
  });
}

NativeControl* FindControl(HWND window) {
  auto it = gControls.find(window);
  return it == gControls.end() ? nullptr : it->second.get();
}

void AdoptControl(std::unique_ptr<NativeControl> control) {
  // The key is read before the move, since the record's pointer is empty afterwards.
  const HWND window = control->window;
  gControls[window] = std::move(control);
}

void DropControl(HWND window) {
  // The widget lives on inside the window's widget until that is deleted; its signals find
  // no record any more.
  gControls.erase(window);
}

void RouteInput(HWND window, QWidget* widget) {
  // The filter is parented to the widget, so it is deleted with it. WA_NoMousePropagation keeps
  // mouse input the widget ignores from climbing to the host.
  widget->installEventFilter(new InputRouter(window, widget));
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->setFocusPolicy(Qt::NoFocus);  // the window layer moves the focus
}

// Marks the window transparent and drops opaque painting so the parent's pixels show through. An
// unknown window is left alone.
void MakeSeeThrough(HWND window) {
  Window* w = Find(window);
  if (!w) return;
  w->exStyle |= WS_EX_TRANSPARENT;
  if (w->widget) w->widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Takes ownership of the widget. When the window has no host widget or record, the widget is
// deleted and false is returned, so callers must not touch it after a false result. Null entries
// in inputWidgets are skipped.
bool AttachWidget(NativeControl& control, QWidget* widget,
                  std::initializer_list<QWidget*> inputWidgets) {
  QWidget* host = PlatformWidget(control.window);
  Window* w = Find(control.window);
  if (!host || !w) {
    delete widget;
    return false;
  }
  widget->setParent(host);
  const SIZE s = ClientSize(*w);
  widget->setGeometry(0, 0, s.cx, s.cy);
  widget->setEnabled(!(w->style & WS_DISABLED));
  RouteInput(control.window, widget);
  for (QWidget* inner : inputWidgets)
    if (inner) RouteInput(control.window, inner);
  host->setFocusProxy(widget);
  widget->show();
  control.widget = widget;
  // Runs after control.widget is set, because FontChanged does nothing without a widget.
  control.FontChanged();
  return true;
}

void InjectMouse(HWND window, QWidget* target, UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* host = PlatformWidget(window);
  // Only the host or one of its descendants may receive input. lParam's coordinates are relative
  // to the host's client area. For example, client (10,20) on a child at (4,5) gives local (6,15).
  if (!target || !host || (target != host && !host->isAncestorOf(target))) return;
  const QPoint client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const QPoint local = target == host ? client : target->mapFrom(host, client);
  const QPoint global = host->mapToGlobal(client);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      button = Qt::LeftButton;
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      button = Qt::RightButton;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      button = Qt::MiddleButton;
      break;
    // Messages without a button, such as WM_MOUSEMOVE, keep NoButton and MouseMove.
    default:
      break;
  }
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      type = QEvent::MouseButtonPress;
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      type = QEvent::MouseButtonDblClick;
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      type = QEvent::MouseButtonRelease;
      break;
    default:
      break;
  }
  // Follows Qt's rule that buttons() is the state after the event. For example, WM_LBUTTONUP with
  // MK_RBUTTON gives button Left and buttons Right only.
  Qt::MouseButtons buttons;
  if (wParam & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (wParam & MK_RBUTTON) buttons |= Qt::RightButton;
  if (wParam & MK_MBUTTON) buttons |= Qt::MiddleButton;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
  if (type == QEvent::MouseButtonRelease) buttons &= ~button;
  Qt::KeyboardModifiers modifiers;
  if (wParam & MK_SHIFT) modifiers |= Qt::ShiftModifier;
  if (wParam & MK_CONTROL) modifiers |= Qt::ControlModifier;
  QMouseEvent event(type, local, global, button, buttons, modifiers);
  ++gInjecting;
  QCoreApplication::sendEvent(target, &event);  // routed widgets do not propagate mouse input
  --gInjecting;
}

// Only the listed keys are translated. Any other key answers false, leaving it to the caller. The
// modifiers come from the current key state, where the high bit means down.
bool InjectKey(QWidget* target, int vk, bool press) {
  if (!target) return false;
  int key = 0;
  switch (vk) {
    case VK_LEFT:
      key = Qt::Key_Left;
      break;
    case VK_RIGHT:
      key = Qt::Key_Right;
      break;
    case VK_UP:
      key = Qt::Key_Up;
      break;
    case VK_DOWN:
      key = Qt::Key_Down;
      break;
    case VK_HOME:
      key = Qt::Key_Home;
      break;
    case VK_END:
      key = Qt::Key_End;
      break;
    case VK_PRIOR:
      key = Qt::Key_PageUp;
      break;
    case VK_NEXT:
      key = Qt::Key_PageDown;
      break;
    case VK_DELETE:
      key = Qt::Key_Delete;
      break;
    case VK_SPACE:
      key = Qt::Key_Space;
      break;
    case VK_RETURN:
      key = Qt::Key_Return;
      break;
    case VK_ESCAPE:
      key = Qt::Key_Escape;
      break;
    case VK_F4:
      key = Qt::Key_F4;
      break;
    default:
      return false;
  }
  Qt::KeyboardModifiers modifiers;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= Qt::ShiftModifier;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= Qt::ControlModifier;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= Qt::AltModifier;
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers);
  ++gInjecting;
  // Straight to the widget (through its public QObject face): an ignored key must not reach
  // the parent.
  static_cast<QObject*>(target)->event(&event);
  --gInjecting;
  return true;
}

LRESULT SendToParent(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND parent = GetParent(control);
  // Without a parent nothing is sent and the answer is 0.
  return parent ? SendMessageA(parent, message, wParam, lParam) : 0;
}

void NotifyParent(HWND control, WORD code) {
  const int id = static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
  // The control's id goes in the low word and the notification code in the high word. lParam
  // carries the control window.
  SendToParent(control, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// Handles the messages every control answers alike. The result is zeroed first, so a null control
// or an unhandled message leaves 0. After WM_NCDESTROY the record is gone and control must not be
// used.
bool HandleCommonMessage(NativeControl* control, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* result) {
  *result = 0;
  if (!control) return false;
  switch (message) {
    case WM_SETFONT:
      control->font = reinterpret_cast<HFONT>(wParam);
      control->FontChanged();
      // A nonzero lParam asks for a redraw.
      if (lParam && control->widget) control->widget->update();
      return true;
    case WM_GETFONT:
      *result = reinterpret_cast<LRESULT>(control->font);
      return true;
    case WM_SIZE:
      // Width is in the low word and height in the high word; the widget keeps filling the client
      // area.
      if (control->widget) control->widget->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
      return true;
    case WM_ENABLE:
      if (control->widget) control->widget->setEnabled(wParam != 0);
      return true;
    case WM_NCDESTROY:
      DropControl(control->window);
      return true;
    default:
      return false;
  }
}

QString FromAnsi(const std::string& text) {
  return PlatformFromWindows1252(text.c_str());
}

std::string ToAnsi(const QString& text) {
  return PlatformToWindows1252(text);
}

namespace {

struct StaticControl : NativeControl {
  using NativeControl::NativeControl;
  // Valid only because WM_CREATE attaches a QLabel to every static control.
  QLabel* Label() const { return static_cast<QLabel*>(widget.data()); }
};

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null during WM_CREATE, before the record is adopted.
  auto* control = ControlOf<StaticControl>(window);
  LRESULT result = 0;
  switch (message) {
    case WM_CREATE: {
      auto made = std::make_unique<StaticControl>(window);
      StaticControl* c = made.get();
      AdoptControl(std::move(made));
      auto* label = new QLabel;
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
      Qt::Alignment align = Qt::AlignLeft;
      // The low two style bits choose the alignment. For example, style 0x50000001 gives 1,
      // SS_CENTER, and so AlignHCenter.
      if ((style & 3) == SS_CENTER) align = Qt::AlignHCenter;
      if ((style & 3) == SS_RIGHT) align = Qt::AlignRight;
      label->setAlignment(align | Qt::AlignTop);
      label->setWordWrap(true);
      // Together with HTTRANSPARENT below, clicks fall through to whatever lies beneath the label.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      MakeSeeThrough(window);
      if (AttachWidget(*c, label)) {
        char text[1024];
        // Text longer than the buffer is cut off.
        GetWindowTextA(window, text, sizeof text);
        label->setText(FromAnsi(text));
      }
      return 0;
    }
    case WM_SETTEXT:
      // The default procedure stores the text first, so GetWindowTextA stays in step with the
      // label. A null lParam shows as empty.
      result = DefWindowProcA(window, message, wParam, lParam);
      if (control && control->widget)
        control->Label()->setText(FromAnsi(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""));
      return result;
    case WM_NCHITTEST:
      // Hit tests pass through to the windows underneath.
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      if (HandleCommonMessage(control, message, wParam, lParam, &result)) return result;
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

}  // namespace WinLayer
