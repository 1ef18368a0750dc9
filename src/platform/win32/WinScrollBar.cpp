// The "scrollbar" class. The bar keeps its range, page and position; what the user does with
// it goes to the parent as WM_HSCROLL or WM_VSCROLL scroll codes, and the thumb moves only
// when the program sets the position (it follows the mouse only while it is dragged).
#include <QScrollBar>
#include <algorithm>

#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinPaint.h"

namespace WinLayer {

namespace {

// Holds the program's view of the bar: the range min..max, the page, the position, plus the drag
// state. The widget only mirrors these fields through Show, and OnAction and OnReleased turn what
// the user does into notifications instead of changes to pos.
struct ScrollBarControl : NativeControl {
  using NativeControl::NativeControl;
  // Taken from SBS_VERT at WM_CREATE; it picks both the widget's orientation and whether
  // notifications go out as WM_VSCROLL or WM_HSCROLL.
  bool vertical = false;
  int min = 0;
  int max = 100;
  // A page of 0 means no page; Show still gives the widget a page step of 1.
  UINT page = 0;
  int pos = 0;
  // The last thumb position seen during a drag. It is sent with SB_THUMBTRACK and
  // SB_THUMBPOSITION, and GetScrollInfo answers it for SIF_TRACKPOS while dragging.
  int trackPos = 0;
  // Set by the first SliderMove and cleared on release. While it is set, Show leaves the thumb
  // under the mouse.
  bool dragging = false;
  // True only inside Restore, so that OnAction ignores any action raised while the thumb is being
  // put back.
  bool restoring = false;

  // Show and Restore check the result for null before using it.
  QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget.data()); }
  // The highest position the thumb can reach is max - (page - 1), never below min. For example,
  // min 0, max 99 and page 10 give 90. A page of 0 or 1 gives 99.
  int Top() const { return std::max(min, max - std::max<int>(static_cast<int>(page) - 1, 0)); }

  // Keeps max >= min, page <= the range's size, and pos within min..Top(). For example, min 10 and
  // max 5 become 10..10, so the span is 1, page is cut to at most 1 and pos becomes 10. The span
  // is computed in 64 bits because max - min + 1 can overflow an int.
  void Clamp() {
    if (max < min) max = min;
    const int64_t span = int64_t(max) - min + 1;
    if (page > span) page = static_cast<UINT>(std::min<int64_t>(span, 0x7FFFFFFF));
    pos = std::clamp(pos, min, Top());
  }

  // Copies the state onto the widget. Signals are blocked, so these changes raise no actions. The
  // widget's maximum is Top() and not max, because the widget's maximum is the last thumb value,
  // not the end of the range.
  void Show() {
    QScrollBar* bar = Bar();
    if (!bar) return;
    const QSignalBlocker quiet(bar);
    bar->setRange(min, Top());
    bar->setPageStep(page > 0 ? static_cast<int>(std::min<UINT>(page, 0x7FFFFFFF)) : 1);
    bar->setSingleStep(1);
    // Moving the value during a drag would pull the thumb away from the mouse.
    if (!dragging) bar->setValue(pos);
  }

  // Puts the thumb back where the program keeps it.
  void Restore() {
    if (QScrollBar* bar = Bar()) {
      restoring = true;
      bar->setValue(pos);
      restoring = false;
    }
  }

  // The low word of wParam is the code and the high word is the position, cut to 16 bits by
  // MAKEWPARAM. lParam carries the bar's own window.
  void Notify(WORD code, int position) {
    SendToParent(window, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(window));
  }
};

// Only SB_CTL is served. A window's built-in bars get null, so the Set and Get functions answer 0
// or FALSE for them.
ScrollBarControl* BarOf(HWND window, int bar) {
  return bar == SB_CTL ? ControlOf<ScrollBarControl>(window) : nullptr;
}

// The control is looked up by window each time, because the parent's handler for a notification
// may destroy the window. After a step, page, top or bottom action, the thumb goes back to pos;
// the program moves it by setting the position.
void OnAction(HWND window, int action) {
  ScrollBarControl* c = ControlOf<ScrollBarControl>(window);
  if (!c || !c->Bar() || c->restoring) return;
  switch (action) {
    // A drag leaves the thumb following the mouse and reports each new slider position.
    case QAbstractSlider::SliderMove:
      c->dragging = true;
      c->trackPos = c->Bar()->sliderPosition();
      c->Notify(SB_THUMBTRACK, c->trackPos);
      return;
    case QAbstractSlider::SliderSingleStepAdd:
      c->Notify(SB_LINEDOWN, 0);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      c->Notify(SB_LINEUP, 0);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      c->Notify(SB_PAGEDOWN, 0);
      break;
    case QAbstractSlider::SliderPageStepSub:
      c->Notify(SB_PAGEUP, 0);
      break;
    case QAbstractSlider::SliderToMinimum:
      c->Notify(SB_TOP, 0);
      break;
    case QAbstractSlider::SliderToMaximum:
      c->Notify(SB_BOTTOM, 0);
      break;
    // Other actions send nothing and leave the thumb alone.
    default:
      return;
  }
  // The step is the program's to make: the thumb stays where the program put it.
  if ((c = ControlOf<ScrollBarControl>(window))) c->Restore();
}

// dragging is cleared before the notification, so that a SetScrollPos made by the parent's handler
// moves the thumb through Show. Restore then shows whatever pos the program ended with.
void OnReleased(HWND window) {
  ScrollBarControl* c = ControlOf<ScrollBarControl>(window);
  if (!c || !c->dragging) return;
  c->dragging = false;
  c->Notify(SB_THUMBPOSITION, c->trackPos);
  if ((c = ControlOf<ScrollBarControl>(window))) c->Restore();
}

bool IsScrollKey(WPARAM vk) {
  return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR ||
         vk == VK_NEXT || vk == VK_HOME || vk == VK_END;
}

}  // namespace

// Until WM_CREATE has made the control, every message goes to DefWindowProcA.
LRESULT ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* c = ControlOf<ScrollBarControl>(window);
  LRESULT result = 0;
  if (!c && message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      // AdoptControl takes ownership; c stays a non-owning pointer.
      auto made = std::make_unique<ScrollBarControl>(window);
      c = made.get();
      AdoptControl(std::move(made));
      c->vertical = (GetWindowLongPtrA(window, GWL_STYLE) & SBS_VERT) != 0;
      auto* bar = new QScrollBar(c->vertical ? Qt::Vertical : Qt::Horizontal);
      // Signals are connected only when AttachWidget succeeds. The lambdas capture the HWND rather
      // than c, so once the control is gone the lookups in OnAction and OnReleased find nothing
      // and return.
      if (AttachWidget(*c, bar)) {
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                         [window](int action) { OnAction(window, action); });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                         [window] { OnReleased(window); });
        c->Show();
      }
      return 0;
    }
    // A double click counts as a press. Capture keeps moves and the release coming here even
    // outside the bar.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(window);
      InjectMouse(window, c->Bar(), WM_LBUTTONDOWN, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window) InjectMouse(window, c->Bar(), message, wParam, lParam);
      return 0;
    // Injecting the release can run OnReleased and its notifications first. So SB_ENDSCROLL comes
    // last, after the control is looked up again.
    case WM_LBUTTONUP:
      if (GetCapture() != window) return 0;
      InjectMouse(window, c->Bar(), message, wParam, lParam);
      ReleaseCapture();
      if ((c = ControlOf<ScrollBarControl>(window))) c->Notify(SB_ENDSCROLL, 0);
      return 0;
    // The injected key makes the widget trigger actions, which OnAction turns into notifications.
    // The matching key-up ends the scroll.
    case WM_KEYDOWN:
      if (IsScrollKey(wParam)) InjectKey(c->Bar(), static_cast<int>(wParam), true);
      return 0;
    case WM_KEYUP:
      if (IsScrollKey(wParam)) c->Notify(SB_ENDSCROLL, 0);
      return 0;
    // Asks dialogs to pass arrow keys to the bar.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    // Answers the previous position, as SetScrollPos does.
    case SBM_SETPOS:
      return SetScrollPos(window, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS:
      return c->pos;
    // The old position is read first because the new range may clamp it.
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = c->pos;
      SetScrollRange(window, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam),
                     message == SBM_SETRANGEREDRAW);
      return old;
    }
    // Either pointer may be null; only the non-null ones are filled.
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = c->min;
      if (lParam) *reinterpret_cast<int*>(lParam) = c->max;
      return 0;
    // wParam is the redraw flag.
    case SBM_SETSCROLLINFO:
      return SetScrollInfo(window, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam),
                           static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO:
      return GetScrollInfo(window, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    default:
      if (HandleCommonMessage(c, message, wParam, lParam, &result)) return result;
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace WinLayer

using namespace WinLayer;

// Range and page are applied before Clamp, so pos is checked against the new values. The clamped
// position is answered: with range 0..99, page 10 and nPos 95, pos becomes 90 and 90 is answered.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
  ScrollBarControl* c = BarOf(window, bar);
  if (!c || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    c->min = info->nMin;
    c->max = info->nMax;
  }
  if (info->fMask & SIF_PAGE) c->page = info->nPage;
  if (info->fMask & SIF_POS) c->pos = info->nPos;
  c->Clamp();
  c->Show();
  if (redraw) InvalidateRect(window, nullptr, TRUE);
  return c->pos;
}

// FALSE when the mask holds none of the SIF_ALL bits. Outside a drag, the track position equals
// pos.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  ScrollBarControl* c = BarOf(window, bar);
  if (!c || !info || !(info->fMask & SIF_ALL)) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = c->min;
    info->nMax = c->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = c->page;
  if (info->fMask & SIF_POS) info->nPos = c->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = c->dragging ? c->trackPos : c->pos;
  return TRUE;
}

// Answers the old position and stores the clamped new one. With pos 50, range 0..99 and page 10,
// setting 120 stores 90 and answers 50.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  ScrollBarControl* c = BarOf(window, bar);
  if (!c) return 0;
  const int old = c->pos;
  c->pos = position;
  c->Clamp();
  c->Show();
  if (redraw) InvalidateRect(window, nullptr, TRUE);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  ScrollBarControl* c = BarOf(window, bar);
  return c ? c->pos : 0;
}

// A reversed range is not refused: Clamp raises max to min. pos is clamped again to the new range.
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  ScrollBarControl* c = BarOf(window, bar);
  if (!c) return FALSE;
  c->min = minimum;
  c->max = maximum;
  c->Clamp();
  c->Show();
  if (redraw) InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

// Both pointers are required.
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  ScrollBarControl* c = BarOf(window, bar);
  if (!c || !minimum || !maximum) return FALSE;
  *minimum = c->min;
  *maximum = c->max;
  return TRUE;
}
