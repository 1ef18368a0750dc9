/*
 * Drives a table that is its own keyboard navigator with key-down events, then checks where the
 * selection and the scroll position end up. NavTable joins the test table with LNavigableTable,
 * answers typed-text lookups by prefix from a fixed list of names, and records each text it is
 * asked for. KeySink is the superior commander and records whatever keys the table passes up. Each
 * test builds a fresh root, creates the table under the sink and completes creation before sending
 * keys. The typing tests script the tick count and fire the typing timeout through the periodic
 * idle tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "framework/win32/LNavigableTable.h"
#include "platform/quicktime/QTQuickDraw.h"

namespace {

// Keys the navigable table passes up.
class KeySink : public LCommander {
 public:
  KeySink() : LCommander(nullptr) {}
  // Returns true, so a passed-up key counts as handled; the tests read the character codes back in
  // the order they arrived.
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(EventCharCode(event));
    return true;
  }
  std::vector<UInt8> keys;
};

// A table that is its own navigator; row r holds the r-th name.
class NavTable : public TestTable, public LNavigableTable {
 public:
  NavTable(UInt32 rows, UInt32 cols, LCommander* superior, LPane* focus = nullptr)
      : TestTable(200, 100, ViewRecord(0, 0, 0, 0, 20, 20)),
        LNavigableTable(this, focus, superior) {
    // Cells are 50 wide and 20 high, the same as the view record's scroll units, so scrolling
    // moves in whole rows.
    SetGeometry(new LTableMonoGeometry(this, 50, 20));
    SetSelector(new LTableSingleSelector(this));
    InsertCols(cols, 0, nullptr, 0, false);
    InsertRows(rows, 0, nullptr, 0, false);
  }
  // rfind at position 0 matches only a prefix, so the first name starting with the text wins: "ba"
  // gives banana at row 2, column 1. On no match the cell is left null and false comes back. Only
  // column 1 is ever chosen.
  bool FindCellForText(STableCell& cell, const LString& text) override {
    asked.push_back(text.ToStdString());
    static const char* kNames[] = {"apple", "banana", "cherry", "date", "elder"};
    cell = STableCell();
    for (UInt32 r = 0; r < 5; ++r)
      if (std::string(kNames[r]).rfind(text.ToStdString(), 0) == 0) {
        cell = STableCell(r + 1, 1);
        return true;
      }
    return false;
  }
  std::vector<std::string> asked;
};

// A key-down event with the character code in its message field.
SEventRecord Key(UInt8 c, UInt16 modifiers = 0) {
  SEventRecord e;
  e.what = kKeyDownEvent;
  e.message = c;
  e.modifiers = modifiers;
  return e;
}

// Each case starts from a new root and table, optionally selects a cell, sends one key, and
// expects the key to be handled without reaching the sink. End, and Down with nothing selected,
// land on the last row's first column (5,1) even with three columns. Up from 2,1 steps back to
// 1,3, the previous cell in row-major order.
TEST(NavigableTable, KeysMoveTheSelection) {
  struct Case {
    const char* name;
    UInt32 cols;
    STableCell start;
    UInt8 key;
    const char* selected;
  } cases[] = {
      {"Home", 3, {3, 2}, kHomeCharCode, "1,1"},
      {"End, with several columns", 3, {}, kEndCharCode, "5,1"},
      {"Up with nothing selected", 3, {}, kUpArrowCharCode, "1,1"},
      {"Up from the first cell", 3, {1, 1}, kUpArrowCharCode, "1,1"},
      {"Up steps back in row-major order", 3, {2, 1}, kUpArrowCharCode, "1,3"},
      {"Down with nothing selected", 3, {}, kDownArrowCharCode, "5,1"},
      {"Down steps on", 1, {2, 1}, kDownArrowCharCode, "3,1"},
      {"Down from the last row", 1, {5, 1}, kDownArrowCharCode, "5,1"},
      {"Left does nothing", 3, {2, 2}, kLeftArrowCharCode, "2,2"},
      {"Right does nothing", 3, {2, 2}, kRightArrowCharCode, "2,2"},
  };
  for (const Case& c : cases) {
    TestRoot root;
    KeySink sink;
    auto* t = new NavTable(5, c.cols, &sink);
    root.CompleteCreation();
    if (!c.start.IsNullCell()) t->SelectCell(c.start);
    EXPECT_TRUE(t->HandleKey(Key(c.key))) << c.name;
    EXPECT_EQ(SelectedCells(*t), c.selected) << c.name;
    EXPECT_TRUE(sink.keys.empty()) << c.name;
  }
}

// Ten 20-high rows make a 200-high image under a 100-high frame, so the largest scroll offset is
// 100. End scrolls to that limit and Home scrolls back to 0.
TEST(NavigableTable, EndScrollsTheLastRowIntoView) {
  TestRoot root;
  KeySink sink;
  auto* t = new NavTable(10, 1, &sink);  // 200 high under a 100 high frame
  root.CompleteCreation();
  t->HandleKey(Key(kEndCharCode));
  SPoint32 offset;
  t->GetScrollOffset(offset);
  EXPECT_EQ(offset.v, 100);
  t->HandleKey(Key(kHomeCharCode));
  t->GetScrollOffset(offset);
  EXPECT_EQ(offset.v, 0);
}

TEST(NavigableTable, PageKeysScrollByWholeUnits) {
  TestRoot root;
  KeySink sink;
  auto* t = new NavTable(20, 1, &sink);  // 400 high, frame 100, unit 20: pages of 80
  root.CompleteCreation();
  // Down pages go 80, 160 and 240, then stop at 300, which is the image height 400 less the frame
  // height 100. Up pages then come back by 80 from 300 (220, 140, 60) and clamp at 0.
  struct Step {
    UInt8 key;
    SInt32 offset;
  } steps[] = {{kPageDownCharCode, 80},  {kPageDownCharCode, 160}, {kPageDownCharCode, 240},
               {kPageDownCharCode, 300},  // only what is left below
               {kPageDownCharCode, 300}, {kPageUpCharCode, 220},   {kPageUpCharCode, 140},
               {kPageUpCharCode, 60},    {kPageUpCharCode, 0},     {kPageUpCharCode, 0}};
  for (const Step& s : steps) {
    EXPECT_TRUE(t->HandleKey(Key(s.key)));
    SPoint32 offset;
    t->GetScrollOffset(offset);
    EXPECT_EQ(offset.v, s.offset);
  }
  EXPECT_EQ(SelectedCells(*t), "");  // paging only scrolls
}

// Command-a, return (13) and delete (127) are handed to the superior. HandleKey still returns true
// because the sink reports them handled. A plain letter instead creates the typing timeout, which
// does not exist until something has been typed.
TEST(NavigableTable, OtherKeysGoUpTheChain) {
  TestRoot root;
  KeySink sink;
  auto* t = new NavTable(5, 1, &sink);
  root.CompleteCreation();
  EXPECT_TRUE(t->HandleKey(Key('a', kTableCommandModifier)));  // command: passed on, not typed
  EXPECT_TRUE(t->HandleKey(Key(13)));
  EXPECT_TRUE(t->HandleKey(Key(127)));
  EXPECT_EQ(sink.keys, (std::vector<UInt8>{'a', 13, 127}));
  EXPECT_EQ(t->GetTypingTimeout(), nullptr);
  EXPECT_TRUE(t->HandleKey(Key('d')));
  ASSERT_NE(t->GetTypingTimeout(), nullptr);
  EXPECT_EQ(t->GetTypingTimeout()->GetTypedText().ToStdString(), "d");
}

// By the test's own notes the scripted clock runs at 60 ticks a second: 24 ticks is 0.4 s and 30
// ticks is half a second. Each key moves the deadline to 30 ticks after that key, so 1024 + 30 =
// 1054. The idle tick runs the lookup only once the clock reaches the deadline, not at 1053.
TEST(NavigableTable, TypingJoinsKeysWithinTheTimeout) {
  TestRoot root;
  KeySink sink;
  auto* t = new NavTable(5, 1, &sink);
  root.CompleteCreation();
  SEventRecord idle;
  PlatformSetTickCount(1000);
  t->HandleKey(Key('b'));
  PlatformSetTickCount(1024);  // 0.4 s later
  t->HandleKey(Key('a'));
  LNavTableTypingTimeout* timeout = t->GetTypingTimeout();
  EXPECT_EQ(timeout->GetDeadline(), 1054u);
  EXPECT_TRUE(timeout->IsRepeating());
  PlatformSetTickCount(1053);
  TickRepeatPeriodicals(idle);
  EXPECT_TRUE(t->asked.empty());
  PlatformSetTickCount(1054);  // half a second after the last key
  TickRepeatPeriodicals(idle);
  // Both keys were joined into one lookup, and banana is row 2.
  EXPECT_EQ(t->asked, std::vector<std::string>{"ba"});
  EXPECT_EQ(SelectedCells(*t), "2,1");
  // Once it has fired, the timeout stops repeating and clears its deadline, so the next key starts
  // a new word.
  EXPECT_FALSE(timeout->IsRepeating());
  EXPECT_EQ(timeout->GetDeadline(), 0u);

  // After the pause a new word starts; one that matches nothing leaves the selection.
  PlatformSetTickCount(1100);
  // No name starts with z, so FindCellForText returns false and the earlier selection 2,1 stays.
  t->HandleKey(Key('z'));
  PlatformSetTickCount(1130);
  TickRepeatPeriodicals(idle);
  EXPECT_EQ(t->asked.back(), "z");
  EXPECT_EQ(SelectedCells(*t), "2,1");
  PlatformSetTickCount(1200);
  t->HandleKey(Key('c'));
  // 1240 is past the deadline of 1230, and the tick still fires the lookup.
  PlatformSetTickCount(1240);
  TickRepeatPeriodicals(idle);
  EXPECT_EQ(t->asked.back(), "c");
  EXPECT_EQ(SelectedCells(*t), "3,1");
  // Hands the tick count back to the platform so it no longer reads the scripted value.
  PlatformReleaseTickCount();
}

TEST(NavigableTable, CommandsAndTheFocusPane) {
  TestRoot root;
  KeySink sink;
  auto* focus = new LPane(PaneRecord('focs', 0, 120, 10, 10));
  auto* t = new NavTable(3, 2, &sink, focus);
  // The table was built with a single selector; a multi selector replaces it before creation
  // completes, so Select All can take every cell.
  delete t->GetSelector();
  t->SetSelector(new LTableMultiSelector(t));
  root.CompleteCreation();

  // 3 rows of 2 columns, listed in row-major order.
  EXPECT_TRUE(t->HandleCommand(kCmdSelectAll, nullptr));
  EXPECT_EQ(SelectedCells(*t), "1,1 1,2 2,1 2,2 3,1 3,2");
  bool enabled = true, usesMark = true;
  UInt16 mark = 7;
  // GetCommandState leaves the caller's values untouched, and the mark of 7 survives too.
  t->GetCommandState(kCmdSelectAll, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);  // the caller's defaults stand
  EXPECT_EQ(mark, 7);
  // The focus query is answered only while the pane is enabled.
  EXPECT_TRUE(t->HandleCommand(kCmdKeyboardFocusQuery, nullptr));
  t->DisablePane();
  EXPECT_FALSE(t->HandleCommand(kCmdKeyboardFocusQuery, nullptr));

  // The focus pane is hidden when the table stops being the target and shown again when it becomes
  // the target.
  t->OnLoseTarget();
  EXPECT_FALSE(focus->IsShown());
  t->OnBecomeTarget();
  EXPECT_TRUE(focus->IsShown());
}

}  // namespace
