#include "application/TProduct.h"

#include <cstdlib>

#include "framework/win32/LMenuBar.h"

namespace {
constexpr const char* kProductText = "Orvane ";
constexpr const char* kProductName = "Orvane";
constexpr const char* kVersionCode = "0.1";
constexpr const char* kFullVersionCode = "0.1.0";
TProduct* sProduct = nullptr;

struct SEdition {
  char letter;
  SInt16 menuBarId;
  SInt16 stringList;  // the edition's names (item 4: its data folder)
};
// 's' renders without a user: its alerts answer OK at once.
constexpr SEdition kEditions[] = {
    {'p', 130, 5010}, {'l', 132, 5011}, {'d', 129, 5012}, {'s', 130, 5013}};

}  // namespace

bool TProduct::SelectEdition(char letter) {
  for (const SEdition& e : kEditions)
    if (e.letter == letter) {
      fEditionLetter = letter;
      return true;
    }
  return false;
}

SInt16 TProduct::GetMenuBarId() const {
  for (const SEdition& e : kEditions)
    if (e.letter == fEditionLetter) return e.menuBarId;
  return 130;
}

LStr255 TProduct::GetDataFolderName() const {
  for (const SEdition& e : kEditions)
    if (e.letter == fEditionLetter) return LStr255(e.stringList, 4);
  return LStr255();
}

void TProduct::GetProductName(LStr255& out) const {
  out = kProductName;
}

LMenuBar* TProduct::MakeMenuBar() const {
  return new LMenuBar(GetMenuBarId());
}

TProduct* TProduct::GetProduct(bool create) {
  if (!sProduct && create) sProduct = new TProduct;
  return sProduct;
}

void TProduct::GetVersionText(LStr255& out) const {
  LStr255 code;
  BuildVersionCode(code, false);
  out = kProductText;
  out += code;
}

void TProduct::BuildVersionCode(LStr255& out, bool full) const {
  out = full ? kFullVersionCode : kVersionCode;
}

void TProduct::ExpandPlaceholders(LString& text) const {
  const SInt32 name = text.FindCString("@QX");
  if (name > 0) text.ReplaceWithString(name, 3, LStr255(kProductName));
  LStr255 version;
  GetVersionText(version);
  const SInt32 at = text.FindCString("@V");
  if (at > 0) text.ReplaceWithString(at, 2, version);
}

void ExitProgram(int code) {
  std::exit(code);
}

SInt16 SRoleMenus::ToggleMenu(SInt32 group) const {
  switch (group) {
    case 2000:
      return fToggleSolarSystem;
    case 3000:
      return fToggleStars;
    case 4000:
      return fToggleDeepSpace;
    case 5000:
      return fToggleConstellations;
    default:
      return fToggleOther;
  }
}

SInt16 SRoleMenus::EditorMenu(SInt32 group) const {
  switch (group) {
    case 2000:
      return fEditorSolarSystem;
    case 3000:
      return fEditorStars;
    case 4000:
      return fEditorDeepSpace;
    default:
      return fEditorOther;
  }
}
