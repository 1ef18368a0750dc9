/*
 * Draws a colour swatch control as a bevelled tile over a one-pixel drop shadow. The swatch's look
 * depends on whether it is enabled, active and pressed: a swatch that is not both enabled and
 * active shows a lightened colour and an outline taken from the colour ramp, with no bevels.
 * Activation changes only invalidate the frame, so OnDraw picks up the new state at the next
 * redraw. The table view draws a colour table as a 16-column grid of 9-pixel cells, reading the
 * media layer's table memory in place as the drawing utilities' table.
 */
#include "widgets/TColourSwatchControl.h"

#include <cstddef>

#include "framework/win32/UControlColours.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTColourTables.h"

namespace {

// The media layer's colour table is read in place as the drawing utilities' table.
static_assert(sizeof(ColorSpec) == sizeof(SColourSpec));
static_assert(offsetof(ColorTable, ctTable) == offsetof(SColourTable, entries));

constexpr QDColour kBlack{0, 0, 0};

// A one-pixel bevel with insets (a, b, c, d): up the left side and along the top, or along
// the bottom and up the right side.
void TopLeftBevel(const QDRect& r, SInt32 a, SInt32 b, SInt32 c, SInt32 d, const QDColour& colour) {
  gGDI.SetForeColour(colour);
  // Example: insets (1, 1, 2, 2) on a rectangle (0, 0)–(20, 20) draw from (1, 17) up to (1, 1),
  // then right to (17, 1).
  gGDI.MoveTo(r.left + b, r.bottom - c - 1);
  gGDI.LineTo(r.left + b, r.top + a);
  gGDI.LineTo(r.right - d - 1, r.top + a);
}

void BottomRightBevel(const QDRect& r, SInt32 a, SInt32 b, SInt32 c, SInt32 d,
                      const QDColour& colour) {
  gGDI.SetForeColour(colour);
  gGDI.MoveTo(r.left + b, r.bottom - c - 1);
  gGDI.LineTo(r.right - d - 1, r.bottom - c - 1);
  gGDI.LineTo(r.right - d - 1, r.top + a);
}

// Moves the rectangle by the same amount on both axes; a positive amount moves it down and to the
// right.
FRect Offset(FRect r, float by) {
  return FRect(r.left + by, r.top + by, r.right + by, r.bottom + by);
}

}  // namespace

void TColourSwatchControl::OnDraw() {
  StPenAndColourSaver saved;
  ResetDrawingColours();
  QDRect frame;
  CalcLocalFrameRect(frame);
  EraseRect(frame);
  const bool live = IsEnabledAndShown() && IsActiveAndShown();
  FRect r(frame);
  r = FRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  // The face sits one pixel down and right of the inset frame. The second shadow fill, one pixel
  // further on, shows as a shadow along the face's bottom and right edges. A pressed face moves
  // onto that second fill and covers it.
  r = Offset(r, 1);
  gGDI.SetForeColour(GetRampColour(live ? 6 : 4));
  gGDI.FillRect(r);
  gGDI.FillRect(Offset(r, 1));
  gGDI.ResetPen();
  QDColour face;
  if (IsEnabledAndShown() && fPressed) {
    r = Offset(r, 1);
    // A black swatch shows white when pressed instead of a darkened colour.
    face = fColour == kBlack ? kWhiteQDColour : QDColour::Darken(fColour);
  } else {
    face = live ? fColour : QDColour::Lighten(fColour);
  }
  gGDI.SetForeColour(face);
  gGDI.FillRect(r);
  gGDI.SetForeColour(live ? kBlack : GetRampColour(7));
  gGDI.OutlineRect(r);
  if (!live) return;
  // The bevels are drawn one pixel inside the outline so they never cover it.
  const QDRect q = FRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1).ToQDRect();
  // Pressing reverses the shading: dark lines go on the top and left, and a lighter line goes on
  // the bottom and right.
  if (fPressed) {
    const QDColour dark = QDColour::Darken(QDColour::Darken(fColour));
    const QDColour darker = QDColour::Darken(dark);
    TopLeftBevel(q, 1, 1, 2, 2, dark);
    TopLeftBevel(q, 0, 0, 1, 1, darker);
    BottomRightBevel(q, 1, 1, 0, 0, QDColour::Lighten(darker));
  } else {
    const QDColour light = QDColour::Lighten(fColour);
    TopLeftBevel(q, 0, 0, 1, 1, light);
    TopLeftBevel(q, 1, 1, 2, 2, light);
    BottomRightBevel(q, 2, 2, 1, 1, QDColour::Darken(fColour));
    BottomRightBevel(q, 1, 1, 0, 0, QDColour::Darken(QDColour::Darken(fColour)));
  }
}

void TColourSwatchControl::OnActivated() {
  // Invalidates only when the state reported now matches the event, so a hidden pane does not
  // redraw.
  if (IsActiveAndShown()) InvalidateFrame();
}

void TColourSwatchControl::OnDeactivated() {
  if (!IsActiveAndShown()) InvalidateFrame();
}

void TColourTableView::OnDraw() {
  CTabHandle table = GetCTable(kTableId);
  if (!table) return;
  const auto* colours = reinterpret_cast<const SColourTable*>(*static_cast<Handle>(table));
  QDRect frame;
  CalcLocalFrameRect(frame);
  constexpr SInt32 kCell = 9;
  // Entry 0 is never drawn. Cell i goes in column i % 16 and row i / 16; for example, i = 17 fills
  // the cell 9 pixels right and 9 pixels down.
  for (SInt32 i = 1; i <= colours->lastIndex; ++i) {
    QDColour colour;
    // A cell without an entry of its index stays unfilled.
    if (!GetColourTableEntry(colours, UInt16(i), colour)) continue;
    const SInt32 left = frame.left + (i % 16) * kCell, top = frame.top + (i / 16) * kCell;
    gGDI.SetForeColour(colour);
    gGDI.FillRect(FRect(float(left), float(top), float(left + kCell), float(top + kCell)));
  }
  gGDI.SetForeColour(kBlack);
  // The 17 lines in each direction mark out a fixed 144-pixel, 16×16 grid, whatever the table's
  // last index.
  for (SInt32 j = 0; j <= 16; ++j) {
    gGDI.MoveTo(frame.left + kCell * j, frame.top);
    gGDI.LineTo(frame.left + kCell * j, frame.top + 144);
    gGDI.MoveTo(frame.left, frame.top + kCell * j);
    gGDI.LineTo(frame.left + 144, frame.top + kCell * j);
  }
  // Disposed only after drawing, because the colours pointer reads into the table's memory.
  DisposeCTable(table);
}
