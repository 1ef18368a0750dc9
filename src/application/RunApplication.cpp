#include "application/RunApplication.h"

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "application/URegisterClasses.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LString.h"
#include "framework/core/UPStrings.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "graphics/UFonts.h"
#include "layers/TLHList.h"
#include "layers/TSituationOptions.h"
#include "layers/UStandardFolders.h"
#include "media/TGoMenu.h"
#include "planets/UPlanetStartup.h"
#include "plugins/UInternetConnection.h"
#include "time/HomeLocation.h"
#include "utilities/TTimer.h"
#include "utilities/TValueList.h"

namespace {
constexpr SInt16 kMessages = 10030, kFatalItem = 2, kFatalDetailItem = 3, kQuitButton = 25;
int sInitializeRuns = 0;
TTimer* sTimer = nullptr;
}  // namespace

void FailAndExit() {
  ShowAlert(kMessages, LStr255(kMessages, kFatalItem), LStr255(kMessages, kFatalDetailItem),
            kQuitButton, kHideButton, kHideButton);
  ExitProgram(1);
}

void InitializeOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  ++sInitializeRuns;
  RegisterApplicationClasses();
  LoadTranslationTables();
  InitFonts();
}

int InitializeOnceRuns() {
  return sInitializeRuns;
}

SInt32 RunApplication() {
  InitializeOnce();
  GatherSystemInformation();
  TProduct* product = TProduct::GetProduct(true);
  // The data folder and the user's folder come first: everything after reads them.
  if (!InitDataFolder()) FailAndExit();
  if (!product->IsRenderEdition() && !gInternetConnection)
    gInternetConnection = new TInternetConnection;
  LCommander::SetNewCommanderParent(nullptr);
  // Every new view starts from the home location; no preferences are read yet, so it is the
  // default one.
  ReadHomeLocation(TValueList());
  // Window animations are on for the systems of the family this program is written for.
  gWindowAnimationsOn = IsVistaOrLater() ? 1 : 0;
  auto* application = new TXApplication;
  gXApplication = application;
  if (!sTimer) sTimer = new TTimer;
  // The view-wide options every situation starts from.
  CreateSituationOptionsPair();
  application->RunEventLoop();
  TLHList* handlers = application->fLHList;
  delete application;
  gXApplication = nullptr;
  delete handlers;
  DeleteLensFlareRenderer();
  if (MoviesCacheExists()) DeleteMoviesCache();
  DisposeHomeLocation();
  return 0;
}
