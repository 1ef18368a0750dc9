#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "platform/win32/WinInput.h"
#include "widgets/TBrowserRows.h"
#include "widgets/TInlineEditText.h"
#include "framework/core/TSortProgressIndicator.h"

namespace {

// Colours pass through 16-bit channels on their way to the buffer.
::testing::AssertionResult Near(QRgb actual, QRgb expected) {
  if (std::abs(qRed(actual) - qRed(expected)) <= 4 &&
      std::abs(qGreen(actual) - qGreen(expected)) <= 4 &&
      std::abs(qBlue(actual) - qBlue(expected)) <= 4)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
}

using Log = std::vector<std::string>;

// Rows a, b, c at the top, b with children b1 and b2 (collapsed); an outline column 'Name'.
struct Tree {
  TestRoot root{300, 200};
  TestBrowser* browser = new TestBrowser(300, 200);
  TestRow *a, *b, *c, *b1, *b2;
  Tree() {
    root.CompleteCreation();
    AddStandardColumns(*browser);
    browser->SetOutlineColumn('Name');
    a = AddRow(*browser, "a");
    b = AddRow(*browser, "b", nullptr, true);
    c = AddRow(*browser, "c");
    b1 = AddRow(*browser, "b1", b);
    b2 = AddRow(*browser, "b2", b);
    RowLog().clear();
  }
  // The local point inside a row (by position from the top) and column x.
  static SMouseDownRecord RowPress(int row, SInt16 x = 100, UInt16 modifiers = 0) {
    return Press(x, SInt16(row * 20 + 10), modifiers);
  }
  QDPoint TriangleCentre(TDataBrowserItem* item) {
    QDRect r;
    EXPECT_TRUE(browser->GetDisclosureRect(item, r));
    return QDPoint(SInt16((r.left + r.right) / 2), SInt16((r.top + r.bottom) / 2));
  }
};

TEST(DataBrowser, SelectionAndClicks) {
  // An empty browser draws only its background, and a click there clears the selection.
  {
    TestRoot root;
    auto* browser = new TestBrowser(200, 100);
    root.CompleteCreation();
    AddStandardColumns(*browser);
    root.DrawAll();
    EXPECT_EQ(PixelAt(root, 50, 10), PixelAt(root, 50, 90));
    browser->SelectFirstItem();
    browser->SelectLastItem();
    EXPECT_EQ(browser->GetCurrentItem(), nullptr);
    browser->fMouse.Start();
    browser->OnClick(Press(50, 50));
    EXPECT_EQ(browser->GetCurrentItem(), nullptr);
  }
  // Selecting: the same item again sends nothing; another sends 6 to the old one first, and an
  // open edit is committed before either.
  {
    Tree t;
    t.browser->SelectItem(t.a);
    t.browser->SelectItem(t.a);
    EXPECT_EQ(RowLog(), (Log{"a:5"}));
    t.browser->EditCell(t.a, t.browser->FindColumn('Name'));
    ASSERT_NE(t.browser->GetEditField(), nullptr);
    RowLog().clear();
    t.browser->SelectItem(t.c);
    EXPECT_EQ(RowLog(), (Log{"a:edit=a", "a:6", "c:5"}));
    EXPECT_EQ(t.browser->GetEditField(), nullptr);
  }
  struct Case {
    const char* name;
    UInt16 modifiers;
    bool stays;
  } second[] = {
      {"plain", 0, true}, {"Alt", kAltKeyModifier, false}, {"Shift", kShiftKeyModifier, false}};
  for (const Case& c : second) {
    Tree t;
    t.browser->SelectItem(t.c);
    t.browser->fMouse.Start();
    t.browser->OnClick(Tree::RowPress(2, 100, c.modifiers));
    EXPECT_EQ(t.browser->GetCurrentItem() == t.c, c.stays) << c.name;
  }
  // A click on a triangle toggles without selecting; a double click there toggles twice and
  // is no double click for the row.
  {
    Tree t;
    const QDPoint p = t.TriangleCentre(t.b);
    t.browser->fMouse.Start();
    t.browser->OnClick(Press(p.h, p.v));
    EXPECT_TRUE(t.b->IsExpanded());
    EXPECT_EQ(t.browser->GetCurrentItem(), nullptr);
    ResetClickMemory();
    SMouseDownRecord press = Press(p.h, p.v);
    t.browser->CountClicks(press);
    t.browser->OnClick(press);
    t.browser->CountClicks(press);
    ASSERT_EQ(GetClickCount(), 2);
    t.browser->OnClick(press);
    EXPECT_TRUE(t.b->IsExpanded());
    for (const std::string& line : RowLog()) EXPECT_NE(line, "b:7");
    ResetClickMemory();
  }
  // A check-box cell toggles, and dragging down the column sets the rows passed over.
  {
    Tree t;
    t.c->fChecked = true;
    t.browser->fMouse.steps = {{170, 10, true}, {170, 30, true}, {170, 50, true}, {170, 50, false}};
    t.browser->fMouse.Start();
    t.browser->OnClick(Tree::RowPress(0, 170));
    EXPECT_TRUE(t.a->fChecked);
    EXPECT_TRUE(t.b->fChecked);
    EXPECT_TRUE(t.c->fChecked);
    EXPECT_EQ(t.browser->GetCurrentItem(), nullptr);
  }
  PlatformEndPointerScript();
}

TEST(DataBrowser, TreeShapeAndRemoval) {
  Tree t;
  // The deepest level: SetExpanded raises it only to the item's own depth; the next
  // recomputation counts the shown children.
  t.b->SetExpanded(true);
  EXPECT_EQ(t.browser->GetDeepestLevel(), 0);
  t.browser->SetBatchUpdate(true);
  t.browser->SetBatchUpdate(false);
  EXPECT_EQ(t.browser->GetDeepestLevel(), 1);
  EXPECT_EQ(t.browser->FindColumn('Name')->GetStoredWidth(), 150);
  EXPECT_EQ(t.browser->FindColumn('Name')->GetWidth(), 161);
  // Navigation in display order.
  EXPECT_EQ(t.b->NextItem(true), t.b1);
  EXPECT_EQ(t.b1->PreviousItem(false), t.b);
  EXPECT_EQ(t.b2->NextItem(true), t.c);
  EXPECT_EQ(t.a->PreviousItem(false), nullptr);
  EXPECT_EQ(t.browser->GetRowNumber(t.b2), 4);
  // Collapsed children are out of the shown rows but still removable.
  t.b->SetExpanded(false);
  EXPECT_EQ(t.browser->GetRowNumber(t.b2), 0);
  EXPECT_EQ(t.browser->FindItem(t.b2, true), nullptr);
  EXPECT_EQ(t.browser->CountItemsOfKind(-1, true), 3);
  RowLog().clear();
  t.browser->RemoveItem(t.b2);
  EXPECT_EQ(RowLog(), (Log{"b2:2", "b2:deleted"}));
  EXPECT_EQ(t.b->CountChildren(), 1);
  // Notice 2 to an owned group deletes every owned descendant, the last of each list first.
  auto* g = AddRow(*t.browser, "g", nullptr, true);
  auto* g1 = AddRow(*t.browser, "g1", g, true);
  AddRow(*t.browser, "g2", g);
  AddRow(*t.browser, "g11", g1);
  AddRow(*t.browser, "g12", g1);
  RowLog().clear();
  t.browser->RemoveItem(g);
  EXPECT_EQ(RowLog(), (Log{"g:2", "g2:2", "g2:deleted", "g1:2", "g12:2", "g12:deleted", "g11:2",
                           "g11:deleted", "g1:deleted", "g:deleted"}));
}

TEST(DataBrowser, RowHeightsAndStripes) {
  // Fixed rows are the row height whatever items answer; variable ones ask the item.
  {
    TestRoot root;
    auto* browser = new TestBrowser(200, 100);
    root.CompleteCreation();
    AddStandardColumns(*browser);
    TestRow* a = AddRow(*browser, "a");
    AddRow(*browser, "b");
    EXPECT_EQ(browser->ItemsHeight(&browser->GetItems()), 40);
    QDRect r;
    browser->GetItemRect(a, r);
    EXPECT_EQ(r.Height(), 20);
    browser->SetVariableRowHeights(true);
    EXPECT_EQ(browser->ItemsHeight(&browser->GetItems()), 66);
  }
  // Striped: odd rows in the stripe colour, no sorted-column tint; not striped: the sorted
  // column is tinted.
  struct Case {
    bool striped;
    QRgb row0Sorted, row1Sorted, row1Other;
  } cases[] = {
      {true, qRgb(0xC8, 0xD0, 0xDC), qRgb(0xEA, 0xEF, 0xFE), qRgb(0xEA, 0xEF, 0xFE)},
      {false, qRgb(0xE4, 0xE8, 0xEE), qRgb(0xE4, 0xE8, 0xEE), qRgb(0xC8, 0xD0, 0xDC)},
  };
  for (const Case& c : cases) {
    TestRoot root(200, 140);
    auto* browser = new TestBrowser(200, 140);
    root.CompleteCreation();
    browser->fStriped = c.striped;
    AddStandardColumns(*browser);
    browser->SortByColumn('Name');
    for (int i = 0; i < 6; ++i) browser->AddItem(new TDataBrowserItem(true), nullptr);
    root.DrawAll();
    EXPECT_TRUE(Near(PixelAt(root, 100, 10), c.row0Sorted)) << c.striped;
    for (int row : {1, 3, 5}) {
      EXPECT_TRUE(Near(PixelAt(root, 100, row * 20 + 10), c.row1Sorted)) << c.striped << row;
      EXPECT_TRUE(Near(PixelAt(root, 170, row * 20 + 10), c.row1Other)) << c.striped << row;
    }
  }
}

// Counts the steps and the final redraw of a sort.
struct Progress : TSortProgressIndicator {
  void Tick() override { ++ticks; }
  void Finish() override { ++finishes; }
  int ticks = 0, finishes = 0;
};

TEST(DataBrowser, SortingAndBatches) {
  TestRoot root;
  auto* browser = new TestBrowser(200, 100);
  root.CompleteCreation();
  AddStandardColumns(*browser);
  auto* comparator = new NameComparator;
  browser->SetComparator(comparator, true);
  // Ten insertions in a batch: no comparison while they come, one sort and one image-size
  // update at the end.
  browser->fImageUpdates = 0;
  {
    StBrowserBatchUpdate batch(browser);
    for (const char* n : {"j", "c", "a", "h", "e", "b", "i", "d", "g", "f"}) AddRow(*browser, n);
    EXPECT_EQ(comparator->fComparisons, 0);
  }
  EXPECT_EQ(browser->fImageUpdates, 1);
  EXPECT_GT(comparator->fComparisons, 0);
  std::string order;
  for (SInt32 i = 1; i <= browser->GetItems().GetCount(); ++i)
    order += static_cast<TestRow*>(browser->GetItems().ItemAt(i))->fName;
  EXPECT_EQ(order, "abcdefghij");
  // A sort steps the progress indicator and ends with its final redraw; descending reverses.
  Progress progress;
  browser->fSortProgressPane = &progress;
  browser->SortByColumn('Name');
  browser->SetSortDirection(true);
  EXPECT_GT(progress.ticks, 0);
  EXPECT_EQ(progress.finishes, 2);
  EXPECT_EQ(gSortProgressIndicator, nullptr);
  EXPECT_EQ(static_cast<TestRow*>(browser->GetItems().ItemAt(1))->fName, "j");
  browser->fSortProgressPane = nullptr;
}

TEST(DataBrowser, RowKinds) {
  TestRoot root(300, 150);
  auto* browser = new TestBrowser(300, 150);
  root.CompleteCreation();
  AddStandardColumns(*browser);
  // A status row of divisor 3 on 300 pixels.
  auto* status = new TStatusItem(LStr255("Title"), LStr255("Caption"), 3);
  browser->AddItem(status, nullptr);
  status->Layout(300);
  EXPECT_EQ(status->fTitleRect.left, 10);
  EXPECT_EQ(status->fTitleRect.right, 96);
  EXPECT_EQ(status->fTextRect.left, 104);
  EXPECT_EQ(status->fTextRect.right, 290);
  // A separator of thickness 0 draws nothing; of thickness 2 a line across its middle.
  browser->SetVariableRowHeights(true);
  browser->AddItem(new TSeparatorItem(12, 0), nullptr);
  browser->AddItem(new TSeparatorItem(12, 2), nullptr);
  root.DrawAll();
  EXPECT_EQ(PixelAt(root, 150, 22 + 5), PixelAt(root, 150, 22 + 1));
  EXPECT_EQ(PixelAt(root, 150, 34 + 5), qRgb(0, 0, 0));
  EXPECT_NE(PixelAt(root, 5, 34 + 5), qRgb(0, 0, 0));
}

}  // namespace
