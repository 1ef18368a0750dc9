/*
 * Implements the base pane: a frame in port coordinates, a place in a superview chain, show,
 * active and enabled tri-states, click counting, invalidation and drawing entry points. Most
 * queries and coordinate conversions are forwarded to fSuperView, and a detached pane answers with
 * a neutral default. A pane may own a native window: rect invalidation and validation go to that
 * window directly, and otherwise up the chain. File-level state records the last click and a
 * tracked pane, and the destructor clears both when they point at the dying pane. Moves and
 * resizes after construction go through OffsetBy and ResizeBy, which invalidate as asked and then
 * call OnFrameChanged.
 */
#include "framework/win32/LPane.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"
#include "utilities/UCursors.h"
#include "utilities/UThemeDrawing.h"

namespace {

// Counts multi-clicks: the count grows while the same pane is clicked again within the
// double-click time and near the stored point.
struct ClickMemory {
  LPane* pane = nullptr;
  QDPoint point;
  UInt32 time = 0;
  UInt16 modifiers = 0;
  SInt16 count = 0;
};

// One record is shared by all panes; ResetClickMemory returns it to its defaults.
ClickMemory sClick;
LPane* sTrackedPane = nullptr;

// Truncates to 16 bits; GetPortFrameRect checks the range before calling it.
QDRect PortRectOf(SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
  return QDRect(SInt16(left), SInt16(top), SInt16(left + width), SInt16(top + height));
}

// Reorders the fields into Rect's top, left, bottom, right order.
Rect ToRect(const QDRect& r) {
  return Rect{r.top, r.left, r.bottom, r.right};
}

}  // namespace

QDPoint GetCursorPosition() {
  POINT p{0, 0};
  GetCursorPos(&p);
  // Screen coordinates are truncated to 16 bits.
  return QDPoint(SInt16(p.x), SInt16(p.y));
}

LPane* GetClickedPane() {
  return sClick.pane;
}

void SetClickedPane(LPane* pane) {
  sClick.pane = pane;
}

SInt16 GetClickCount() {
  return sClick.count;
}

void ResetClickMemory() {
  // A null pane means the next click by any pane starts counting again at 1.
  sClick = ClickMemory();
}

LPane* GetTrackedPane() {
  return sTrackedPane;
}

void SetTrackedPane(LPane* pane) {
  sTrackedPane = pane;
}

// Construction and destruction ------------------------------------------------------------------

LPane::LPane() {
  fPaneID = kDefaultPaneId;
}

LPane::LPane(LStream* stream) {
  InitFromRecord(stream->ReadPaneRecord(), nullptr);
}

LPane::LPane(const SPaneRecord& record) {
  InitFromRecord(record, nullptr);
}

// Clearing the record's superView means a null superView leaves the pane detached instead of
// falling back to the default view.
LPane::LPane(const SPaneRecord& record, LView* superView) {
  SPaneRecord copy = record;
  copy.superView = 0;
  InitFromRecord(copy, superView);
}

void LPane::InitFromRecord(const SPaneRecord& record, LView* superView) {
  fPaneID = record.paneID;
  fWidth = record.width;
  fHeight = record.height;
  // The frame starts at 0,0 because PlaceAt moves it by the difference from the current frame, and
  // the pane goes inside its view first because PlaceAt reads that view's image location.
  fFrameLeft = 0;
  fFrameTop = 0;
  fUserCon = record.userCon;
  fRefreshAllWhenResized = 1;
  // Latent means the pane turns on once its superview does; OnSuperviewShown and
  // OnSuperviewEnabled make that step.
  fVisible = record.visible ? kTriStateLatent : kTriStateOff;
  fActive = kTriStateLatent;
  fEnabled = record.enabled ? kTriStateLatent : kTriStateOff;
  fBindings.left = record.bindLeft;
  fBindings.top = record.bindTop;
  fBindings.right = record.bindRight;
  fBindings.bottom = record.bindBottom;
  LView* view = superView;
  // A record superView of -1 asks for the default view.
  if (!view && record.superView == -1) view = GetDefaultView();
  PutInside(view, false);
  PlaceAt(record.left, record.top, false);
  // A negative width or height asks the superview to stretch the pane along that axis.
  if (fSuperView && (record.width < 0 || record.height < 0))
    fSuperView->StretchSubpane(this, record.width < 0, record.height < 0);
}

LPane::~LPane() {
  // The tooltip and native window go first, then the pane detaches, and the shared click and
  // tracking records are cleared so they do not keep pointing at this pane.
  RemoveTooltip();
  DestroyNativeWindow();
  PutInside(nullptr, false);
  if (sClick.pane == this) sClick.pane = nullptr;
  if (sTrackedPane == this) sTrackedPane = nullptr;
}

// Non-virtual operations -----------------------------------------------------------------------

void LPane::PutInside(LView* view, bool adoptStates) {
  // The pane leaves its old view before joining the new one; adoptStates lets the new view set the
  // pane's states from its own.
  if (fSuperView) fSuperView->DetachSubpane(this);
  fSuperView = view;
  if (view) {
    view->AttachSubpane(this);
    if (adoptStates) view->AdoptSubpaneStates(this);
  }
  UpdateRevealed();
}

void LPane::ResizeTo(SInt16 width, SInt16 height, bool redraw) {
  // Example: width 100 resized to 120 becomes ResizeBy(20, ...).
  ResizeBy(width - fWidth, height - fHeight, redraw);
}

// Places the pane relative to the superview's frame location, or to 0,0 when detached. Example:
// super frame left 40, h 10 and fFrameLeft 30 give an offset of 20 and a frame left of 50.
void LPane::PlaceInSuperFrameAt(SInt32 h, SInt32 v, bool redraw) {
  SInt32 left = 0, top = 0;
  if (fSuperView) {
    const SPoint32 at = fSuperView->GetFrameLocation();
    left = at.h;
    top = at.v;
  }
  OffsetBy(SaturatedCoord(SInt64(h) + left - fFrameLeft),
           SaturatedCoord(SInt64(v) + top - fFrameTop), redraw);
}

LPane* LPane::GetTopPane() {
  LPane* pane = this;
  while (pane->fSuperView) pane = pane->fSuperView;
  return pane;
}

// The frame position relative to the nearest ancestor with a native window, or the port position
// when there is none. Example: frame left 120 inside a host at 100 gives 20.
QDPoint LPane::GetNativeWindowOrigin() {
  SInt32 h = fFrameLeft, v = fFrameTop;
  for (LPane* host = fSuperView; host; host = host->fSuperView) {
    if (host->fNativeWindow) {
      h = SaturatedCoord(SInt64(h) - host->fFrameLeft);
      v = SaturatedCoord(SInt64(v) - host->fFrameTop);
      break;
    }
  }
  // The sky windows' toolbar 'TolB' is a sibling above the content view, whose frame already
  // lies below it, so no toolbar height is added here.
  // Window positions are 16-bit: farther ones stop at the ends of that range.
  return QDPoint(SInt16(std::clamp<SInt32>(h, -32768, 32767)),
                 SInt16(std::clamp<SInt32>(v, -32768, 32767)));
}

// The point is left in local coordinates, not in its original global form.
bool LPane::ContainsGlobalPoint(QDPoint& point) {
  GlobalToPort(point);
  const bool inside = ContainsPoint(point.h, point.v);
  ConvertPortToLocal(point);
  return inside;
}

void LPane::ReleaseDrawingContext() {
  if (fDrawingContext) {
    // The facade forgets the context before it is released, so it does not keep using it.
    gGDI.ForgetDC(fDrawingContext);
    ReleaseDC(fNativeWindow, fDrawingContext);
  }
  fDrawingContext = nullptr;
}

void LPane::SetNativeWindow(HWND window) {
  // The cached context belongs to the old window; the old window itself is not destroyed here.
  ReleaseDrawingContext();
  fNativeWindow = window;
}

void LPane::DestroyNativeWindow() {
  ReleaseDrawingContext();
  if (fNativeWindow) DestroyWindow(fNativeWindow);
  fNativeWindow = nullptr;
}

void LPane::DisableNativeWindow() {
  if (fNativeWindow) EnableWindow(fNativeWindow, FALSE);
}

// Virtual operations ---------------------------------------------------------------------------

LView* LPane::GetOwnerWindow() {
  return fSuperView ? fSuperView->GetOwnerWindow() : nullptr;
}

bool LPane::IsBusy() {
  return fSuperView ? fSuperView->IsBusy() : false;
}

void LPane::GetMouseLocation(QDPoint& point) {
  if (fSuperView)
    fSuperView->GetMouseLocation(point);
  else
    point = QDPoint(0, 0);
}

void LPane::EraseRect(const QDRect& rect) {
  // The pane's background is applied first so that the clear uses it.
  ApplyBackground();
  gGDI.ClearRect(FRect(rect));
}

void LPane::HandleMiddleMouseDown(SMouseDownRecord& record) {
  // The point is made local and the click counted before the attachments run; an attachment
  // returning false stops the handler.
  if (record.ignore) return;
  ConvertPortToLocal(record.localPoint);
  CountClicks(record);
  if (RunAttachments(kAttachClick, &record)) OnMiddleClick(record);
}

void LPane::OnMiddleClick(const SMouseDownRecord& record) {
  // By default a middle click is handled like a plain click.
  OnClick(record);
}

void LPane::HandleRightMouseDown(SMouseDownRecord& record) {
  if (record.ignore) return;
  ConvertPortToLocal(record.localPoint);
  CountClicks(record);
  if (RunAttachments(kAttachClick, &record)) OnRightClick(record);
}

void LPane::OnRightClick(const SMouseDownRecord& record) {
  OnClick(record);
}

// The facade takes local coordinates and subtracts the port origin that the drawing focus set.
void LPane::MoveTo(SInt32 h, SInt32 v) {
  gGDI.MoveTo(h, v);
}

void LPane::LineTo(SInt32 h, SInt32 v) {
  gGDI.LineTo(h, v);
}

void LPane::ConvertRectPortToLocal(QDRect& rect) {
  // Each corner is converted on its own, so the size is kept.
  QDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
  ConvertPortToLocal(topLeft);
  ConvertPortToLocal(bottomRight);
  rect = QDRect(topLeft.h, topLeft.v, bottomRight.h, bottomRight.v);
}

void LPane::ConvertRectLocalToPort(QDRect& rect) {
  QDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
  ConvertLocalToPort(topLeft);
  ConvertLocalToPort(bottomRight);
  rect = QDRect(topLeft.h, topLeft.v, bottomRight.h, bottomRight.v);
}

void LPane::ApplyBackground(bool) {
  // The kind follows the active state; kind 0 or a theme with a backdrop hands the choice to the
  // superview, and the top pane uses the default background.
  const SInt16 kind = IsActiveAndShown() ? fActiveBackground : fInactiveBackground;
  if (kind != 0 && !WindowHooks().ThemeHasBackdrop())
    ApplyUIBrush(kind, 32, true);
  else if (fSuperView)
    fSuperView->ApplyBackground();
  else
    ApplyDefaultBackground();
}

void LPane::SetBackgroundKinds(SInt16 activeKind, SInt16 inactiveKind) {
  fActiveBackground = activeKind;
  fInactiveBackground = inactiveKind;
}

bool LPane::GetHelpText(LString& text) {
  // Either index being kNoHelpText means there is no help text.
  if (fHelpListId == kNoHelpText || fHelpIndex == kNoHelpText) return false;
  text = LStr255(fHelpListId, fHelpIndex);
  return true;
}

HDC LPane::GetDrawingContext() {
  // A pane with a native window caches the context from GetDC until ReleaseDrawingContext; other
  // panes use their superview's context.
  if (fNativeWindow) {
    if (!fDrawingContext) fDrawingContext = GetDC(fNativeWindow);
    return fDrawingContext;
  }
  return fSuperView ? fSuperView->GetDrawingContext() : nullptr;
}

LPane* LPane::GetDropTargetPane() {
  // The top pane of the chain answers with itself.
  return fSuperView ? fSuperView->GetDropTargetPane() : this;
}

void LPane::RedrawWindowNow() {
  HWND window = GetPortWindowHandle();
  if (!window) return;
  // The root window is updated and presented, not just the child window.
  if (HWND root = GetAncestor(window, GA_ROOT)) window = root;
  UpdateWindow(window);
  PlatformPresentNow(window);
}

HWND LPane::GetPortWindowHandle() {
  // Asks the superview first, so the pane's own native window is used only when it has no
  // superview.
  return fSuperView ? fSuperView->GetWindowHandle() : GetWindowHandle();
}

void LPane::OnHierarchyBuilt() {}

HWND LPane::GetWindowHandle() {
  if (fNativeWindow) return fNativeWindow;
  return fSuperView ? fSuperView->GetWindowHandle() : nullptr;
}

void LPane::ShowNativeWindow() {
  if (fNativeWindow) ShowWindow(fNativeWindow, SW_SHOW);
}

void LPane::HideNativeWindow() {
  if (fNativeWindow) ShowWindow(fNativeWindow, SW_HIDE);
}

void LPane::EnableNativeWindow() {
  if (fNativeWindow) EnableWindow(fNativeWindow, TRUE);
}

bool LPane::GetNativeFrameRect(QDRect& rect) {
  return GetPortFrameRect(rect);
}

void LPane::CompleteCreation() {
  if (fSuperView) fSuperView->AdoptSubpaneStates(this);
  if (RunAttachments(kAttachCreationDone, this)) OnCreationComplete();
}

LPane* LPane::FindPaneWithId(FourCharCode id) {
  // A plain pane matches only its own id.
  return id == fPaneID ? this : nullptr;
}

LPane* LPane::FindPaneWithIdInside(FourCharCode id) {
  return id == fPaneID ? this : nullptr;
}

GrafPtr LPane::GetPort() {
  return fSuperView ? fSuperView->GetPort() : nullptr;
}

GrafPtr LPane::GetDrawingPort() {
  return GetPort();
}

void* LPane::GetSuperContext() {
  return fSuperView ? fSuperView->GetSuperContext() : nullptr;
}

SInt32 LPane::GetNumericValue() {
  return 0;
}

void LPane::SetNumericValue(SInt32) {}

void LPane::GetTitleText(LString& text) {
  text = "";
  if (!fNativeWindow) return;
  char buffer[256] = {};
  // WM_GETTEXT returns the copied length, which is clamped to 0 through 255 before it is stored.
  const LRESULT n =
      SendMessageA(fNativeWindow, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  text.AssignBytes(buffer, SInt32(n < 0 ? 0 : n > 255 ? 255 : n));
}

void LPane::SetTitleText(const LString& text) {
  if (!fNativeWindow) return;
  char buffer[256];
  // The text goes through a 256-byte C string, and the frame is invalidated after the window's
  // text is set.
  text.ToCString(buffer);
  SendMessageA(fNativeWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer));
  InvalidateFrame();
}

SInt32 LPane::ReservedQuery(SInt32, SInt32) {
  return 0;
}

bool LPane::GetPortFrameRect(QDRect& rect) {
  // Fits only strictly inside the 16-bit range. Example: left 32700 with width 100 reaches 32800,
  // so the rect is empty and the result false.
  const bool fits = fFrameLeft > -32768 && fFrameTop > -32768 &&
                    SInt64(fFrameLeft) + fWidth < 32767 && SInt64(fFrameTop) + fHeight < 32767;
  rect = fits ? PortRectOf(fFrameLeft, fFrameTop, fWidth, fHeight) : QDRect();
  return fits;
}

bool LPane::GetLocalFrameRect(QDRect& rect) {
  const bool fits = GetPortFrameRect(rect);
  // The rect is converted even when it did not fit, so an empty rect comes back local.
  ConvertRectPortToLocal(rect);
  return fits;
}

bool LPane::GetVisiblePartRect(QDRect& rect, bool force) {
  rect = QDRect();
  QDRect frame;
  // force lets a hidden pane report; a detached pane never has a visible part.
  if (!(IsShown() || force) || !GetPortFrameRect(frame) || !fSuperView) return false;
  frame.Intersection(fSuperView->GetRevealedRect(), rect);
  return !rect.IsEmpty();
}

void LPane::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  QDRect before;
  // The visible parts before and after the change decide what is invalidated; a pane that was
  // never shown invalidates nothing.
  const bool shownBefore = GetVisiblePartRect(before);
  fWidth = SInt16(fWidth + dw);
  fHeight = SInt16(fHeight + dh);
  QDRect after;
  const bool shownAfter = GetVisiblePartRect(after);
  if (redraw && (shownBefore || shownAfter)) {
    RgnHandle changed = NewRgn();
    RgnHandle other = NewRgn();
    const Rect b = ToRect(before), a = ToRect(after);
    RectRgn(changed, &b);
    RectRgn(other, &a);
    // Without refresh-all only the area that changed is marked, the union minus the overlap.
    // Example: width 100 grown to 120 at the same left marks just the 20-pixel strip.
    if (!fRefreshAllWhenResized) {
      RgnHandle common = NewRgn();
      SectRgn(changed, other, common);
      UnionRgn(changed, other, changed);
      DiffRgn(changed, common, changed);
      DisposeRgn(common);
    } else {
      UnionRgn(changed, other, changed);
    }
    MarkPortRegionDirty(changed, false);
    DisposeRgn(other);
    DisposeRgn(changed);
  }
  OnFrameChanged(redraw);
}

void LPane::OffsetBy(SInt32 dh, SInt32 dv, bool redraw) {
  // A zero move returns without calling OnFrameChanged.
  if (dh == 0 && dv == 0) return;
  // Both the old and the new positions are invalidated.
  if (redraw) InvalidateFrame();
  fFrameLeft = SaturatedCoord(SInt64(fFrameLeft) + dh);
  fFrameTop = SaturatedCoord(SInt64(fFrameTop) + dv);
  if (redraw) InvalidateFrame();
  OnFrameChanged(redraw);
}

void LPane::PlaceAt(SInt32 h, SInt32 v, bool redraw) {
  // The position is relative to the superview's image location, or to 0,0 when detached.
  SInt32 imageLeft = 0, imageTop = 0;
  if (fSuperView) {
    const SPoint32 image = fSuperView->GetImageLocation();
    imageLeft = image.h;
    imageTop = image.v;
  }
  OffsetBy(SaturatedCoord(SInt64(h) + imageLeft - fFrameLeft),
           SaturatedCoord(SInt64(v) + imageTop - fFrameTop), redraw);
}

void LPane::WriteFrame(LStream& stream) {
  // Writes the width, the height, the left and the top; ReadFrame reads them back in the same
  // order.
  stream.WriteUInt16(UInt16(fWidth));
  stream.WriteUInt16(UInt16(fHeight));
  stream.WriteInt32(fFrameLeft);
  stream.WriteInt32(fFrameTop);
}

void LPane::ReadFrame(LStream& stream) {
  const SInt16 width = SInt16(stream.ReadUInt16());
  const SInt16 height = SInt16(stream.ReadUInt16());
  const SInt32 left = stream.ReadInt32();
  const SInt32 top = stream.ReadInt32();
  // The position is applied before the size, both without redraw.
  OffsetBy(SaturatedCoord(SInt64(left) - fFrameLeft), SaturatedCoord(SInt64(top) - fFrameTop),
           false);
  ResizeTo(width, height, false);
}

void LPane::UpdateRevealed() {}

void LPane::AdaptToSuperviewResize(SInt32 dw, SInt32 dh, bool redraw) {
  SInt32 moveH = 0, growH = 0, moveV = 0, growV = 0;
  // Bound on both sides, the pane grows with the superview; bound only right or bottom, it moves;
  // otherwise it stays put. Example: dw 30 with left and right bound adds 30 to the width, and
  // with right only it moves 30.
  if (fBindings.left && fBindings.right)
    growH = dw;
  else if (fBindings.right)
    moveH = dw;
  if (fBindings.top && fBindings.bottom)
    growV = dh;
  else if (fBindings.bottom)
    moveV = dh;
  if (moveH || moveV) OffsetBy(moveH, moveV, redraw);
  if (growH || growV) ResizeBy(growH, growV, redraw);
}

void LPane::AdaptToSuperviewScroll(SInt32 dh, SInt32 dv) {
  // Panes bound on an axis stay fixed when the superview scrolls; others move against the scroll,
  // so dh 10 moves them -10.
  const SInt32 moveH = (fBindings.left || fBindings.right) ? 0 : SaturatedCoord(-SInt64(dh));
  const SInt32 moveV = (fBindings.top || fBindings.bottom) ? 0 : SaturatedCoord(-SInt64(dv));
  OffsetBy(moveH, moveV, false);
}

bool LPane::ContainsPoint(SInt32 h, SInt32 v) {
  // Half-open: the left and top edges are inside and the right and bottom edges are not; the sums
  // are taken in 64 bits.
  return fFrameLeft <= h && h < SInt64(fFrameLeft) + fWidth && fFrameTop <= v &&
         v < SInt64(fFrameTop) + fHeight;
}

bool LPane::IsHitAt(SInt32 h, SInt32 v) {
  return ContainsPoint(h, v) && IsEnabledAndShown();
}

LPane* LPane::FindSubpaneAt(SInt32, SInt32) {
  return nullptr;
}

bool LPane::IsPointInFrame(SInt32 h, SInt32 v) {
  return ContainsPoint(h, v);
}

LPane* LPane::FindDeepestShownPaneAt(SInt32, SInt32) {
  return nullptr;
}

LPane* LPane::FindShownSubpaneAt(SInt32, SInt32) {
  return nullptr;
}

void LPane::HandleMouseDown(SMouseDownRecord& record) {
  if (record.ignore) return;
  ConvertPortToLocal(record.localPoint);
  CountClicks(record);
  if (RunAttachments(kAttachClick, &record)) OnClick(record);
}

void LPane::OnClick(const SMouseDownRecord&) {}

void LPane::OnMouseUp(const SEventRecord&) {}

void LPane::CountClicks(const SMouseDownRecord& record) {
  // Example: a third click on the same pane, in time and within 4 pixels, makes the count 3; any
  // other click resets it to 1.
  if (sClick.pane == this && IsWithinDoubleClickTime(record.event.when) &&
      IsSameClickSpot(sClick.point, record.localPoint))
    ++sClick.count;
  else
    sClick.count = 1;
  sClick.pane = this;
  sClick.point = record.localPoint;
  sClick.time = record.event.when;
  sClick.modifiers = record.event.modifiers;
}

void LPane::HandleCursorUpdate(QDPoint portPoint, const SEventRecord& event,
                               RgnHandle cursorRegion) {
  QDRect frame;
  // The cursor region starts as the port frame, an attachment can stop ChooseCursor, and the
  // result is cut to the superview's revealed rect.
  GetPortFrameRect(frame);
  const Rect r = ToRect(frame);
  RectRgn(cursorRegion, &r);
  SCursorUpdateRecord update{event, cursorRegion};
  if (RunAttachments(kAttachCursor, &update)) ChooseCursor(portPoint, event, cursorRegion);
  if (fSuperView) {
    RgnHandle revealed = NewRgn();
    const Rect s = ToRect(fSuperView->GetRevealedRect());
    RectRgn(revealed, &s);
    SectRgn(cursorRegion, revealed, cursorRegion);
    DisposeRgn(revealed);
  }
}

void LPane::ChooseCursor(QDPoint, const SEventRecord&, RgnHandle) {
  SetArrowCursor();
}

void LPane::HandleMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) {
  OnMouseWheel(portPoint, modifiers, axis, delta);
}

void LPane::OnMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) {
  if (fSuperView) fSuperView->OnMouseWheel(portPoint, modifiers, axis, delta);
}

void LPane::OnMouseMoved(QDPoint portPoint, const SEventRecord& event) {
  // No cursor region is passed for plain mouse moves.
  ChooseCursor(portPoint, event, nullptr);
}

void LPane::OnMouseLeft() {
  SetCursorByID(kCursorArrow);
}

void LPane::TrackMouseOver(QDPoint, const SEventRecord&) {}

bool LPane::IsSameClickSpot(QDPoint first, QDPoint second) {
  const int dh = first.h - second.h, dv = first.v - second.v;
  // Inclusive 4-pixel box: (10,10) and (14,6) count as the same spot, while (10,10) and (15,10) do
  // not.
  return dh >= -4 && dh <= 4 && dv >= -4 && dv <= 4;
}

bool LPane::IsWithinDoubleClickTime(UInt32 time) {
  // Unsigned difference: a tick count that wrapped past zero still gives the small elapsed value,
  // while a time before the stored one gives a huge value and fails.
  return UInt32(time - sClick.time) <= GetDblTime();
}

// States ---------------------------------------------------------------------------------------

void LPane::ShowPane() {
  // Only an off pane changes. It turns on only under a superview that is on, and is latent
  // otherwise; its native window is disabled again when the pane is disabled.
  if (fVisible != kTriStateOff) return;
  if (fSuperView && fSuperView->GetVisibleState() == kTriStateOn) {
    fVisible = kTriStateOn;
    ShowNativeWindow();
    if (fEnabled == kTriStateOff) DisableNativeWindow();
    InvalidateFrame();
    OnShown();
  } else {
    fVisible = kTriStateLatent;
  }
}

void LPane::HidePane() {
  if (fVisible == kTriStateOff) return;
  // Invalidated before fVisible changes, so the area the pane covered is redrawn.
  InvalidateFrame();
  const bool wasOn = fVisible == kTriStateOn;
  fVisible = kTriStateOff;
  // A latent pane's control goes too, or it would show with its window.
  HideNativeWindow();
  if (wasOn) OnHidden();
}

void LPane::ActivatePane() {
  // Only an inactive pane changes; it turns on under an active superview and is latent otherwise.
  if (fActive != kTriStateOff) return;
  if (fSuperView && fSuperView->GetActiveState() == kTriStateOn) {
    fActive = kTriStateOn;
    OnActivated();
  } else {
    fActive = kTriStateLatent;
  }
}

void LPane::DeactivatePane() {
  // A latent pane turns off quietly; only a pane that was on gets OnDeactivated.
  const bool wasOn = fActive == kTriStateOn;
  fActive = kTriStateOff;
  if (wasOn) OnDeactivated();
}

void LPane::EnablePane() {
  // Only a disabled pane changes; it turns on under an enabled superview and is latent otherwise.
  if (fEnabled != kTriStateOff) return;
  if (fSuperView && fSuperView->GetEnabledState() == kTriStateOn) {
    fEnabled = kTriStateOn;
    EnableNativeWindow();
    OnEnabled();
  } else {
    fEnabled = kTriStateLatent;
  }
}

void LPane::DisablePane() {
  // Always turns off; the native window and the hook change only for a pane that was on.
  const bool wasOn = fEnabled == kTriStateOn;
  fEnabled = kTriStateOff;
  if (wasOn) {
    DisableNativeWindow();
    OnDisabled();
  }
}

void LPane::OnSuperviewShown() {
  // A pane the user turned off stays off when its superview shows.
  if (fVisible != kTriStateLatent) return;
  fVisible = kTriStateOn;
  ShowNativeWindow();
  OnShown();
}

void LPane::OnSuperviewHidden() {
  // On becomes latent, so showing the superview again restores the pane.
  if (fVisible != kTriStateOn) return;
  fVisible = kTriStateLatent;
  HideNativeWindow();
  OnHidden();
}

void LPane::OnSuperviewActivated() {
  if (fActive != kTriStateLatent) return;
  fActive = kTriStateOn;
  OnActivated();
}

void LPane::OnSuperviewDeactivated() {
  if (fActive != kTriStateOn) return;
  fActive = kTriStateLatent;
  OnDeactivated();
}

void LPane::OnSuperviewEnabled() {
  if (fEnabled != kTriStateLatent) return;
  fEnabled = kTriStateOn;
  EnableNativeWindow();
  OnEnabled();
}

void LPane::OnSuperviewDisabled() {
  if (fEnabled != kTriStateOn) return;
  fEnabled = kTriStateLatent;
  DisableNativeWindow();
  OnDisabled();
}

// Update areas ---------------------------------------------------------------------------------

void LPane::InvalidateFrame() {
  QDRect visible;
  // Only the visible part is marked.
  if (GetVisiblePartRect(visible)) MarkPortRectDirty(visible, false);
}

void LPane::InvalidateLocalRect(const QDRect& rect) {
  QDRect visible, port = rect, part;
  // The rect is moved to port coordinates and cut to the visible part.
  if (!GetVisiblePartRect(visible)) return;
  ConvertRectLocalToPort(port);
  port.Intersection(visible, part);
  if (!part.IsEmpty()) MarkPortRectDirty(part, false);
}

namespace {

// The region moved from local to port coordinates and cut to the visible part; null when
// nothing of it shows.
RgnHandle PortPartOfLocalRegion(LPane* pane, RgnHandle region) {
  QDRect visible;
  if (!region || !pane->GetVisiblePartRect(visible)) return nullptr;
  QDPoint origin(0, 0);
  // The port position of local 0,0 is the offset that moves the region. The caller disposes of the
  // returned region.
  pane->ConvertLocalToPort(origin);
  RgnHandle part = NewRgn();
  CopyRgn(region, part);
  OffsetRgn(part, origin.h, origin.v);
  RgnHandle clip = NewRgn();
  const Rect v = ToRect(visible);
  RectRgn(clip, &v);
  SectRgn(part, clip, part);
  DisposeRgn(clip);
  if (EmptyRgn(part)) {
    DisposeRgn(part);
    return nullptr;
  }
  return part;
}

}  // namespace

void LPane::InvalidateLocalRegion(RgnHandle region) {
  if (RgnHandle part = PortPartOfLocalRegion(this, region)) {
    MarkPortRegionDirty(part, false);
    DisposeRgn(part);
  }
}

void LPane::ValidateFrame(bool force) {
  QDRect visible;
  // force lets a hidden pane mark its frame clean.
  if (GetVisiblePartRect(visible, force)) MarkPortRectClean(visible);
}

void LPane::ValidateLocalRect(const QDRect& rect, bool force) {
  QDRect visible, port = rect, part;
  if (!GetVisiblePartRect(visible, force)) return;
  ConvertRectLocalToPort(port);
  port.Intersection(visible, part);
  if (!part.IsEmpty()) MarkPortRectClean(part);
}

void LPane::ValidateLocalRegion(RgnHandle region, bool) {
  if (RgnHandle part = PortPartOfLocalRegion(this, region)) {
    MarkPortRegionClean(part);
    DisposeRgn(part);
  }
}

void LPane::MarkPortRectDirty(const QDRect& rect, bool erase) {
  // With a native window the rect is made local before it is passed to InvalidateRect.
  if (fNativeWindow) {
    QDRect local = rect;
    ConvertRectPortToLocal(local);
    const RECT r{local.left, local.top, local.right, local.bottom};
    InvalidateRect(fNativeWindow, &r, erase);
  } else if (fSuperView) {
    fSuperView->MarkPortRectDirty(rect, erase);
  }
}

void LPane::MarkPortRegionDirty(RgnHandle region, bool erase) {
  // Regions always go up the chain, even from a pane with a native window.
  if (fSuperView) fSuperView->MarkPortRegionDirty(region, erase);
}

void LPane::MarkPortRectClean(const QDRect& rect) {
  if (fNativeWindow) {
    QDRect local = rect;
    ConvertRectPortToLocal(local);
    const RECT r{local.left, local.top, local.right, local.bottom};
    ValidateRect(fNativeWindow, &r);
  } else if (fSuperView) {
    fSuperView->MarkPortRectClean(rect);
  }
}

void LPane::MarkPortRegionClean(RgnHandle region) {
  if (fSuperView) fSuperView->MarkPortRegionClean(region);
}

RgnHandle LPane::CopyLocalDrawingRegion() {
  return fSuperView ? fSuperView->CopyLocalDrawingRegion() : nullptr;
}

// A detached pane ends the chain with the default colours' white.
void LPane::ApplyDefaultBackground() {
  // The superview's default comes first, then this pane applies its own background on top.
  if (fSuperView) {
    fSuperView->ApplyDefaultBackground();
    ApplyBackground();
  } else {
    gGDI.SetBackColour(kWhiteQDColour);
  }
}

void LPane::SetWindowColours(const QDColour& foreground, const QDColour& background) {
  if (fSuperView) fSuperView->SetWindowColours(foreground, background);
}

void LPane::GetWindowColours(QDColour& foreground, QDColour& background) {
  if (fSuperView) fSuperView->GetWindowColours(foreground, background);
}

void LPane::AdjustTextColour(SInt16 depth, bool first, bool second, QDColour& colour) {
  // Only the top pane decides: black when second is set, the depth is below 4 or first is not set,
  // and otherwise a lightened colour.
  if (fSuperView) return fSuperView->AdjustTextColour(depth, first, second, colour);
  if (second || depth < 4 || !first) {
    colour.Set(0, 0, 0);
  } else {
    colour = LightenColour(colour);
  }
}

bool LPane::PrepareDeviceFrame() {
  return GetDrawingPort() && IsDeviceLoopPort(GetDrawingPort());
}

void LPane::UpdatePort() {
  if (fSuperView) fSuperView->UpdatePort();
}

bool LPane::PrepareDrawing(LPane*) {
  return fSuperView ? fSuperView->PrepareDrawing(this) : false;
}

// force prepares a hidden pane but still returns false; StHiddenPaneClip relies on that result.
bool LPane::PrepareDrawingIfRevealed(bool force) {
  QDRect visible;
  const bool shows = GetVisiblePartRect(visible);
  if (!shows && !force) return false;
  const bool prepared = PrepareDrawing(this);
  return shows && prepared;
}

void LPane::DrawWithAttachments(QDRect& localFrame) {
  try {
    // An attachment returning false stops OnDraw.
    if (RunAttachments(kAttachDraw, &localFrame)) OnDraw();
  } catch (...) {
    // A pane that fails to draw leaves the rest of the window drawing.
  }
}

void LPane::DrawClipped(RgnHandle updateRegion, SInt32, bool draw) {
  if (!draw) return;
  try {
    QDRect visible;
    // Skipped when nothing shows or the update region misses the visible part.
    if (!GetVisiblePartRect(visible)) return;
    if (updateRegion) {
      const Rect v = ToRect(visible);
      if (!RectInRgn(&v, updateRegion)) return;
    }
    if (!PrepareDrawing(this)) return;
    QDRect frame;
    GetLocalFrameRect(frame);
    // A positive depth or a device-loop port draws once; otherwise the pane is drawn once for each
    // depth the loop yields.
    if (GetDrawingDepth() > 0 || IsDeviceLoopPort(GetDrawingPort())) {
      DrawWithAttachments(frame);
      return;
    }
    QDRect localVisible = visible;
    ConvertRectPortToLocal(localVisible);
    StDeviceLoop loop(localVisible);
    SInt16 depth = 0;
    while (loop.NextDepth(depth)) DrawWithAttachments(frame);
  } catch (...) {
  }
}

void LPane::CountPanels(SInt32& horizontal, SInt32& vertical) {
  // A plain pane prints as a single panel.
  horizontal = 1;
  vertical = 1;
}

bool LPane::ScrollToPanel(const SPanelSpec&) {
  return true;
}

void LPane::PrintPanel(const SPanelSpec& panel, RgnHandle region) {
  // Printing tests the full port frame against the region, not just the visible part.
  if (!IsShown()) return;
  try {
    QDRect frame;
    if (!GetPortFrameRect(frame)) return;
    if (region) {
      const Rect f = ToRect(frame);
      if (!RectInRgn(&f, region)) return;
    }
    if (!PrepareDrawing(this)) return;
    ConvertRectPortToLocal(frame);
    if (RunAttachments(kAttachDraw, &frame)) DrawContent(panel);
  } catch (...) {
  }
}

void LPane::PrintPanelForSuperview(const SPanelSpec& panel, RgnHandle region) {
  PrintPanel(panel, region);
}

void LPane::DrawContent(const SPanelSpec&) {
  OnDraw();
}

void LPane::ConvertPortToLocal(QDPoint& point) {
  // A detached pane leaves the point unchanged, as do the other conversions below.
  if (fSuperView) fSuperView->ConvertPortToLocal(point);
}

void LPane::ConvertLocalToPort(QDPoint& point) {
  if (fSuperView) fSuperView->ConvertLocalToPort(point);
}

void LPane::GlobalToPort(QDPoint& point) {
  if (fSuperView) fSuperView->GlobalToPort(point);
}

void LPane::PortToGlobal(QDPoint& point) {
  if (fSuperView) fSuperView->PortToGlobal(point);
}

// Hidden panes ---------------------------------------------------------------------------------

StHiddenPaneClip::StHiddenPaneClip(LPane* pane) {
  if (!pane) return;
  if (LView* super = pane->GetSuperView()) super->EstablishPort();
  // When the pane does not show, the clip is saved and set to an empty rect, so drawing the pane
  // draws nothing until the destructor restores it.
  if (!pane->PrepareDrawingIfRevealed(true)) {
    fSavedClip = NewRgn();
    GetClip(fSavedClip);
    const Rect empty{0, 0, 0, 0};
    ClipRect(&empty);
  }
}

StHiddenPaneClip::~StHiddenPaneClip() {
  // Only a clip that was saved is restored.
  if (!fSavedClip) return;
  SetClip(fSavedClip);
  DisposeRgn(fSavedClip);
}
