// The traced start-up of the application object: every service in its fixed order behind the
// splash window, then the document of the command line or a new one.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "application/NCursor.h"
#include "application/RunApplication.h"
#include "application/THelpButton.h"
#include "application/TThemeManager.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "application/UGCosSinTables.h"
#include "application/UStartupStatus.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UProgramEntry.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "horizons/UScenery.h"
#include "layers/TLHList.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "layers/UOptionsRegistry.h"
#include "layers/UStandardFolders.h"
#include "media/TGoMenu.h"
#include "observing/TEquipment.h"
#include "planets/UPlanetStartup.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "plugins/UDomeLinkThreads.h"
#include "plugins/UInternetConnection.h"
#include "plugins/UPlugins.h"
#include "search/TCalendarManager.h"
#include "stars/UConverter.h"
#include "utilities/TKeyedDataFile.h"
#include "utilities/TLanguageTranslator.h"
#include "utilities/TTimer.h"
#include "utilities/TValueList.h"

// Set only when the hidden key combination is seen during start-up.
bool gListedOptionsStartOff = false;
// Ten characters plus the terminator, filled once in Initialize.
char gAllSkyImageCode[11] = {};
// Given to the drawing layer during start-up and cleared at the end of Initialize.
TOpenGLDrawer* gStartupOpenGLDrawer = nullptr;
LStr255 gStartupText1;
LStr255 gStartupText2;

namespace {

constexpr SInt16 kStatusTexts = 10041, kMessages = 10030, kStartupFailureItem = 7,
                 kQuitButton = 25;
constexpr SInt16 kUserFolderFiles = 5000, kKeyedDataFileItem = 4;
constexpr SInt16 kTranslationList = 10046, kProcessTexts = 11001;
constexpr SInt32 kConstellationHandler = 6000, kAllSkyImageHandler = 2100,
                 kContinentOutlinesHandler = 2200, kBackgroundHandler = 1000;

void Trace(const char* text) {
  WriteStartupTrace(text);
}

void Status(SInt16 item) {
  ReportStartupStatus(LStr255(kStatusTexts, item), gSplashScreen);
}

void RedrawSplash() {
  if (gSplashScreen) gSplashScreen->Redraw();
}

// The alert of a failed start-up, then exit code 1.
[[noreturn]] void StartupFailed() {
  ShowAlert(kMessages, LStr255(kMessages, kStartupFailureItem), LStr255(), kQuitButton,
            kHideButton, kHideButton);
  ExitProgram(1);
}

bool KeyDown(int virtualKey) {
  // The high bit of GetAsyncKeyState is set while the key is down.
  return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Alt held at the end of the wait, then the keys of 'n' and 'r' three seconds later.
void CheckHiddenKeyCombination() {
  if (!KeyDown(VK_MENU)) return;
  SleepMs(3000);
  // The low byte of VkKeyScanA is the virtual-key code.
  const int n = VkKeyScanA('n') & 0xFF, r = VkKeyScanA('r') & 0xFF;
  if (KeyDown(n) && KeyDown(r)) {
    gListedOptionsStartOff = true;
    Status(22);
    SleepMs(2000);
  }
}

}  // namespace

SCommandLineRequest InterpretCommandLine(const std::string& commandLine,
                                         const std::vector<std::string>& arguments) {
  SCommandLineRequest request;
  // A command line of at most one character gives the default request.
  if (commandLine.size() <= 1) return request;
  for (const std::string& argument : arguments) {
    // "/p" anywhere asks for printing. The first other non-empty argument, cut to 255 characters,
    // becomes the path, and later ones are ignored.
    if (argument == "/p") {
      request.print = true;
    } else if (request.path.empty() && !argument.empty()) {
      request.path = argument.substr(0, 255);
    }
  }
  std::error_code error;
  // A path that is not a regular file is dropped together with the print request. Only a path that
  // does not exist at all is kept as missing; a folder is dropped silently. For example, "/p
  // a.doc" with a.doc present gives kPrint.
  if (request.path.empty() || !std::filesystem::is_regular_file(request.path, error)) {
    if (!request.path.empty() && !std::filesystem::exists(request.path, error))
      request.missing = request.path;
    request.path.clear();
    request.print = false;
    return request;
  }
  request.kind = request.print ? SCommandLineRequest::kPrint : SCommandLineRequest::kOpen;
  return request;
}

void TXApplication::Initialize() {
  // 1. Fresh trace files.
  ClearStartupTrace();
  // Opening the OpenGL log for writing and closing it at once leaves it empty for this run.
  if (const std::string& log = TOpenGLDrawer::OpenGLInitLogPath(); !log.empty())
    if (std::FILE* file = std::fopen(log.c_str(), "w")) std::fclose(file);
  // 2 to 4.
  Trace("Calling TFileFinder::Init()");
  TFileFinder::Init();
  Trace("Calling CheckScreenDepth()");
  CheckScreenDepth();
  Trace("Calling CheckScreenDimensions()");
  CheckScreenDimensions();
  // 5. The counter frequency and the launch count.
  ReadStartupSystemValues();
  fPreferenceFiles.ReadLaunchCount();
  // 6, 7. The splash.
  TProduct* product = TProduct::GetProduct(true);
  // The splash is owned here. gSplashScreen is only a borrowed pointer, valid until it is cleared
  // at the end of Initialize.
  auto splash = std::make_unique<TSplashScreen>(product->GetAboutBoxID(), this);
  gSplashScreen = splash.get();
  Trace("Calling splashScreen->Show()");
  gSplashScreen->ShowNow();
  // 8 to 12.
  Trace("Calling TXApplicationSuperClass::Initialize()");
  LApplication::Initialize();
  Trace("Calling NEW TLanguageTranslator(LStr255(STRx_ConstellationTypes, str_GeneralTranslationFile)");
  // Any translator from an earlier run is deleted before being replaced.
  delete gLanguageTranslator;
  gLanguageTranslator = new TLanguageTranslator(LStr255(kTranslationList, 1));
  // From here on gXApplication refers to this object.
  gXApplication = this;
  Trace("Calling GetEnvironment()");
  GetEnvironment();
  Trace("Calling ReportStartupStatus(LStr255(STRx_StartupStrings, str_InternalSetup), splashScreen)");
  Status(4);
  // 13, 14. The preferences file and the keyed data file.
  std::unique_ptr<TValueList> valueList;
  // Stays a non-noErr value unless the preferences path names a regular file; only then is the
  // keyed data file opened.
  OSErr located = -43;
  try {
    fPreferencesFile = fPreferenceFiles.LocatePreferencesFile(false);
    std::string path;
    std::error_code error;
    if (fPreferencesFile.GetPath(path) && std::filesystem::is_regular_file(path, error))
      located = noErr;
    // The value list is loaded even when no preferences file was found, and later steps read it
    // through *valueList until it is released.
    valueList = fPreferenceFiles.LoadStartupList();
  } catch (const LException&) {
    // Any LException here ends the program through the start-up failure alert.
    StartupFailed();
  }
  if (located == noErr) {
    try {
      fKeyedDataFile = new TKeyedDataFile(fPreferenceFiles.LocateFile(kKeyedDataFileItem, false));
      fPreferenceFiles.SetKeyedDataFile(fKeyedDataFile);
    } catch (const LException&) {
      StartupFailed();
    }
  }
  fDeveloperTimings = true;
  // 15, 16. The internet connection's settings and the update check.
  if (gInternetConnection) {
    Trace("Calling gInternetConnection->ReadPreferences(valueList)");
    UNetscape::ReadPreferences(*valueList);
    // The settings are always read. The update steps run only when a check is due, with the splash
    // redrawn between the slow steps and the settings written back at the end.
    if (UNetscape::IsUpdateCheckDue()) {
      RedrawSplash();
      UNetscape::UpdateFromDefaultURL();
      RedrawSplash();
      UNetscape::CheckForUpdates(true, false);
      RedrawSplash();
      Trace("Calling gInternetConnection->WritePreferences(valueList)");
      UNetscape::WritePreferences(*valueList);
    }
  }
  RedrawSplash();
  // 17 to 23.
  Trace("Calling MakeGCosAndSinTables()");
  MakeGCosAndSinTables();
  gStartupText2 = LStr255(kProcessTexts, 2);
  gStartupText1 = LStr255(kProcessTexts, 1);
  EnsureHorizonDrawer();
  // A run before this one in the same process leaves its converter without commanders.
  delete gCatalogueConverter;
  gCatalogueConverter = new UConverter;
  SetSuperior(gCatalogueConverter);
  Trace("Calling TScreenEnvironment::InitStars()");
  CreateStarDisplayTables(*valueList);
  ResetPlanetDrawingGlobals();
  Trace("Calling TFontPopup::InitFontPopup()");
  Trace("Calling NEW UScenery()");
  // The scenery is made only when none exists.
  if (!gScenery) new UScenery;
  Trace("Calling UOptions::BuildOptionsMenu()");
  UOptions::BuildOptionsMenu();
  Trace("Calling TThemeManager::BuildThemesMenu(true)");
  TThemeManager::BuildThemesMenu(true);
  Trace("Calling NEW TGoMenu");
  delete gGoMenu;
  gGoMenu = new TGoMenu;
  // 24.
  const bool render = product->IsRenderEdition();
  // 25 to 38: guarded.
  try {
    Status(3);
    Trace("Calling FactoryDefaultPrefs(false)");
    // Factory defaults are set before the saved preferences are read into the same structure.
    fPreferenceFiles.FactoryDefaultPrefs(fPreferences, false);
    Trace("Calling GetPreferences(valueList)");
    fPreferenceFiles.GetPreferences(fPreferences, valueList.get());
    // Two seconds pass before the hidden-key check, which itself can add three more seconds, and
    // two more when the combination is held.
    SleepMs(2000);
    CheckHiddenKeyCombination();
    Trace("Initializing OpenGL");
    Status(32);
    PrepareUserDefinedBodyFiles();
    Trace("Calling CheckVideoHarwareSpecsMeetMinimum()");
    // The start-up drawer is handed to the drawing layer before the video check, and again before
    // the background layer is looked up.
    gGDI.SetOpenGLDrawer(gStartupOpenGLDrawer);
    CheckVideoHarwareSpecsMeetMinimum();
    RedrawSplash();
    fLHList = new TLHList;
    Trace("Calling fLHList->Initialize(valueList, splashScreen)");
    fLHList->Initialize(*valueList, gSplashScreen);
    if (fLHList->FindHandler(kConstellationHandler)) Status(16);
    Trace("Calling NEW UOptions(fLHList)");
    gUOptions = new UOptions(*fLHList);
    // Together with the plugin manager flag below, this makes HandleCommand stop returning false
    // at once.
    SetOptionsRegistryExists(true);
    Trace("Calling TGLSLObject::ClearLog()");
    if (fPreferences.fOpenGLSwitch156) Trace("Calling TGLSLProgram::ScanForShadersNotShutdown()");
    RedrawSplash();
    Trace("AllSkyImage Layer");
    std::snprintf(gAllSkyImageCode, sizeof gAllSkyImageCode, "%s", "C01F0T0000");
    if (fLHList->FindHandler(kAllSkyImageHandler)) Status(25);
    Trace("Continent Outlines Layer");
    if (fLHList->FindHandler(kContinentOutlinesHandler)) Status(26);
    Trace("Background Layer");
    gGDI.SetOpenGLDrawer(gStartupOpenGLDrawer);
    (void)fLHList->FindHandler(kBackgroundHandler);
    Trace("Calling GetPostLayerPreferences(valueList)");
    fPreferenceFiles.GetPostLayerPreferences(valueList.get());
    Status(14);
    Trace("Calling NEW UPlugins(valueList)");
    UPlugins::SetManagerExists(true);
    UPlugins::BroadcastOp37(nullptr);
    Trace("Calling NEW NCursor()");
    // A cursor manager is made only outside the render edition and only when none exists.
    if (!render && !gCursorManager) new NCursor;
  } catch (const LException&) {
    StartupFailed();
  }
  // 39. The calendar manager's stages.
  if (!render) {
    // Stages run from 0 until one returns false, each traced with its number; the render edition
    // skips them all.
    for (SInt32 stage = 0; RunCalendarManagerStartupStage(stage); ++stage) {
      char line[64];
      std::snprintf(line, sizeof line, "TCalendarManager start-up stage: %d", int(stage));
      Trace(line);
    }
  }
  // 40. The dome link's threads.
  if (product->IsDomeEdition()) StartDomeLinkThreads(fPreferences.fDomeLinkStartupNumber);
  // 41 to 47.
  Trace("Calling gGoMenu->BuildGoMenu()");
  gGoMenu->BuildGoMenu();
  Trace("Calling NEW TPanoramaTNCreationPeriodical(TPanoramaList::eHorizonsList)");
  new TPanoramaTNCreationPeriodical(TPanoramaTNCreationPeriodical::eHorizonsList);
  Trace("Calling NEW TPanoramaTNCreationPeriodical(TPanoramaList::eCloudsList)");
  new TPanoramaTNCreationPeriodical(TPanoramaTNCreationPeriodical::eCloudsList);
  Status(24);
  Trace("Calling TEquipment::ReadEquipment(Equipment_Telescopes, TTelescope::sTelescopes)");
  // Equipment kinds are read in this order; the database list below omits kind 9.
  for (SInt16 kind : {1, 3, 4, 2, 5, 8, 6, 7, 9}) TEquipment::ReadEquipment(kind);
  Trace("Calling TEquipment::ReadEquipmentDB(Equipment_Telescopes, TTelescope::sTelescopesDB)");
  for (SInt16 kind : {1, 2, 3, 4, 5, 8, 6, 7}) TEquipment::ReadEquipmentDB(kind);
  Trace("Calling NEW TPanoLocationAssociation()");
  delete fPanoLocationAssociation;
  fPanoLocationAssociation = new TPanoLocationAssociation;
  // 48 to 52.
  if (product->IsRenderEdition()) {
    Status(33);
    CreateMoviesCache();
  }
  Status(17);
  Trace("Calling NEW TPlanetSurfaceChunker(kPlanetGridsNumOfRaChunks, kPlanetGridsNumOfDecChunks, FRect(0, 0, 0, 0), NULL)");
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  if (LMenu* window = bar ? bar->FindMenuWithId(gWindowMenuID) : nullptr)
    fWindowMenuBaseCount = window->GetItemCount();
  Trace("Calling THelpButton::InitializeHelpSystem()");
  THelpButton::InitializeHelpSystem();
  // The value list is not needed after this and is released here.
  valueList.reset();
  // 53 to 57.
  Trace("Calling NEW TSituation(this, true)");
  fAppSituation = new TSituation(this, true);
  HideSolarSystemOrbits(fAppSituation);
  Trace("Calling fMouseTracker.StartRepeating(0.1*kEventDurationSecond)");
  fMouseTracker.StartRepeating(0.1);
  if (LWindow* window = gSplashScreen->GetWindow()) {
    Trace("Calling ::SetForegroundWindow(splashScreen->GetHWND())");
    SetForegroundWindow(window->GetWindowHandle());
  }
  // Both are cleared before the command line is handled, so OpenDocumentFile accepts text and xDOC
  // files again.
  gStartupOpenGLDrawer = nullptr;
  fStartingUp = false;
  if (!product->IsRenderEdition()) {
    Trace("Calling TThemeManager::StartupThemes()");
    TThemeManager::StartupThemes();
  }
  // 58. The command line.
  const SCommandLineRequest request =
      InterpretCommandLine(gStartupArguments.ToStdString(), GetStartupArgumentList());
  switch (request.kind) {
    case SCommandLineRequest::kNew:
      Trace("Calling gXApplication->MakeNewDocument()");
      MakeNewDocument();
      // The missing file is reported after the new document exists, which is why the request keeps
      // it.
      if (!request.missing.empty()) ReportMissingDocument(request.missing);
      break;
    case SCommandLineRequest::kPrint:
      PrintDocumentFile(LFile(request.path.c_str()));
      break;
    case SCommandLineRequest::kOpen:
      Trace("Calling gXApplication->OpenDocument(theFile)");
      OpenDocumentFile(LFile(request.path.c_str()));
      break;
  }
  // 59.
  gSplashScreen = nullptr;
}
