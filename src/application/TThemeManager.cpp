/*
 * Finds theme folders under the data folder's themes folder, reads each one's value-list
 * description into a TTheme, and keeps them in a static list shared by the Themes menu, the
 * preferences' index and the texture calls. LoadThemes works once until Reset; StartupThemes picks
 * the current index and loads the 27 textures, after which SelectTheme swaps textures and redraws
 * document windows. Texture files are looked up through MakeThemeFile in the current theme's
 * folder, and a missing theme falls back to a built-in palette.
 */
#include "application/TThemeManager.h"

#include <algorithm>

#include "application/TProduct.h"
#include "application/UTheme.h"
#include "application/TXApplication.h"
#include "framework/core/LDocument.h"
#include "framework/core/LException.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "graphics/FColour.h"
#include "graphics/TUITexture.h"
#include "layers/UStandardFolders.h"
#include "utilities/TValueList.h"

namespace {

// Keys of list 10070.
enum : SInt16 {
  kIDKey = 92,
  kNameKey = 93,
  kFlagKey = 94,
  kFirstColourKey = 95,  // colour k at 95 + 2k, its red-light variant at 96 + 2k
  kBackdropKey = 107,
  kBackdropTextColourKey = 108,
  kBackgroundColourKey = 109,
  kTintKey = 111,
};

// The texture numbers with their items of list 10174; the tinted ones are marked.
struct STextureEntry {
  SInt16 number;
  SInt16 item;
  bool tinted;
};
// Each texture number maps to one slot; the slot indexes both the texture array and sTried, and
// the item names the file in list 10174. Numbers 1 and 2 have no entry, so SlotOf answers -1 for
// them.
constexpr STextureEntry kTextures[kThemeTextureCount] = {
    {0, 29, false},  {3, 31, false},  {4, 33, false},  {5, 32, false},  {6, 34, false},
    {7, 6, false},   {8, 7, false},   {9, 43, false},  {10, 23, false}, {11, 50, false},
    {12, 63, false}, {13, 64, false}, {14, 65, false}, {15, 66, false}, {16, 73, false},
    {17, 58, true},  {18, 59, true},  {19, 68, true},  {20, 69, true},  {21, 60, true},
    {22, 61, true},  {23, 70, true},  {24, 71, true},  {25, 62, true},  {26, 74, true},
    {27, 67, false}, {28, 72, false},
};
constexpr float kTintThreshold = 0.4f;

int SlotOf(SInt16 number) {
  for (int i = 0; i < kThemeTextureCount; ++i)
    if (kTextures[i].number == number) return i;
  return -1;
}

TUITexture* Textures() {
  // Built on first use and kept for the program's life; slot i holds the texture of kTextures[i].
  static TUITexture textures[kThemeTextureCount];
  return textures;
}
// Whether a load was tried since the last release, so a missing file is not looked for again.
bool sTried[kThemeTextureCount] = {};

LStr255 Key(SInt16 item) {
  return TValueList::KeyAt(kThemeKeysList, item);
}

// The theme used while the themes folder holds none: the edition's palette, no pictures.
TTheme& FallbackTheme() {
  static TTheme theme;
  // Filled on the first call only; a product found later does not change the text colour already
  // set.
  static bool made = false;
  if (!made) {
    made = true;
    QDColour text(0x1111, 0x1111, 0x1111), red(0x9999, 0, 0);
    if (const TProduct* product = TProduct::GetProduct(false)) text = product->GetTabTextColour();
    for (int k = 0; k < kThemeColourCount; ++k) {
      theme.fColours[k] = text;
      theme.fRedColours[k] = red;
    }
    theme.fBackgroundColour = QDColour(0xFFFF, 0xFFFF, 0xFFFF);
  }
  return theme;
}

FColour ToFColour(const QDColour& c) {
  // Each 16-bit channel is scaled into 0 to 1: 0xFFFF gives 1.0, 0x8000 about 0.5.
  return FColour(c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f);
}

LFile ThemesFolder() {
  LFile folder;
  LocateFileInStandardFolder(kDataFolder, LStr255(kThemeNamesList, kThemeFolderItem),
                             LStr255(kThemeNamesList, kThemesSubfolderItem), folder, false);
  return folder;
}

}  // namespace

std::vector<std::unique_ptr<TTheme>> TThemeManager::sThemes;
SInt32 TThemeManager::sCurrentIndex = 0;
bool TThemeManager::sStarted = false;
bool TThemeManager::sLoaded = false;
int TThemeManager::sTextureLoads = 0;

TTheme::TTheme() : fName("Empty") {}

void TTheme::ReadFromValueList(const TValueList& list) {
  list.GetShort(Key(kIDKey), fID);
  list.GetString(Key(kNameKey), fName);
  list.GetBool(Key(kFlagKey), fFlag);
  for (int k = 0; k < kThemeColourCount; ++k) {
    // Colour k and its red-light variant take adjacent keys: k = 2 reads keys 99 and 100, k = 5
    // reads 105 and 106.
    list.GetColour(Key(SInt16(kFirstColourKey + 2 * k)), fColours[k]);
    list.GetColour(Key(SInt16(kFirstColourKey + 2 * k + 1)), fRedColours[k]);
  }
  list.GetBool(Key(kBackdropKey), fBackdrop);
  list.GetColour(Key(kBackdropTextColourKey), fBackdropTextColour);
  list.GetColour(Key(kBackgroundColourKey), fBackgroundColour);
  list.GetBool(Key(kTintKey), fTintTextures);
}

void TTheme::WriteToValueList(TValueList& list) const {
  list.SetShort(Key(kIDKey), fID, false);
  list.SetString(Key(kNameKey), fName, false);
  list.SetBool(Key(kFlagKey), fFlag, false);
  for (int k = 0; k < kThemeColourCount; ++k) {
    list.SetColour(Key(SInt16(kFirstColourKey + 2 * k)), fColours[k]);
    list.SetColour(Key(SInt16(kFirstColourKey + 2 * k + 1)), fRedColours[k]);
  }
  list.SetBool(Key(kBackdropKey), fBackdrop, false);
  list.SetColour(Key(kBackdropTextColourKey), fBackdropTextColour);
  list.SetColour(Key(kBackgroundColourKey), fBackgroundColour);
  list.SetBool(Key(kTintKey), fTintTextures, false);
}

void TThemeManager::LoadThemes() {
  if (sLoaded) return;
  // Set before any work, so an absent themes folder or a failed listing is not searched again on
  // later calls.
  sLoaded = true;
  const LFile folder = ThemesFolder();
  if (!folder.Exists() || !folder.IsFolder()) return;
  std::vector<LFile> entries;
  if (!folder.ListFolder(entries)) return;
  const TProduct* product = TProduct::GetProduct(false);
  const bool usesThemes = product && product->UsesThemeFeature();
  const LStr255 descriptionName(kThemeNamesList, kThemeDescriptionItem);
  for (const LFile& entry : entries) {
    if (!entry.IsFolder()) continue;
    LFile description;
    // Folders without a description file are skipped, and plain files in the themes folder are
    // ignored.
    if (FindFileInFolder(entry, descriptionName, description) != noErr) continue;
    auto theme = std::make_unique<TTheme>();
    try {
      // A null list leaves the theme with its constructor values, yet it is still added.
      if (std::unique_ptr<TValueList> list = LoadValueListFile(description, true))
        theme->ReadFromValueList(*list);
    } catch (const LException&) {
      *theme = TTheme();  // an unreadable description leaves every field initial
    }
    theme->fDescriptionFile = description;
    theme->fFolder = entry;
    sThemes.push_back(std::move(theme));
    // An edition without the theme feature stops after the first theme found, so the list holds at
    // most one.
    if (!usesThemes) break;
  }
}

void TThemeManager::BuildThemesMenu(bool loadFirst) {
  if (loadFirst) LoadThemes();
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  LMenu* menu = bar ? bar->FindMenuWithId(gThemeMenuID) : nullptr;
  if (!menu) return;
  // Themes beyond eleven stay loaded and selectable by index but get no menu item; theme i gets
  // command 6151 + i, so the eleventh is 6161.
  const int count = std::min(GetThemeCount(), kMaxThemeMenuItems);
  for (int i = 0; i < count; ++i) menu->InsertItem(sThemes[i]->fName, kFirstThemeCommand + i, SInt16(i));
  menu->RemoveItemAt(menu->GetItemCount());  // the layout's placeholder
}

void TThemeManager::StartupThemes() {
  if (sStarted) return;
  LoadThemes();  // once; start-up has normally loaded them for the Themes menu
  SInt32 index = 0;
  if (const TXApplication* application = TXApplication::GetApplication())
    index = application->fPreferences.fThemeIndex;
  // Unsigned, so that a negative setting counts as too large; none at all gives -1, the
  // fallback theme.
  if (UInt32(index) >= UInt32(GetThemeCount())) index = GetThemeCount() - 1;
  // Example: with three themes a setting of 5 or -2 becomes 2; the index is stored before
  // LoadThemeTextures, which reads it through MakeThemeFile.
  sCurrentIndex = index;
  LoadThemeTextures();
  sStarted = true;
}

void TThemeManager::SelectTheme(SInt32 index) {
  if (!sStarted) StartupThemes();
  // An index outside the list selects the fallback theme, and MakeThemeFile then looks for
  // textures in the themes folder itself.
  if (index == sCurrentIndex) return;
  sCurrentIndex = index;
  // Unloading first clears sTried; the reload then marks every slot tried again and applies the
  // new theme's tint.
  UnloadThemeTextures();
  LoadThemeTextures();
  const TArray<LDocument*>& documents = LDocument::GetDocumentList();
  for (SInt32 i = 1; i <= documents.GetCount(); ++i) {
    // Only single-window documents that have a window are redrawn; other document kinds are passed
    // over.
    auto* document = dynamic_cast<LSingleDoc*>(documents.ItemAt(i));
    if (document && document->GetWindow()) document->GetWindow()->InvalidateFrame();
  }
}

int TThemeManager::SaveThemes() {
  int failed = 0;
  for (const auto& theme : sThemes) {
    TValueList list;
    theme->WriteToValueList(list);
    // A read-only installation keeps its file; the preferences are saved all the same.
    if (theme->fDescriptionFile.IsPathEmpty() || list.SaveToFile(theme->fDescriptionFile) != 0)
      ++failed;
  }
  return failed;
}

void TThemeManager::ShutDownThemes() {
  if (sStarted) UnloadThemeTextures();
}

int TThemeManager::GetThemeCount() {
  return int(sThemes.size());
}

TTheme* TThemeManager::GetTheme(SInt32 index) {
  if (index < 0 || index >= GetThemeCount()) return nullptr;
  return sThemes[size_t(index)].get();
}

TTheme& TThemeManager::CurrentTheme() {
  TTheme* theme = GetTheme(sCurrentIndex);
  // An empty list makes any index miss, so the fallback theme answers; before start-up index 0
  // names the first theme.
  return theme ? *theme : FallbackTheme();
}

SInt16 TThemeManager::TextureItem(SInt16 number) {
  const int slot = SlotOf(number);
  return slot < 0 ? SInt16(0) : kTextures[slot].item;
}

bool TThemeManager::IsTintedTexture(SInt16 number) {
  const int slot = SlotOf(number);
  return slot >= 0 && kTextures[slot].tinted;
}

TUITexture* TThemeManager::GetTexture(SInt16 number, LStr255& name) {
  const int slot = SlotOf(number);
  if (slot < 0) return nullptr;
  name = LStr255(kThemeNamesList, kTextures[slot].item);
  TUITexture& texture = Textures()[slot];
  // A slot is tried once per release: a missing file returns null on later calls without another
  // lookup until UnloadThemeTextures clears sTried.
  if (!texture.IsLoaded() && !sTried[slot]) {
    sTried[slot] = true;
    LFile file;
    MakeThemeFile(name, file);
    texture.LoadFromFile(file, false);
  }
  return texture.IsLoaded() ? &texture : nullptr;
}

void TThemeManager::LoadThemeTextures() {
  ++sTextureLoads;
  for (int i = 0; i < kThemeTextureCount; ++i) {
    LFile file;
    MakeThemeFile(LStr255(kThemeNamesList, kTextures[i].item), file);
    Textures()[i].Unload();
    Textures()[i].LoadFromFile(file, false);
    // Marked tried whether or not the load succeeded, so GetTexture does not retry a missing file.
    sTried[i] = true;
  }
  TintThemeTextures();
}

void TThemeManager::UnloadThemeTextures() {
  for (int i = 0; i < kThemeTextureCount; ++i) {
    Textures()[i].Unload();
    sTried[i] = false;
  }
}

void TThemeManager::TintThemeTextures() {
  const TTheme* theme = GetTheme(sCurrentIndex);
  // The fallback theme never tints; only textures flagged tinted and actually loaded are changed.
  if (!theme || !theme->fTintTextures) return;
  const FColour colour = ToFColour(theme->fBackdropTextColour);
  for (int i = 0; i < kThemeTextureCount; ++i)
    if (kTextures[i].tinted && Textures()[i].IsLoaded())
      Textures()[i].TintBrightPixels(colour, kTintThreshold);
}

void TThemeManager::Reset() {
  UnloadThemeTextures();
  sThemes.clear();
  sCurrentIndex = 0;
  sStarted = false;
  sLoaded = false;
  sTextureLoads = 0;
}

// The accessors of UTheme.h that need the file: the current theme's folder.
void MakeThemeFile(const LString& name, LFile& out) {
  // Loads the theme list if nothing has yet, so a texture asked for before start-up still finds
  // its folder.
  TThemeManager::LoadThemes();
  const TTheme* theme = TThemeManager::GetTheme(TThemeManager::GetCurrentIndex());
  // With no current theme the file name is appended to the themes folder itself.
  out = theme ? theme->fFolder : ThemesFolder();
  out.AppendFileName(name.ToStdString(), false);
}
