/*
 * Builds a scroller from a layout stream, makes its bars and listens to them, and keeps each bar's
 * maximum, value and page in step with the scrolling view's image, frame, scroll unit and offset.
 * Bar and wheel input becomes scrolls of the scrolling view in whole scroll units. While a scroll
 * runs, fInScroll makes AdjustScrollBars do nothing, so the bars keep the values just given to
 * them. OnCreationComplete must run before the bars follow anything: it finds the scrolling view
 * by id, installs it, and then allows the vertical bar to hide.
 */
#include "framework/win32/LScrollerView.h"

#include "framework/core/LStream.h"
#include "framework/core/StScopeObjects.h"
#include "framework/win32/LScrollBar.h"
#include "framework/win32/UScrollerRanges.h"
#include "graphics/TTavroGDI.h"

namespace {

Rect ToRect(const QDRect& r) {
  return Rect{r.top, r.left, r.bottom, r.right};
}

}  // namespace

// Construction -------------------------------------------------------------------------------

LScrollerView::LScrollerView(LStream* stream) : LView(stream) {
  const SScrollerRecord record = stream->ReadScrollerRecord();
  stream->ReadUInt8();  // live scrolling: the bars always scroll live
  fScrollingViewID = record.scrollingViewID;
  // The image width read by LView carries the bar thickness in its low 16 bits; a thickness of 0
  // or 1 becomes 16. The image width is then reset to 1.
  const SInt16 thickness = SInt16(fImageWidth & 0xFFFF);
  fBarThickness = thickness <= 1 ? kDefaultScrollBarThickness : thickness;
  fImageWidth = 1;
  MakeScrollBars(record);
  SetDefaultAttachable(this);
}

LScrollerView::~LScrollerView() = default;

// Every bar binds right and bottom. The horizontal bar also binds left and the vertical bar also
// binds top, so each stretches along its own axis when the scroller resizes. Subscribing routes
// the bar's broadcasts to OnMessage.
LScrollBar* LScrollerView::MakeBar(FourCharCode id, SInt32 left, SInt32 top, SInt32 width,
                                   SInt32 height, bool bindLeft, bool bindTop) {
  SPaneRecord pane;
  pane.paneID = id;
  pane.width = SInt16(width);
  pane.height = SInt16(height);
  pane.visible = true;
  pane.enabled = true;
  pane.bindLeft = bindLeft;
  pane.bindTop = bindTop;
  pane.bindRight = true;
  pane.bindBottom = true;
  pane.superView = 0;
  auto* bar = new LScrollBar(pane, 0, 0, 0, 0);
  bar->PutInside(this);
  bar->PlaceInSuperFrameAt(left, top, false);
  bar->Subscribe(this);
  return bar;
}

// A negative indent means no bar on that side. Example: width 200, height 100, thickness 16,
// horizontal indents 0 and 15 give a bar at (0, 84), 185 wide and 16 high. If making a bar throws,
// both bars are deleted and the pointers cleared before rethrowing.
void LScrollerView::MakeScrollBars(const SScrollerRecord& record) {
  const SInt32 w = fWidth, h = fHeight, t = fBarThickness;
  try {
    if (record.horizBarLeftIndent >= 0) {
      const SInt32 left = record.horizBarLeftIndent;
      fHorizBar = MakeBar(kHorizScrollBarId, left, h - t, w - left - record.horizBarRightIndent, t,
                          true, false);
    }
    if (record.vertBarTopIndent >= 0) {
      const SInt32 top = record.vertBarTopIndent;
      fVertBar = MakeBar(kVertScrollBarId, w - t, top, t, h - top - record.vertBarBottomIndent,
                         false, true);
    }
  } catch (...) {
    delete fHorizBar;
    delete fVertBar;
    fHorizBar = fVertBar = nullptr;
    throw;
  }
}

// Geometry -----------------------------------------------------------------------------------

bool LScrollerView::GetBorderRect(QDRect& rect) {
  // The rectangle is grown even when the frame does not fit; only the result reports the failure.
  const bool fits = GetPortFrameRect(rect);
  rect = QDRect(SInt16(rect.left - 1), SInt16(rect.top - 1), SInt16(rect.right + 1),
                SInt16(rect.bottom + 1));
  return fits;
}

// The rectangle is cleared first, so every false return leaves it empty. It is the border
// rectangle, not the frame, that is clipped, so the border ring counts as visible. force lets a
// hidden scroller answer too.
bool LScrollerView::GetVisiblePartRect(QDRect& rect, bool force) {
  rect = QDRect();
  QDRect border;
  if (!(IsShown() || force) || !GetBorderRect(border) || !fSuperView) return false;
  border.Intersection(fSuperView->GetRevealedRect(), rect);
  return !rect.IsEmpty();
}

// Without a superview, the revealed rectangle is the whole border rectangle; when the border does
// not fit, it is empty.
void LScrollerView::CalcBorderRevealedRect() {
  QDRect border;
  if (!GetBorderRect(border)) {
    fRevealedRect = QDRect();
    return;
  }
  if (fSuperView)
    border.Intersection(fSuperView->GetRevealedRect(), fRevealedRect);
  else
    fRevealedRect = border;
}

// The dirty region is the border rectangle minus the frame: only the one-pixel ring around the
// frame, not the inside.
void LScrollerView::InvalidateBorder() {
  if (!IsShown()) return;
  QDRect border, frame;
  if (!GetBorderRect(border) || !GetPortFrameRect(frame)) return;
  StRegionHolder ring(ToRect(border));
  StRegionHolder inside(ToRect(frame));
  DiffRgn(ring, inside, ring);
  MarkPortRegionDirty(ring, false);
}

void LScrollerView::UpdateRevealed() {
  // This view's revealed rectangle is recomputed before the subpanes are walked.
  CalcBorderRevealedRect();
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->UpdateRevealed();
}

void LScrollerView::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  LView::ResizeBy(dw, dh, redraw);
  CalcBorderRevealedRect();
  // Autohide is allowed again, so the new size can show or hide the vertical bar. The image then
  // grows by the same amount as the frame.
  fAutoHideAllowed = 1;
  AdjustScrollBars();
  GrowImageBy(dw, dh, false);
}

void LScrollerView::ReadFrame(LStream& stream) {
  LView::ReadFrame(stream);
  AdjustScrollBars();
}

void LScrollerView::StretchSubpane(LPane* pane, bool fullWidth, bool fullHeight) {
  const SPoint32 at = pane->GetFrameLocation();
  const SDimension16 size = pane->GetPaneSize();
  SInt32 h = at.h - fFrameLeft, v = at.v - fFrameTop;
  SInt32 width = size.width, height = size.height;
  if (fullWidth) {
    // Example: width 200, thickness 16 and a vertical bar give a pane from x 1 that is 183 wide.
    // It ends at 184, where the bar begins (w - t). This checks only that the bar exists, not that
    // it is shown.
    width = fWidth - 2 - (fVertBar ? fBarThickness - 1 : 0);
    h = 1;
  }
  if (fullHeight) {
    height = fHeight - 2 - (fHorizBar ? fBarThickness - 1 : 0);
    v = 1;
  }
  pane->PlaceInSuperFrameAt(h, v, false);
  pane->ResizeTo(SInt16(width), SInt16(height), false);
}

// Creation and states ------------------------------------------------------------------------

void LScrollerView::OnCreationComplete() {
  CalcBorderRevealedRect();
  // Autohide is off while the view is installed, so InstallView's AdjustScrollBars neither hides
  // the bar nor resizes the view. The call after it, with autohide on, can do both.
  if (auto* view = dynamic_cast<LView*>(FindPaneWithId(fScrollingViewID)); view && view != this) {
    fAutoHideAllowed = 0;
    InstallView(view);
  }
  fAutoHideAllowed = 1;
  AdjustScrollBars();
}

void LScrollerView::OnActivated() {
  // The border's colour depends on the active state, so the ring is redrawn.
  InvalidateBorder();
}

void LScrollerView::OnDeactivated() {
  InvalidateBorder();
}

void LScrollerView::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  // A one-pixel line just outside the frame; the border rectangle counts as visible.
  frame = QDRect(SInt16(frame.left - 1), SInt16(frame.top - 1), SInt16(frame.right + 1),
                 SInt16(frame.bottom + 1));
  // The line's colour switches between two values depending on whether the scroller is both active
  // and enabled.
  const bool active = IsActiveAndShown() && IsEnabledAndShown();
  QDColour line;
  if (active)
    line.Set(0x7A00, 0x7A00, 0x7A00);
  else
    line.Set(0xB400, 0xB400, 0xB400);
  gGDI.ResetPen();
  gGDI.SetForeColour(line);
  gGDI.OutlineRect(FRect(frame));
}

// The scrolling view -------------------------------------------------------------------------

void LScrollerView::InstallView(LView* view) {
  fScrollingView = view;
  AdjustScrollBars();
}

void LScrollerView::OnSubviewImageChanged(LView* view) {
  // Only changes to the scrolling view's own image move the bars.
  if (view && view == fScrollingView) AdjustScrollBars();
}

void LScrollerView::ResizeScrollingViewBy(SInt32 dw) {
  LView* view = fScrollingView;
  // While the pointer is null, OnSubviewImageChanged does not match the resized view, so the
  // resize cannot start a nested AdjustScrollBars. The pointer is restored on both the normal and
  // the throwing path.
  fScrollingView = nullptr;
  try {
    view->ResizeBy(dw, 0, true);
  } catch (...) {
    fScrollingView = view;
    throw;
  }
  fScrollingView = view;
}

void LScrollerView::AdjustScrollBars() {
  // Without a scrolling view, each bar gets the empty range 0..0.
  if (!fScrollingView) {
    for (LScrollBar* bar : {fVertBar, fHorizBar}) {
      if (!bar) continue;
      bar->SetMinimum(0);
      bar->SetMaximum(0);
    }
    return;
  }
  // Set during bar and wheel scrolls, so the scroll's own image changes do not rewrite the bars.
  if (fInScroll) return;

  SPoint32 unit, image, scroll;
  SDimension16 frame;
  const auto read = [&] {
    unit = fScrollingView->GetScrollUnit();
    frame = fScrollingView->GetPaneSize();
    fScrollingView->GetImageExtent(image);
    fScrollingView->GetScrollOffset(scroll);
  };
  read();

  if (fVertBar) {
    // The vertical bar is updated in this order: maximum, then value, then page.
    const SScrollBarRange r = CalcScrollBarRange(scroll.v, image.v, frame.height, unit.v);
    fVertBar->SetMaximum(r.maximum);
    fVertBar->SetNumericValue(r.value);
    fVertBar->SetPageSize(r.page);
    if (fAutoHideAllowed) {
      // These branches fire only on a change. A maximum of 0 hides the bar and gives its width to
      // the view. This also happens when the stored maximum is still -1, so an empty first range
      // hides the bar at once. A nonzero maximum after a hidden bar narrows the view and shows the
      // bar. A nonzero first range leaves the bar shown and the stored maximum at -1.
      if (r.maximum == 0 && fRememberedVertRange != 0) {
        fVertBar->HidePane();
        ResizeScrollingViewBy(fBarThickness);
        fRememberedVertRange = 0;
      } else if (r.maximum != 0 && fRememberedVertRange == 0) {
        ResizeScrollingViewBy(-fBarThickness);
        fVertBar->ShowPane();
        fRememberedVertRange = r.maximum;
      }
      // The width changed: the horizontal bar goes by the new frame.
      read();
    }
  }

  if (fHorizBar) {
    const SScrollBarRange r = CalcScrollBarRange(scroll.h, image.h, frame.width, unit.h);
    fHorizBar->SetMaximum(r.maximum);
    fHorizBar->SetNumericValue(r.value);
    fHorizBar->SetPageSize(r.page);
  }
}

// Scrolling ----------------------------------------------------------------------------------

void LScrollerView::VertScroll(SInt16 part) {
  if (!fVertBar || !fScrollingView) return;
  // The steps come in scroll units; the view moves steps × unit pixels. Example: unit 16 and steps
  // -1 scroll 16 pixels toward the top.
  const SInt32 unit = fScrollingView->GetScrollUnit().v;
  const SInt32 steps = ScrollStepsForPart(part, fScrollingView->GetPaneSize().height, unit);
  if (steps == 0) return;
  // Held for the rest of the call, so the AdjustScrollBars that the scroll may cause returns
  // early.
  StByteChanger inScroll(fInScroll);
  fVertBar->AddToValue(steps);
  fScrollingView->ScrollContentClampedBy(0, steps * unit, true);
}

void LScrollerView::HorizScroll(SInt16 part) {
  if (!fHorizBar || !fScrollingView) return;
  const SInt32 unit = fScrollingView->GetScrollUnit().h;
  const SInt32 steps = ScrollStepsForPart(part, fScrollingView->GetPaneSize().width, unit);
  if (steps == 0) return;
  StByteChanger inScroll(fInScroll);
  fHorizBar->AddToValue(steps);
  fScrollingView->ScrollContentClampedBy(steps * unit, 0, true);
}

void LScrollerView::ThumbScroll(LScrollBar* bar, SInt32 value) {
  if (!fScrollingView || !bar) return;
  SPoint32 scroll;
  fScrollingView->GetScrollOffset(scroll);
  const SPoint32 unit = fScrollingView->GetScrollUnit();
  // The value is in scroll units. Only the axis of the given bar changes; the other keeps its
  // current offset. A bar that is neither of this scroller's bars leaves both axes unchanged.
  if (bar == fHorizBar) scroll.h = value * unit.h;
  if (bar == fVertBar) scroll.v = value * unit.v;
  StByteChanger inScroll(fInScroll);
  fScrollingView->ScrollContentClampedTo(scroll.h, scroll.v, true);
}

void LScrollerView::OnMouseWheel(QDPoint, UInt16, SInt16 axis, SInt32 delta) {
  if (!fScrollingView) return;
  StByteChanger inScroll(fInScroll);
  const SPoint32 unit = fScrollingView->GetScrollUnit();
  // Axis 1 is vertical and any other axis is horizontal. The delta counts scroll units and is
  // negated, so a positive delta moves the bar value and the content toward the start.
  if (axis == 1) {
    if (!fVertBar) return;
    fVertBar->AddToValue(-delta);
    fScrollingView->ScrollContentClampedBy(0, SInt32(double(-delta) * unit.v), true);
  } else {
    if (!fHorizBar) return;
    fHorizBar->AddToValue(-delta);
    fScrollingView->ScrollContentClampedBy(SInt32(double(-delta) * unit.h), 0, true);
  }
}

void LScrollerView::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  if (number == kMsgRadioTurnedOn) {
    AdjustScrollBars();
    return;
  }
  const auto* scroll = dynamic_cast<const TScrollerMessage*>(&message);
  if (!scroll) return;
  // The bar is found by comparing pointers. A message from another control leaves bar null:
  // ThumbScroll then returns, and the line and page branches are skipped.
  auto* control = static_cast<LControl*>(scroll->GetControl());
  LScrollBar* bar = nullptr;
  if (fVertBar && control == static_cast<LControl*>(fVertBar)) bar = fVertBar;
  if (fHorizBar && control == static_cast<LControl*>(fHorizBar)) bar = fHorizBar;
  if (number == kMsgScrollStep) {
    const SInt32 part = scroll->GetPart();
    if (part == kScrollPartThumb) {
      ThumbScroll(bar, scroll->GetParam());
    } else if (part >= kScrollPartLineUp && part <= kScrollPartPageDown) {
      if (bar && bar == fHorizBar) HorizScroll(SInt16(part));
      if (bar && bar == fVertBar) VertScroll(SInt16(part));
    }
  } else if (number == kMsgThumbReleased) {
    // After the final thumb scroll, fInScroll is clear again, so AdjustScrollBars brings both bars
    // back into step with the view.
    ThumbScroll(bar, scroll->GetParam());
    AdjustScrollBars();
  }
}
