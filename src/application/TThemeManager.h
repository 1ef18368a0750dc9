// Interface themes: each a folder under the themes folder with a value-list description (its
// name, six text colours with red-light variants, backdrop and tint settings) and the 27
// interface images. The manager loads them, fills the Themes menu, applies the chosen one,
// switches on the user's command and writes their descriptions back with the preferences.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/QDColour.h"

class TUITexture;
class TValueList;

// String list 10174: the themes folder (item 2, a backslash, item 92), the description file
// (item 93), the toolbar background (54) and the images of the texture numbers.
enum : SInt16 {
  kThemeNamesList = 10174,
  kThemeFolderItem = 2,
  kThemesSubfolderItem = 92,
  kThemeDescriptionItem = 93,
  kToolbarBackgroundItem = 54,
};
// String list 10070, from item 92: the keys of a theme's description.
inline constexpr SInt16 kThemeKeysList = 10070;
inline constexpr int kThemeColourCount = 6;
inline constexpr int kThemeTextureCount = 27;
// The first theme command of the Themes menu; eleven themes at most.
inline constexpr SInt32 kFirstThemeCommand = 6151;
inline constexpr int kMaxThemeMenuItems = 11;

class TTheme {
 public:
  TTheme();

  // Takes every key present; the others keep their values.
  void ReadFromValueList(const TValueList& list);
  // Every field but the two files.
  void WriteToValueList(TValueList& list) const;

  SInt16 fID = -1;
  LStr255 fName;
  bool fFlag = false;
  QDColour fColours[kThemeColourCount];
  QDColour fRedColours[kThemeColourCount];
  bool fBackdrop = false;
  QDColour fBackdropTextColour;  // also the tint colour
  QDColour fBackgroundColour;
  bool fTintTextures = false;
  LFile fFolder;
  LFile fDescriptionFile;
};

class TThemeManager {
 public:
  // The theme folders found in the themes folder, in the file system's order; an edition
  // without themes keeps only the first. Once: the list is never emptied while the program
  // runs (textures and files asked for before start-up load it too).
  static void LoadThemes();
  // LoadThemes when asked, then the Themes menu's items (commands 6151 onwards, at most eleven)
  // in place of its placeholder item.
  static void BuildThemesMenu(bool loadFirst);
  // Once: the theme of the preferences (a setting beyond the list, or negative, is the last
  // theme) and its textures. Without any theme the built-in fallback theme is used.
  static void StartupThemes();
  // Another theme: its textures, and every document window redrawn; the current one reloads
  // nothing.
  static void SelectTheme(SInt32 index);
  // Every theme's description file rewritten; a file that cannot be written is left out.
  // Answers how many could not be written.
  static int SaveThemes();
  // Releases the textures once StartupThemes has run.
  static void ShutDownThemes();

  static int GetThemeCount();
  // None when the index is outside the list.
  static TTheme* GetTheme(SInt32 index);
  // The current theme; the fallback theme when the list is empty.
  static TTheme& CurrentTheme();
  static SInt32 GetCurrentIndex() { return sCurrentIndex; }
  static bool IsStarted() { return sStarted; }

  // The texture of a texture number (0, 3 to 28), loaded on demand; none for other numbers.
  static TUITexture* GetTexture(SInt16 number, LStr255& name);
  // The item of list 10174 that names a texture number's file; 0 for a number with none.
  static SInt16 TextureItem(SInt16 number);
  static bool IsTintedTexture(SInt16 number);
  // Reloads all 27 textures from the current theme, then tints them.
  static void LoadThemeTextures();
  static void UnloadThemeTextures();
  static void TintThemeTextures();
  // How often LoadThemeTextures ran (tests: choosing the current theme reloads nothing).
  static int GetTextureLoadCount() { return sTextureLoads; }

  // Tests: forgets every theme, texture and the started flag.
  static void Reset();

 private:
  static std::vector<std::unique_ptr<TTheme>> sThemes;
  static SInt32 sCurrentIndex;
  static bool sStarted;
  static bool sLoaded;
  static int sTextureLoads;
};
