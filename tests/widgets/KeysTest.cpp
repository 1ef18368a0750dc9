#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinMessages.h"
#include "widgets/TInlineEditText.h"

namespace {

// Takes the keys the browser passes up.
class Superior : public LCommander {
 public:
  Superior() : LCommander(nullptr) {}
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(EventCharCode(event));
    return true;
  }
  std::vector<UInt8> keys;
};

// Rows a..f at the top; b holds b1 and b2. An outline column; 100 pixels show 4 rows of 20
// (page size 4).
struct Keys {
  TestRoot root{200, 100};
  Superior superior;
  TestBrowser* browser = new TestBrowser(200, 100);
  std::vector<TestRow*> rows;
  TestRow *b1, *b2;
  Keys() {
    root.CompleteCreation();
    browser->SetSuperior(&superior);
    AddStandardColumns(*browser);
    browser->SetOutlineColumn('Name');
    for (const char* n : {"a", "b", "c", "d", "e", "f"})
      rows.push_back(AddRow(*browser, n, nullptr, std::string(n) == "b"));
    b1 = AddRow(*browser, "b1", rows[1]);
    b2 = AddRow(*browser, "b2", rows[1]);
  }
  std::string Selected() {
    auto* row = static_cast<TestRow*>(browser->GetCurrentItem());
    return row ? row->fName : "-";
  }
};

TEST(BrowserKeys, Navigation) {
  struct Case {
    const char* name;
    const char* start;  // "-" for none
    bool expandB;
    UInt8 key;
    const char* selected;
    bool bExpanded;
  } cases[] = {
      {"down with nothing selected", "-", false, 31, "a", false},
      {"down on the last row", "f", false, 31, "f", false},
      {"up on the second row", "b", false, 30, "a", false},
      {"down walks into children", "b", true, 31, "b1", true},
      {"page down near the end", "d", false, 12, "f", false},
      {"page down", "a", false, 12, "e", false},
      {"page up near the top", "c", false, 11, "a", false},
      {"home", "d", false, 1, "a", false},
      {"end", "c", true, 4, "f", true},
      {"left on an expanded item collapses it", "b", true, 28, "b", false},
      {"left on a child selects and collapses its parent", "b2", true, 28, "b", false},
      {"right on a collapsed item expands it", "b", false, 29, "b", true},
      {"right on an expanded item selects its first child", "b", true, 29, "b1", true},
  };
  for (const Case& c : cases) {
    Keys k;
    if (c.expandB) k.rows[1]->SetExpanded(true);
    for (TDataBrowserItem* item :
         {static_cast<TDataBrowserItem*>(k.b1), static_cast<TDataBrowserItem*>(k.b2)})
      if (static_cast<TestRow*>(item)->fName == c.start) k.browser->SelectItem(item);
    for (TestRow* row : k.rows)
      if (row->fName == c.start) k.browser->SelectItem(row);
    EXPECT_TRUE(k.browser->HandleKey(Key(c.key))) << c.name;
    EXPECT_EQ(k.Selected(), c.selected) << c.name;
    EXPECT_EQ(k.rows[1]->IsExpanded(), c.bExpanded) << c.name;
    EXPECT_TRUE(k.superior.keys.empty()) << c.name;
  }
}

TEST(BrowserKeys, DeletionAndAlt) {
  // Backspace with delete-off is consumed and removes nothing; with it on the next row is
  // selected.
  Keys k;
  k.browser->SelectItem(k.rows[2]);
  EXPECT_TRUE(k.browser->HandleKey(Key(8)));
  EXPECT_EQ(k.browser->GetItems().GetCount(), 6);
  k.browser->fDeleteKeyRemoves = true;
  RowLog().clear();
  EXPECT_TRUE(k.browser->HandleKey(Key(127)));
  EXPECT_EQ(k.browser->GetItems().GetCount(), 5);
  EXPECT_EQ(k.Selected(), "d");
  // A key with Alt goes to the superior; so does any key while type-ahead is off.
  k.browser->fTypeAheadEnabled = true;
  k.browser->HandleKey(Key('x', kAltKeyModifier));
  EXPECT_EQ(k.superior.keys, std::vector<UInt8>{'x'});
}

TEST(BrowserKeys, TypeAhead) {
  Keys k;
  k.browser->SetComparator(new NameComparator, true);
  k.browser->fTypeAheadEnabled = true;
  PlatformSetTickCount(1000);
  // "ma" then a pause: one selection, of the whole word.
  k.browser->HandleKey(Key('c'));
  PlatformSetTickCount(1030);
  k.browser->HandleKey(Key('x'));
  TNavTableTypingTimeout* timeout = k.browser->GetTypingTimeout();
  ASSERT_NE(timeout, nullptr);
  PlatformSetTickCount(1089);
  timeout->OnTick(SEventRecord());
  EXPECT_TRUE(k.browser->fKeysSelected.empty());
  PlatformSetTickCount(1090);
  timeout->OnTick(SEventRecord());
  EXPECT_EQ(k.browser->fKeysSelected, std::vector<std::string>{"cx"});
  EXPECT_EQ(k.Selected(), "d");  // where "cx" belongs: before "d"
  // "e", a pause of over a second, then "b": two selections.
  k.browser->HandleKey(Key('e'));
  PlatformSetTickCount(1200);
  timeout->OnTick(SEventRecord());
  EXPECT_EQ(k.Selected(), "e");
  k.browser->HandleKey(Key('b'));
  PlatformSetTickCount(1300);
  timeout->OnTick(SEventRecord());
  EXPECT_EQ(k.browser->fKeysSelected, (std::vector<std::string>{"cx", "e", "b"}));
  EXPECT_EQ(k.Selected(), "b");
  EXPECT_EQ(timeout->GetDeadline(), 0);
  PlatformReleaseTickCount();
}

TEST(BrowserKeys, EditingInPlace) {
  Keys k;
  auto* name = k.browser->FindColumn('Name');
  name->fEditable = true;
  k.browser->SelectItem(k.rows[0]);
  // A click on the selected row's editable cell opens the field; Return commits it.
  k.browser->fMouse.Start();
  k.browser->OnClick(Press(60, 10));
  TInlineEditText* field = k.browser->GetEditField();
  ASSERT_NE(field, nullptr);
  // A 26th character is refused.
  field->SetTitleText(LStr255(""));
  for (int i = 0; i < 26; ++i) SendMessageA(field->GetNativeWindow(), WM_CHAR, 'z', 0);
  LStr255 typed;
  field->GetTitleText(typed);
  EXPECT_EQ(typed.GetLength(), 25);
  field->SetTitleText(LStr255("alpha"));
  RowLog().clear();
  EXPECT_TRUE(field->HandleKey(Key(13)));
  EXPECT_EQ(k.browser->GetEditField(), nullptr);
  EXPECT_EQ(RowLog(), std::vector<std::string>{"a:edit=alpha"});
  EXPECT_EQ(LCommander::GetActiveTarget(), k.browser);
  // A click on another row commits before the selection changes.
  k.browser->EditCell(k.rows[0], name);
  ASSERT_NE(k.browser->GetEditField(), nullptr);
  k.browser->GetEditField()->SetTitleText(LStr255("beta"));
  RowLog().clear();
  k.browser->OnClick(Press(60, 50));
  EXPECT_EQ(RowLog(), (std::vector<std::string>{"alpha:edit=beta", "beta:6", "c:5"}));
  EXPECT_EQ(k.browser->GetEditField(), nullptr);
  // A disabled row is not edited.
  k.rows[3]->SetEnabled(false);
  k.browser->EditCell(k.rows[3], name);
  EXPECT_EQ(k.browser->GetEditField(), nullptr);
  LCommander::RequestTarget(nullptr);
}

}  // namespace
