// A pop-up button listing the installed font families, from the font menu filled at start-up.
#pragma once

#include "framework/win32/LPopupButton.h"
#include "platform/quicktime/QTMenuRecords.h"

class TFontPopup : public LPopupButton {
 public:
  // The font menu's id among the menus of the media layer.
  static constexpr SInt16 kFontMenuId = 706;

  explicit TFontPopup(LStream* stream);
  TFontPopup(const SPaneRecord& pane, SInt32 valueMessage, const LString& title);

  // Fills the font menu with the installed families (a start-up step).
  static void InitFontPopup();
  // The font menu; null before InitFontPopup or when the menu resource is missing.
  static MenuHandle GetFontMenu();

  // Chooses the last item named so, else the last one of the default font; else nothing.
  void SelectFontByName(const LString& name);
  // The family number of the chosen font.
  SInt16 GetSelectedFontNumber();

 private:
  void UseFontMenu();
};
