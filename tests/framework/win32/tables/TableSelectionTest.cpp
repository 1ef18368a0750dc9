/*
 * Checks how clicks, drags, row and column changes, and hiliting act on a table's selection, with
 * single and multi selectors. Sel builds a 5 x 4 table of 50 x 20 cells in a 200 x 100 frame and
 * clicks cell centres through OnClick. The drag cases load the table's mouse script first, so the
 * tracking loop reads scripted points, and then end the pointer script. The hiliting tests compare
 * pixels in the root buffer's top-left 200 x 100, where the table draws.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "platform/win32/WinInput.h"

namespace {

// Short names for the table's command and shift modifier bits.
constexpr UInt16 kCommand = kTableCommandModifier;
constexpr UInt16 kShift = kTableShiftModifier;

// A 5 x 4 table of 50 x 20 cells in a 200 x 100 frame.
struct Sel {
  TestRoot root{300, 200};
  TestTable* table;

  explicit Sel(bool multi, UInt32 rows = 5, UInt32 cols = 4) {
    table = new TestTable(200, 100, ViewRecord(0, 0, 0, 0, 50, 20));
    table->SetGeometry(new LTableMonoGeometry(table, 50, 20));
    if (multi)
      table->SetSelector(new LTableMultiSelector(table));
    else
      table->SetSelector(new LTableSingleSelector(table));
    table->InsertCols(cols, 0, nullptr, 0, false);
    table->InsertRows(rows, 0, nullptr, 0, false);
    root.CompleteCreation();
  }
  // A click in the middle of a cell.
  void Click(UInt32 row, UInt32 col, UInt16 modifiers = 0) {
    // The middle of cell row,col: for 2,3 that is h 3 * 50 - 25 = 125 and v 2 * 20 - 10 = 30.
    table->OnClick(Press(SInt16(col * 50 - 25), SInt16(row * 20 - 10), modifiers));
  }
  STableCell Anchor() const {
    // The selector is cast to the multi selector, so this is only meaningful on a Sel built with
    // multi set.
    return static_cast<LTableMultiSelector*>(table->GetSelector())->GetAnchorCell();
  }
};

struct ClickStep {
  UInt32 row, col;
  UInt16 modifiers;
};

// With a single selector, shift or command on the selected cell unselects it and a plain click
// keeps it. Shift on another cell moves the selection there rather than extending it.
TEST(SingleSelection, ClicksSelectAndUnselect) {
  struct Case {
    const char* name;
    std::vector<ClickStep> clicks;
    const char* selected;
  } cases[] = {
      {"a click selects", {{2, 3, 0}}, "2,3"},
      {"another cell moves the selection", {{2, 3, 0}, {4, 1, 0}}, "4,1"},
      {"shift on the selected cell unselects it", {{2, 3, 0}, {2, 3, kShift}}, ""},
      {"command on the selected cell unselects it", {{2, 3, 0}, {2, 3, kCommand}}, ""},
      {"a plain click on the selected cell keeps it", {{2, 3, 0}, {2, 3, 0}}, "2,3"},
      {"shift on another cell selects it", {{2, 3, 0}, {1, 1, kShift}}, "1,1"},
  };
  for (const Case& c : cases) {
    Sel s(false);
    for (const ClickStep& k : c.clicks) s.Click(k.row, k.col, k.modifiers);
    EXPECT_EQ(SelectedCells(*s.table), c.selected) << c.name;
    // Every click on a cell goes on to the table.
    EXPECT_EQ(s.table->fClicked.size(), c.clicks.size()) << c.name;
  }
}

TEST(SingleSelection, ClickOutsideTheCellsUnselectsAll) {
  Sel s(false, 2, 2);  // the cells end at (100, 40) inside the frame
  s.Click(1, 1);
  const int changes = s.table->fSelectionChanges;
  // 150,10 is inside the frame but right of the cells, so everything is unselected with a notice
  // and no cell click.
  s.table->OnClick(Press(150, 10));
  EXPECT_EQ(SelectedCells(*s.table), "");
  EXPECT_GT(s.table->fSelectionChanges, changes);
  EXPECT_EQ(s.table->fClicked.size(), 1u);  // not a cell click
}

// Cell 3,3 is selected first. Rows or columns inserted or removed above or before it shift it,
// removing its own row or column clears it, and changes after it leave it alone. Two rows inserted
// after row 1 move it from row 3 to row 5.
TEST(SingleSelection, FollowsRowsAndColumns) {
  struct Case {
    const char* name;
    void (*change)(LTableView*);
    const char* selected;
  } cases[] = {
      {"a row removed above", [](LTableView* t) { t->RemoveRows(1, 1, false); }, "2,3"},
      {"the selected row removed", [](LTableView* t) { t->RemoveRows(2, 2, false); }, ""},
      {"a row removed below", [](LTableView* t) { t->RemoveRows(1, 4, false); }, "3,3"},
      {"rows inserted above", [](LTableView* t) { t->InsertRows(2, 1, nullptr, 0, false); }, "5,3"},
      {"a row inserted after it", [](LTableView* t) { t->InsertRows(1, 3, nullptr, 0, false); },
       "3,3"},
      {"a column removed before", [](LTableView* t) { t->RemoveCols(1, 1, false); }, "3,2"},
      {"the selected column removed", [](LTableView* t) { t->RemoveCols(1, 3, false); }, ""},
      {"a column inserted before", [](LTableView* t) { t->InsertCols(1, 0, nullptr, 0, false); },
       "3,4"},
  };
  for (const Case& c : cases) {
    Sel s(false);
    s.Click(3, 3);
    c.change(s.table);
    EXPECT_EQ(SelectedCells(*s.table), c.selected) << c.name;
  }
}

// Shift with no anchor selects just that cell and anchors there. Shift with an anchor selects the
// rectangle between the two, whichever way it points. Command toggles one cell: it anchors on a
// cell it adds but clears the anchor when it removes one. A plain click on a selected cell keeps
// the rest, while a plain click elsewhere keeps only the new cell.
TEST(MultiSelection, ClicksWithModifiers) {
  struct Case {
    const char* name;
    std::vector<ClickStep> clicks;
    const char* selected;
    STableCell anchor;
  } cases[] = {
      {"a plain click selects one cell", {{2, 2, 0}}, "2,2", {2, 2}},
      {"shift without an anchor selects just that cell", {{3, 3, kShift}}, "3,3", {3, 3}},
      {"shift extends a block from the anchor",
       {{2, 2, 0}, {3, 4, kShift}},
       "2,2 2,3 2,4 3,2 3,3 3,4",
       {2, 2}},
      {"a block upwards and left", {{3, 3, 0}, {2, 1, kShift}}, "2,1 2,2 2,3 3,1 3,2 3,3", {3, 3}},
      {"command adds cells", {{1, 1, 0}, {3, 2, kCommand}}, "1,1 3,2", {3, 2}},
      {"command removes a cell and forgets the anchor",
       {{1, 1, 0}, {1, 2, kCommand}, {1, 2, kCommand}},
       "1,1",
       {}},
      {"after that, shift selects just the clicked cell",
       {{1, 1, 0}, {1, 2, kCommand}, {1, 2, kCommand}, {4, 4, kShift}},
       "4,4",
       {4, 4}},
      {"a plain click on a selected cell keeps the others and moves the anchor",
       {{1, 1, 0}, {2, 2, kCommand}, {1, 1, 0}},
       "1,1 2,2",
       {1, 1}},
      {"a plain click elsewhere keeps only the new cell",
       {{1, 1, 0}, {2, 2, kCommand}, {5, 4, 0}},
       "5,4",
       {5, 4}},
  };
  for (const Case& c : cases) {
    Sel s(true);
    for (const ClickStep& k : c.clicks) s.Click(k.row, k.col, k.modifiers);
    EXPECT_EQ(SelectedCells(*s.table), c.selected) << c.name;
    EXPECT_EQ(s.Anchor(), c.anchor) << c.name;
  }
}

TEST(MultiSelection, AllFirstAndNone) {
  Sel s(true);
  s.table->SelectAllCells();
  // All 20 cells have one-digit rows and columns, so each takes 4 characters with the spaces
  // between: 4 * 20 - 1 = 79.
  EXPECT_EQ(SelectedCells(*s.table).size(), std::string("1,1 ").size() * 20 - 1);
  EXPECT_EQ(s.Anchor(), STableCell(1, 1));
  s.table->UnselectAllCells();
  EXPECT_EQ(SelectedCells(*s.table), "");
  EXPECT_TRUE(s.table->GetFirstSelectedCell().IsNullCell());
  const int changes = s.table->fSelectionChanges;
  s.table->UnselectAllCells();  // nothing to unselect: no notice
  EXPECT_EQ(s.table->fSelectionChanges, changes);

  // The first selected cell: the top row of the selection, its first selected column.
  s.Click(2, 3);
  s.Click(4, 1, kCommand);
  // Row comes first, then column: 2,3 comes before 4,1.
  EXPECT_EQ(s.table->GetFirstSelectedCell(), STableCell(2, 3));

  Sel empty(true, 0, 3);
  empty.table->SelectAllCells();  // no rows: nothing
  EXPECT_EQ(SelectedCells(*empty.table), "");
}

// Each case starts from the block 2,2 to 3,3 anchored at 2,2. Rows inserted inside the block are
// not selected. The anchor follows its cell, or becomes null when the anchor's row is removed.
TEST(MultiSelection, FollowsRowsAndColumns) {
  struct Case {
    const char* name;
    void (*change)(LTableView*);
    const char* selected;
    STableCell anchor;
  } cases[] = {
      {"rows inserted inside the block",
       [](LTableView* t) { t->InsertRows(2, 2, nullptr, 0, false); },
       "2,2 2,3 5,2 5,3",
       {2, 2}},
      {"a row removed inside the block",
       [](LTableView* t) { t->RemoveRows(1, 3, false); },
       "2,2 2,3",
       {2, 2}},
      {"the anchor's row removed",
       [](LTableView* t) { t->RemoveRows(1, 2, false); },
       "2,2 2,3",
       {}},
      {"rows above removed",
       [](LTableView* t) { t->RemoveRows(1, 1, false); },
       "1,2 1,3 2,2 2,3",
       {1, 2}},
      {"a column removed inside",
       [](LTableView* t) { t->RemoveCols(1, 3, false); },
       "2,2 3,2",
       {2, 2}},
      {"a column inserted before",
       [](LTableView* t) { t->InsertCols(1, 1, nullptr, 0, false); },
       "2,3 2,4 3,3 3,4",
       {2, 3}},
  };
  for (const Case& c : cases) {
    Sel s(true);
    s.Click(2, 2);
    s.Click(3, 3, kShift);
    c.change(s.table);
    EXPECT_EQ(SelectedCells(*s.table), c.selected) << c.name;
    EXPECT_EQ(s.Anchor(), c.anchor) << c.name;
  }
}

// The press is at 10,10 in cell 1,1, and each later mouse reading takes the next script step until
// a step has the button up. A single selector follows the cell under the mouse and keeps the last
// cell once the mouse leaves the cells. A multi selector selects the block from the first cell.
// OnCellClick fires only when the drag never left the first cell.
TEST(DragSelection, FollowsTheMouseUntilTheButtonComesUp) {
  struct Case {
    const char* name;
    bool multi;
    UInt16 modifiers;
    std::vector<MouseScript::Step> mouse;  // local points
    const char* selected;
    bool cellClick;  // the drag stayed in the first cell
  } cases[] = {
      {"a click that stays", false, 0, {{30, 10, true}, {35, 12, false}}, "1,1", true},
      {"single: to another cell",
       false,
       0,
       {{30, 10, true}, {80, 30, true}, {130, 50, true}, {130, 50, false}},
       "3,3",
       false},
      {"single: outside the cells keeps the last",
       false,
       0,
       {{80, 30, true}, {250, 30, true}, {250, 30, false}},
       "2,2",
       false},
      {"multi: a block from the first cell",
       true,
       0,
       {{60, 25, true}, {130, 50, true}, {20, 50, false}},
       "1,1 1,2 1,3 2,1 2,2 2,3 3,1 3,2 3,3",
       false},
      {"multi: command only toggles", true, kCommand, {{130, 50, false}}, "1,1", true},
  };
  for (const Case& c : cases) {
    Sel s(c.multi);
    s.table->SetUseDragSelect(true);
    for (const auto& step : c.mouse) s.table->fMouse.steps.push_back(step);
    s.table->OnClick(Press(10, 10, c.modifiers));
    // Ends the pointer scripting that this case's mouse steps set up.
    PlatformEndPointerScript();
    EXPECT_EQ(SelectedCells(*s.table), c.selected) << c.name;
    EXPECT_EQ(s.table->fClicked.size(), c.cellClick ? 1u : 0u) << c.name;
  }
}

// The press is in row 5, then the mouse goes to v 150, below the 100-high frame, and the table
// scrolls by one 20-high unit before the drag ends.
TEST(DragSelection, ScrollsTowardAPointBelowTheFrame) {
  Sel s(false, 10, 4);  // image 200 x 200 under a 200 x 100 frame
  s.table->SetUseDragSelect(true);
  s.table->fMouse.steps = {{30, 90, true}, {30, 150, true}, {30, 150, false}};
  s.table->OnClick(Press(30, 90));
  PlatformEndPointerScript();
  SPoint32 offset;
  s.table->GetScrollOffset(offset);
  EXPECT_EQ(offset.v, 20);  // one scroll unit
  // The point is pinned into the scrolled frame: its bottom row, row 6.
  EXPECT_EQ(SelectedCells(*s.table), "6,1");
}

// The table's pixels.
QImage Picture(Sel& s) {
  s.root.DrawAll();
  return s.root.Buffer().copy(0, 0, 200, 100);
}

// Hiliting once changes the picture, and hiliting twice with the same active flag gives back the
// picture first drawn. This is checked for standard and custom hiliting, active and inactive.
TEST(Hiliting, TwiceWithTheSameFlagRestoresThePicture) {
  for (bool custom : {false, true}) {
    for (bool active : {true, false}) {
      Sel s(true);
      s.table->SetCustomHilite(custom);
      s.Click(2, 2);
      s.Click(3, 3, kShift);
      const QImage drawn = Picture(s);
      s.table->HiliteSelection(active, true);
      const QImage once = s.root.Buffer().copy(0, 0, 200, 100);
      EXPECT_NE(once, drawn) << custom << active;
      s.table->HiliteSelection(active, true);
      EXPECT_EQ(s.root.Buffer().copy(0, 0, 200, 100), drawn) << custom << active;
    }
  }
}

// The block 2,2 to 3,3 covers 50,20 to 150,60. When active, its inside pixels differ from the
// plain picture, while 175,30 outside it does not.
TEST(Hiliting, ActiveFillsInactiveOutlines) {
  Sel s(true);
  const QImage plain = Picture(s);
  s.Click(2, 2);
  s.Click(3, 3, kShift);  // cells (50, 20) to (150, 60)
  const QImage active = Picture(s);
  EXPECT_NE(active.pixel(75, 30), plain.pixel(75, 30));  // the block is inverted
  EXPECT_NE(active.pixel(100, 40), plain.pixel(100, 40));
  EXPECT_EQ(active.pixel(175, 30), plain.pixel(175, 30));

  // Deactivating redraws the hilite as an outline. Pixels on the block's edges (x 50 and 149, y 20
  // and 59) change, while the inside, the inner cell corner at 100,40, 51,21 just inside the edge,
  // and x 150 just past it match the plain picture.
  s.table->DeactivatePane();
  const QImage inactive = s.root.Buffer().copy(0, 0, 200, 100);
  // The outline of the whole block, not of each cell.
  struct Pixel {
    int x, y;
    bool changed;
  } pixels[] = {{50, 30, true},  {149, 30, true},  {75, 20, true},  {75, 59, true},
                {75, 30, false}, {100, 40, false}, {51, 21, false}, {150, 30, false}};
  for (const Pixel& p : pixels)
    EXPECT_EQ(inactive.pixel(p.x, p.y) != plain.pixel(p.x, p.y), p.changed) << p.x << "," << p.y;
  // Deactivating leaves the picture a fresh inactive drawing gives.
  EXPECT_EQ(Picture(s), inactive);
  // Activating again gives back the active picture exactly.
  s.table->ActivatePane();
  EXPECT_EQ(s.root.Buffer().copy(0, 0, 200, 100), active);
}

}  // namespace
