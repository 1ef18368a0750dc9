// The "button" class: push buttons, check boxes (with the mixed state), radio buttons and
// group boxes. A press held down on the button pushes it; releasing it there clicks it, which
// tells the parent BN_CLICKED. Only the automatic kinds change their own check mark.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinPaint.h"

namespace WinLayer {

namespace {

// The state of one button window; the Qt widget only mirrors it through Show.
struct ButtonControl : NativeControl {
  using NativeControl::NativeControl;
  // The BS_TYPEMASK bits of the window style, read at creation.
  DWORD kind = BS_PUSHBUTTON;
  // Only check boxes and radio buttons change it, through BM_SETCHECK or, for the automatic kinds,
  // Click.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  // Set only by a left press on the button; pushed then follows whether the mouse is inside.
  bool tracking = false;  // the mouse button went down on the button and is held
  // Space went down while the button had focus; losing focus cancels it without a click.
  bool spaceDown = false;

  bool IsPush() const { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
  bool IsCheck() const {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
  }
  bool IsRadio() const { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
  bool IsGroup() const { return kind == BS_GROUPBOX; }

  // Group boxes have neither check nor pushed look, so only the three button widgets are updated.
  void Show() {
    if (!widget) return;
    if (auto* b = qobject_cast<QPushButton*>(widget)) {
      b->setDefault(kind == BS_DEFPUSHBUTTON);
      b->setDown(pushed);
    } else if (auto* c = qobject_cast<QCheckBox*>(widget)) {
      c->setCheckState(check == BST_CHECKED         ? Qt::Checked
                       : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
      c->setDown(pushed);
    } else if (auto* r = qobject_cast<QRadioButton*>(widget)) {
      r->setChecked(check == BST_CHECKED);
      r->setDown(pushed);
    }
  }

  void SetText(const char* text) {
    if (!widget) return;
    if (auto* b = qobject_cast<QAbstractButton*>(widget))
      b->setText(FromAnsi(text ? text : ""));
    else if (auto* g = qobject_cast<QGroupBox*>(widget))
      g->setTitle(FromAnsi(text ? text : ""));
  }

  // The widget is updated only when the state changes.
  void SetPushed(bool on) {
    if (pushed == on) return;
    pushed = on;
    Show();
  }

  // An automatic check box toggles and an automatic three-state box goes unchecked, checked,
  // indeterminate, unchecked; an automatic radio button only checks itself, leaving the others in
  // its group as they are. Other kinds keep their check; every kind tells the parent.
  void Click() {
    switch (kind) {
      case BS_AUTOCHECKBOX:
        check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
      case BS_AUTO3STATE:
        check = check == BST_UNCHECKED ? BST_CHECKED
                : check == BST_CHECKED ? BST_INDETERMINATE
                                       : BST_UNCHECKED;
        break;
      case BS_AUTORADIOBUTTON:
        check = BST_CHECKED;
        break;
      default:
        break;
    }
    Show();
    NotifyParent(window, BN_CLICKED);
  }
};

// The check box is tristate so it can show BST_INDETERMINATE; radio buttons are not auto-exclusive
// and push buttons not auto-default, so only the window's state decides check and default. The
// group box lets mouse events through.
QWidget* MakeWidget(DWORD kind) {
  switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* c = new QCheckBox;
      c->setTristate(true);
      return c;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* r = new QRadioButton;
      r->setAutoExclusive(false);
      return r;
    }
    case BS_GROUPBOX: {
      auto* g = new QGroupBox;
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      return g;
    }
    default: {
      auto* b = new QPushButton;
      b->setAutoDefault(false);
      return b;
    }
  }
}

// Client coordinates; the right and bottom edges lie outside.
bool Inside(HWND window, LPARAM lParam) {
  RECT r;
  GetClientRect(window, &r);
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* b = ControlOf<ButtonControl>(window);
  LRESULT result = 0;
  // Before WM_CREATE the window has no control state, so earlier messages go to the default
  // procedure.
  if (!b && message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      auto made = std::make_unique<ButtonControl>(window);
      b = made.get();
      AdoptControl(std::move(made));
      b->kind = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & BS_TYPEMASK;
      if (!b->IsPush()) MakeSeeThrough(window);
      // Text longer than the buffer is cut to 1023 characters.
      if (AttachWidget(*b, MakeWidget(b->kind))) {
        char text[1024];
        GetWindowTextA(window, text, sizeof text);
        b->SetText(text);
        b->Show();
      }
      return 0;
    }
    case WM_SETTEXT:
      // The default procedure stores the text first, so GetWindowText agrees with the widget.
      result = DefWindowProcA(window, message, wParam, lParam);
      b->SetText(reinterpret_cast<LPCSTR>(lParam));
      return result;
    case WM_NCHITTEST:
      // A group box is transparent to hit testing, so clicks reach the controls it frames.
      return b->IsGroup() ? HTTRANSPARENT : DefWindowProcA(window, message, wParam, lParam);
    case WM_GETDLGCODE:
      if (b->IsGroup()) return DLGC_STATIC;
      if (b->IsRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (b->IsPush())
        return DLGC_BUTTON |
               (b->kind == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (b->IsGroup()) return 0;
      // Capture makes the release arrive even when the mouse leaves the button.
      SetCapture(window);
      b->tracking = true;
      if (GetFocus() != window) SetFocus(window);
      // SetFocus can run other window procedures that may destroy this control, so it is looked up
      // again.
      if ((b = ControlOf<ButtonControl>(window))) b->SetPushed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (b->tracking && GetCapture() == window) b->SetPushed(Inside(window, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!b->tracking) return 0;
      b->tracking = false;
      // A click needs the release inside while still pushed; leaving and re-entering pushes it
      // again through WM_MOUSEMOVE.
      const bool click = b->pushed && Inside(window, lParam);
      b->SetPushed(false);
      if (GetCapture() == window) ReleaseCapture();
      // ReleaseCapture sends WM_CAPTURECHANGED, so the control is looked up again before clicking.
      if (click && (b = ControlOf<ButtonControl>(window))) b->Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture; losing it to another window cancels the press
      // without a click.
      if (b->tracking && reinterpret_cast<HWND>(lParam) != window) {
        b->tracking = false;
        b->SetPushed(false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !b->IsGroup()) {
        b->spaceDown = true;
        b->SetPushed(true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && b->spaceDown) {
        b->spaceDown = false;
        const bool click = b->pushed;
        b->SetPushed(false);
        if (click) b->Click();
      }
      return 0;
    case WM_KILLFOCUS:
      if (b->spaceDown) {
        b->spaceDown = false;
        b->SetPushed(false);
      }
      return 0;
    case WM_CHAR:
      // Characters are swallowed, so the space that pushes the button does nothing further.
      return 0;
    case BM_CLICK:
      // A disabled button ignores BM_CLICK; a group box never clicks.
      if (!b->IsGroup() && IsWindowEnabled(window)) b->Click();
      return 0;
    case BM_GETCHECK:
      return static_cast<LRESULT>(b->check);
    case BM_SETCHECK:
      if (b->IsCheck() || b->IsRadio()) {
        // Bits other than checked and indeterminate are dropped. Example: wParam 3 becomes
        // BST_INDETERMINATE for a check box and BST_CHECKED for a radio button.
        b->check = wParam & (BST_CHECKED | BST_INDETERMINATE);
        if (b->check == (BST_CHECKED | BST_INDETERMINATE)) b->check = BST_INDETERMINATE;
        if (b->IsRadio() && b->check == BST_INDETERMINATE) b->check = BST_CHECKED;
        b->Show();
      }
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(b->check | (b->pushed ? BST_PUSHED : 0) |
                                  (GetFocus() == window ? BST_FOCUS : 0));
    case BM_SETSTATE:
      // Only the pushed look changes; no click follows.
      b->SetPushed(wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const DWORD kind = static_cast<DWORD>(wParam) & BS_TYPEMASK;
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
      SetWindowLongPtrA(window, GWL_STYLE, (style & ~BS_TYPEMASK) | kind);
      // Only a switch between the two push kinds changes kind; the style word takes any new kind.
      const bool bothPush = b->IsPush() && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
      if (bothPush) b->kind = kind;  // other changes of kind keep the widget they have
      b->Show();
      // A non-zero lParam asks for the button to be repainted.
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    default:
      if (HandleCommonMessage(b, message, wParam, lParam, &result)) return result;
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace WinLayer
