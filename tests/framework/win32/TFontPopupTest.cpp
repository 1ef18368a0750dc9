/*
 * Tests TFontPopup. Its font menu must list, in order, the ANSI font families that
 * EnumFontFamiliesExA reports for the screen. A pop-up made afterwards must have the same item
 * count. Selecting by name picks the last item with that name. An unknown name falls back to the
 * default font's item, or leaves the choice unchanged if there is no such item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32/TFontPopup.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/panes/PaneFixture.h"
#include "graphics/UFonts.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinWindowDC.h"

namespace {

// Called once for each family. It appends the face name to the vector passed through `data`, and
// returning nonzero lets the enumeration go on.
int Collect(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  reinterpret_cast<std::vector<std::string>*>(data)->push_back(font->lfFaceName);
  return 1;
}

std::string ItemText(MenuHandle menu, SInt16 index) {
  Str255 text;
  GetMenuItemText(menu, index, text);
  // Str255 is a Pascal string: byte 0 holds the length and the characters follow it.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST(FontPopup, TheFontMenuListsTheInstalledFamilies) {
  TestRoot root;
  OpenTestResources();
  TFontPopup::InitFontPopup();
  MenuHandle menu = TFontPopup::GetFontMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> families;
  LOGFONTA wanted{};
  wanted.lfCharSet = ANSI_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &wanted, &Collect, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  ASSERT_FALSE(families.empty());
  ASSERT_EQ(CountMenuItems(menu), SInt16(families.size()));
  for (size_t i = 0; i < families.size(); ++i)
    EXPECT_EQ(ItemText(menu, SInt16(i + 1)), families[i]);

  auto* popup = new TFontPopup(PaneRecord('font', 10, 10, 150, 20), 5000, LStr255(""));
  root.CompleteCreation();
  EXPECT_EQ(popup->GetItemCount(), SInt16(families.size()));
}

TEST(FontPopup, SelectingByName) {
  TestRoot root;
  OpenTestResources();
  InitFonts();
  RegisterControlClasses();
  auto* popup = new TFontPopup(PaneRecord('font', 10, 10, 150, 20), 5000, LStr255(""));
  root.CompleteCreation();
  root.OnHierarchyBuilt();  // the native pop-up is made
  ASSERT_NE(popup->GetNativeWindow(), nullptr);
  // The pop-up is refilled with known names so the indices are fixed: Alpha 1, Beta 2, Alpha 3,
  // Gamma 4, default font 5.
  popup->RemoveAllItems();
  for (const char* name : {"Alpha", "Beta", "Alpha", "Gamma"}) popup->AppendItem(LStr255(name));
  popup->AppendItem(gDefaultFontName);

  popup->SelectFontByName(LStr255("Alpha"));
  EXPECT_EQ(popup->GetNumericValue(), 3);  // the last one of that name
  popup->SelectFontByName(LStr255("Beta"));
  EXPECT_EQ(popup->GetNumericValue(), 2);
  popup->SelectFontByName(LStr255("No Such Face"));
  EXPECT_EQ(popup->GetNumericValue(), 5);  // the default font's item
  // The font number of the selection must be the index that FindFontIndex gives for the default
  // font's name.
  EXPECT_EQ(popup->GetSelectedFontNumber(), [] {
    SInt16 n = 0;
    FindFontIndex(gDefaultFontName, n);
    return n;
  }());
  // Without item 5 there is no default item left, so the unknown name below changes nothing.
  popup->RemoveItem(5);
  popup->SelectFontByName(LStr255("Beta"));
  popup->SelectFontByName(LStr255("No Such Face"));  // neither: the choice stays
  EXPECT_EQ(popup->GetNumericValue(), 2);
}

}  // namespace
