/*
 * Holds the edition-specific rules behind one shared TProduct instance, which GetProduct returns
 * and the destructor clears. The text methods read numbered items from the edition's string list
 * and build version strings and window titles by substituting placeholders. MakeMenuBarOfColumn
 * picks a row of the menu table by edition letter, writes its ids into the global menu-id
 * variables and then creates the menu bar. GetRoleMenus and SetRoleMenus read and write ten of
 * those globals, so they reflect the row last applied. The Application rules read TXApplication's
 * preference record and return fixed fallbacks when there is no application object.
 */
#include "application/TProduct.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "application/TXApplication.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "utilities/TValueList.h"

// The current edition; the destructor resets it only when the object being destroyed is this one.
TProduct* TProduct::sProduct = nullptr;

// Each id stays kNoRoleMenu until MakeMenuBarOfColumn copies in a table row; gSpareMenuID is reset
// there but no row sets it.
SInt16 gFavouritesMenuID = kNoRoleMenu;
SInt16 gViewMenuID = kNoRoleMenu;
SInt16 gViewSolarSystemMenuID = kNoRoleMenu;
SInt16 gViewStarsMenuID = kNoRoleMenu;
SInt16 gConstellationsMenuID = kNoRoleMenu;
SInt16 gViewDeepSpaceMenuID = kNoRoleMenu;
SInt16 gViewOtherMenuID = kNoRoleMenu;
SInt16 gOnlineMenuID = kNoRoleMenu;
SInt16 gWindowMenuID = kNoRoleMenu;
SInt16 gHelpMenuID = kNoRoleMenu;
SInt16 gSpareMenuID = kNoRoleMenu;
SInt16 gOptionsSolarSystemMenuID = kNoRoleMenu;
SInt16 gOptionsStarsMenuID = kNoRoleMenu;
SInt16 gOptionsDeepSpaceMenuID = kNoRoleMenu;
SInt16 gOptionsOtherMenuID = kNoRoleMenu;
SInt16 gLabelsMenuID = kNoRoleMenu;
SInt16 gPresetsMenuID = kNoRoleMenu;
SInt16 gPluginAboutMenuID = kNoRoleMenu;
SInt16 gColumnsMenuID = kNoRoleMenu;
SInt16 gThemeMenuID = kNoRoleMenu;

namespace {

// Index 41 of key list 10108 holds the edition's own stored setting; no TPreferences row uses
// 10108/41.
constexpr SInt16 kPreferenceKeys = 10108, kStoredSettingIndex = 41;
constexpr SInt16 kVersionSuffixList = 5004, kLongVersionList = 5020, kLanguageList = 5022;
// One arc minute in radians, used by the zoom limits below.
constexpr double kArcMinute = 3.14159265358979323846 / (180.0 * 60.0);
constexpr double kMetresPerAU = 149597870660.0;

// The menu-id table by edition letters: the resource number, then the entries in the order of
// kMenuEntries; blanks are none.
struct SMenuColumn {
  // A row matches when the edition letter is any character of this string, so 's' and 'm' share
  // resource 137.
  const char* letters;
  SInt16 resource;
  // Indexed in step with kMenuEntries: ids[i] is written to *kMenuEntries[i].
  SInt16 ids[19];
};

constexpr SInt16 N = kNoRoleMenu;
// Each letter appears in only one row. Row "t" clears every role menu, and a column of '\0' also
// selects it because strchr finds the terminator of every string.
constexpr SMenuColumn kMenuColumns[] = {
    {"a", 130, {25, 3, 4, 5, 6, 7, 8, N, 26, 27, 15, 16, 17, 18, 23, 19, 28, 2, N}},
    {"sm", 137, {N, 1, N, N, N, N, N, N, 2, 3, N, N, N, N, N, N, N, N, N}},
    {"i", 134, {24, 3, 4, 5, 6, 7, 8, N, 25, 26, 15, 16, 17, 18, 22, 19, 27, 2, N}},
    {"d", 131, {24, 3, 4, 5, 6, 7, 8, N, 25, 26, 15, 16, 17, 18, 22, 19, 27, 2, 21}},
    {"go", 136, {24, 3, 4, 5, 6, 7, 8, N, 25, 26, 15, 16, 17, 18, 22, 19, 27, 2, 21}},
    {"p", 130, {25, 3, 4, 5, 6, 7, 8, N, 26, 27, 15, 16, 17, 18, 23, 19, 28, 2, 22}},
    {"l", 132, {25, 3, 4, 5, 6, 7, 8, 24, 26, 27, 15, 16, 17, 18, 23, 19, 28, 2, 22}},
    {"k", 128, {N, 2, N, N, N, N, N, N, 4, 5, N, N, N, N, N, N, N, N, N}},
    {"y", 129, {16, 2, 3, 4, 5, 6, 7, N, 17, 18, 9, 10, 11, 12, 14, 13, 19, N, N}},
    {"t", 133, {N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N}},
};
// The order must match the ids in kMenuColumns; the static_assert checks only the count.
SInt16* const kMenuEntries[] = {&gFavouritesMenuID,
                                &gViewMenuID,
                                &gViewSolarSystemMenuID,
                                &gViewStarsMenuID,
                                &gConstellationsMenuID,
                                &gViewDeepSpaceMenuID,
                                &gViewOtherMenuID,
                                &gOnlineMenuID,
                                &gWindowMenuID,
                                &gHelpMenuID,
                                &gOptionsSolarSystemMenuID,
                                &gOptionsStarsMenuID,
                                &gOptionsDeepSpaceMenuID,
                                &gOptionsOtherMenuID,
                                &gLabelsMenuID,
                                &gPresetsMenuID,
                                &gPluginAboutMenuID,
                                &gColumnsMenuID,
                                &gThemeMenuID};

// Replaces the first occurrence of a placeholder, if any.
void ReplaceFirst(LString& text, const char* placeholder, const LString& by) {
  // Positions are 1-based, so 0 means the placeholder is absent.
  const SInt32 at = text.FindCString(placeholder);
  if (at > 0) text.ReplaceWithString(at, SInt32(std::char_traits<char>::length(placeholder)), by);
}

// Wraps one character as a string so it can be passed to ReplaceFirst.
LStr255 OneChar(char c) {
  LStr255 s;
  s.AssignChar(c);
  return s;
}

}  // namespace

TProduct* TProduct::GetProduct(bool create) {
  // Code that the creation itself runs (folder look-ups, alerts) finds no edition yet.
  static bool sCreating = false;
  // Without create, or while creation is in progress, the current pointer is returned as is, which
  // may be null.
  if (!sProduct && create && !sCreating) {
    sCreating = true;
    try {
      CreateProductEdition();
    } catch (...) {
      // The flag is cleared before rethrowing so that a later call can try the creation again.
      sCreating = false;
      throw;
    }
    sCreating = false;
  }
  return sProduct;
}

TProduct::TProduct(UInt8 level) : fLevel(level) {}

TProduct::~TProduct() {
  if (sProduct == this) sProduct = nullptr;
}

void TProduct::EnableCalendarTab() {
  if (fCalendarPanel) fCalendarPanel->EnablePane();
}

SInt32 TProduct::GetVersionNumber() {
  // Each digit is a character; '6', '0', '2' give 6*100 + 0*10 + 2 = 602.
  return (GetMajorVersionDigit() - '0') * 100 + (GetMinorVersionDigit() - '0') * 10 +
         (GetRevisionDigit() - '0');
}

void TProduct::ReleaseGuideLabelLists() {}

SRoleMenus TProduct::GetRoleMenus() {
  // Copies only the ten role menus; the favourites, window, help and other menu ids are not
  // included.
  SRoleMenus menus;
  menus.fToggleSolarSystem = gViewSolarSystemMenuID;
  menus.fToggleStars = gViewStarsMenuID;
  menus.fToggleDeepSpace = gViewDeepSpaceMenuID;
  menus.fToggleConstellations = gConstellationsMenuID;
  menus.fToggleOther = gViewOtherMenuID;
  menus.fEditorSolarSystem = gOptionsSolarSystemMenuID;
  menus.fEditorStars = gOptionsStarsMenuID;
  menus.fEditorDeepSpace = gOptionsDeepSpaceMenuID;
  menus.fEditorOther = gOptionsOtherMenuID;
  menus.fLabels = gLabelsMenuID;
  return menus;
}

void TProduct::SetRoleMenus(const SRoleMenus& menus) {
  gViewSolarSystemMenuID = menus.fToggleSolarSystem;
  gViewStarsMenuID = menus.fToggleStars;
  gViewDeepSpaceMenuID = menus.fToggleDeepSpace;
  gConstellationsMenuID = menus.fToggleConstellations;
  gViewOtherMenuID = menus.fToggleOther;
  gOptionsSolarSystemMenuID = menus.fEditorSolarSystem;
  gOptionsStarsMenuID = menus.fEditorStars;
  gOptionsDeepSpaceMenuID = menus.fEditorDeepSpace;
  gOptionsOtherMenuID = menus.fEditorOther;
  gLabelsMenuID = menus.fLabels;
}

// ---- Texts ----

void TProduct::GetEditionItem(SInt16 index, LStr255& out) const {
  // Items used here: 2 the version prefix, 3 the preferences folder, 4 the data folder, 5 the
  // product name, 6 another edition text, 7 the window-title pattern, 8 the default document name.
  out = LStr255(GetEditionStringListID(), index);
}

void TProduct::GetEditionText2(LStr255& out) const {
  GetEditionItem(2, out);
}
void TProduct::GetPreferencesFolderName(LStr255& out) const {
  GetEditionItem(3, out);
}
void TProduct::GetEditionText6(LStr255& out) const {
  GetEditionItem(6, out);
}
void TProduct::GetDataFolderName(LStr255& out) const {
  GetEditionItem(4, out);
}
void TProduct::GetDefaultDocumentFileName(LStr255& out) const {
  GetEditionItem(8, out);
}

LStr255 TProduct::GetDataFolderName() const {
  LStr255 out;
  GetDataFolderName(out);
  return out;
}

std::string TProduct::GetPreferencesFolderName() const {
  LStr255 out;
  GetPreferencesFolderName(out);
  return out.ToStdString();
}

void TProduct::GetProductName(LStr255& out) const {
  GetEditionItem(5, out);
}

LStr255 TProduct::GetProductName() const {
  LStr255 out;
  GetProductName(out);
  return out;
}

void TProduct::BuildVersionCode(LStr255& out) const {
  // Letter 'p', digits 6, 0, 2 and a nonzero level give "p602e-", followed by the first language
  // item and the first version-suffix item; a zero level gives 'c' instead of 'e'.
  out.AssignChar(GetEditionLetter());
  out += GetMajorVersionDigit();
  out += GetMinorVersionDigit();
  out += GetRevisionDigit();
  out += GetLevel() != 0 ? 'e' : 'c';
  out += '-';
  out += LStr255(kLanguageList, 1);
  out += LStr255(kVersionSuffixList, 1);
}

void TProduct::GetVersionText(LStr255& out) const {
  LStr255 code;
  BuildVersionCode(code);
  GetEditionText2(out);
  out += code;
}

void TProduct::GetLongVersionText(LStr255& out) const {
  // Item 2 of the long-version list is a template; each of @1 to @7 is replaced once, in turn.
  LStr255 text(kLongVersionList, 2);
  ReplaceFirst(text, "@1", OneChar(GetMajorVersionDigit()));
  ReplaceFirst(text, "@2", OneChar(GetMinorVersionDigit()));
  ReplaceFirst(text, "@3", OneChar(GetRevisionDigit()));
  ReplaceFirst(text, "@4", OneChar(GetEditionLetter()));
  ReplaceFirst(text, "@5", OneChar(GetLevel() != 0 ? 'e' : 'c'));
  ReplaceFirst(text, "@6", LStr255(kLanguageList, 1));
  ReplaceFirst(text, "@7", LStr255(kVersionSuffixList, 1));
  out = text;
}

void TProduct::ExpandPlaceholders(LString& text) const {
  // Each placeholder is replaced at its first occurrence only; the check on @V avoids building the
  // version text when it is not needed.
  if (text.FindCString("@QX") > 0) ReplaceFirst(text, "@QX", GetProductName());
  if (text.FindCString("@V") > 0) {
    LStr255 version;
    GetVersionText(version);
    ReplaceFirst(text, "@V", version);
  }
}

void TProduct::MakeWindowTitle(const LString& documentName, LStr255& out) const {
  LStr255 title;
  GetEditionItem(7, title);
  const SInt32 star = title.FindChar('*');
  // The pattern's first '*' becomes the document name; a pattern without '*' is used unchanged.
  if (star > 0) title.ReplaceWithString(star, 1, documentName);
  out = title;
}

void TProduct::GetDocumentNameFromTitle(const LString& title, LStr255& out) const {
  LStr255 prefix;
  GetEditionItem(7, prefix);
  const SInt32 star = prefix.FindChar('*');
  // Removing the '*' turns the pattern into a prefix; with pattern "Sky - *", the title "Sky -
  // Map" gives "Map".
  if (star > 0) prefix.Erase(star, 1);
  out = title;
  // A title equal to the bare prefix, or not starting with it, is returned whole.
  if (out.CompareTo(prefix) != 0 && out.StartsWithString(prefix)) out.Erase(1, prefix.GetLength());
}

// ---- Preferences ----

void TProduct::ReadPreferences(const TValueList& list) {
  SInt32 value = 0;
  // When the key is absent, fStoredSetting keeps its current value.
  if (list.GetLong(TValueList::KeyAt(kPreferenceKeys, kStoredSettingIndex), value))
    fStoredSetting = value;
}

void TProduct::WritePreferences(TValueList& list) const {
  list.SetLong(TValueList::KeyAt(kPreferenceKeys, kStoredSettingIndex), fStoredSetting, false);
}

// ---- Rules ----

SInt32 TProduct::ApplicationDomeLinkSetting() {
  const TXApplication* app = TXApplication::GetApplication();
  // Without an application object these rules fall back to 0, 1, false and false.
  return app ? app->fPreferences.fDomeLinkSetting : 0;
}

SInt32 TProduct::ApplicationDomeLinkRenderSetting() {
  const TXApplication* app = TXApplication::GetApplication();
  return app ? app->fPreferences.fDomeLinkRenderSetting : 1;
}

bool TProduct::ApplicationDomeProjection() {
  const TXApplication* app = TXApplication::GetApplication();
  return app && app->fPreferences.fEditionSwitch87;
}

bool TProduct::ApplicationDomeLinkActive() {
  const TXApplication* app = TXApplication::GetApplication();
  return app && app->fDomeLinkActive;
}

SInt32 TProduct::GetDomeLinkSetting() const {
  return ApplicationDomeLinkSetting();
}

double TProduct::GetZoomLimit(bool coarse) const {
  // Coarse: 6 arc minutes; fine: 3 arc minutes / 60 = 3 arc seconds, both in radians.
  return coarse ? 6 * kArcMinute : 3 * kArcMinute / 60;
}

double TProduct::GetMaxElevation() const {
  // 5000 AU expressed in metres, about 7.48e14.
  return 5000 * kMetresPerAU;
}

LMenuBar* TProduct::MakeMenuBarOfColumn(char column) {
  const SMenuColumn* found = nullptr;
  for (const SMenuColumn& c : kMenuColumns)
    if (std::strchr(c.letters, column)) found = &c;
  if (!found) return nullptr;
  static_assert(std::size(kMenuEntries) == std::size(kMenuColumns[0].ids));
  // The globals are overwritten before the menu bar is allocated, so they keep the new row even
  // when allocation returns null.
  for (size_t i = 0; i < std::size(kMenuEntries); ++i) *kMenuEntries[i] = found->ids[i];
  gSpareMenuID = kNoRoleMenu;
  return new (std::nothrow) LMenuBar(found->resource);
}

bool TProduct::HandleSceneKey(LWindow*, SInt16, UInt32) {
  // The default edition handles no scene keys and reports each one as not handled.
  return false;
}

void ExitProgram(int code) {
  std::exit(code);
}

SInt16 SRoleMenus::ToggleMenu(SInt32 group) const {
  // Group codes 2000 to 5000 pick their own menus; any other group uses the "other" menu.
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
  // No case for 5000 here, so constellations use the "other" editor menu.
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
