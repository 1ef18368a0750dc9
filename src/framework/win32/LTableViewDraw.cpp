// Drawing, hiliting and refreshing of tables.
#include <algorithm>
#include <vector>

#include "framework/win32/LTableView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTRegions.h"

namespace {

// The facade's rectangles take in their right and bottom edges: these cover exactly the pixels
// from left to right - 1 and top to bottom - 1.
FRect PixelRect(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  // Example: PixelRect(10, 20, 30, 40) gives FRect(10, 20, 29, 39).
  return FRect(float(left), float(top), float(right - 1), float(bottom - 1));
}

// Half-open intervals of one pixel row.
using Spans = std::vector<std::pair<SInt32, SInt32>>;

// Collects the [left, right) of every rectangle covering row y, sorted and merged where they
// overlap or touch: (0, 5), (5, 9), (12, 15) become (0, 9), (12, 15).
Spans RowSpans(const RgnHandle region, SInt32 y) {
  Spans spans;
  for (const Rect& r : region->rects)
    if (y >= r.top && y < r.bottom) spans.emplace_back(r.left, r.right);
  std::sort(spans.begin(), spans.end());
  Spans merged;
  for (const auto& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  return merged;
}

Spans Intersect(const Spans& a, const Spans& b) {
  Spans out;
  size_t i = 0, j = 0;
  // Both inputs are sorted and disjoint, and the span that ends first is finished, so each step
  // advances it. Example: (0, 10) with (5, 20) gives (5, 10).
  while (i < a.size() && j < b.size()) {
    const SInt32 lo = std::max(a[i].first, b[j].first);
    const SInt32 hi = std::min(a[i].second, b[j].second);
    if (lo < hi) out.emplace_back(lo, hi);
    (a[i].second < b[j].second) ? ++i : ++j;
  }
  return out;
}

Spans Subtract(const Spans& a, const Spans& b) {
  Spans out;
  for (auto [lo, hi] : a) {
    // b must be sorted, because lo only moves right as the cuts apply. Example: (0, 10) minus (3,
    // 5) gives (0, 3) and (5, 10).
    for (const auto& cut : b) {
      if (cut.second <= lo || cut.first >= hi) continue;
      if (cut.first > lo) out.emplace_back(lo, cut.first);
      lo = std::max(lo, cut.second);
    }
    if (lo < hi) out.emplace_back(lo, hi);
  }
  return out;
}

// Inverts the one-pixel outline of the region: its pixels that touch a pixel outside it.
void InvertRegionOutline(RgnHandle region) {
  Rect box;
  GetRegionBounds(region, &box);
  for (SInt32 y = box.top; y < box.bottom; ++y) {
    const Spans row = RowSpans(region, y);
    // The inside: in the row and both its neighbours, one pixel in from every end.
    Spans inner = Intersect(Intersect(row, RowSpans(region, y - 1)), RowSpans(region, y + 1));
    // In a 5 by 5 square, the top row has no row above it inside the region, so its inner set is
    // empty and the whole row inverts. A middle row's (0, 5) shrinks to (1, 4), which leaves
    // pixels 0 and 4 to invert.
    for (auto& s : inner) {
      ++s.first;
      --s.second;
    }
    inner.erase(std::remove_if(inner.begin(), inner.end(),
                               [](const auto& s) { return s.first >= s.second; }),
                inner.end());
    for (const auto& [lo, hi] : Subtract(row, inner)) gGDI.InvertRect(PixelRect(lo, y, hi, y + 1));
  }
}

void InvertRegion(RgnHandle region) {
  for (const Rect& r : region->rects) gGDI.InvertRect(PixelRect(r.left, r.top, r.right, r.bottom));
}

}  // namespace

void LTableView::OnDraw() {
  ApplyTextTraits(fTextTraitsID);
  QDRect update;
  // The update area is the bounding box of the drawing region, or the whole frame when there is
  // none. Every cell overlapping it is redrawn.
  if (RgnHandle region = CopyLocalDrawingRegion()) {
    Rect box;
    GetRegionBounds(region, &box);
    update = QDRect(box.left, box.top, box.right, box.bottom);
    DisposeRgn(region);
  } else {
    GetLocalFrameRect(update);
  }
  STableCell topLeft, bottomRight;
  CellsInLocalRect(update, topLeft, bottomRight);
  for (UInt32 row = topLeft.row; row <= bottomRight.row; ++row)
    for (UInt32 col = topLeft.col; col <= bottomRight.col; ++col) {
      const STableCell cell(row, col);
      DrawCell(cell, CellLocalRect(cell));
    }
  // The selection is hilited after the cells are drawn, on top of the fresh drawing: filled when
  // active and outlined otherwise.
  HiliteSelection(IsActiveAndShown(), true);
}

void LTableView::OnActivated() {
  // Inversion undoes itself, so the outline drawn while inactive is inverted away before the
  // filled hilite goes on. OnDeactivated does the reverse.
  HiliteSelection(false, false);
  HiliteSelection(true, true);
}

void LTableView::OnDeactivated() {
  HiliteSelection(true, false);
  HiliteSelection(false, true);
}

void LTableView::HiliteSelection(bool active, bool on) {
  if (fCustomHilite) {
    QDRect frame;
    GetLocalFrameRect(frame);
    STableCell topLeft, bottomRight;
    CellsInLocalRect(frame, topLeft, bottomRight);
    // Stepping back one cell lets NextSelectedCell test topLeft itself. The walk runs row-major
    // through all columns and stops after the first selected cell at or beyond bottomRight.
    STableCell cell = topLeft;
    PreviousCell(cell);
    while (NextSelectedCell(cell)) {
      if (active)
        HiliteCellActive(cell, on);
      else
        HiliteCellInactive(cell, on);
      if (cell >= bottomRight) break;
    }
    return;
  }
  // On and off both invert the same region, so here the flag does not change the drawing.
  if (!PrepareDrawingIfRevealed()) return;
  RgnHandle region = NewRgn();
  GetSelectionRegion(region);
  {
    StPenAndColourSaver saver;
    ResetDrawingColours();
    if (active)
      InvertRegion(region);
    else
      InvertRegionOutline(region);
  }
  DisposeRgn(region);
}

void LTableView::GetSelectionRegion(RgnHandle region) {
  SetEmptyRgn(region);
  // The revealed rectangle is in port coordinates and is converted to local before the cells are
  // found; an unrevealed view gives an empty region.
  QDRect revealed = GetRevealedRect();
  if (revealed.IsEmpty()) return;
  ConvertRectPortToLocal(revealed);
  STableCell topLeft, bottomRight;
  CellsInLocalRect(revealed, topLeft, bottomRight);
  RgnHandle cellRegion = NewRgn();
  STableCell cell = topLeft;
  PreviousCell(cell);
  while (NextSelectedCell(cell)) {
    QDRect r;
    // Selected cells that do not reach the frame add nothing.
    if (GetCellLocalRect(cell, r)) {
      SetRectRgn(cellRegion, r.left, r.top, r.right, r.bottom);
      UnionRgn(region, cellRegion, region);
    }
    if (cell >= bottomRight) break;
  }
  DisposeRgn(cellRegion);
}

void LTableView::HiliteCellActive(const STableCell& cell, bool) {
  QDRect r;
  if (!GetCellLocalRect(cell, r) || !PrepareDrawingIfRevealed()) return;
  StPenAndColourSaver saver;
  gGDI.InvertRect(PixelRect(r.left, r.top, r.right, r.bottom));
}

// As in HiliteCellActive, the flag is ignored: the XOR outline toggles, so drawing it twice
// removes it.
void LTableView::HiliteCellInactive(const STableCell& cell, bool) {
  QDRect r;
  if (!GetCellLocalRect(cell, r) || !PrepareDrawingIfRevealed()) return;
  StPenAndColourSaver saver;
  ResetDrawingColours();
  gGDI.SetPenMode(patXor);
  gGDI.OutlineRect(PixelRect(r.left, r.top, r.right, r.bottom));
}

void LTableView::RefreshCell(const STableCell& cell) {
  QDRect r;
  // Hidden views and cells outside the frame mark nothing. The local rectangle is converted to
  // port coordinates for marking.
  if (!IsShown() || !GetCellLocalRect(cell, r)) return;
  ConvertRectLocalToPort(r);
  MarkPortRectDirty(r, false);
}

void LTableView::RefreshCellRange(const STableCell& topLeft, const STableCell& bottomRight) {
  if (!IsShown()) return;
  const QDRect revealed = GetRevealedRect();
  if (revealed.IsEmpty()) return;
  QDRect local = revealed;
  ConvertRectPortToLocal(local);
  STableCell a, b;
  CellsInLocalRect(local, a, b);
  // The request is cut to the cells in the revealed area: asking for rows 5 to 20 while rows 8 to
  // 12 show refreshes rows 8 to 12.
  a.row = std::max(a.row, topLeft.row);
  a.col = std::max(a.col, topLeft.col);
  b.row = std::min(b.row, bottomRight.row);
  b.col = std::min(b.col, bottomRight.col);
  if (b.row < a.row || b.col < a.col) return;
  const QDRect first = CellLocalRect(a), last = CellLocalRect(b);
  // One rectangle spans from the first cell's top-left to the last cell's bottom-right and is then
  // clipped to the revealed area.
  QDRect r(first.left, first.top, last.right, last.bottom);
  ConvertRectLocalToPort(r);
  QDRect visible;
  r.Intersection(revealed, visible);
  if (!visible.IsEmpty()) MarkPortRectDirty(visible, false);
}
