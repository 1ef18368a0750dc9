#include "application/TXApplication.h"

#include "application/NCursor.h"
#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "application/TQuitPeriodical.h"
#include "application/TThemeManager.h"
#include "application/UHookAnswers.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LException.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "horizons/UScenery.h"
#include "layers/TLHList.h"
#include "layers/UOptions.h"
#include "layers/UOptionsRegistry.h"
#include "media/TGoMenu.h"
#include "planets/UPlanetStartup.h"
#include "plugins/UInternetConnection.h"
#include "plugins/UPlugins.h"
#include "search/TCalendarManager.h"
#include "stars/UConverter.h"
#include "utilities/TKeyedDataFile.h"
#include "utilities/TLanguageTranslator.h"

TXApplication* gXApplication = nullptr;
TLanguageTranslator* gLanguageTranslator = nullptr;

namespace {

LMenuBar* sMenuBar = nullptr;

// The edition's bar has the Window menu start with a placeholder item that the window list
// replaces.
void RemoveWindowMenuPlaceholder(LMenuBar* bar) {
  LMenu* menu = bar ? bar->FindMenuWithId(gWindowMenuID) : nullptr;
  if (menu && menu->GetItemCount() > 0) menu->RemoveItemAt(1);
}

}  // namespace

TXApplication::TXApplication() {
  InstallHookAnswers();
  fPreferences.SetFactoryValues(GetTotalPhysicalMemory());
  gXApplication = this;
}

TXApplication::~TXApplication() {
  // 1. Night vision ends without a question.
  if (IsNightVisionOn()) LeaveNightVision(false);
  // 4. No commander stays the target.
  LCommander::RequestTarget(nullptr);
  // 5. The preferences are written; then the plug-ins and the star tables go.
  try {
    fPreferenceFiles.WritePreferencesFile(fPreferences);
    UPlugins::SetManagerExists(false);
    DeleteStarDisplayTables();
  } catch (const LException&) {
    UPlugins::SetManagerExists(false);
    DeleteStarDisplayTables();
  }
  // 6. The documents and windows, last first, while the application is still whole.
  TArray<LCommander*>& subs = GetSubordinates();
  while (SInt32 count = subs.GetCount()) {
    LCommander* sub = subs.ItemAt(count);
    subs.RemoveAt(1, count);
    delete sub;
  }
  delete gQuitPeriodical;
  // 7. The options registry and the Go menu; the run function deletes the handler registry.
  delete gUOptions;
  SetOptionsRegistryExists(false);
  delete gGoMenu;
  gGoMenu = nullptr;
  fLHList = nullptr;
  // 9. Calendars, the theme textures and the guide labels.
  ShutDownCalendarManager();
  TThemeManager::ShutDownThemes();
  TProduct::ReleaseGuideLabelLists();
  // 11. The services made by start-up.
  delete gCursorManager;
  delete gScenery;
  delete gInternetConnection;
  gInternetConnection = nullptr;
  delete fKeyedDataFile;
  fKeyedDataFile = nullptr;
  ReleaseRingTextures();
  delete gLanguageTranslator;
  gLanguageTranslator = nullptr;
  // 12. The panorama association and the model factory.
  delete fPanoLocationAssociation;
  fPanoLocationAssociation = nullptr;
  Delete3DModelFactory();
  if (gXApplication == this) gXApplication = nullptr;
  delete sMenuBar;
  sMenuBar = nullptr;
}

std::vector<TXApplication::SDocumentRequest>& TXApplication::DocumentRequests() {
  static std::vector<SDocumentRequest> requests;
  return requests;
}

TXApplication* TXApplication::GetApplication() {
  return gXApplication;
}

void TXApplication::PrepareToRun() {
  delete sMenuBar;
  sMenuBar = TProduct::GetProduct(true)->MakeMenuBar();
  RemoveWindowMenuPlaceholder(sMenuBar);
}

bool TXApplication::QueryQuitSelf() {
  // The planet layer keeps no pending update of its objects yet.
  return true;
}

void TXApplication::OnResume() {
  if (fStartingUp) return;
  MakeNewDocument();
}

void TXApplication::OnAppActivated() {
  // The scenes' frame interval does not depend on the application's place yet.
}

void TXApplication::OnAppDeactivated() {}

bool IsOpenGLSettingOn() {
  return gXApplication && gXApplication->fUseOpenGL;
}

bool IsPlatformNTFamily() {
  GatherSystemInformation();
  return gIsWindowsNT;
}

bool IsVistaOrLater() {
  GatherSystemInformation();
  return gIsWindowsVistaOrLater;
}
