#include "application/UTheme.h"

#include <string>

#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTResources.h"

namespace {
bool gBackdrop = false;
}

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

TUITexture* GetThemeTexture(SInt16, LStr255&) {
  return nullptr;
}

QDColour GetThemeTextColour() {
  return QDColour(0, 0, 0);
}
