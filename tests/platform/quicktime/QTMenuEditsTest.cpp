#include <gtest/gtest.h>

#include <string>

#include "framework/core/LString.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTMenuEdits.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"

namespace {

std::string ItemText(MenuHandle menu, SInt16 index) {
  Str255 text;
  GetMenuItemText(menu, index, text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST(MenuEdits, TheFontMenuStartsEmpty) {
  const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  ASSERT_NE(ref, -1);
  MenuHandle menu = GetMenu(706);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(CountMenuItems(menu), 0);
  DisposeMenu(menu);
  CloseResFile(ref);
}

TEST(MenuEdits, AppendingReadsControlCharactersAndSettingDoesNot) {
  SMenuRecord empty;
  empty.id = 1;
  empty.title = "Test";
  const std::vector<UInt8> bytes = BuildMenuRecord(empty);
  Handle menu = nullptr;
  PtrToHand(bytes.data(), &menu, SInt32(bytes.size()));
  ASSERT_NE(menu, nullptr);

  AppendMenu(menu, LStr255("One;(Two/K!x\rThree^3<B").CharAt(0));
  ASSERT_EQ(CountMenuItems(menu), 3);
  EXPECT_EQ(ItemText(menu, 1), "One");
  EXPECT_EQ(ItemText(menu, 2), "Two");
  EXPECT_EQ(ItemText(menu, 3), "Three");
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  SMenuRecord record;
  ASSERT_TRUE(ReadMenuRecord(reinterpret_cast<UInt8*>(*menu), GetHandleSize(menu), record));
  EXPECT_EQ(record.items[1].key, 'K');
  EXPECT_EQ(record.items[1].mark, 'x');
  EXPECT_EQ(record.items[2].icon, '3');
  EXPECT_EQ(record.items[2].style, 'B');

  // A name full of control characters stays whole when set as an item's text.
  const std::string name = "Fish & Chips; (Bold)/Italic!^<";
  AppendMenu(menu, LStr255("Vegan").CharAt(0));
  SetMenuItemText(menu, 4, LStr255(name.c_str()).CharAt(0));
  EXPECT_EQ(CountMenuItems(menu), 4);
  EXPECT_EQ(ItemText(menu, 4), name);
  SetMenuItemText(menu, 9, LStr255("none").CharAt(0));  // no such item
  EXPECT_EQ(CountMenuItems(menu), 4);
  DisposeMenu(menu);
}

}  // namespace
