/*
 * Builds the shared table fixtures: view records, a scripted mouse, a test table that logs its
 * hooks and paints plain cells, and helpers that list the selection and make mouse-down records.
 * The pane fixture's root window is compiled in by including its source.
 */
#include "TableFixture.h"

#include "graphics/FColour.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessages.h"

// The root window of the pane tests.
#include "framework/win32/panes/PaneFixture.cpp"

SViewRecord ViewRecord(SInt32 width, SInt32 height, SInt32 scrollH, SInt32 scrollV, SInt32 unitH,
                       SInt32 unitV) {
  SViewRecord r;
  r.imageWidth = width;
  r.imageHeight = height;
  r.scrollPosH = scrollH;
  r.scrollPosV = scrollV;
  r.scrollUnitH = unitH;
  r.scrollUnitV = unitV;
  return r;
}

// Each reading adds to readings. An empty script reads as 0,0 with the button up, and the last
// step is never popped, so a loop reading past the end keeps seeing the final state. Only the
// button state goes to the platform pointer, at 0,0; the point itself is returned to the caller.
QDPoint MouseScript::Next() {
  ++readings;
  Step s = steps.empty() ? Step{0, 0, false} : steps.front();
  if (steps.size() > 1) steps.pop_front();
  PlatformScriptPointer({0, 0}, s.down ? MK_LBUTTON : 0);
  return QDPoint(s.h, s.v);
}

TestTable::TestTable(SInt16 width, SInt16 height, const SViewRecord& view)
    : LTableView(PaneRecord('tabl', 0, 0, width, height), view) {}

void TestTable::DrawCell(const STableCell& cell, const QDRect& rect) {
  fDrawn.push_back(cell);
  // A light grey cell with a darker edge, so that hilites show against it.
  gGDI.SetForeColour(QDColour(50000, 50000, 50000));
  gGDI.FillRect(FRect(rect));
  gGDI.SetForeColour(QDColour(20000, 20000, 20000));
  gGDI.OutlineRect(FRect(rect));
}

void TestTable::GetMouseLocation(QDPoint& point) {
  point = fMouse.Next();
}

// Starts from the null cell and lets NextSelectedCell step through the selection until it returns
// false.
std::string SelectedCells(const LTableView& table) {
  std::string s;
  STableCell cell;
  while (table.NextSelectedCell(cell)) {
    if (!s.empty()) s += ' ';
    s += std::to_string(cell.row) + "," + std::to_string(cell.col);
  }
  return s;
}

SMouseDownRecord Press(SInt16 h, SInt16 v, UInt16 modifiers) {
  SMouseDownRecord r;
  r.localPoint = QDPoint(h, v);
  // The port point is made equal to the local point, and only what and modifiers are set on the
  // event.
  r.portPoint = r.localPoint;
  r.event.what = kMouseDownEvent;
  r.event.modifiers = modifiers;
  return r;
}
