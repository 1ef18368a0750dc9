// The program's start-up as a user sees it: the splash with its status line and version, the
// first document's window, the trace file of every step in order, a quit with exit code 0; and
// a copy started without a display, or with one that does not answer, which says so and ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "application/UStartupStatus.h"
#include "framework/core/LPeriodical.h"
#include "framework/core/LString.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UProgramEntry.h"
#include "framework/win32/UWindowList.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "ProgramDataFolder.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

// Folder the screenshots go to: the parent of the test data folder, ending in a slash so file
// names can be appended directly.
const std::string kShots = std::string(ORVANE_TEST_DATA_DIR) + "/../";

// Quits once the first document's window is up, after grabbing it.
class QuitWhenWindowOpen : public LPeriodical {
 public:
  QuitWhenWindowOpen() { StartIdleTicks(); }
  void OnTick(const SEventRecord&) override {
    // Does nothing on the first four ticks, and fDone keeps later ticks from grabbing or posting
    // Exit a second time.
    if (fDone || ++fPasses < 5) return;
    LWindow* front = FindTopRegularWindow();
    // Until a sky window is frontmost (the splash, or nothing yet), the tick returns and the check
    // repeats on the next one.
    if (!dynamic_cast<TSkyWindow*>(front)) return;
    fDone = true;
    LStr255 title;
    front->GetTitleText(title);
    fTitle = title.ToStdString();
    fImage = PlatformWidget(front->GetWindowHandle())->grab().toImage();
    fImage.save(QString::fromStdString(kShots + "startup-first-window.png"));
    // Exit is posted to the hidden main window, so the message loop handles it after this tick has
    // returned.
    PostMessageA(gMainHWND, WM_COMMAND, MAKEWPARAM(kCmdExit, 0), 0);
  }
  bool fDone = false;
  int fPasses = 0;
  std::string fTitle;
  QImage fImage;
};

// Keeps the text after each line's first ": ", so "0.52: Calling X" becomes "Calling X"; a line
// without the separator stays whole in angle brackets, which makes it stand out in a failed
// comparison.
std::vector<std::string> TraceTexts(const std::string& path) {
  std::vector<std::string> texts;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(": ");
    texts.push_back(colon == std::string::npos ? "<" + line + ">" : line.substr(colon + 2));
  }
  return texts;
}

TEST(ProgramStartup, ShowsTheSplashOpensANewDocumentTracesEveryStepAndQuits) {
  SetProgramDataFolder(TestDataFolderWithSolarSystem());
  // Emptied first so the checks below count only this start's entries.
  TXApplication::DocumentRequests().clear();
  StartupStatusLog().clear();
  std::string statusShown, versionShown;
  bool grabbed = false;
  // Called for each reported status; the splash is grabbed once, on the report whose text is entry
  // 17 of string list 10041, and every other call returns early, as does one where the splash has
  // no window.
  SetStartupStatusObserver([&](TSplashScreen* splash) {
    LWindow* window = splash->GetWindow();
    if (grabbed || !window || StartupStatusLog().back() != LStr255(10041, 17).ToStdString())
      return;
    grabbed = true;
    LStr255 text;
    window->FindPaneWithId('Stat')->GetTitleText(text);
    statusShown = text.ToStdString();
    window->FindPaneWithId('2222')->GetTitleText(text);
    versionShown = text.ToStdString();
    PlatformWidget(window->GetWindowHandle())
        ->grab()
        .save(QString::fromStdString(kShots + "startup-splash.png"));
  });
  QuitWhenWindowOpen quit;
  std::string line;
  // An empty command line, so the start opens a new document instead of a file.
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, line.data(), SW_SHOWDEFAULT), 0);
  // The observer captures locals by reference, so it is cleared before they go out of scope.
  SetStartupStatusObserver(nullptr);

  EXPECT_TRUE(grabbed);
  EXPECT_EQ(statusShown, LStr255(10041, 17).ToStdString());
  EXPECT_NE(versionShown.find("Version"), std::string::npos) << versionShown;
  EXPECT_EQ(versionShown.find('@'), std::string::npos) << versionShown;
  EXPECT_TRUE(quit.fDone);
  EXPECT_NE(quit.fTitle.find("Untitled"), std::string::npos) << quit.fTitle;
  ASSERT_EQ(TXApplication::DocumentRequests().size(), 1u);
  EXPECT_TRUE(TXApplication::DocumentRequests()[0].isNew);
  EXPECT_EQ(TXApplication::GetApplication(), nullptr);  // released at the end of the run
  EXPECT_EQ(gSplashScreen, nullptr);

  // The whole trace, in order: a step added, dropped or moved makes the comparison at the end
  // fail.
  const std::vector<std::string> expected = {
      "Calling TFileFinder::Init()",
      "Calling CheckScreenDepth()",
      "Calling CheckScreenDimensions()",
      "Calling splashScreen->Show()",
      "Calling TXApplicationSuperClass::Initialize()",
      "Calling NEW TLanguageTranslator(LStr255(STRx_ConstellationTypes, "
      "str_GeneralTranslationFile)",
      "Calling GetEnvironment()",
      "Calling ReportStartupStatus(LStr255(STRx_StartupStrings, str_InternalSetup), "
      "splashScreen)",
      "Calling gInternetConnection->ReadPreferences(valueList)",
      "Calling MakeGCosAndSinTables()",
      "Calling TScreenEnvironment::InitStars()",
      "Calling TFontPopup::InitFontPopup()",
      "Calling NEW UScenery()",
      "Calling UOptions::BuildOptionsMenu()",
      "Calling TThemeManager::BuildThemesMenu(true)",
      "Calling NEW TGoMenu",
      "Calling FactoryDefaultPrefs(false)",
      "Calling GetPreferences(valueList)",
      "Initializing OpenGL",
      "Calling CheckVideoHarwareSpecsMeetMinimum()",
      "Calling fLHList->Initialize(valueList, splashScreen)",
      "Calling NEW UOptions(fLHList)",
      "Calling TGLSLObject::ClearLog()",
      "AllSkyImage Layer",
      "Continent Outlines Layer",
      "Background Layer",
      "Calling GetPostLayerPreferences(valueList)",
      "Calling NEW UPlugins(valueList)",
      "Calling NEW NCursor()",
      "Calling gGoMenu->BuildGoMenu()",
      "Calling NEW TPanoramaTNCreationPeriodical(TPanoramaList::eHorizonsList)",
      "Calling NEW TPanoramaTNCreationPeriodical(TPanoramaList::eCloudsList)",
      "Calling TEquipment::ReadEquipment(Equipment_Telescopes, TTelescope::sTelescopes)",
      "Calling TEquipment::ReadEquipmentDB(Equipment_Telescopes, TTelescope::sTelescopesDB)",
      "Calling NEW TPanoLocationAssociation()",
      "Calling NEW TPlanetSurfaceChunker(kPlanetGridsNumOfRaChunks, kPlanetGridsNumOfDecChunks, "
      "FRect(0, 0, 0, 0), NULL)",
      "Calling THelpButton::InitializeHelpSystem()",
      "Calling NEW TSituation(this, true)",
      "Calling fMouseTracker.StartRepeating(0.1*kEventDurationSecond)",
      "Calling ::SetForegroundWindow(splashScreen->GetHWND())",
      "Calling TThemeManager::StartupThemes()",
      "Calling gXApplication->MakeNewDocument()",
  };
  EXPECT_EQ(TraceTexts(StartupTraceFilePath()), expected);
  // Every line starts with the time stamp of at most 14 characters.
  std::ifstream in(StartupTraceFilePath());
  std::string first;
  std::getline(in, first);
  // The index of the first ": " is the length of the stamp before it, so this bounds the stamp at
  // 14 characters.
  const size_t colon = first.find(": ");
  EXPECT_TRUE(colon != std::string::npos && colon <= 14) << first;
}

TEST(ProgramStartup, WithoutADisplayOrWithOneThatDoesNotAnswerTheProgramSaysSoAndEnds) {
  const std::string program = std::string(ORVANE_TEST_DATA_DIR) + "/../orvane";
  // No display named at all, and a display named where no server runs.
  for (const char* display : {"", ":59123"}) {
    // Failures in either pass carry the DISPLAY value they ran with.
    SCOPED_TRACE(std::string("DISPLAY=") + display);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
      // The child's standard error goes into the pipe, so the parent can read the message the
      // program prints.
      dup2(pipeEnds[1], 2);
      close(pipeEnds[0]);
      // The empty entry removes DISPLAY; the other names a display number with no server behind
      // it.
      if (display[0])
        setenv("DISPLAY", display, 1);
      else
        unsetenv("DISPLAY");
      // With Wayland and the Qt platform override removed, DISPLAY alone decides which display the
      // program tries.
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("QT_QPA_PLATFORM");
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails; 127 then shows up as the exit status and fails the check for
      // 1.
      _exit(127);
    }
    // The parent drops its write end, otherwise the read below would never see end of file while
    // the child runs or after it ends.
    close(pipeEnds[1]);
    std::string error;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) error.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 1 and a message naming the display and xvfb-run are what the user is shown in both
    // passes.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
  }
}

}  // namespace
