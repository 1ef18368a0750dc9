/*
 * Exercises the table view's cell arithmetic, its storage of cell bytes, its fixed-size geometry,
 * and its scrolling and refresh, using a table of one-byte cells in the pane tests' root window.
 * Grid builds the table with mono geometry, a single or multi selector and array storage, and
 * fills inserted cells with a '.' byte. Fill and Items write and read those bytes in row-major
 * index order, so each storage case can state the whole table as one string. Cell indexes run from
 * 1 in row-major order, and index 0 stands for the null cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "framework/core/LArray.h"

namespace {

// A table of 1-byte cells in the root window: frame 200 x 100, cells 50 x 20.
struct Grid {
  TestRoot root{300, 200};
  TestTable* table;
  LTableArrayStorage* storage;

  explicit Grid(UInt32 rows = 0, UInt32 cols = 0, UInt16 width = 50, UInt16 height = 20,
                bool multi = false) {
    // The view record's scroll units equal the cell size, so a scroll step is one row or one
    // column.
    table = new TestTable(200, 100, ViewRecord(0, 0, 0, 0, width, height));
    table->SetGeometry(new LTableMonoGeometry(table, width, height));
    if (multi)
      table->SetSelector(new LTableMultiSelector(table));
    else
      table->SetSelector(new LTableSingleSelector(table));
    // Items are one byte each, and every inserted cell is filled from the single blank byte.
    storage = new LTableArrayStorage(table, 1);
    table->SetStorage(storage);
    const char blank = '.';
    if (cols) table->InsertCols(cols, 0, &blank, 1, false);
    if (rows) table->InsertRows(rows, 0, &blank, 1, false);
    root.CompleteCreation();
  }
  // The cells' bytes in index order.
  std::string Items() const {
    std::string s;
    LArray* a = storage->GetArray();
    // LArray items are numbered from 1, so the loop runs from 1 to GetCount inclusive.
    for (SInt32 i = 1; i <= a->GetCount(); ++i) s += *static_cast<char*>(a->ItemPtr(i));
    return s;
  }
  void Fill(const std::string& bytes) {
    // Byte i goes to index i + 1. In a 2 x 2 table, "abcd" puts a and b in row 1 and c and d in
    // row 2.
    for (UInt32 i = 0; i < bytes.size(); ++i)
      table->SetCellData(table->IndexToCell(i + 1), &bytes[i], 1);
  }
};

// Index is (row - 1) * columns + column. In 3 x 2, cell 2,1 is 2 + 1 = 3 and cell 3,2 is 4 + 2 =
// 6.
TEST(TableCells, IndexesAndStepping) {
  Grid g(3, 2);
  struct Case {
    STableCell cell;
    UInt32 index;
  } cases[] = {{{0, 0}, 0}, {{1, 1}, 1}, {{1, 2}, 2}, {{2, 1}, 3}, {{3, 2}, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(g.table->CellToIndex(c.cell), c.index);
    EXPECT_EQ(g.table->IndexToCell(c.index), c.cell);
  }

  std::string forward, backward;
  STableCell cell;
  while (g.table->NextCell(cell)) forward += std::to_string(cell.row) + std::to_string(cell.col);
  // Stepping from the null cell visits every cell in row-major order. After the last cell,
  // NextCell returns false and leaves the cell null, so the backward walk then starts from the
  // end.
  EXPECT_EQ(forward, "111221223132");
  EXPECT_TRUE(cell.IsNullCell());
  while (g.table->PreviousCell(cell))
    backward += std::to_string(cell.row) + std::to_string(cell.col);
  EXPECT_EQ(backward, "323122211211");
  cell = STableCell(2, 9);  // a column beyond the count steps back to the last column
  EXPECT_TRUE(g.table->PreviousCell(cell));
  EXPECT_EQ(cell, STableCell(2, 2));

  // With no rows or columns there is nothing to step to in either direction.
  Grid empty;
  cell = STableCell();
  EXPECT_FALSE(empty.table->NextCell(cell));
  EXPECT_FALSE(empty.table->PreviousCell(cell));

  // Rows but no columns: the stepping still walks the rows; every index is the null cell.
  Grid rowsOnly;
  // Although the column count is 0, NextCell still reports column 1 of each row.
  rowsOnly.table->InsertRows(2, 0, nullptr, 0, false);
  EXPECT_TRUE(rowsOnly.table->IndexToCell(1).IsNullCell());
  cell = STableCell();
  std::string steps;
  while (rowsOnly.table->NextCell(cell))
    steps += std::to_string(cell.row) + std::to_string(cell.col);
  EXPECT_EQ(steps, "1121");
}

// Each case writes one letter per cell, makes one insert or remove, then checks the counts, the
// bytes in index order and the image extent, which is 50 per column by 20 per row. Columns
// inserted after column 0 put the new bytes before each row's old ones. A start beyond the count
// appends, a removal count running past the end is cut to the rows that exist, a start of 0 acts
// as 1, and removing every row keeps the column count.
TEST(TableStorage, RowsAndColumnsComeAndGo) {
  struct Case {
    const char* name;
    UInt32 rows, cols;
    const char* before;
    void (*change)(LTableView*);
    UInt32 rowsAfter, colsAfter;
    std::string after;
  } cases[] = {
      {"two columns after column 0", 3, 1, "abc",
       [](LTableView* t) { t->InsertCols(2, 0, "x", 1, false); }, 3, 3, "xxaxxbxxc"},
      {"a column after the last", 3, 1, "abc",
       [](LTableView* t) { t->InsertCols(1, 1, "x", 1, false); }, 3, 2, "axbxcx"},
      {"a row after row 1", 2, 2, "abcd", [](LTableView* t) { t->InsertRows(1, 1, "x", 1, false); },
       3, 2, "abxxcd"},
      {"rows after a row beyond the count are appended", 2, 1, "ab",
       [](LTableView* t) { t->InsertRows(2, 9, "x", 1, false); }, 4, 1, "abxx"},
      {"rows without data are zero", 1, 1, "a",
       [](LTableView* t) { t->InsertRows(1, 0, nullptr, 0, false); }, 2, 1, std::string("\0a", 2)},
      {"5 rows from row 3 of 4 take rows 3 and 4", 4, 1, "abcd",
       [](LTableView* t) { t->RemoveRows(5, 3, false); }, 2, 1, "ab"},
      {"a row from row 9 of 4: nothing", 4, 1, "abcd",
       [](LTableView* t) { t->RemoveRows(1, 9, false); }, 4, 1, "abcd"},
      {"from row 0 counts as 1", 3, 1, "abc", [](LTableView* t) { t->RemoveRows(1, 0, false); }, 2,
       1, "bc"},
      {"the middle column of each row", 2, 3, "abcdef",
       [](LTableView* t) { t->RemoveCols(1, 2, false); }, 2, 2, "acdf"},
      {"two columns from column 2", 2, 3, "abcdef",
       [](LTableView* t) { t->RemoveCols(7, 2, false); }, 2, 1, "ad"},
      {"every row", 2, 2, "abcd", [](LTableView* t) { t->RemoveAllRows(false); }, 0, 2, ""},
      {"every column", 2, 2, "abcd", [](LTableView* t) { t->RemoveAllCols(false); }, 2, 0, ""},
  };
  for (const Case& c : cases) {
    Grid g(c.rows, c.cols);
    g.Fill(c.before);
    c.change(g.table);
    UInt32 rows, cols;
    g.table->GetTableSize(rows, cols);
    EXPECT_EQ(rows, c.rowsAfter) << c.name;
    EXPECT_EQ(cols, c.colsAfter) << c.name;
    EXPECT_EQ(g.Items(), c.after) << c.name;
    SPoint32 image;
    g.table->GetImageExtent(image);
    EXPECT_EQ(image.h, SInt32(50 * c.colsAfter)) << c.name;
    EXPECT_EQ(image.v, SInt32(20 * c.rowsAfter)) << c.name;
  }
}

TEST(TableStorage, CellDataAndTheStorageSize) {
  Grid g(2, 2);
  g.Fill("abcd");
  char byte = 0;
  UInt32 size = 1;
  // size goes in as the buffer size and comes back as the number of bytes copied.
  g.table->GetCellData(STableCell(2, 1), &byte, size);
  EXPECT_EQ(byte, 'c');
  EXPECT_EQ(size, 1u);
  size = 0;
  g.table->GetCellData(STableCell(2, 1), nullptr, size);
  EXPECT_EQ(size, 1u);  // without a buffer: the item size
  size = 1;
  g.table->GetCellData(STableCell(3, 1), &byte, size);
  EXPECT_EQ(size, 0u);  // no such cell
  STableCell found;
  // FindCellData compares cell contents; d is the fourth item, which is cell 2,2.
  EXPECT_TRUE(g.table->FindCellData(found, "d", 1));
  EXPECT_EQ(found, STableCell(2, 2));
  EXPECT_FALSE(g.table->FindCellData(found, "z", 1));

  // A storage handed over gives the table its size: one column of its items.
  TestRoot root;
  TestTable table(100, 100, ViewRecord(0, 0));
  table.SetGeometry(new LTableMonoGeometry(&table, 10, 10));
  // The array already holds three items before SetStorage, so the table takes 3 rows of 1 column,
  // 3 x 10 = 30 high.
  auto* storage = new LTableArrayStorage(&table, 2);
  storage->GetArray()->InsertAt(3, 1, "xy", 2);
  table.SetStorage(storage);
  UInt32 rows, cols;
  table.GetTableSize(rows, cols);
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(cols, 1u);
  SPoint32 image;
  table.GetImageExtent(image);
  EXPECT_EQ(image.v, 30);
  // With an item size of 0 no array is created, and the storage reports 0 rows and 0 columns.
  LTableArrayStorage none(&table, 0);
  EXPECT_EQ(none.GetArray(), nullptr);
  none.GetStorageSize(rows, cols);
  EXPECT_EQ(rows + cols, 0u);
}

// With 260 x 90 cells, cell 2,3 spans h from (3 - 1) * 260 = 520 to 780 and v from 90 to 180. A
// cell past the row count gives all-zero bounds.
TEST(TableGeometry, CellBoundsAndHitsAtTheEdges) {
  Grid g(4, 4, 260, 90);
  SInt32 l, t, r, b;
  g.table->GetCellImageBounds(STableCell(2, 3), l, t, r, b);
  EXPECT_EQ(l, 520);
  EXPECT_EQ(r, 780);
  EXPECT_EQ(t, 90);
  EXPECT_EQ(b, 180);
  g.table->GetCellImageBounds(STableCell(5, 1), l, t, r, b);
  EXPECT_EQ(l | t | r | b, 0);

  // A right or bottom edge belongs to the next cell, so 780,180 is cell 3,4. A point off the cells
  // still yields its row and column, 0 before the first and count + 1 past the last, but the call
  // returns false.
  struct Case {
    SInt32 h, v;
    STableCell cell;
    bool inside;
  } cases[] = {
      {779, 179, {2, 3}, true},  {780, 180, {3, 4}, true}, {0, 0, {1, 1}, true},
      {-1, 10, {1, 0}, false},   {10, -1, {0, 1}, false},  {1039, 359, {4, 4}, true},
      {1040, 10, {1, 5}, false}, {10, 360, {5, 1}, false},
  };
  for (const Case& c : cases) {
    STableCell cell;
    EXPECT_EQ(g.table->CellAtImagePoint(SPoint32{c.h, c.v}, cell), c.inside) << c.h << "," << c.v;
    EXPECT_EQ(cell, c.cell) << c.h << "," << c.v;
  }

  // A new size becomes the scroll unit; the same size changes nothing.
  g.table->SetColWidth(100, 1, 1);
  // Mono geometry resizes every column at once: column 3 is also 100 wide and the image becomes 4
  // x 100 = 400.
  EXPECT_EQ(g.table->GetScrollUnit().h, 100);
  EXPECT_EQ(g.table->GetColWidth(3), 100);
  SPoint32 image;
  g.table->GetImageExtent(image);
  EXPECT_EQ(image.h, 400);
}

// After scrolling to 25,10 the local frame is 25,10 to 225,110; its size stays 200 x 100.
TEST(TableGeometry, LocalRectanglesAndTheFrame) {
  Grid g(10, 8);  // image 400 x 200 in a 200 x 100 frame
  g.table->ScrollContentTo(25, 10, false);
  // Local coordinates are those of the image: the frame moved over it.
  QDRect frame;
  g.table->GetLocalFrameRect(frame);
  EXPECT_EQ(frame, QDRect(25, 10, 225, 110));
  QDRect r;
  // A cell that is only partly in the frame still counts: 1,1 reaches to 50,20, past the frame's
  // top-left corner.
  EXPECT_TRUE(g.table->GetCellLocalRect(STableCell(1, 1), r));
  EXPECT_EQ(r, QDRect(0, 0, 50, 20));
  // Column 6 starts at 250, beyond the frame's right edge at 225, and the rectangle is emptied.
  EXPECT_FALSE(g.table->GetCellLocalRect(STableCell(1, 6), r));  // right of the frame
  EXPECT_EQ(r, QDRect());
  EXPECT_FALSE(g.table->GetCellLocalRect(STableCell(7, 1), r));   // below it
  EXPECT_FALSE(g.table->GetCellLocalRect(STableCell(11, 1), r));  // no such cell

  STableCell a, b;
  // The frame's corners fall in column 1 (25 / 50) and row 1 (10 / 20) at the top-left, and in
  // column 5 (225 lies in 200..250) and row 6 (110 lies in 100..120) at the bottom-right.
  g.table->CellsInLocalRect(frame, a, b);
  EXPECT_EQ(a, STableCell(1, 1));
  EXPECT_EQ(b, STableCell(6, 5));
  g.table->CellsInLocalRect(QDRect(-100, -100, 900, 900), a, b);
  EXPECT_EQ(a, STableCell(1, 1));   // rows and columns 0 become 1
  EXPECT_EQ(b, STableCell(10, 8));  // clamped to the counts
}

// The frame is 200 x 100 and rows are 20 high. Row 8 ends at 160, so it needs 160 - 100 = 60;
// column 6 ends at 300, so it needs 300 - 200 = 100. Row 2 starts at 20, so from 30 the view moves
// up to 20. A 250-wide column 2 spans 250 to 500, more than the frame holds, and its left edge
// wins.
TEST(TableScrolling, ACellScrollsIntoView) {
  struct Case {
    const char* name;
    UInt16 width;
    SInt32 startH, startV;
    STableCell cell;
    SInt32 h, v;  // the scroll position after
  } cases[] = {
      {"visible: no scroll", 50, 0, 0, {2, 2}, 0, 0},
      {"below: its bottom at the frame's bottom", 50, 0, 0, {8, 1}, 0, 60},
      {"right: its right edge at the frame's", 50, 0, 0, {1, 6}, 100, 0},
      {"above: the top wins", 50, 0, 60, {1, 1}, 0, 0},
      {"partly above", 50, 0, 30, {2, 1}, 0, 20},
      {"wider than the frame: the left edge wins", 250, 0, 0, {1, 2}, 250, 0},
  };
  for (const Case& c : cases) {
    Grid g(10, 8, c.width);
    g.table->ScrollContentTo(c.startH, c.startV, false);
    g.table->ScrollCellIntoView(c.cell);
    SPoint32 offset;
    g.table->GetScrollOffset(offset);
    EXPECT_EQ(offset.h, c.h) << c.name;
    EXPECT_EQ(offset.v, c.v) << c.name;
  }
}

// Port coordinates are image coordinates less the scroll. Cell 2,2 spans image 50,20 to 100,40,
// and with v scrolled by 10 it lands at 50,10 to 100,30.
TEST(TableRefresh, OnlyTheCellsThatShow) {
  Grid g(10, 8);
  g.table->ScrollContentTo(0, 10, false);
  g.root.ForgetDirty();
  g.table->RefreshCell(STableCell(2, 2));
  ASSERT_EQ(g.root.fDirty.size(), 1u);
  EXPECT_EQ(g.root.fDirty[0], QDRect(50, 10, 100, 30));  // in port coordinates
  g.root.ForgetDirty();
  // Row 9 starts at image 160, below the visible span of 10 to 110.
  g.table->RefreshCell(STableCell(9, 2));  // outside the frame
  EXPECT_TRUE(g.root.fDirty.empty());

  // A range is cut to the revealed part of the frame.
  g.table->RefreshCellRange(STableCell(1, 3), STableCell(10, 10));
  // Columns 3 and on start at h 100, and rows 1 to 10 cover the whole frame height, so the dirty
  // rectangle is the frame's right half.
  ASSERT_EQ(g.root.fDirty.size(), 1u);
  EXPECT_EQ(g.root.fDirty[0], QDRect(100, 0, 200, 100));
  g.root.ForgetDirty();
  g.table->RefreshCellRange(STableCell(9, 1), STableCell(10, 8));  // nothing of it shows
  EXPECT_TRUE(g.root.fDirty.empty());

  // Inserting with refresh redraws from the first new row down.
  g.table->InsertRows(1, 3, nullptr, 0, true);
  ASSERT_EQ(g.root.fDirty.size(), 1u);
  // The new row 4 starts at image 60, which is port 50, and everything from there to the frame's
  // bottom is redrawn.
  EXPECT_EQ(g.root.fDirty[0], QDRect(0, 50, 200, 100));
}

TEST(TableClicks, SameSpotOnlyWithinOneCell) {
  Grid g(4, 8);
  g.table->ScrollContentTo(25, 0, false);  // local points are image points, not port points
  EXPECT_TRUE(g.table->IsSameClickSpot(QDPoint(10, 10), QDPoint(13, 13)));
  // 48 and 51 lie on either side of the column edge at 50.
  EXPECT_FALSE(g.table->IsSameClickSpot(QDPoint(48, 10), QDPoint(51, 10)));  // across an edge
  EXPECT_FALSE(g.table->IsSameClickSpot(QDPoint(10, 10), QDPoint(20, 10)));  // too far
}

}  // namespace
