#include "framework/win32/LView.h"

#include <cstdlib>

#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UWindowProcs.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"

namespace {

LView* sDefaultView = nullptr;
LView* sFocusView = nullptr;

Rect ToRect(const QDRect& r) {
  return Rect{r.top, r.left, r.bottom, r.right};
}

SInt16 OriginOf(SInt32 imageLocation) {
  SInt64 o = -SInt64(imageLocation);
  if (o > 16384) o &= 0x3FFF;
  if (o < -32768) o = -32768;
  return SInt16(o);
}

}  // namespace

void RegisterLViewClass() {
  WNDCLASSEXA existing;
  if (GetClassInfoExA(nullptr, kLViewClassName, &existing)) return;
  WNDCLASSA windowClass = {};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = &ViewWindowProc;
  windowClass.lpszClassName = kLViewClassName;
  RegisterClassA(&windowClass);
}

LView* GetDefaultView() {
  return sDefaultView;
}

void SetDefaultView(LView* view) {
  sDefaultView = view;
}

void ResetDrawingFocus(LView* view) {
  if (!view || view == sFocusView) sFocusView = nullptr;
}

LView* GetDrawingFocusView() {
  return sFocusView;
}

// Construction -------------------------------------------------------------------------------

LView::LView() {
  SViewRecord record;
  record.scrollUnitH = 1;
  record.scrollUnitV = 1;
  InitFromRecord(record);
}

LView::LView(LStream* stream) : LPane(stream) {
  InitFromRecord(stream->ReadViewRecord());
  SetDefaultView(this);
}

LView::LView(const SPaneRecord& pane, const SViewRecord& view) : LPane(pane) {
  InitFromRecord(view);
  SetDefaultView(this);
}

LView::LView(const SPaneRecord& pane, const SViewRecord& view, LView* superView)
    : LPane(pane, superView) {
  InitFromRecord(view);
  SetDefaultView(this);
}

void LView::InitFromRecord(const SViewRecord& record) {
  fImageWidth = record.imageWidth;
  fImageHeight = record.imageHeight;
  fScrollUnitH = record.scrollUnitH < 1 ? 1 : record.scrollUnitH;
  fScrollUnitV = record.scrollUnitV < 1 ? 1 : record.scrollUnitV;
  fReconcileOverscroll = record.reconcileOverscroll == 1;
  fImageLeft = 0;
  fImageTop = 0;
  fPortOrigin = QDPoint(0, 0);
  fRevealedRect = QDRect();
  fDrawingRegion = NewRgn();
  ScrollContentTo(record.scrollPosH, record.scrollPosV, false);
  CalcRevealedRect();
}

LView::~LView() {
  DeleteAllSubpanes();
  DisposeRgn(fDrawingRegion);
  fDrawingRegion = nullptr;
  ResetDrawingFocus(this);
  if (sDefaultView == this) sDefaultView = nullptr;
}

// Non-virtual operations ---------------------------------------------------------------------

void LView::SetScrollUnit(SInt32 h, SInt32 v) {
  fScrollUnitH = h < 1 ? 1 : h;
  fScrollUnitV = v < 1 ? 1 : v;
  if (fSuperView) fSuperView->OnSubviewImageChanged(this);
}

void LView::ResizeImageTo(SInt32 width, SInt32 height, bool redraw) {
  GrowImageBy(SaturatedCoord(SInt64(width) - fImageWidth),
              SaturatedCoord(SInt64(height) - fImageHeight), redraw);
}

void LView::ScrollContentTo(SInt32 h, SInt32 v, bool redraw) {
  ScrollContentBy(SaturatedCoord(SInt64(fImageLeft) + h - fFrameLeft),
                  SaturatedCoord(SInt64(fImageTop) + v - fFrameTop), redraw);
}

bool LView::ScrollContentClampedTo(SInt32 h, SInt32 v, bool redraw) {
  return ScrollContentClampedBy(SaturatedCoord(SInt64(fImageLeft) + h - fFrameLeft),
                                SaturatedCoord(SInt64(fImageTop) + v - fFrameTop), redraw);
}

QDPoint LView::ImageToLocalPoint(const SPoint32& image) const {
  return QDPoint(SInt16(SInt64(image.h) + fImageLeft + fPortOrigin.h),
                 SInt16(SInt64(image.v) + fImageTop + fPortOrigin.v));
}

SPoint32 LView::LocalToImagePoint(const QDPoint& local) const {
  return {SaturatedCoord(SInt64(local.h) - fImageLeft - fPortOrigin.h),
          SaturatedCoord(SInt64(local.v) - fImageTop - fPortOrigin.v)};
}

bool LView::ImagePointIsInFrame(SInt32 h, SInt32 v) {
  return ContainsPoint(SaturatedCoord(SInt64(h) + fImageLeft),
                       SaturatedCoord(SInt64(v) + fImageTop));
}

bool LView::ImageRectIntersectsFrame(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  const SInt64 l = SInt64(left) + fImageLeft, r = SInt64(right) + fImageLeft;
  const SInt64 t = SInt64(top) + fImageTop, b = SInt64(bottom) + fImageTop;
  return r > fFrameLeft && l < SInt64(fFrameLeft) + fWidth && b > fFrameTop &&
         t < SInt64(fFrameTop) + fHeight;
}

void LView::CalcRevealedRect() {
  QDRect frame;
  if (!GetPortFrameRect(frame)) {
    fRevealedRect = QDRect();
    return;
  }
  if (fSuperView)
    frame.Intersection(fSuperView->GetRevealedRect(), fRevealedRect);
  else
    fRevealedRect = frame;
}

void LView::DeleteAllSubpanes() {
  LPane* pane = nullptr;
  while (fSubpanes.PopLast(pane)) delete pane;
}

QDRect LView::GetHostScreenRect() {
  RECT client{0, 0, 0, 0};
  HWND window = GetPortWindowHandle();
  if (!window) return QDRect();
  GetClientRect(window, &client);
  POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
  ClientToScreen(window, &topLeft);
  ClientToScreen(window, &bottomRight);
  return QDRect(SInt16(topLeft.x), SInt16(topLeft.y), SInt16(bottomRight.x), SInt16(bottomRight.y));
}

void LView::OnPortOriginSet(SInt16, SInt16) {}

// Pane operations ----------------------------------------------------------------------------

void LView::GetMouseLocation(QDPoint& point) {
  POINT p{0, 0};
  GetCursorPos(&p);
  if (HWND window = GetPortWindowHandle()) ScreenToClient(window, &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
  ConvertPortToLocal(point);
}

bool LView::PassMouseDownToSubpane(SMouseDownRecord& record, int button) {
  LPane* hit = FindSubpaneAt(record.portPoint.h, record.portPoint.v);
  if (!hit) return false;
  if (button == 0)
    hit->HandleMouseDown(record);
  else if (button == 1)
    hit->HandleRightMouseDown(record);
  else
    hit->HandleMiddleMouseDown(record);
  return true;
}

void LView::HandleMouseDown(SMouseDownRecord& record) {
  if (!PassMouseDownToSubpane(record, 0)) LPane::HandleMouseDown(record);
}

void LView::HandleRightMouseDown(SMouseDownRecord& record) {
  if (!PassMouseDownToSubpane(record, 1)) LPane::HandleRightMouseDown(record);
}

void LView::HandleMiddleMouseDown(SMouseDownRecord& record) {
  if (!PassMouseDownToSubpane(record, 2)) LPane::HandleMiddleMouseDown(record);
}

void LView::OnHierarchyBuilt() {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->OnHierarchyBuilt();
}

void LView::CompleteCreation() {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->CompleteCreation();
  LPane::CompleteCreation();
}

LPane* LView::FindPaneWithId(FourCharCode id) {
  return FindPaneWithIdInside(id);
}

LPane* LView::FindPaneWithIdInside(FourCharCode id) {
  if (id == fPaneID) return this;
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane))
    if (LPane* found = pane->FindPaneWithId(id)) return found;
  return nullptr;
}

void LView::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  LPane::ResizeBy(dw, dh, redraw);
  CalcRevealedRect();
  ResetDrawingFocus(this);
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->AdaptToSuperviewResize(dw, dh, redraw);
  ReconcileScrollPosition(redraw);
}

void LView::OffsetBy(SInt32 dh, SInt32 dv, bool redraw) {
  if (dh == 0 && dv == 0) return;
  if (redraw) InvalidateFrame();
  fImageLeft = SaturatedCoord(SInt64(fImageLeft) + dh);
  fImageTop = SaturatedCoord(SInt64(fImageTop) + dv);
  fFrameLeft = SaturatedCoord(SInt64(fFrameLeft) + dh);
  fFrameTop = SaturatedCoord(SInt64(fFrameTop) + dv);
  CalcPortOrigin();
  CalcRevealedRect();
  ResetDrawingFocus(this);
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->OffsetBy(dh, dv, false);
  if (redraw) InvalidateFrame();
  OnFrameChanged(redraw);
}

void LView::WriteFrame(LStream& stream) {
  LPane::WriteFrame(stream);
  stream.WriteInt32(fImageLeft);
  stream.WriteInt32(fImageTop);
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->WriteFrame(stream);
}

void LView::ReadFrame(LStream& stream) {
  LPane::ReadFrame(stream);
  fImageLeft = stream.ReadInt32();
  fImageTop = stream.ReadInt32();
  CalcPortOrigin();
  CalcRevealedRect();
  ResetDrawingFocus(this);
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->ReadFrame(stream);
}

void LView::UpdateRevealed() {
  CalcRevealedRect();
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->UpdateRevealed();
}

void LView::AdaptToSuperviewResize(SInt32 dw, SInt32 dh, bool redraw) {
  LPane::AdaptToSuperviewResize(dw, dh, redraw);
  UpdateRevealed();
}

LPane* LView::FindSubpaneAt(SInt32 h, SInt32 v) {
  TArrayIterator<LPane*> it(fSubpanes, -1);
  LPane* pane;
  while (it.Previous(pane))
    if (pane->IsHitAt(h, v)) return pane;
  return nullptr;
}

LPane* LView::FindDeepestShownPaneAt(SInt32 h, SInt32 v) {
  LPane* top = FindShownSubpaneAt(h, v);
  if (!top) return nullptr;
  LPane* deeper = top->FindDeepestShownPaneAt(h, v);
  return deeper ? deeper : top;
}

LPane* LView::FindShownSubpaneAt(SInt32 h, SInt32 v) {
  TArrayIterator<LPane*> it(fSubpanes, -1);
  LPane* pane;
  while (it.Previous(pane))
    if (pane->IsPointInFrame(h, v) && pane->IsShown()) return pane;
  return nullptr;
}

void LView::HandleCursorUpdate(QDPoint portPoint, const SEventRecord& event,
                               RgnHandle cursorRegion) {
  if (LPane* hit = FindSubpaneAt(portPoint.h, portPoint.v)) {
    hit->HandleCursorUpdate(portPoint, event, cursorRegion);
    return;
  }
  LPane::HandleCursorUpdate(portPoint, event, cursorRegion);
  RgnHandle frame = NewRgn();
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) {
    QDRect r;
    if (!pane->IsEnabledAndShown() || !pane->GetPortFrameRect(r)) continue;
    const Rect f = ToRect(r);
    RectRgn(frame, &f);
    DiffRgn(cursorRegion, frame, cursorRegion);
  }
  DisposeRgn(frame);
}

void LView::HandleMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) {
  if (LPane* hit = FindSubpaneAt(portPoint.h, portPoint.v))
    hit->HandleMouseWheel(portPoint, modifiers, axis, delta);
  else
    OnMouseWheel(portPoint, modifiers, axis, delta);
}

// States ---------------------------------------------------------------------------------------

#define FOR_EACH_SUBPANE(call)            \
  do {                                    \
    TArrayIterator<LPane*> it(fSubpanes); \
    LPane* sub;                           \
    while (it.Next(sub)) sub->call();     \
  } while (0)

void LView::ShowPane() {
  LPane::ShowPane();
  if (fVisible == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewShown);
}

void LView::HidePane() {
  const bool wasOn = fVisible == kTriStateOn;
  LPane::HidePane();
  if (wasOn) FOR_EACH_SUBPANE(OnSuperviewHidden);
}

void LView::ActivatePane() {
  LPane::ActivatePane();
  if (fActive == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewActivated);
}

void LView::DeactivatePane() {
  if (fActive == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewDeactivated);
  LPane::DeactivatePane();
}

void LView::EnablePane() {
  LPane::EnablePane();
  if (fEnabled == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewEnabled);
}

void LView::DisablePane() {
  if (fEnabled == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewDisabled);
  LPane::DisablePane();
}

void LView::OnSuperviewShown() {
  LPane::OnSuperviewShown();
  if (fVisible == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewShown);
}

void LView::OnSuperviewHidden() {
  if (fVisible != kTriStateOn) return;
  FOR_EACH_SUBPANE(OnSuperviewHidden);
  LPane::OnSuperviewHidden();
}

void LView::OnSuperviewActivated() {
  LPane::OnSuperviewActivated();
  if (fActive == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewActivated);
}

void LView::OnSuperviewDeactivated() {
  if (fActive != kTriStateOn) return;
  FOR_EACH_SUBPANE(OnSuperviewDeactivated);
  LPane::OnSuperviewDeactivated();
}

void LView::OnSuperviewEnabled() {
  LPane::OnSuperviewEnabled();
  if (fEnabled == kTriStateOn) FOR_EACH_SUBPANE(OnSuperviewEnabled);
}

void LView::OnSuperviewDisabled() {
  if (fEnabled != kTriStateOn) return;
  FOR_EACH_SUBPANE(OnSuperviewDisabled);
  LPane::OnSuperviewDisabled();
}

#undef FOR_EACH_SUBPANE

// Update areas and drawing ---------------------------------------------------------------------

void LView::InvalidateFrame() {
  if (IsShown()) MarkPortRectDirty(fRevealedRect, false);
}

void LView::ValidateFrame(bool force) {
  if (IsShown() || force) MarkPortRectClean(fRevealedRect);
}

RgnHandle LView::CopyLocalDrawingRegion() {
  RgnHandle copy = NewRgn();
  CopyRgn(fDrawingRegion, copy);
  OffsetRgn(copy, fPortOrigin.h, fPortOrigin.v);
  return copy;
}

bool LView::PrepareDrawing(LPane*) {
  const bool revealed = fRevealedRect.left < fRevealedRect.right;
  gGDI.SetOpenGLDrawer(nullptr);
  if (sFocusView == this) {
    gGDI.FocusPane(this);
  } else if (EstablishPort()) {
    SetOrigin(fPortOrigin.h, fPortOrigin.v);
    OnPortOriginSet(fPortOrigin.h, fPortOrigin.v);
    QDRect clip = fRevealedRect;
    ConvertRectPortToLocal(clip);
    const Rect c = ToRect(clip);
    ClipRect(&c);
    sFocusView = this;
  }
  TOpenGLDrawer* drawer = GetOpenGLDrawer();
  CheckForError();
  if (drawer && drawer->IsOpenGLAvailable() && drawer->IsDrawing()) gGDI.SetOpenGLDrawer(drawer);
  CheckForError();
  return revealed;
}

bool LView::PrepareDrawingIfRevealed(bool force) {
  if (IsShown() || force) return PrepareDrawing(this);
  return false;
}

void LView::DrawClipped(RgnHandle updateRegion, SInt32 drawSubpanes, bool drawSelf) {
  if (!PrepareDrawingIfRevealed(false)) return;
  const Rect revealed = ToRect(fRevealedRect);
  RectRgn(fDrawingRegion, &revealed);
  if (updateRegion) SectRgn(fDrawingRegion, updateRegion, fDrawingRegion);
  if (EmptyRgn(fDrawingRegion)) return;
  QDRect frame;
  GetLocalFrameRect(frame);
  if (drawSelf) DrawWithAttachments(frame);
  if (drawSubpanes) DrawSubpanes();
  SetEmptyRgn(fDrawingRegion);
}

void LView::CountPanels(SInt32& horizontal, SInt32& vertical) {
  horizontal = (fImageWidth > 0 && fWidth > 0) ? (fImageWidth - 1) / fWidth + 1 : 1;
  vertical = (fImageHeight > 0 && fHeight > 0) ? (fImageHeight - 1) / fHeight + 1 : 1;
}

bool LView::ScrollToPanel(const SPanelSpec& panel) {
  SInt32 h = 0, v = 0;
  CountPanels(h, v);
  if (panel.horizIndex < 1 || panel.horizIndex > h || panel.vertIndex < 1 || panel.vertIndex > v)
    return false;
  ScrollContentTo((panel.horizIndex - 1) * fWidth, (panel.vertIndex - 1) * fHeight, false);
  return true;
}

namespace {

void PrintView(LView* view, const SPanelSpec& panel, RgnHandle region, RgnHandle drawing,
               bool scroll) {
  if (!view->IsShown()) return;
  const Rect revealed = ToRect(view->GetRevealedRect());
  RectRgn(drawing, &revealed);
  if (region) SectRgn(drawing, region, drawing);
  if (!EmptyRgn(drawing) && (!scroll || view->ScrollToPanel(panel)) && view->PrepareDrawing(view)) {
    try {
      QDRect frame;
      view->GetLocalFrameRect(frame);
      if (view->RunAttachments(kAttachDraw, &frame)) view->DrawContent(panel);
    } catch (...) {
    }
    TArrayIterator<LPane*> it(view->GetSubpanes());
    LPane* pane;
    while (it.Next(pane)) pane->PrintPanelForSuperview(panel, drawing);
  }
  SetEmptyRgn(drawing);
}

}  // namespace

void LView::PrintPanel(const SPanelSpec& panel, RgnHandle region) {
  PrintView(this, panel, region, fDrawingRegion, true);
}

void LView::PrintPanelForSuperview(const SPanelSpec& panel, RgnHandle region) {
  PrintView(this, panel, region, fDrawingRegion, false);
}

void LView::ConvertPortToLocal(QDPoint& point) {
  point.h = SInt16(point.h + fPortOrigin.h);
  point.v = SInt16(point.v + fPortOrigin.v);
}

void LView::ConvertLocalToPort(QDPoint& point) {
  point.h = SInt16(point.h - fPortOrigin.h);
  point.v = SInt16(point.v - fPortOrigin.v);
}

// View operations ------------------------------------------------------------------------------

void LView::GetImageExtent(SPoint32& size) {
  size = {fImageWidth, fImageHeight};
}

void LView::GetScrollOffset(SPoint32& offset) {
  offset = {SaturatedCoord(SInt64(fFrameLeft) - fImageLeft),
            SaturatedCoord(SInt64(fFrameTop) - fImageTop)};
}

void LView::CalcPortOrigin() {
  fPortOrigin = QDPoint(OriginOf(fImageLeft), OriginOf(fImageTop));
}

void LView::GetOriginInPort(QDPoint& origin) {
  origin = fPortOrigin;
}

bool LView::EstablishPort() {
  const bool established = fSuperView ? fSuperView->EstablishPort() : false;
  gGDI.FocusPane(this);
  return established;
}

TOpenGLDrawer* LView::GetOpenGLDrawer() {
  return fSuperView ? fSuperView->GetOpenGLDrawer() : nullptr;
}

void LView::ScrollContentBy(SInt32 dh, SInt32 dv, bool redraw) {
  if (redraw) {
    if (std::abs(SInt64(dh)) < fRevealedRect.Width() &&
        std::abs(SInt64(dv)) < fRevealedRect.Height())
      ScrollBits(dh, dv);
    else
      InvalidateFrame();
  }
  fImageLeft = SaturatedCoord(SInt64(fImageLeft) - dh);
  fImageTop = SaturatedCoord(SInt64(fImageTop) - dv);
  CalcPortOrigin();
  ResetDrawingFocus(this);
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->AdaptToSuperviewScroll(dh, dv);
  if (fSuperView) fSuperView->OnSubviewImageChanged(this);
  if (redraw && IsShown()) UpdatePort();
}

bool LView::ScrollContentClampedBy(SInt32 dh, SInt32 dv, bool redraw) {
  const auto clamp = [](SInt64 d, SInt64 imageStart, SInt64 imageSize, SInt64 frameStart,
                        SInt64 frameSize) {
    if (d == 0) return SInt32(0);
    if (imageStart - d > frameStart) {
      if (imageStart <= frameStart)
        d = imageStart - frameStart;
      else if (d < 0)
        d = 0;
    } else if (imageStart + imageSize - d < frameStart + frameSize) {
      if (imageStart + imageSize >= frameStart + frameSize)
        d = imageStart - frameStart + imageSize - frameSize;
      else if (d > 0)
        d = 0;
    }
    return SaturatedCoord(d);
  };
  dh = clamp(dh, fImageLeft, fImageWidth, fFrameLeft, fWidth);
  dv = clamp(dv, fImageTop, fImageHeight, fFrameTop, fHeight);
  if (dh == 0 && dv == 0) return false;
  ScrollContentBy(dh, dv, redraw);
  return true;
}

void LView::ScrollBits(SInt32 dh, SInt32 dv) {
  if (!PrepareDrawingIfRevealed(false)) return;
  gGDI.ScrollRect(this, fRevealedRect, SInt16(dh), SInt16(dv));
}

bool LView::AutoScrollToward(QDPoint localPoint) {
  QDRect frame;
  GetLocalFrameRect(frame);
  SInt32 dh = 0, dv = 0;
  if (localPoint.h < frame.left)
    dh = -fScrollUnitH;
  else if (localPoint.h > frame.right)
    dh = fScrollUnitH;
  if (localPoint.v < frame.top)
    dv = -fScrollUnitV;
  else if (localPoint.v > frame.bottom)
    dv = fScrollUnitV;
  if (dh == 0 && dv == 0) return false;
  return ScrollContentClampedBy(dh, dv, true);
}

void LView::GrowImageBy(SInt32 dw, SInt32 dh, bool redraw) {
  fImageWidth = SaturatedCoord(SInt64(fImageWidth) + dw);
  fImageHeight = SaturatedCoord(SInt64(fImageHeight) + dh);
  ReconcileScrollPosition(redraw);
  if (fSuperView) fSuperView->OnSubviewImageChanged(this);
}

void LView::OnSubviewImageChanged(LView*) {}

SInt32 LView::GetSubpaneValue(FourCharCode id) {
  LPane* pane = FindPaneWithId(id);
  return pane ? pane->GetNumericValue() : 0;
}

void LView::SetSubpaneValue(FourCharCode id, SInt32 value) {
  if (LPane* pane = FindPaneWithId(id)) pane->SetNumericValue(value);
}

void LView::GetSubpaneText(FourCharCode id, LString& text) {
  if (LPane* pane = FindPaneWithId(id)) pane->GetTitleText(text);
}

void LView::SetSubpaneText(FourCharCode id, const LString& text) {
  if (LPane* pane = FindPaneWithId(id)) pane->SetTitleText(text);
}

void LView::AttachSubpane(LPane* pane) {
  fSubpanes.Append(pane);
}

void LView::DetachSubpane(LPane* pane) {
  fSubpanes.Remove(pane);
}

void LView::AdoptSubpaneStates(LPane* pane) {
  if (fEnabled == kTriStateOn)
    pane->OnSuperviewEnabled();
  else
    pane->OnSuperviewDisabled();
  if (fActive == kTriStateOn)
    pane->OnSuperviewActivated();
  else
    pane->OnSuperviewDeactivated();
  if (fVisible == kTriStateOn)
    pane->OnSuperviewShown();
  else
    pane->OnSuperviewHidden();
}

void LView::StretchSubpane(LPane* pane, bool fullWidth, bool fullHeight) {
  const SPoint32 at = pane->GetFrameLocation();
  const SDimension16 size = pane->GetPaneSize();
  SInt32 h = SaturatedCoord(SInt64(at.h) - fFrameLeft),
         v = SaturatedCoord(SInt64(at.v) - fFrameTop);
  SInt16 width = size.width, height = size.height;
  if (fullWidth) {
    width = fWidth;
    h = 0;
  }
  if (fullHeight) {
    height = fHeight;
    v = 0;
  }
  pane->PlaceInSuperFrameAt(h, v, false);
  pane->ResizeTo(width, height, false);
}

void LView::DrawSubpanes() {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->DrawClipped(fDrawingRegion, 1, true);
}

void LView::ReconcileScrollPosition(bool redraw) {
  if (!fReconcileOverscroll) return;
  SPoint32 scroll;
  GetScrollOffset(scroll);
  SInt32 h = scroll.h, v = scroll.v;
  if (SInt64(fImageTop) + fImageHeight < SInt64(fFrameTop) + fHeight) {
    v = SaturatedCoord(SInt64(fImageHeight) - fHeight);
    if (v < 0) v = 0;
  }
  if (SInt64(fImageLeft) + fImageWidth < SInt64(fFrameLeft) + fWidth) {
    h = SaturatedCoord(SInt64(fImageWidth) - fWidth);
    if (h < 0) h = 0;
  }
  if (h != scroll.h || v != scroll.v) ScrollContentTo(h, v, redraw);
}
