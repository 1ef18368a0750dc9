// The "ToolbarWindow32" class: the buttons are kept in the control's record and shown by a Qt
// tool bar, one action per button. Presses are the control's own: a button pressed and released
// inside sends WM_COMMAND to the parent; the mouse resting on a button asks the parent for its
// tooltip text. Customisation asks the parent which buttons it offers and whether a button may
// go in or out.
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QPalette>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinModule.h"

namespace WinLayer {

namespace {

// Process-wide. PlatformSetToolbarCustomizeHandler replaces it, and Customize calls it only while
// it is non-empty.
ToolbarCustomizeHandler& CustomizeHandler() {
  static ToolbarCustomizeHandler handler;
  return handler;
}

// The most buttons a customisation asks the parent for; a parent that never stops is cut off.
constexpr int kMostOfferedButtons = 1024;

// Declared here because Insert connects each button's action to it.
void Chosen(HWND window, QAction* action);

// Per-toolbar record. buttons and actions have the same length and order, so an index names the
// same button in both and in every message. Without a QToolBar the action slots hold null.
struct ToolbarControl : NativeControl {
  using NativeControl::NativeControl;
  std::vector<TBBUTTON> buttons;
  std::vector<QAction*> actions;  // one per button, in order
  HIMAGELIST images = nullptr;
  HIMAGELIST hotImages = nullptr;
  HWND tooltips = nullptr;
  UINT buttonSize = sizeof(TBBUTTON);
  int pressed = -1;  // the button the mouse went down on, while it is held
  int hover = -1;    // the button whose tooltip was asked for

  // Null when the widget is absent or is not a QToolBar, so each user checks it.
  QToolBar* Bar() const { return qobject_cast<QToolBar*>(widget.data()); }

  // Returns the first button with the command id, or -1. When ids repeat, command messages only
  // ever reach the first.
  int IndexOfCommand(WPARAM command) const {
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].idCommand == int(command)) return int(i);
    return -1;
  }
  // Separators are never buttons here, so they are never hit and never get a tooltip.
  bool IsButton(int index) const {
    return index >= 0 && size_t(index) < buttons.size() &&
           !(buttons[size_t(index)].fsStyle & TBSTYLE_SEP);
  }

  // Null for separators, whose widgets are not QToolButtons, and for indexes out of range.
  QToolButton* ButtonWidget(int index) const {
    QToolBar* bar = Bar();
    if (!bar || index < 0 || size_t(index) >= actions.size()) return nullptr;
    return qobject_cast<QToolButton*>(bar->widgetForAction(actions[size_t(index)]));
  }

  // The button's rectangle in the control's client coordinates; empty when it does not show.
  RECT ItemRect(int index) const {
    QToolBar* bar = Bar();
    if (!bar || index < 0 || size_t(index) >= actions.size()) return RECT{};
    // Activating the layout first places widgets added since the last layout pass, so a rectangle
    // asked for right after an insert is current.
    if (bar->layout()) bar->layout()->activate();
    QWidget* item = bar->widgetForAction(actions[size_t(index)]);
    // A hidden button gives an empty rectangle. ButtonAt never matches it, and TB_GETITEMRECT
    // reports it as FALSE.
    if (!item || item->isHidden()) return RECT{};
    const QRect r = item->geometry();
    // Right and bottom are exclusive: a 24x22 button at (4,2) gives {4, 2, 28, 24}.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }

  // Returns the first button in order whose rectangle holds the point. Disabled buttons are hit
  // too, and separators or gaps give -1.
  int ButtonAt(int x, int y) const {
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (!IsButton(int(i))) continue;
      const RECT r = ItemRect(int(i));
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return int(i);
    }
    return -1;
  }

  // The images have no mask: their button-face pixels let the button show through, so that
  // they sit on the button in every state.
  static QPixmap OnButton(const QImage& image) {
    // ARGB32 lets each scan line be read as QRgb, and writing 0 makes a pixel fully transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const QRgb see = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
    for (int y = 0; y < out.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      // Only the exact face colour is cleared, and alpha is left out of the comparison. With a
      // face of 192,192,192, a pixel of 192,192,193 stays.
      for (int x = 0; x < out.width(); ++x)
        if ((row[x] & 0xFFFFFF) == (see & 0xFFFFFF)) row[x] = 0;
    }
    return QPixmap::fromImage(out);
  }

  QIcon IconOf(const TBBUTTON& b) const {
    QIcon icon;
    // Both lists are indexed by the same iBitmap. A null image leaves that state without a pixmap.
    const QImage normal = ImageListImage(images, b.iBitmap);
    if (!normal.isNull()) icon.addPixmap(OnButton(normal), QIcon::Normal);
    const QImage hot = ImageListImage(hotImages, b.iBitmap);
    if (!hot.isNull()) icon.addPixmap(OnButton(hot), QIcon::Active);
    return icon;
  }

  // Shows the button's state: image, enabled, checked, pressed, hidden.
  void Show(int index) {
    if (index < 0 || size_t(index) >= actions.size()) return;
    const TBBUTTON& b = buttons[size_t(index)];
    QAction* action = actions[size_t(index)];
    // Separators are shown or hidden too; the rest applies only to buttons.
    action->setVisible(!(b.fsState & TBSTATE_HIDDEN));
    if (b.fsStyle & TBSTYLE_SEP) return;
    action->setIcon(IconOf(b));
    action->setEnabled(b.fsState & TBSTATE_ENABLED);
    action->setChecked(b.fsState & TBSTATE_CHECKED);
    // A held, unchecked button looks down, while a checked one keeps its checked look.
    // TBSTATE_PRESSED forces the button down either way.
    if (QToolButton* button = ButtonWidget(index))
      button->setDown((b.fsState & TBSTATE_PRESSED) || (index == pressed && !action->isChecked()));
  }

  void Insert(int index, const TBBUTTON& b) {
    // Example: with 3 buttons, index 10 inserts at 3 and index -1 at 0.
    index = std::clamp(index, 0, int(buttons.size()));
    buttons.insert(buttons.begin() + index, b);
    QToolBar* bar = Bar();
    QAction* action = nullptr;
    if (bar) {
      // Read before actions grows, so actions[index] is the action that will follow the new one,
      // or null to append.
      QAction* before = size_t(index) < actions.size() ? actions[size_t(index)] : nullptr;
      if (b.fsStyle & TBSTYLE_SEP) {
        action = before ? bar->insertSeparator(before) : bar->addSeparator();
      } else {
        action = new QAction(bar);
        action->setCheckable(true);  // shows TBSTATE_CHECKED; clicks never toggle it
        // Presses on the buttons are the control's own; only the menu of the buttons that
        // do not fit triggers the action.
        QObject::connect(action, &QAction::triggered, bar,
                         [w = window, action] { Chosen(w, action); });
        bar->insertAction(before, action);
        if (QWidget* button = bar->widgetForAction(action)) RouteInput(window, button);
      }
    }
    // A null action is stored when there is no bar, keeping both vectors aligned.
    actions.insert(actions.begin() + index, action);
    // Indexes from index on shift by one, so a held press there would name another button and is
    // dropped. Hover is reset so the next mouse move asks for a tip again.
    if (pressed >= index) pressed = -1;
    hover = -1;
    Show(index);
  }

  void Delete(int index) {
    if (index < 0 || size_t(index) >= buttons.size()) return;
    buttons.erase(buttons.begin() + index);
    // Null when no bar existed at insertion.
    if (QAction* action = actions[size_t(index)]) {
      if (QToolBar* bar = Bar()) bar->removeAction(action);
      // deleteLater leaves destroying the action to the event loop.
      action->deleteLater();
    }
    actions.erase(actions.begin() + index);
    // Later indexes have moved, so both are cleared rather than adjusted.
    pressed = -1;
    hover = -1;
  }

  void RefreshImages() {
    for (size_t i = 0; i < buttons.size(); ++i) Show(int(i));
  }
};

// A button chosen from the menu of those that do not fit: clicked as if pressed.
void Chosen(HWND window, QAction* action) {
  // The action's connection carries only the HWND, so the record is looked up again here. A
  // destroyed toolbar, or an action already removed, is ignored.
  auto* t = ControlOf<ToolbarControl>(window);
  if (!t) return;
  const auto it = std::find(t->actions.begin(), t->actions.end(), action);
  if (it == t->actions.end()) return;
  const int index = int(it - t->actions.begin());
  TBBUTTON& b = t->buttons[size_t(index)];
  // Only TBSTYLE_CHECK buttons flip their checked bit, as a press inside the button would.
  if (b.fsStyle & TBSTYLE_CHECK) b.fsState ^= TBSTATE_CHECKED;
  t->Show(index);  // the action's own toggle is undone
  // A disabled button is redrawn but sends no command.
  if (!(b.fsState & TBSTATE_ENABLED)) return;
  // The low word carries the command id, the high word BN_CLICKED, and lParam the toolbar.
  SendToParent(window, WM_COMMAND, MAKEWPARAM(b.idCommand, BN_CLICKED),
               reinterpret_cast<LPARAM>(window));
}

// Hides the tooltip when the mouse leaves the bar.
class LeaveWatcher : public QObject {
 public:
  LeaveWatcher(HWND window, QObject* parent) : QObject(parent), fWindow(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The tip is hidden only if this toolbar asked for one, so another control's tip stays.
    // Returning false lets the bar handle the event too.
    if (e->type() == QEvent::Leave)
      if (auto* t = ControlOf<ToolbarControl>(fWindow)) {
        if (t->hover >= 0) ShowTooltipText(std::string());
        t->hover = -1;
      }
    return false;
  }

 private:
  const HWND fWindow;
};

// Fills in the sender, its control id and the code, so callers set only their own fields. Returns
// the parent's answer.
LRESULT Notify(HWND window, UINT code, NMHDR& header) {
  header.hwndFrom = window;
  header.idFrom = UINT_PTR(GetWindowLongPtrA(window, GWLP_ID));
  header.code = code;
  return SendToParent(window, WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

// Asks the parent for the button's tooltip text and shows it.
void ShowTip(HWND window, int index) {
  auto* t = ControlOf<ToolbarControl>(window);
  if (!t || !t->tooltips || !t->IsButton(index)) return;
  // Zeroed so that a parent that fills in nothing leaves an empty szText and so an empty tip.
  NMTTDISPINFOA info{};
  info.hdr.hwndFrom = t->tooltips;
  // The parent sees the tooltip window as the sender and the button's command id as the id.
  info.hdr.idFrom = UINT_PTR(t->buttons[size_t(index)].idCommand);
  info.hdr.code = TTN_GETDISPINFOA;
  SendToParent(window, WM_NOTIFY, WPARAM(info.hdr.idFrom), reinterpret_cast<LPARAM>(&info));
  std::string text;
  // Three answers are taken: a resource id loaded from hinst, a pointer to text, or the szText
  // buffer. A resource id with no hinst, or one LoadStringA cannot load, leaves the text empty.
  if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
    char buffer[256];
    if (info.hinst && LoadStringA(info.hinst, UINT(reinterpret_cast<uintptr_t>(info.lpszText)),
                                  buffer, sizeof buffer) > 0)
      text = buffer;
  } else if (info.lpszText) {
    text = info.lpszText;
  } else {
    // Terminated so that a parent filling the whole buffer is not read past.
    info.szText[sizeof info.szText - 1] = 0;
    text = info.szText;
  }
  // The parent may destroy the toolbar while answering; if so, nothing is shown.
  if (!ControlOf<ToolbarControl>(window)) return;
  ShowTooltipText(text);
}

// Sends TBN_BEGINADJUST, then asks for buttons 0, 1, 2 and on until the parent answers zero or
// kMostOfferedButtons is reached. It hands the offers to the handler, then sends TBN_ENDADJUST.
// Each query gets its own zeroed 256-byte buffer for the parent's text.
void Customize(HWND window) {
  NMHDR begin{};
  Notify(window, TBN_BEGINADJUST, begin);
  ToolbarCustomization session{window, {}, {}};
  for (int i = 0; i < kMostOfferedButtons; ++i) {
    NMTOOLBARA item{};
    char text[256] = {};
    item.iItem = i;
    item.pszText = text;
    item.cchText = sizeof text;
    if (!Notify(window, TBN_GETBUTTONINFOA, item.hdr)) break;
    text[sizeof text - 1] = 0;
    session.offered.push_back(item.tbButton);
    session.texts.push_back(text);
  }
  // The parent may destroy the toolbar while answering, and the handler may too. In either case
  // TBN_ENDADJUST is not sent.
  if (CustomizeHandler() && IsWindow(window)) CustomizeHandler()(session);
  if (!IsWindow(window)) return;
  NMHDR end{};
  Notify(window, TBN_ENDADJUST, end);
}

}  // namespace

// Before WM_CREATE makes the record, and after the record is gone, every message goes to
// DefWindowProcA.
LRESULT ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* t = ControlOf<ToolbarControl>(window);
  LRESULT result = 0;
  if (!t && message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      auto made = std::make_unique<ToolbarControl>(window);
      t = made.get();
      AdoptControl(std::move(made));
      // The bar is fixed in place, shows icons only, uses 16x16 until an image list gives a size,
      // and is filled with the button-face colour.
      auto* bar = new QToolBar;
      bar->setMovable(false);
      bar->setFloatable(false);
      bar->setIconSize(QSize(16, 16));
      bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
      const COLORREF face = GetSysColor(COLOR_BTNFACE);
      QPalette palette = bar->palette();
      palette.setColor(QPalette::Window, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
      bar->setPalette(palette);
      bar->setAutoFillBackground(true);
      // The watcher is parented to the bar, so it is destroyed with it. It is installed only when
      // attaching succeeds.
      if (AttachWidget(*t, bar)) bar->installEventFilter(new LeaveWatcher(window, bar));
      return 0;
    }
    case TB_BUTTONSTRUCTSIZE:
      t->buttonSize = UINT(wParam);
      return 0;
    case TB_SETTOOLTIPS:
      t->tooltips = reinterpret_cast<HWND>(wParam);
      return 0;
    case TB_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(t->tooltips);
    case TB_SETIMAGELIST:
    case TB_SETHOTIMAGELIST: {
      // One case serves both lists through a reference to the member being replaced. The previous
      // list is returned.
      HIMAGELIST& slot = message == TB_SETIMAGELIST ? t->images : t->hotImages;
      const HIMAGELIST previous = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      int cx = 0, cy = 0;
      // Only the normal list sets the icon size; the hot list follows it.
      if (message == TB_SETIMAGELIST && ImageList_GetIconSize(slot, &cx, &cy) && t->Bar())
        t->Bar()->setIconSize(QSize(cx, cy));
      t->RefreshImages();
      return reinterpret_cast<LRESULT>(previous);
    }
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(t->images);
    case TB_GETHOTIMAGELIST:
      return reinterpret_cast<LRESULT>(t->hotImages);
    case TB_ADDBUTTONSA:
    case TB_INSERTBUTTONA: {
      const auto* given = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!given) return FALSE;
      if (message == TB_INSERTBUTTONA) {
        t->Insert(int(wParam), *given);
      } else {
        // wParam is the count, and the buttons are appended in order. Example: with 2 buttons
        // present and wParam 3, given[0..2] go to 2, 3 and 4.
        for (WPARAM i = 0; i < wParam; ++i) t->Insert(int(t->buttons.size()), given[i]);
      }
      return TRUE;
    }
    case TB_DELETEBUTTON:
      // wParam is unsigned, so a negative index arrives huge and fails here.
      if (wParam >= t->buttons.size()) return FALSE;
      t->Delete(int(wParam));
      return TRUE;
    case TB_BUTTONCOUNT:
      return LRESULT(t->buttons.size());
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      if (!out || wParam >= t->buttons.size()) return FALSE;
      *out = t->buttons[wParam];
      return TRUE;
    }
    case TB_COMMANDTOINDEX:
      return t->IndexOfCommand(wParam);
    case TB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || wParam >= t->buttons.size()) return FALSE;
      *out = t->ItemRect(int(wParam));
      // TRUE only for a non-empty rectangle, so a hidden button reports FALSE with an empty RECT.
      return out->right > out->left;
    }
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON: {
      // These messages name a button by command id, not by index.
      const int index = t->IndexOfCommand(wParam);
      if (index < 0) return FALSE;
      const BYTE bit = message == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                       : message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                       : message == TB_PRESSBUTTON ? TBSTATE_PRESSED
                                                   : TBSTATE_HIDDEN;
      BYTE& state = t->buttons[size_t(index)].fsState;
      // A nonzero low word of lParam sets the bit and zero clears it; the other state bits stay.
      state = LOWORD(lParam) ? BYTE(state | bit) : BYTE(state & ~bit);
      // Disabling the held button drops the press, so its release sends no command.
      if (message == TB_ENABLEBUTTON && !LOWORD(lParam) && t->pressed == index) t->pressed = -1;
      t->Show(index);
      return TRUE;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED: {
      const int index = t->IndexOfCommand(wParam);
      if (index < 0) return 0;
      const BYTE bit = message == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                       : message == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                                                       : TBSTATE_PRESSED;
      return (t->buttons[size_t(index)].fsState & bit) ? 1 : 0;
    }
    case TB_GETSTATE: {
      const int index = t->IndexOfCommand(wParam);
      return index < 0 ? -1 : t->buttons[size_t(index)].fsState;
    }
    case TB_SETSTATE: {
      const int index = t->IndexOfCommand(wParam);
      if (index < 0) return FALSE;
      t->buttons[size_t(index)].fsState = BYTE(LOWORD(lParam));
      t->Show(index);
      return TRUE;
    }
    case TB_AUTOSIZE: {
      QToolBar* bar = t->Bar();
      const DWORD style = DWORD(GetWindowLongPtrA(window, GWL_STYLE));
      // With CCS_NORESIZE the window keeps its size. Otherwise the height comes from the bar's
      // size hint.
      if (!bar || (style & CCS_NORESIZE)) return 0;
      const int height = bar->sizeHint().height();
      RECT own;
      GetWindowRect(window, &own);
      POINT at{own.left, own.top};
      // The current position, in the parent's client coordinates, is kept when the bar does not
      // align to the parent.
      ScreenToClient(GetParent(window), &at);
      int width = own.right - own.left;
      if (!(style & CCS_NOPARENTALIGN)) {
        RECT parent;
        GetClientRect(GetParent(window), &parent);
        width = parent.right - parent.left;
        // Every bit of CCS_BOTTOM must be set for the bar to go to the bottom; otherwise it goes
        // to the top. Either way it spans the parent's full client width.
        at = POINT{0, (style & CCS_BOTTOM) == CCS_BOTTOM ? parent.bottom - height : 0};
      }
      MoveWindow(window, at.x, at.y, width, height, TRUE);
      return 0;
    }
    case TB_CUSTOMIZE:
      Customize(window);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press hides any tip and forgets the hovered button.
      ShowTooltipText(std::string());
      t->hover = -1;
      const int index = t->ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // A press on a gap, a separator or a disabled button does nothing and takes no capture.
      if (index < 0 || !(t->buttons[size_t(index)].fsState & TBSTATE_ENABLED)) return 0;
      // Capture lets the release reach this window even when it happens outside, where it sends no
      // click.
      SetCapture(window);
      t->pressed = index;
      t->Show(index);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      if (t->pressed >= 0) {
        QToolButton* button = t->ButtonWidget(t->pressed);
        // While held, the button looks down only while the mouse is over it; a checked button
        // keeps its checked look.
        if (button && !t->actions[size_t(t->pressed)]->isChecked())
          button->setDown(t->ButtonAt(x, y) == t->pressed);
        return 0;
      }
      const int index = t->ButtonAt(x, y);
      // The parent is asked for a tip only when the mouse moves onto a different button.
      if (index == t->hover) return 0;
      t->hover = index;
      if (index >= 0)
        ShowTip(window, index);
      else
        ShowTooltipText(std::string());
      return 0;
    }
    case WM_LBUTTONUP: {
      const int index = t->pressed;
      if (index < 0) return 0;
      // Cleared before the capture is released, so a WM_CAPTURECHANGED arriving meanwhile finds no
      // press.
      t->pressed = -1;
      if (GetCapture() == window) ReleaseCapture();
      // The record is looked up again after releasing, in case the toolbar was destroyed.
      if (!(t = ControlOf<ToolbarControl>(window))) return 0;
      t->Show(index);
      // A release outside the pressed button sends no click.
      if (t->ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) != index) return 0;
      TBBUTTON& b = t->buttons[size_t(index)];
      // A check button toggles before the parent hears the click, so the parent reads the new
      // state.
      if (b.fsStyle & TBSTYLE_CHECK) {
        b.fsState ^= TBSTATE_CHECKED;
        t->Show(index);
      }
      SendToParent(window, WM_COMMAND, MAKEWPARAM(b.idCommand, BN_CLICKED),
                   reinterpret_cast<LPARAM>(window));
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture to another window cancels the press without a click.
      if (t->pressed >= 0 && reinterpret_cast<HWND>(lParam) != window) {
        const int index = t->pressed;
        t->pressed = -1;
        t->Show(index);
      }
      return 0;
    default:
      // Other messages go to the shared handling first, then to DefWindowProcA.
      if (HandleCommonMessage(t, message, wParam, lParam, &result)) return result;
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace WinLayer

void PlatformSetToolbarCustomizeHandler(ToolbarCustomizeHandler handler) {
  WinLayer::CustomizeHandler() = std::move(handler);
}

// index may equal the button count, which appends. The parent must answer TBN_QUERYINSERT with
// nonzero. The record is looked up again because the parent may have destroyed the toolbar, and
// TBN_TOOLBARCHANGE follows a completed insert.
bool PlatformToolbarInsert(ToolbarCustomization& session, int index, const TBBUTTON& button) {
  using namespace WinLayer;
  auto* t = ControlOf<ToolbarControl>(session.toolbar);
  if (!t || index < 0 || size_t(index) > t->buttons.size()) return false;
  NMTOOLBARA query{};
  query.iItem = index;
  query.tbButton = button;
  if (!Notify(session.toolbar, TBN_QUERYINSERT, query.hdr)) return false;
  if (!(t = ControlOf<ToolbarControl>(session.toolbar))) return false;
  t->Insert(index, button);
  NMHDR changed{};
  Notify(session.toolbar, TBN_TOOLBARCHANGE, changed);
  return true;
}

// The query carries the button about to be removed, and index must name an existing button. The
// rest follows PlatformToolbarInsert.
bool PlatformToolbarDelete(ToolbarCustomization& session, int index) {
  using namespace WinLayer;
  auto* t = ControlOf<ToolbarControl>(session.toolbar);
  if (!t || index < 0 || size_t(index) >= t->buttons.size()) return false;
  NMTOOLBARA query{};
  query.iItem = index;
  query.tbButton = t->buttons[size_t(index)];
  if (!Notify(session.toolbar, TBN_QUERYDELETE, query.hdr)) return false;
  if (!(t = ControlOf<ToolbarControl>(session.toolbar))) return false;
  t->Delete(index);
  NMHDR changed{};
  Notify(session.toolbar, TBN_TOOLBARCHANGE, changed);
  return true;
}
