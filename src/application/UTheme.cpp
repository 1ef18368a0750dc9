#include "application/UTheme.h"

#include <string>

#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "platform/quicktime/QTResources.h"

namespace {
bool gBackdrop = false;
bool gTextures = true;
}  // namespace

bool ThemeHasBackdrop() {
  return gBackdrop;
}

void SetThemeHasBackdrop(bool backdrop) {
  gBackdrop = backdrop;
}

void GetThemeBackdropColour(QDColour& colour) {
  colour.Set(0xFFFF, 0xFFFF, 0xFFFF);
}

void ApplyThemeBackdropColour(bool) {
  if (!ThemeHasBackdrop()) return;
  QDColour colour;
  GetThemeBackdropColour(colour);
  gGDI.SetForeColour(colour);
}

void MakeThemeFileSpec(const LString& fileName, SFileSpec& spec) {
  const std::string path = ProgramDataFolder() + "/Themes/" +
                           std::to_string(GetCurrentThemeIndex()) + "/" + fileName.ToStdString();
  NativePathNameToFSSpec(path.c_str(), &spec, kFullNativePath);
}

SInt16 GetCurrentThemeIndex() {
  const TXApplication* application = TXApplication::GetApplication();
  return application ? application->fCurrentThemeIndex : 0;
}

TUITexture* GetThemeTexture(SInt16 index, LStr255& name) {
  if (!gTextures) return nullptr;
  // Until the themes come: the button strip (0) of the data folder's textures.
  if (index == 0) {
    static TUITexture strip;
    name = "ChoiceButtonStrip.png";
    if (!strip.IsLoaded()) strip.LoadNamed(name);
    return strip.IsLoaded() ? &strip : nullptr;
  }
  // The heading bars (7 active, 8 inactive) and the pop-up icon (11) of the browsers.
  if (index == 7 || index == 8 || index == 11) {
    static TUITexture headings[3];
    static bool triedHeadings[3] = {};
    const int i = index == 7 ? 0 : index == 8 ? 1 : 2;
    static const char* const kHeadingNames[] = {"HeadingBarActive.png", "HeadingBarInactive.png",
                                                "PopupIcon.png"};
    name = LStr255(kHeadingNames[i]);
    if (!headings[i].IsLoaded() && !triedHeadings[i]) {
      triedHeadings[i] = true;
      headings[i].LoadNamed(name);
    }
    return headings[i].IsLoaded() ? &headings[i] : nullptr;
  }
  // The divider pictures 3 to 6 from the data folder's textures.
  static const char* const kDividerNames[] = {"DividerHorizontal.png", "DividerVertical.png",
                                              "DividerHorizontalAlt.png", "DividerVerticalAlt.png"};
  static TUITexture dividers[4];
  static bool tried[4] = {};
  if (index < 3 || index > 6) return nullptr;
  const int i = index - 3;
  name = LStr255(kDividerNames[i]);
  if (!dividers[i].IsLoaded() && !tried[i]) {
    tried[i] = true;
    dividers[i].LoadNamed(name);
  }
  return dividers[i].IsLoaded() ? &dividers[i] : nullptr;
}

QDColour GetThemeTextColour() {
  return QDColour(0, 0, 0);
}

void SetThemeHasTextures(bool on) {
  gTextures = on;
}

QDColour GetThemeTitleHiliteColour() {
  return QDColour(0xFFFF, 0xFFFF, 0xFFFF);
}

QDColour GetThemeTitleColour() {
  return QDColour(0x1111, 0x1111, 0x1111);
}
