/*
 * Implements the top-level window pane: an LView that is also an LCommander. It owns a native
 * top-level window, a small offscreen drawing port and an optional drop target. Each constructor
 * fills defaults through InitFields, builds the native window through CreateHandle (directly or
 * via ApplyWindowRecord), unwinds with ReleaseUnconstructed if that throws, and then joins the
 * window list. Painting runs HandlePaint, then DrawClipped, with the port set and the focus reset
 * on both exit paths. Size and position requests are clamped and end in SetGlobalBounds, which
 * keeps fWidth, fHeight and the image in step through OnWindowResized.
 */
#include "framework/win32/LWindow.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/LString.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LButtonBar.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LWindowHandle.h"
#include "framework/win32/TWin32DragDrop.h"
#include "framework/win32/UWindowHooks.h"
#include "framework/win32/UWindowList.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTRegions.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

namespace {

// Marks a maximum size with no limit; a negative maximum in a record becomes this value.
constexpr SInt16 kUnlimitedSize = 16000;
// The default standard size. CalcStandardBoundsIn caps it by the screen, so this means as large as
// the screen allows.
constexpr SInt16 kScreenSize = 32767;
// MoveWindowTo ignores the call only when both coordinates equal this value.
constexpr SInt16 kNoMove = -999;

RECT ToRECT(const QDRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

// The client rect starts at (0,0), so converting its origin to screen space and adding the client
// width and height gives the screen rectangle, narrowed to 16 bits.
QDRect ClientScreenRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return QDRect(SInt16(origin.x), SInt16(origin.y), SInt16(origin.x + r.right),
                SInt16(origin.y + r.bottom));
}

bool Same(const QDRect& a, const QDRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Lets the destructor tell stock pens and brushes, which it must not delete, from ones the window
// created.
bool IsStock(HGDIOBJ object) {
  for (int i = 0; i <= 19; ++i)
    if (GetStockObject(i) == object) return true;
  return false;
}

QDColour SystemColour(int index) {
  QDColour c;
  c.FromCOLORREF(GetSysColor(index));
  return c;
}

}  // namespace

// Construction ---------------------------------------------------------------------------------

void LWindow::InitFields() {
  fMinimumSize = {0, 0};
  fMaximumSize = {kUnlimitedSize, kUnlimitedSize};
  fStandardSize = {kScreenSize, kScreenSize};
  fTextColour = SystemColour(COLOR_WINDOWTEXT);
  fBackColour = SystemColour(COLOR_BTNFACE);
  // All three states start off, so a new window is hidden, inactive and disabled until
  // CreateHandle or later calls change them.
  fVisible = kTriStateOff;
  fActive = kTriStateOff;
  fEnabled = kTriStateOff;
  GWorldPtr port = nullptr;
  const Rect bounds{0, 0, 32, 32};
  // A 32 x 32 offscreen world serves as the drawing port. It exists before the native window and
  // is disposed in ReleaseUnconstructed or the destructor.
  NewGWorld(&port, 32, &bounds, nullptr, nullptr, 0);
  fDrawingPort = port;
}

// C++ runs no destructor for an object whose constructor throws, so this tears down what the
// constructor had built so far.
void LWindow::ReleaseUnconstructed() {
  if (const HWND window = fNativeWindow) {
    // The window procedure must not reach this object while the window goes.
    SetNativeWindow(nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
  // The global port is cleared first when it is this one, so nothing keeps drawing into a disposed
  // world.
  if (gGDI.GetPort() == fDrawingPort) gGDI.SetPort(nullptr);
  if (fDrawingPort) DisposeGWorld(fDrawingPort);
  fDrawingPort = nullptr;
}

LWindow::LWindow(LStream* stream) : LView(), LCommander() {
  InitFields();
  try {
    SWindowRecord record;
    // Fields are read in a fixed order that must match the layout data.
    record.templateId = stream->ReadInt16();
    record.layer = stream->ReadInt16();
    record.attributes = stream->ReadUInt32();
    record.minWidth = stream->ReadInt16();
    record.minHeight = stream->ReadInt16();
    record.maxWidth = stream->ReadInt16();
    record.maxHeight = stream->ReadInt16();
    record.standardWidth = stream->ReadInt16();
    record.standardHeight = stream->ReadInt16();
    record.userCon = stream->ReadInt32();
    ApplyWindowRecord(record);
  } catch (...) {
    ReleaseUnconstructed();
    throw;
  }
  // Only the stream constructor makes the window the default view. Layout records that follow with
  // superview -1 therefore go inside it.
  SetDefaultView(this);
  GetWindowList().Append(this);
}

LWindow::LWindow(const SWindowRecord& record, LCommander* superCommander)
    : LView(), LCommander(superCommander) {
  InitFields();
  try {
    ApplyWindowRecord(record);
  } catch (...) {
    ReleaseUnconstructed();
    throw;
  }
  GetWindowList().Append(this);
}

LWindow::LWindow(SInt16 templateId, UInt32 attributes, LCommander* superCommander)
    : LView(), LCommander(superCommander) {
  InitFields();
  // The attributes are set before CreateHandle because it reads them to build the native window
  // and to choose the enabled state.
  fAttributes = attributes;
  try {
    CreateHandle(templateId);
  } catch (...) {
    ReleaseUnconstructed();
    throw;
  }
  // The port must be current before the facade's colours are read.
  gGDI.SetPort(fDrawingPort);
  // The facade's colours, when it draws into a context (else the system colours stay).
  if (gGDI.GetHDC()) {
    gGDI.GetForeColour(fTextColour);
    gGDI.GetBackColour(fBackColour);
  }
  GetWindowList().Append(this);
}

void LWindow::ApplyWindowRecord(const SWindowRecord& record) {
  // Record layer 0 maps to modal, 1 to floating and anything else to regular. The record's own
  // layer bits are masked off and replaced, so layer 2 gives a regular window even if its
  // attributes held another layer bit.
  UInt32 layer = kWindowRegular;
  if (record.layer == 0) layer = kWindowModal;
  if (record.layer == 1) layer = kWindowFloating;
  fAttributes = (record.attributes & ~kWindowLayers) | layer;
  fMinimumSize = {record.minWidth, record.minHeight};
  // A negative maximum means unlimited, so maxWidth -1 becomes 16000.
  fMaximumSize = {record.maxWidth < 0 ? kUnlimitedSize : record.maxWidth,
                  record.maxHeight < 0 ? kUnlimitedSize : record.maxHeight};
  // A negative standard size falls back to the screen-sized default, which the zoom code later
  // caps.
  fStandardSize = {record.standardWidth < 0 ? kScreenSize : record.standardWidth,
                   record.standardHeight < 0 ? kScreenSize : record.standardHeight};
  fZoomed = 0;
  SetUserData(record.userCon);
  // CreateHandle measures the client area and resets the states, so it runs after the sizes are
  // stored.
  CreateHandle(record.templateId);
  gGDI.SetPort(fDrawingPort);
  fBackColour = SystemColour(COLOR_BTNFACE);
  fTextColour = SystemColour(COLOR_WINDOWTEXT);
}

LWindow::~LWindow() {
  WindowHooks().WindowGone(this);
  // Dialogs that name this window as their parent must not reach it once it is gone.
  TArrayIterator<LWindow*> it(GetWindowList());
  LWindow* other;
  // Walks every listed window, this one included; only dialogs that name this window as parent are
  // touched.
  while (it.Next(other)) {
    auto* dialog = dynamic_cast<LDialogBox*>(other);
    if (dialog && dialog->GetParentWindow() == this) dialog->SetParentWindow(nullptr);
  }
  // Without a native handle, teardown is limited to leaving the list and disposing the port.
  if (fNativeWindow) {
    HideWindowInLayer(this);
    DeleteAllSubpanes();
    delete fDropTarget;  // revokes the window's registration
    fDropTarget = nullptr;
    GetWindowList().Remove(this);
    const HWND window = fNativeWindow;
    if (HDC dc = fDrawingContext) {
      // The facade forgets the context. Selecting the stock null pen and brush returns the objects
      // that were selected, which are deleted unless they are stock objects.
      gGDI.ForgetDC(dc);
      HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
      HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      if (pen && !IsStock(pen)) DeleteObject(pen);
      if (brush && !IsStock(brush)) DeleteObject(brush);
    }
    // The pane part must not destroy the window a second time.
    SetNativeWindow(nullptr);
    // User data is cleared before DestroyWindow, so messages sent during destruction find no pane.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  } else {
    GetWindowList().Remove(this);
  }
  if (gGDI.GetPort() == fDrawingPort) gGDI.SetPort(nullptr);
  if (fDrawingPort) DisposeGWorld(fDrawingPort);
  fDrawingPort = nullptr;
}

// Pane operations ------------------------------------------------------------------------------

bool LWindow::IsBusy() {
  // Busy while a child dialog or a pending completion exists; RequestClose then does nothing.
  return fChildDialog != nullptr || fPendingCompletion != nullptr;
}

LPane* LWindow::GetDropTargetPane() {
  // The window's one drop target is made when a pane inside it first asks for drops.
  if (!fDropTarget && fNativeWindow) fDropTarget = new TWin32DragDrop(this);
  return this;
}

void LWindow::GetTitleText(LString& text) {
  char buffer[256] = {};
  // A failed read returns 0 and gives an empty title. The count is clamped to 0..254 before it is
  // assigned.
  const int n = fNativeWindow ? GetWindowTextA(fNativeWindow, buffer, 255) : 0;
  text.AssignBytes(buffer, std::clamp(n, 0, 254));
}

void LWindow::SetTitleText(const LString& text) {
  char buffer[256];
  text.ToCString(buffer);
  if (fNativeWindow) SetWindowTextA(fNativeWindow, buffer);
}

void LWindow::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  // No change returns before any redraw or subpane notice.
  if (dw == 0 && dh == 0) return;
  const QDRect before(0, 0, fWidth, fHeight);
  fWidth = SInt16(fWidth + dw);
  fHeight = SInt16(fHeight + dh);
  CalcRevealedRect();
  if (redraw) {
    const QDRect after(0, 0, fWidth, fHeight);
    RgnHandle dirty = NewRgn(), part = NewRgn();
    const Rect a = {after.top, after.left, after.bottom, after.right};
    const Rect b = {before.top, before.left, before.bottom, before.right};
    RectRgn(dirty, &a);
    RectRgn(part, &b);
    // The dirty region is the new frame minus the old one. Growing from 100x80 to 120x80 leaves
    // the strip from x=100 to x=120; shrinking leaves it empty.
    DiffRgn(dirty, part, dirty);
    // The grow-box squares at both the old and the new corner are added, so the old box is erased
    // and the new one drawn.
    if (HasAttribute(kWindowResizable)) {
      for (const QDRect& r : {before, after}) {
        const Rect box = {SInt16(r.bottom - kGrowBoxSize), SInt16(r.right - kGrowBoxSize), r.bottom,
                          r.right};
        RectRgn(part, &box);
        UnionRgn(dirty, part, dirty);
      }
    }
    // MarkPortRegionDirty invalidates only the bounding box of this region.
    MarkPortRegionDirty(dirty, false);
    DisposeRgn(part);
    DisposeRgn(dirty);
  }
  // Each subpane then adapts to the same deltas, whether or not a redraw was asked for.
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->AdaptToSuperviewResize(dw, dh, redraw);
}

void LWindow::ShowPane() {
  // OnShown puts the native window on screen in its layer before the subpanes hear of it.
  if (fVisible == kTriStateOn) return;
  fVisible = kTriStateOn;
  OnShown();
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->OnSuperviewShown();
  HWND focus = fNativeWindow;
  // Keyboard focus goes to the active target's own native window when it is a pane with one;
  // otherwise it goes to the window.
  if (auto* targetPane = dynamic_cast<LPane*>(LCommander::GetActiveTarget()))
    if (HWND h = targetPane->GetWindowHandle()) focus = h;
  if (focus) SetFocus(focus);
  // Draws the whole window at once, with no update region.
  DrawClipped(nullptr, 1, true);
}

void LWindow::ActivatePane() {
  // Native activation is requested even when the pane is already active; only the state change and
  // the notices are skipped.
  if (fNativeWindow && IsWindowEnabled(fNativeWindow)) SetActiveWindow(fNativeWindow);
  if (fActive == kTriStateOn) return;
  fActive = kTriStateOn;
  OnActivated();
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->OnSuperviewActivated();
  // With this attribute, activation brings back the waiting target chain unless the window already
  // belongs to it.
  if (HasAttribute(kWindowTargetsWhenActivated) && !IsTargetChainMember()) RefocusWaitingChain();
}

void LWindow::DeactivatePane() {
  LView::DeactivatePane();
  // A window that was in the target chain passes the target to its superior.
  if (IsTargetChainMember()) LCommander::RequestTarget(GetSuperior());
}

void LWindow::EnablePane() {
  if (fEnabled == kTriStateOn) return;
  fEnabled = kTriStateOn;
  OnEnabled();
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->OnSuperviewEnabled();
}

void LWindow::MarkPortRectDirty(const QDRect& rect, bool erase) {
  // The drawing focus is taken first; the invalidation itself needs only the native handle.
  PrepareDrawing(this);
  const RECT r = ToRECT(rect);
  if (fNativeWindow) InvalidateRect(fNativeWindow, &r, erase);
}

void LWindow::MarkPortRegionDirty(RgnHandle region, bool erase) {
  PrepareDrawing(this);
  Rect b;
  GetRegionBounds(region, &b);
  // Only the region's bounding box is invalidated, so a non-rectangular region dirties more than
  // itself.
  const RECT r{b.left, b.top, b.right, b.bottom};
  if (fNativeWindow) InvalidateRect(fNativeWindow, &r, erase);
}

void LWindow::MarkPortRectClean(const QDRect& rect) {
  PrepareDrawing(this);
  const RECT r = ToRECT(rect);
  if (fNativeWindow) ValidateRect(fNativeWindow, &r);
}

void LWindow::MarkPortRegionClean(RgnHandle region) {
  PrepareDrawing(this);
  Rect b;
  GetRegionBounds(region, &b);
  // Likewise, the whole bounding box is validated, not just the region.
  const RECT r{b.left, b.top, b.right, b.bottom};
  if (fNativeWindow) ValidateRect(fNativeWindow, &r);
}

void LWindow::ApplyDefaultBackground() {
  // A theme backdrop replaces the back colour; the text colour stays the window's own in both
  // cases.
  if (WindowHooks().ThemeHasBackdrop()) {
    QDColour backdrop;
    WindowHooks().GetThemeBackgroundColour(backdrop);
    gGDI.SetForeColour(fTextColour);
    gGDI.SetBackColour(backdrop);
    return;
  }
  gGDI.SetForeColour(fTextColour);
  gGDI.SetBackColour(fBackColour);
}

void LWindow::SetWindowColours(const QDColour& foreground, const QDColour& background) {
  fTextColour = foreground;
  fBackColour = background;
}

void LWindow::GetWindowColours(QDColour& foreground, QDColour& background) {
  foreground = fTextColour;
  background = fBackColour;
}

// Forces any pending paint now, with this port current and the focus reset before and after, then
// restores the caller's port.
void LWindow::UpdatePort() {
  if (!fNativeWindow) return;
  GrafPtr saved = gGDI.GetPort();
  gGDI.SetPort(fDrawingPort);
  ResetDrawingFocus(nullptr);
  UpdateWindow(fNativeWindow);
  ResetDrawingFocus(nullptr);
  gGDI.SetPort(saved);
}

void LWindow::OnDraw() {
  // The erase covers the whole frame from (0,0) with the default background before the grow box is
  // drawn.
  if (HasAttribute(kWindowErasesBackground)) {
    ApplyDefaultBackground();
    gGDI.ClearRect(FRect(QDRect(0, 0, fWidth, fHeight)));
  }
  DrawGrowBox();
}

void LWindow::GlobalToPort(QDPoint& point) {
  // Without a native window the point passes through unchanged; the same holds for PortToGlobal.
  POINT p{point.h, point.v};
  if (fNativeWindow) ScreenToClient(fNativeWindow, &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void LWindow::PortToGlobal(QDPoint& point) {
  POINT p{point.h, point.v};
  if (fNativeWindow) ClientToScreen(fNativeWindow, &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void LWindow::OnShown() {
  ShowWindowInLayer(this);
}

void LWindow::OnHidden() {
  HideWindowInLayer(this);
  // Hiding also deactivates the window.
  DeactivatePane();
}

void LWindow::OnActivated() {
  RefreshFrameState(this, true);
  DrawGrowBox();
}

void LWindow::OnDeactivated() {
  RefreshFrameState(this, false);
  DrawGrowBox();
}

bool LWindow::EstablishPort() {
  if (gGDI.GetPort() != fDrawingPort) gGDI.SetPort(fDrawingPort);
  gGDI.FocusPane(this);
  // Reports success when either the port or the native window exists.
  return fDrawingPort != nullptr || fNativeWindow != nullptr;
}

void LWindow::StretchSubpane(LPane* pane, bool fullWidth, bool fullHeight) {
  if (!pane) return;
  const SDimension16 size = pane->GetPaneSize();
  const SPoint32 at = pane->GetFrameLocation();
  SInt16 width = size.width, height = size.height;
  SInt32 h = at.h, v = at.v;
  // Full width makes the pane 2 pixels wider than the window and places it at -1, so it hangs one
  // pixel past each edge; in a 300-wide window it spans -1 to 301.
  if (fullWidth) {
    width = SInt16(fWidth + 2);
    h = -1;
  }
  if (fullHeight) {
    height = SInt16(fHeight + 2);
    v = -1;
  }
  // The pane is resized before it is placed, and neither step redraws.
  pane->ResizeTo(width, height, false);
  pane->PlaceInSuperFrameAt(h, v, false);
}

// Window operations ----------------------------------------------------------------------------

void LWindow::OnWindowResized(SInt16 width, SInt16 height) {
  // ResizeBy takes deltas, so going from 200 to 250 wide gives dw 50. The image then matches the
  // client size, the user bounds follow the new client rect and the zoom flag clears.
  ResizeBy(width - fWidth, height - fHeight, true);
  ResizeImageTo(width, height, false);
  if (fNativeWindow) fUserBounds = ClientScreenRect(fNativeWindow);
  fZoomed = 0;
}

void LWindow::RequestClose() {
  // A busy window drops the close request without asking anyone.
  if (!IsBusy()) TryClose();
}

bool LWindow::HitTestGrowBox(POINT screen) {
  if (!HasAttribute(kWindowResizable) || !fNativeWindow) return false;
  ScreenToClient(fNativeWindow, &screen);
  RECT client;
  GetClientRect(fNativeWindow, &client);
  // After conversion to client coordinates, the test includes both edges of the kGrowBoxSize
  // square at the client's bottom-right corner.
  return screen.x >= client.right - kGrowBoxSize && screen.x <= client.right &&
         screen.y >= client.bottom - kGrowBoxSize && screen.y <= client.bottom;
}

LRESULT LWindow::CallDefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT LWindow::OnNotifyMessage(HWND window, WPARAM wParam, NMHDR* header) {
  auto* bar = dynamic_cast<LButtonBar*>(fToolbar);
  return bar ? bar->OnNotify(window, wParam, header) : 0;
}

bool LWindow::IsMinimized() {
  return fNativeWindow && IsIconic(fNativeWindow);
}

// BeginPaint supplies the rectangle to repaint. The exception path and the normal path run the
// same cleanup, with EndPaint last in both.
void LWindow::HandlePaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(fNativeWindow, &ps);
  gGDI.SetDC(fNativeWindow, dc);
  GrafPtr saved = gGDI.GetPort();
  gGDI.SetPort(fDrawingPort);
  // Origin and focus are reset so drawing state left over from earlier cannot shift this paint.
  SetOrigin(0, 0);
  ResetDrawingFocus(nullptr);
  RgnHandle update = NewRgn();
  // The update region is just the paint rectangle, narrowed to 16 bits.
  SetRectRgn(update, SInt16(ps.rcPaint.left), SInt16(ps.rcPaint.top), SInt16(ps.rcPaint.right),
             SInt16(ps.rcPaint.bottom));
  try {
    ApplyDefaultBackground();
    DrawClipped(update, 1, true);
  } catch (...) {
    DisposeRgn(update);
    gGDI.SetPort(saved);
    ResetDrawingFocus(nullptr);
    gGDI.ForgetDC(dc);
    EndPaint(fNativeWindow, &ps);
    throw;
  }
  DisposeRgn(update);
  gGDI.SetPort(saved);
  ResetDrawingFocus(nullptr);
  gGDI.ForgetDC(dc);
  EndPaint(fNativeWindow, &ps);
}

void LWindow::BringToFront() {
  SelectWindowInLayer(this);
}

void LWindow::OnAppSuspended() {
  // Windows that hide when inactive are told their superview hid; others that are active and shown
  // are only deactivated.
  if (HasAttribute(kWindowHidesWhenInactive))
    OnSuperviewHidden();
  else if (IsActiveAndShown())
    DeactivatePane();
}

void LWindow::OnAppResumed() {
  if (HasAttribute(kWindowHidesWhenInactive)) {
    // A latent window shows again.
    if (fVisible == kTriStateLatent) {
      // Only a latent window is shown again; its state is set to off and ShowPane then turns it
      // on.
      fVisible = kTriStateOff;
      ShowPane();
    }
  }
  // A floating window reactivates on resume unless a modal window is in front.
  if (IsFloating() && !IsModalWindowInFront()) ActivatePane();
}

void LWindow::FrameExtra(RECT& extra) {
  RECT outer{}, client{};
  GetWindowRect(fNativeWindow, &outer);
  const QDRect content = ClientScreenRect(fNativeWindow);
  client = ToRECT(content);
  // Gives the frame thickness on each side as outer rect minus client rect in screen space. Outer
  // left 100 and client left 108 give extra.left 8.
  extra = {client.left - outer.left, client.top - outer.top, outer.right - client.right,
           outer.bottom - client.bottom};
}

void LWindow::MoveWindowTo(SInt16 h, SInt16 v) {
  // Only both coordinates at -999 skip the move; a single -999 is used as a coordinate.
  if ((h == kNoMove && v == kNoMove) || !fNativeWindow) return;
  RECT outer;
  GetWindowRect(fNativeWindow, &outer);
  const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
  LONG x = h, y = v;
  // The target is clamped to the work area of the monitor nearest the top regular window. Right
  // and bottom are checked before left and top, so a window larger than the work area ends up at
  // its left or top edge.
  if (LWindow* front = FindTopRegularWindow()) {
    MONITORINFO info{sizeof info, {}, {}, 0};
    if (GetMonitorInfoA(MonitorFromWindow(front->GetWindowHandle(), MONITOR_DEFAULTTONEAREST),
                        &info)) {
      const RECT& work = info.rcWork;
      if (x + width > work.right) x = work.right - width;
      if (y + height > work.bottom) y = work.bottom - height;
      if (x < work.left) x = work.left;
      if (y < work.top) y = work.top;
    }
  }
  MoveWindow(fNativeWindow, x, y, width, height, TRUE);
  // The user bounds shift by the same offset as the outer frame.
  const SInt16 dh = SInt16(x - outer.left), dv = SInt16(y - outer.top);
  fUserBounds = QDRect(SInt16(fUserBounds.left + dh), SInt16(fUserBounds.top + dv),
                       SInt16(fUserBounds.right + dh), SInt16(fUserBounds.bottom + dv));
  fZoomed = 0;
}

void LWindow::SetGlobalBounds(const QDRect& bounds) {
  if ((bounds.top == -999 && bounds.right == -1000) || !fNativeWindow) return;
  RECT r = ToRECT(bounds);
  const DWORD style = DWORD(GetWindowLongA(fNativeWindow, GWL_STYLE));
  const DWORD exStyle = DWORD(GetWindowLongA(fNativeWindow, GWL_EXSTYLE));
  // The bounds are a client rectangle. AdjustWindowRectEx grows them to the outer frame for this
  // style, menu and extended style before the move.
  AdjustWindowRectEx(&r, style, GetMenu(fNativeWindow) != nullptr, exStyle);
  MoveWindow(fNativeWindow, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  // The new client size is passed on so the pane's size, image and user bounds follow.
  OnWindowResized(bounds.Width(), bounds.Height());
}

bool LWindow::CalcStandardBounds(QDRect& bounds) {
  // The primary screen less what panels and docks keep for themselves.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const QDRect screen(SInt16(work.left), SInt16(work.top), SInt16(work.right),
                      SInt16(work.bottom));
  CalcStandardBoundsIn(screen, bounds);
  // True when the window already sits at its standard bounds; ZoomWindow then returns without
  // moving.
  return Same(bounds, GetGlobalBounds());
}

bool LWindow::CalcStandardBoundsIn(const QDRect& screen, QDRect& bounds) {
  RECT extra{0, 0, 0, 0};
  if (fNativeWindow) FrameExtra(extra);
  const QDRect current = GetGlobalBounds();
  // The standard width is capped by the screen less the frame and a 2-pixel margin on each side.
  // Standard 32767 on a 1024-wide screen with an 8+8 frame gives 1024-4-16 = 1004.
  const SInt32 width =
      std::min<SInt32>(fStandardSize.width, screen.Width() - 4 - (extra.left + extra.right));
  const SInt32 height =
      std::min<SInt32>(fStandardSize.height, screen.Height() - 4 - (extra.top + extra.bottom));
  SInt32 left = current.left, top = current.top;
  // The position stays put unless the frame would cross the 2-pixel margin. The left edge is
  // tested first, so a window crossing both margins is pushed right only.
  if (left - extra.left < screen.left + 2)
    left = screen.left + extra.left + 2;
  else if (left + width + extra.right > screen.right - 2)
    left = screen.right - extra.right - 2 - width;
  if (top - extra.top < screen.top + 2)
    top = screen.top + extra.top + 2;
  else if (top + height + extra.bottom > screen.bottom - 2)
    top = screen.bottom - extra.bottom - 2 - height;
  bounds = QDRect(SInt16(left), SInt16(top), SInt16(left + width), SInt16(top + height));
  return Same(bounds, current);
}

void LWindow::ZoomWindow(bool toStandard) {
  // A window that is not zoomable raises an error before anything moves.
  if (!HasAttribute(kWindowZoomable)) RaiseError(-10003);
  QDRect target;
  if (toStandard) {
    if (CalcStandardBounds(target)) return;
  } else {
    target = fUserBounds;
  }
  // SetGlobalBounds overwrites the user bounds through OnWindowResized. They are saved here and
  // restored after a zoom to standard, so a later zoom back returns to the user's size.
  const QDRect user = fUserBounds;
  SetGlobalBounds(target);
  if (toStandard) fUserBounds = user;  // the user state stays what it was
  fZoomed = 0;
}

void LWindow::CloseAndDelete() {
  LCommander* super = GetSuperior();
  // The superior may veto the close; with no superior the window always deletes itself. TryClose
  // differs only in reporting the outcome.
  if (!super || super->MayRemoveSub(this)) delete this;
}

bool LWindow::TryClose() {
  LCommander* super = GetSuperior();
  if (super && !super->MayRemoveSub(this)) return false;
  delete this;
  return true;
}

void LWindow::DrawGrowBox() {
  if (!HasAttribute(kWindowResizable) || !fNativeWindow) return;
  PrepareDrawing(this);
  // No grow box is drawn while a docked child window is visible.
  if (fDockedChild && IsWindowVisible(fDockedChild)) return;
  HDC dc = GetDrawingContext();
  if (!dc) return;
  RECT client;
  GetClientRect(fNativeWindow, &client);
  RECT box{client.right - kGrowBoxSize, client.bottom - kGrowBoxSize, client.right, client.bottom};
  DrawFrameControl(dc, &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// Commands ------------------------------------------------------------------------------------

bool LWindow::HandleCommand(SInt32 command, void* param) {
  switch (command) {
    case kCmdClose:
      CloseAndDelete();
      return true;
    case 7011:
      // Toggles the toolbar when there is one; the command counts as handled either way.
      if (fToolbar) {
        if (fToolbar->IsShown())
          fToolbar->HidePane();
        else
          fToolbar->ShowPane();
      }
      return true;
    default:
      return LCommander::HandleCommand(command, param);
  }
}

void LWindow::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                              unsigned char* text) {
  switch (command) {
    case kCmdClose:
      enabled = HasAttribute(kWindowHasCloseBox);
      return;
    case 7011: {
      enabled = fToolbar != nullptr;
      // The menu text is item 3 of resource 10175 when the toolbar shows and item 4 otherwise.
      // GetLength()+1 bytes from CharAt(0) are copied only when a buffer is given.
      LStr255 title(10175, SInt16(fToolbar && fToolbar->IsShown() ? 3 : 4));
      if (text) memcpy(text, title.CharAt(0), size_t(title.GetLength()) + 1);
      return;
    }
    default:
      LCommander::GetCommandState(command, enabled, usesMark, mark, text);
  }
}

// Sizes ----------------------------------------------------------------------------------------

void LWindow::ResizeWindowTo(SInt16 width, SInt16 height) {
  // -1 keeps the current dimension, and both -1 does nothing.
  if (width == -1 && height == -1) return;
  const QDRect current = GetGlobalBounds();
  SInt32 w = width == -1 ? current.Width() : width;
  SInt32 h = height == -1 ? current.Height() : height;
  // The maximum is raised to the minimum when it is smaller, so the clamp range stays valid. Min
  // 200, max 150 and a request of 100 give 200.
  w = std::clamp<SInt32>(w, fMinimumSize.width, std::max(fMinimumSize.width, fMaximumSize.width));
  h = std::clamp<SInt32>(h, fMinimumSize.height,
                         std::max(fMinimumSize.height, fMaximumSize.height));
  // The top-left corner stays fixed; only the right and bottom edges move.
  SetGlobalBounds(
      QDRect(current.left, current.top, SInt16(current.left + w), SInt16(current.top + h)));
}

void LWindow::ResizeWindowBy(SInt16 dw, SInt16 dh) {
  const QDRect current = GetGlobalBounds();
  ResizeWindowTo(SInt16(current.Width() + dw), SInt16(current.Height() + dh));
}

QDRect LWindow::GetGlobalBounds() {
  // Without a native window the bounds are an empty rectangle.
  return fNativeWindow ? ClientScreenRect(fNativeWindow) : QDRect();
}

SInt16 LWindow::GetToolbarHeight() {
  // A hidden toolbar takes no height.
  return fToolbar && fToolbar->IsShown() ? fToolbar->GetPaneSize().height : 0;
}

void LWindow::SetShowAnimation(SInt32 kind, SInt16 milliseconds) {
  fAnimationKind = kind;
  fAnimationTime = milliseconds;
}

void LWindow::GetShowAnimation(SInt32& kind, SInt16& milliseconds) const {
  kind = fAnimationKind;
  milliseconds = fAnimationTime;
}

void LWindow::GetMinimumSize(SDimension16& minimum, SDimension16& maximum) const {
  minimum = fMinimumSize;
  maximum = fMaximumSize;
}

void LWindow::SetMinimumSize(const SDimension16& minimum, const SDimension16& maximum) {
  fMinimumSize = minimum;
  fMaximumSize = maximum;
}

void LWindow::CreateHandle(SInt16 templateId) {
  // The template id doubles as the pane id.
  SetPaneId(FourCharCode(templateId));
  const HWND handle = CreateWindowHandleFromTemplate(this, templateId, fAttributes);
  SetNativeWindow(handle);
  RECT client{};
  GetClientRect(handle, &client);
  fWidth = SInt16(client.right);
  fHeight = SInt16(client.bottom);
  // Size, image, revealed rect and user bounds all come from the new client area. The states are
  // then reset, with enabled taken from the attribute.
  ResizeImageTo(fWidth, fHeight, false);
  CalcRevealedRect();
  fUserBounds = ClientScreenRect(handle);
  fVisible = kTriStateOff;
  fActive = kTriStateOff;
  fEnabled = HasAttribute(kWindowEnabledAtCreation) ? kTriStateOn : kTriStateOff;
}

// Layouts --------------------------------------------------------------------------------------

LWindow* CreateWindowFromResource(SInt16 layoutId, LCommander* superCommander) {
  // The parent commander and the default view are set before loading. Panes built from the layout
  // then attach to the right commander, and the first window constructed becomes the default view.
  LCommander::SetNewCommanderParent(superCommander);
  SetDefaultView(nullptr);
  SStreamObject object = LoadObjectResourceChecked(kLayoutType, layoutId);
  auto* window = dynamic_cast<LWindow*>(object.AsPane());
  // A layout whose root is not a window is destroyed and an error is raised.
  if (!window) {
    object.Destroy();
    RaiseError('nilP');
  }
  // Steps run in this order: hierarchy built, creation completed, created attribute set, and only
  // then shown if the attribute asks for it.
  window->OnHierarchyBuilt();
  window->CompleteCreation();
  window->AddAttributes(kWindowCreated);
  if (window->HasAttribute(kWindowShowsAfterCreation)) window->ShowPane();
  return window;
}

void RegisterWindowClasses() {
  RegisterClass<LWindow>(kWindowClassId);
}
