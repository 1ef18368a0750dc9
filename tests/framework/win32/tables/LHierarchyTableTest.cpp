#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "framework/core/LArray.h"
#include "framework/win32/LHierarchyTable.h"
#include "framework/win32/LNodeArrayTree.h"
#include "platform/win32/WinInput.h"

namespace {

class HierTable : public LHierarchyTable {
 public:
  HierTable()
      : LHierarchyTable(PaneRecord('hier', 0, 0, 200, 100), ViewRecord(0, 0, 0, 0, 20, 20)) {
    SetGeometry(new LTableMonoGeometry(this, 200, 20));
    SetSelector(new LTableSingleSelector(this));
    fStorageArray = new LTableArrayStorage(this, 1);
    SetStorage(fStorageArray);
    InsertCols(1, 0, nullptr, 0, false);
    SetTriangleRect(QDRect(2, 4, 14, 16));
  }
  void OnAllRowsRemoved() override { ++fAllRemoved; }
  void GetMouseLocation(QDPoint& point) override { point = fMouse.Next(); }

  // The items by full index.
  std::string Items() const {
    std::string s;
    LArray* a = fStorageArray->GetArray();
    for (SInt32 i = 1; i <= a->GetCount(); ++i) s += *static_cast<char*>(a->ItemPtr(i));
    return s;
  }
  UInt32 Rows() const {
    UInt32 rows, cols;
    GetTableSize(rows, cols);
    return rows;
  }

  LTableArrayStorage* fStorageArray;
  int fAllRemoved = 0;
  MouseScript fMouse;
};

// A (1): a1 (2), a2 (3): x (4); B (5); each holding its letter.
struct Outline {
  TestRoot root{300, 200};
  HierTable* t = new HierTable;
  Outline() {
    t->AppendChildRow(0, "A", 1, true, false);
    t->AppendChildRow(1, "a", 1, false, false);
    t->AppendChildRow(1, "b", 1, false, false);
    t->AppendChildRow(3, "x", 1, false, false);
    t->AppendChildRow(0, "B", 1, false, false);
    root.CompleteCreation();
  }
};

TEST(HierarchyTable, RowsAreTheVisibleNodes) {
  Outline o;
  EXPECT_EQ(o.t->Items(), "AabxB");
  EXPECT_EQ(o.t->Rows(), 5u);
  o.t->SelectCell(STableCell(5, 1));  // B

  o.t->CollapseRow(1);
  EXPECT_EQ(o.t->Rows(), 2u);
  EXPECT_EQ(o.t->Items(), "AabxB");  // hidden nodes keep their data
  EXPECT_EQ(SelectedCells(*o.t), "2,1");
  SPoint32 image;
  o.t->GetImageExtent(image);
  EXPECT_EQ(image.v, 40);

  o.t->ExpandRow(1);
  EXPECT_EQ(o.t->Rows(), 5u);
  EXPECT_EQ(SelectedCells(*o.t), "5,1");

  o.t->CollapseRow(2);  // a1 is not collapsable
  EXPECT_EQ(o.t->Rows(), 5u);
  o.t->CollapseRowDeep(1);
  EXPECT_EQ(o.t->Rows(), 2u);
  EXPECT_FALSE(o.t->GetTree()->IsExpanded(3));
  o.t->ExpandRowDeep(1);
  EXPECT_EQ(o.t->Rows(), 5u);
}

TEST(HierarchyTable, CollapsingRefreshesBelowTheRow) {
  Outline o;
  o.root.ForgetDirty();
  o.t->CollapseRow(3);
  ASSERT_FALSE(o.root.fDirty.empty());
  EXPECT_EQ(o.root.fDirty[0], QDRect(0, 60, 200, 100));
}

TEST(HierarchyTable, InsertingNodes) {
  {
    // Children under a collapsed visible parent: no rows change, later nodes move by 2.
    Outline o;
    o.t->CollapseRow(3);
    EXPECT_EQ(o.t->Rows(), 4u);
    EXPECT_EQ(o.t->InsertChildRows(2, 3, "y", 1, false, true), 4u);
    EXPECT_EQ(o.t->Rows(), 4u);
    EXPECT_EQ(o.t->Items(), "AabyyxB");
    EXPECT_EQ(o.t->GetTree()->FullIndexOfVisible(4), 7u);
  }
  {
    // A first child for a node that had none: it becomes collapsable and its row redraws.
    Outline o;
    o.root.ForgetDirty();
    EXPECT_EQ(o.t->AppendChildRow(2, "c", 1, false, true), 3u);
    EXPECT_TRUE(o.t->GetTree()->IsCollapsable(2));
    EXPECT_EQ(o.t->Items(), "AacbxB");
    EXPECT_EQ(o.t->Rows(), 6u);
    ASSERT_FALSE(o.root.fDirty.empty());
    EXPECT_EQ(o.root.fDirty[0], QDRect(0, 20, 200, 100));  // from a1's row
  }
  {
    // Plain row insertion makes siblings after the node's subtree.
    Outline o;
    o.t->InsertRows(1, 1, "N", 1, false);
    EXPECT_EQ(o.t->Items(), "AabxNB");
    EXPECT_EQ(o.t->GetTree()->LevelOf(5), 0u);
    EXPECT_FALSE(o.t->GetTree()->IsCollapsable(5));
    EXPECT_EQ(o.t->Rows(), 6u);
  }
  Outline o;
  EXPECT_EQ(o.t->InsertChildRows(1, 9, "q", 1, false, false), 0u);  // no such parent
  EXPECT_EQ(o.t->Items(), "AabxB");
}

TEST(HierarchyTable, RemovingNodes) {
  Outline o;
  o.t->RemoveRows(2, 3, false);  // only one node at a time
  EXPECT_EQ(o.t->Items(), "AabxB");
  o.t->SelectCell(STableCell(5, 1));
  o.t->RemoveRows(1, 3, false);  // a2 with its child
  EXPECT_EQ(o.t->Items(), "AaB");
  EXPECT_EQ(o.t->Rows(), 3u);
  EXPECT_EQ(SelectedCells(*o.t), "3,1");

  Outline hidden;
  hidden.t->CollapseRow(1);
  hidden.t->RemoveRows(1, 3, false);
  EXPECT_EQ(hidden.t->Items(), "AaB");
  EXPECT_EQ(hidden.t->Rows(), 2u);

  // Removing everything also drops the hidden nodes' data.
  hidden.t->RemoveAllRows(false);
  EXPECT_EQ(hidden.t->Items(), "");
  EXPECT_EQ(hidden.t->Rows(), 0u);
  EXPECT_EQ(hidden.t->fAllRemoved, 1);
  EXPECT_EQ(hidden.t->GetTree()->CountNodes(), 0u);
  hidden.t->RemoveAllRows(false);
  EXPECT_EQ(hidden.t->fAllRemoved, 1);  // nothing left to remove
}

TEST(HierarchyTable, ANewTreeAndRevealingRows) {
  Outline o;
  o.t->CollapseRow(3);
  o.t->CollapseRow(1);
  EXPECT_EQ(o.t->RevealRow(4), 4u);  // x: both ancestors expand
  EXPECT_EQ(o.t->Rows(), 5u);
  EXPECT_EQ(o.t->RevealRow(5), 5u);

  o.t->SelectCell(STableCell(1, 1));
  auto* tree = new LNodeArrayTree;
  tree->InsertSiblings(3, 0, false);
  o.t->SetTree(tree);
  EXPECT_EQ(o.t->Rows(), 3u);
  EXPECT_EQ(SelectedCells(*o.t), "");
}

TEST(HierarchyTable, ClickingTheTriangle) {
  struct Case {
    const char* name;
    SInt16 releaseH;  // where the button comes up
    UInt16 modifiers;
    UInt32 rowsAfter;
  } cases[] = {
      {"released inside: one level", 8, 0, 2},
      {"released outside: nothing", 100, 0, 5},
      {"with the option key: every level", 8, 0x0800, 2},
  };
  for (const Case& c : cases) {
    Outline o;
    o.t->fMouse.steps = {{8, 8, true}, {c.releaseH, 8, false}};
    o.t->OnClick(Press(8, 8, c.modifiers));
    PlatformEndPointerScript();
    EXPECT_EQ(o.t->Rows(), c.rowsAfter) << c.name;
    EXPECT_EQ(o.t->GetTree()->IsExpanded(3), c.modifiers == 0) << c.name;
    EXPECT_EQ(SelectedCells(*o.t), "") << c.name;  // the triangle does not select
  }
  // Beside the triangle a click selects the row.
  Outline o;
  o.t->OnClick(Press(100, 30));
  EXPECT_EQ(SelectedCells(*o.t), "2,1");
  o.t->OnClick(Press(8, 28));  // a1 has no triangle
  EXPECT_EQ(SelectedCells(*o.t), "2,1");
  EXPECT_EQ(o.t->Rows(), 5u);
}

}  // namespace
