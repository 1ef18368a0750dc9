/*
 * Builds one shared font menu from the screen's ANSI font families and copies it into each font
 * pop-up when the pop-up is constructed. A pop-up built before InitFontPopup gets no font items.
 * Choosing a font by name and finding its family number both work through the items' texts.
 */
#include "framework/win32/TFontPopup.h"

#include "framework/core/LString.h"
#include "graphics/UFonts.h"
#include "platform/quicktime/QTMenuEdits.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinWindowDC.h"

namespace {

// The shared menu; when it is replaced, the old one is disposed.
MenuHandle gFontMenu = nullptr;

int AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto menu = reinterpret_cast<MenuHandle>(data);
  // A placeholder first, then the name as text: characters of a name are never read as the
  // menu's control characters.
  AppendMenu(menu, LStr255("Vegan").CharAt(0));
  const auto* family = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  // Renames the item just appended, which is the last one.
  SetMenuItemText(menu, CountMenuItems(menu), LStr255(family->elfLogFont.lfFaceName).CharAt(0));
  // A nonzero answer continues the enumeration.
  return 1;
}

}  // namespace

void TFontPopup::InitFontPopup() {
  MenuHandle menu = GetMenu(kFontMenuId);
  if (!menu) return;
  LOGFONTA wanted{};
  wanted.lfCharSet = ANSI_CHARSET;
  wanted.lfFaceName[0] = 0;
  wanted.lfPitchAndFamily = DEFAULT_PITCH;
  HDC screen = GetDC(nullptr);
  // An empty face name with a fixed character set enumerates every family in that set, one
  // callback for each.
  EnumFontFamiliesExA(screen, &wanted, &AddFamily, reinterpret_cast<LPARAM>(menu), 0);
  ReleaseDC(nullptr, screen);
  if (gFontMenu) DisposeMenu(gFontMenu);
  gFontMenu = menu;
}

MenuHandle TFontPopup::GetFontMenu() {
  return gFontMenu;
}

TFontPopup::TFontPopup(LStream* stream) : LPopupButton(stream) {
  UseFontMenu();
}

TFontPopup::TFontPopup(const SPaneRecord& pane, SInt32 valueMessage, const LString& title)
    : LPopupButton(pane, valueMessage, 0, kNoMenuResource, -1, 0, 0, title, 0, 1) {
  UseFontMenu();
}

void TFontPopup::UseFontMenu() {
  if (!gFontMenu) return;
  RemoveAllItems();
  BuildFromMacMenu(gFontMenu);
}

void TFontPopup::SelectFontByName(const LString& name) {
  // Keeps the last match, so among duplicate names the later item is chosen.
  auto lastNamed = [this](const LString& wanted) {
    SInt16 chosen = 0;
    LStr255 text;
    for (SInt16 i = 1; i <= GetItemCount(); ++i) {
      GetItemText(i, text);
      if (text.CompareTo(wanted) == 0) chosen = i;
    }
    return chosen;
  };
  SInt16 chosen = lastNamed(name);
  if (chosen == 0) chosen = lastNamed(gDefaultFontName);
  if (chosen != 0) SetNumericValue(chosen);
}

SInt16 TFontPopup::GetSelectedFontNumber() {
  LStr255 text;
  GetItemText(SInt16(GetNumericValue()), text);
  SInt16 number = 0;
  FindFontIndex(text, number);
  return number;
}
