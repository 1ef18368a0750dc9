// Start-up without the whole program: the class registry and its stand-ins, the cosine and sine
// tables, help addresses, the command line, the screen and environment checks (the ending ones
// in a child process), the system information and the application's services.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "application/RunApplication.h"
#include "application/THelpButton.h"
#include "application/TXApplication.h"
#include "application/UGCosSinTables.h"
#include "application/UHelpSettings.h"
#include "application/URegisterClasses.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/AppFolder.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UProgramEntry.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UQuickTimeMovies.h"
#include "graphics/TOpenGLDrawer.h"
#include "platform/quicktime/QTMovies.h"
#include "platform/win32/WinGamma.h"
#include "platform/win32/WinMemory.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinSystemInfo.h"
#include "platform/win32/WinWindows.h"
#include "plugins/UInternetConnection.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestRootView.h"
#include "support/TestSupport.h"

namespace {

// Runs the body in a forked child; answers its exit code (0 when the body returned).
int ExitCodeOf(const std::function<void()>& body) {
  // Flushing before the fork keeps output still buffered in the parent from being written a second
  // time when a body ends through exit(), which flushes the child's copy of the buffers.
  std::fflush(nullptr);
  const pid_t child = fork();
  // The child runs the body and then leaves with _exit, which skips atexit handlers and static
  // destructors, so the shared test state is not torn down there.
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that ends by a signal gives -1, which no expected exit code matches.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Alerts answered by their button index: the first, second or third button.
std::vector<SInt16> sAlertItems;
// Every alert shown after this call is answered with the same code. Each alert's okIndex is
// recorded in sAlertItems, so a test can check which alert appeared.
void AnswerAlerts(FourCharCode answer) {
  sAlertItems.clear();
  SetAlertTestHandler([answer](const SAlertRequest& request) {
    sAlertItems.push_back(request.okIndex);
    return answer;
  });
}

class Startup : public ::testing::Test {
 protected:
  // The offscreen platform is chosen only when no Qt application exists yet. The static
  // initializer keeps the frame window classes from being registered twice in one process.
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformInitialize(0, nullptr);
    OpenTestResources();
    InitializeOnce();
    static const bool registered = (RegisterFrameWindowClasses(nullptr), true);
    (void)registered;
  }
  // Puts back every global hook a test may replace: alert answers, the address launcher, scripted
  // system and version information, and the edition 'p'.
  void TearDown() override {
    OrvaneTest::AnswerAlertsOK();
    UNetscape::SetLauncher(nullptr);
    PlatformSetSystemInfo(nullptr);
    PlatformSetVersionInfo(nullptr);
    OrvaneTest::UseEdition('p');
  }
};

// ---- Class registry ----

// Every id of the framework's table, and of the application's that names a pane, view, window,
// dialog or attachment.
constexpr const char* kFrameworkIds =
    "TeRabbutbrdabutncaptcerschbxcicncswtdlogdtrieras"
    "etxtgboxgchkgpshgradicnpidtritabmpvwoffvpanepict"
    "placpntapopbpopmprntpushradgrdbtrgpvsclvseplstxt"
    "tabgtabstbuttgbxtxbttxtvviewwindwtha";

// Packs each group of four characters into one code, with the first character in the high byte;
// for example "abcd" gives 0x61626364. A trailing group shorter than four characters is dropped.
std::vector<FourCharCode> Ids(const std::string& text) {
  std::vector<FourCharCode> ids;
  for (size_t i = 0; i + 4 <= text.size(); i += 4) {
    FourCharCode id = 0;
    for (size_t k = 0; k < 4; ++k) id = (id << 8) | UInt8(text[i + k]);
    ids.push_back(id);
  }
  return ids;
}

// Reverses Ids for one code, high byte first, so failure messages show the four characters.
std::string Text(FourCharCode id) {
  return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

TEST_F(Startup, EveryFrameworkIdAndEveryPaneIdOfTheApplicationResolves) {
  // The table has 180 characters, which Ids turns into the 45 codes checked next.
  const std::vector<FourCharCode> a = Ids(kFrameworkIds);
  ASSERT_EQ(a.size(), 45u);
  for (FourCharCode id : a) EXPECT_TRUE(IsClassRegistered(id)) << Text(id);
  // The application's classes that are built, and a sample of those that stand in.
  for (const char* id : {"Away", "CChe", "Comb", "FlTi", "MuSc", "PDLG", "PaEl", "PaVi", "PlLo",
                         "SiOp", "SkyW", "SpSe", "Sp3D", "StLo", "TFon", "TTpa", "ViLo", "ZoSe",
                         "buHe", "dVid", "lbtb", "tabS", "ttxb", "xToo", "QXTo", "Scen", "TTha"})
    EXPECT_TRUE(IsClassRegistered(Ids(id)[0])) << id;
  const std::vector<FourCharCode>& stand = PlaceholderClassIds();
  EXPECT_GT(stand.size(), 100u);
  for (FourCharCode id : stand) EXPECT_TRUE(IsClassRegistered(id)) << Text(id);
  for (const char* id : {"SSce", "Find", "FinD", "DBRw", "DBRl", "FloT"})
    EXPECT_TRUE(IsPlaceholderClass(Ids(id)[0])) << id;
  for (const char* id : {"SkyW", "ConW", "SpLo", "buHe", "FlTi", "dVid", "QXTo", "xToo", "FUni"})
    EXPECT_FALSE(IsPlaceholderClass(Ids(id)[0])) << id;
  // Classes that are not panes stay unknown until they are built.
  for (const char* id : {"KEPL", "CSel", "StOp", "3dOp", "IneT"})
    EXPECT_FALSE(IsClassRegistered(Ids(id)[0])) << id;
}

TEST_F(Startup, AStandInBuildsAPlainViewOrPaneAndTheReaderSkipsTheRestOfTheRecord) {
  for (const char* id : {"SSce", "ZoSl"}) {
    LHandleStream stream;
    LObjectStreamWriter writer(stream);
    writer.BeginObject(Ids(id)[0]);
    SPaneRecord pane;
    pane.paneID = 'Test';
    pane.width = 120;
    pane.height = 40;
    pane.visible = true;
    pane.enabled = true;
    stream.WritePaneRecord(pane);
    if (std::string(id) == "SSce") stream.WriteViewRecord(SViewRecord());
    stream.WriteInt32(0x12345678);  // the record's own part, which the stand-in leaves
    stream.WritePString(LStr255("rest of the record"));
    writer.EndObject();
    writer.EndObjects();
    // Reading starts from the stream's beginning, after the writer has left its position at the
    // end.
    stream.Seek(0, kStreamFromStart);
    SStreamObject made = ReadObjectStream(stream);
    ASSERT_TRUE(made) << id << ": " << ObjectStreamError();
    EXPECT_FALSE(ObjectStreamFailed()) << ObjectStreamError();
    LPane* built = made.AsPane();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetPaneId(), FourCharCode('Test'));
    EXPECT_EQ(dynamic_cast<LView*>(built) != nullptr, std::string(id) == "SSce") << id;
    made.Destroy();
  }
}

// Records which creator ran. The creators return null, so nothing is built that would need
// freeing.
int sMade = 0;
void* MakeFirst(LStream*) {
  sMade = 1;
  return nullptr;
}
void* MakeSecond(LStream*) {
  sMade = 2;
  return nullptr;
}

// 'zzQA' and 'zzQa' differ only in the case of the last character, so the lookup must compare the
// whole code. A second registration for the same id replaces the first creator.
TEST_F(Startup, LookupsCompareAll32BitsAndTheLastRegistrationWins) {
  const FourCharCode upper = 'zzQA', lower = 'zzQa';
  EXPECT_FALSE(CreateRegisteredObject(upper, nullptr));
  EXPECT_FALSE(IsClassRegistered(upper));
  RegisterClassCreator(upper, &MakeFirst);
  EXPECT_FALSE(IsClassRegistered(lower));
  RegisterClassCreator(upper, &MakeSecond);
  CreateRegisteredObject(upper, nullptr);
  EXPECT_EQ(sMade, 2);
  // Registering everything again keeps one entry per id.
  const SInt32 count = GetClassRegistry()->GetCount();
  // Registering the application's classes again must replace the existing entries rather than add
  // new ones, so the count stays the same.
  RegisterApplicationClasses();
  EXPECT_EQ(GetClassRegistry()->GetCount(), count);
}

// ---- Tables and help ----

TEST_F(Startup, CosineAndSineTablesHold31BitFractions) {
  // The tables step in 5 degrees (index 18 is 90 degrees, 36 is 180, 72 is 360) and scale by
  // 2147483647. Sine of 30 degrees is 0.5 × 2147483647 = 1073741823.5, which is stored truncated.
  MakeGCosAndSinTables();
  const SCosSinTables& t = gCosSinTables;
  ASSERT_NE(t.cos360, nullptr);
  EXPECT_EQ(t.cos360[0], 2147483647.0);
  EXPECT_EQ(t.sin360[0], 0.0);
  EXPECT_EQ(t.cos360[18], 0.0);  // 90 degrees
  EXPECT_EQ(t.sin360[18], 2147483647.0);
  EXPECT_EQ(t.cos360[36], -2147483647.0);
  EXPECT_EQ(t.sin360[36], 0.0);
  EXPECT_EQ(t.cos360[72], 2147483647.0);
  EXPECT_EQ(t.sin180[18], 2147483647.0);
  EXPECT_EQ(t.cos180[36], -2147483647.0);
  EXPECT_EQ(t.sin180[36], 0.0);
  EXPECT_EQ(t.sin360[6], 1073741823.0);  // sin 30 degrees, truncated
}

TEST_F(Startup, HelpAddressesFollowTheTemplates) {
  // The templates below replace the defaults for this test and are restored at the end.
  SetHelpSettingsDefaults();
  const std::string folder = gAppFolder;
  gOnlineHelpTemplate = LStr255("https://help.example.org/_1_v_2_/*");
  gLocalHelpTemplate = LStr255("file://_1_help/*");
  gHelpTopicSuffix = LStr255(".html");
  struct Case {
    bool online;
    const char* page;
    std::string address;
  } cases[] = {
      {true, "", "https://help.example.org/v0/.html"},
      {true, "Stars", "https://help.example.org/v0/Stars.html"},
      {false, "", "file://" + folder + "help/.html"},
      {false, "Stars", "file://" + folder + "help/Stars.html"},
  };
  // The '*' is replaced by the page followed by the topic suffix, so an empty page leaves just
  // ".html". The local address places the application folder before "help/".
  for (const Case& c : cases) {
    gUseOnlineHelp = c.online;
    EXPECT_EQ(THelpButton::HelpAddress(c.page, 0), c.address) << c.page;
  }
  // Long pages are cut to what a counted string holds.
  gUseOnlineHelp = true;
  // A 400-character page is cut so the whole address is 255 characters, the most a counted string
  // holds.
  EXPECT_EQ(THelpButton::HelpAddress(std::string(400, 'x'), 0).size(), 255u);
  SetHelpSettingsDefaults();
}

// Only http and https addresses, and file addresses naming an existing file, reach the launcher.
// Other schemes, option-like text and addresses containing a line break are refused without
// launching, so three of the eight calls get through.
TEST_F(Startup, TheOpenerTakesWebAddressesAndExistingFilesOnly) {
  std::vector<std::string> launched;
  UNetscape::SetLauncher([&](const std::string& address) {
    launched.push_back(address);
    return true;
  });
  const std::string file = ::testing::TempDir() + "/orvane-help.html";
  std::ofstream(file) << "<p>help</p>";
  EXPECT_TRUE(UNetscape::LaunchURL("https://help.example.org/a b"));
  EXPECT_TRUE(UNetscape::LaunchURL("http://help.example.org/"));
  EXPECT_TRUE(UNetscape::LaunchURL("file://" + file));
  EXPECT_FALSE(UNetscape::LaunchURL("file://" + file + ".missing"));
  EXPECT_FALSE(UNetscape::LaunchURL("ftp://help.example.org/"));
  EXPECT_FALSE(UNetscape::LaunchURL("javascript:alert(1)"));
  EXPECT_FALSE(UNetscape::LaunchURL("--help"));
  EXPECT_FALSE(UNetscape::LaunchURL("https://a.example/\nrm"));
  ASSERT_EQ(launched.size(), 3u);
  EXPECT_EQ(launched[0], "https://help.example.org/a b");  // one argument, never split
  std::filesystem::remove(file);
}

// ---- Command line ----

TEST_F(Startup, TheCommandLineOpensPrintsOrMakesANewDocument) {
  // No argument, or only blanks, asks for a new document. An existing quoted path opens it, and a
  // separate "/p" prints it. A path to a missing file falls back to a new document, even with
  // "/p".
  const std::string folder = ::testing::TempDir() + "/orvane-cmd/projects";
  std::filesystem::create_directories(folder);
  const std::string document = folder + "/sky.xdoc";
  std::ofstream(document) << "document";
  using K = SCommandLineRequest;
  struct Case {
    std::string line;
    K::EKind kind;
  } cases[] = {
      {"", K::kNew},
      {" ", K::kNew},
      {"\"" + document + "\"", K::kOpen},
      {"\"" + document + "\" /p", K::kPrint},
      {"\"" + folder + "/missing.xdoc\"", K::kNew},
      {"\"" + folder + "/missing.xdoc\" /p", K::kNew},
      {document, K::kOpen},  // the path holds "/p" and there is no separate "/p"
  };
  for (const Case& c : cases) {
    const SCommandLineRequest r = InterpretCommandLine(c.line, SplitCommandLine(c.line));
    EXPECT_EQ(r.kind, c.kind) << c.line;
    if (c.kind != K::kNew) {
      EXPECT_EQ(r.path, document) << c.line;
    }
  }
  // Arguments as the entry point received them: a blank inside a path needs no quotes.
  const SCommandLineRequest r = InterpretCommandLine("x y", {document, "/p"});
  EXPECT_EQ(r.kind, K::kPrint);
  // Quotes group a path that holds a blank into one argument and are removed from it.
  EXPECT_EQ(SplitCommandLine("\"a b\" /p c"), (std::vector<std::string>{"a b", "/p", "c"}));
  std::filesystem::remove_all(::testing::TempDir() + "/orvane-cmd");
}

// ---- Checks ----

TEST_F(Startup, ScreenDepthsPassOrEnd) {
  // Depths of 9 bits or more pass. At 8 bits or fewer the check shows an alert and ends the
  // process with exit code 1, so it must run in a child.
  struct Case {
    int bits, code;
  } cases[] = {{32, 0}, {24, 0}, {16, 0}, {9, 0}, {8, 1}, {4, 1}, {1, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ExitCodeOf([&] {
                AnswerAlerts(kAlertOK);
                TXApplication::CheckScreenDepth(c.bits);
              }),
              c.code)
        << c.bits;
}

// Anything narrower than 1024 or shorter than 768 warns. Answering with the first button ends the
// process with exit code 1, and any other answer lets start-up go on.
TEST_F(Startup, SmallScreensWarnAndTheFirstButtonEnds) {
  struct Case {
    int width, height;
    FourCharCode answer;
    int code;
  } cases[] = {
      {1024, 768, kAlertOK, 0},   {1600, 1200, kAlertOK, 0}, {1023, 768, kAlertOK, 1},
      {1024, 767, kAlertOK, 1},   {1023, 768, 'not!', 0},    {800, 600, 'not!', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExitCodeOf([&] {
                AnswerAlerts(c.answer);
                TXApplication::CheckScreenDimensions(c.width, c.height);
              }),
              c.code)
        << c.width << " x " << c.height;
  // The warning names the minimum size.
  AnswerAlerts('not!');
  std::string info;
  SetAlertTestHandler([&](const SAlertRequest& request) {
    info = request.info;
    return FourCharCode('not!');
  });
  TXApplication::CheckScreenDimensions(1000, 700);
  EXPECT_NE(info.find("1024"), std::string::npos) << info;
  EXPECT_NE(info.find("768"), std::string::npos) << info;
}

// The expected code depends on all three inputs. With architecture 0 and level 6, or architecture
// 9 and level 6, the NT flag raises the code by one.
TEST_F(Startup, ProcessorCodesFollowArchitectureLevelAndFamily) {
  struct Case {
    UInt16 architecture, level;
    bool nt;
    SInt32 code;
  } cases[] = {
      {0, 3, false, 0xFF01}, {0, 4, false, 0xFF03}, {0, 5, false, 0xFF05}, {0, 6, false, 0xFF08},
      {0, 6, true, 0xFF09},  {0, 15, false, 0xFF0A}, {0, 25, true, 0xFF0B}, {1, 4, false, 0xFF0C},
      {2, 0, true, 0xFF0F},  {3, 0, false, 0xFF0F},  {9, 6, false, 0xFF1B}, {9, 6, true, 0xFF1C},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProcessorCodeFor(c.architecture, c.level, c.nt), c.code)
        << c.architecture << "/" << c.level << "/" << c.nt;
}

TEST_F(Startup, TheEnvironmentCheckEndsWithoutMovieServices) {
  // A scripted level-6 processor must give 0xFF09 on the NT family and 0xFF08 otherwise, with
  // movie services ready. The child reports success only by leaving with 0, and anything else
  // gives 2.
  EXPECT_EQ(ExitCodeOf([] {
              SYSTEM_INFO scripted{};
              scripted.wProcessorLevel = 6;
              PlatformSetSystemInfo(&scripted);
              TXApplication app;
              app.GetEnvironment();
              _exit(gProcessorCode == (IsPlatformNTFamily() ? 0xFF09 : 0xFF08) &&
                            gQuickTimeMoviesReady
                        ? 0
                        : 2);
            }),
            0);
  // With movie version 0, GetEnvironment is expected to end the process with exit code 1.
  EXPECT_EQ(ExitCodeOf([] {
              PlatformSetQuickTimeVersion(0);
              TXApplication app;
              app.GetEnvironment();
            }),
            1);
}

// Only editions with all-sky content run the video check. The child leaves with 20 if an alert
// other than the one with okIndex 88 appears, and with 10 plus the count if the number of alerts
// differs from the expected one.
TEST_F(Startup, VideoChecksOnlyForEditionsWithAllSkyImages) {
  struct Case {
    bool allSky, openGL;
    FourCharCode answer;
    int alerts;
  } cases[] = {
      {false, false, kAlertOK, 0},  // never asked
      {true, true, kAlertOK, 0},    // enough video memory: nothing to say
      {true, false, kAlertOK, 1},   // OpenGL off: informed, and start-up goes on
      {true, false, 'not!', 1},     // dismissed otherwise: the memory check follows and passes
  };
  for (const Case& c : cases) {
    const int code = ExitCodeOf([&] {
      OrvaneTest::TestEdition().SetContentFeatures(c.allSky, false, false, false);
      TXApplication app;
      app.fUseOpenGL = c.openGL;
      TOpenGLDrawer::sOpenGLInitialised = c.openGL;  // as after the first drawer's set-up
      SInt32 alerts = 0;
      SetAlertTestHandler([&](const SAlertRequest& request) {
        ++alerts;
        if (request.okIndex != 88) _exit(20);  // the warning's one button goes on
        return c.answer;
      });
      app.CheckVideoHarwareSpecsMeetMinimum();
      _exit(alerts == c.alerts ? 0 : 10 + alerts);
    });
    EXPECT_EQ(code, 0) << c.allSky << c.openGL;
  }
}

// ---- System information and services ----

TEST_F(Startup, SystemInformationIsReadOnceAndSaturatesAt4GiB) {
  // 16 GiB of physical memory does not fit in 32 bits, so the stored total saturates at
  // 0xFFFFFFFF, while 2 GiB (2147483648) still fits. The second call must not read again, so the
  // read count stays 1.
  EXPECT_EQ(ExitCodeOf([] {
              MEMORYSTATUSEX status{};
              status.dwLength = sizeof status;
              status.ullTotalPhys = 16ull << 30;
              status.ullTotalPageFile = 2ull << 30;
              PlatformSetMemoryStatus(&status);
              GatherSystemInformation();
              GatherSystemInformation();
              const bool ok = gTotalPhysicalMemory == 0xFFFFFFFFu &&
                              gTotalPageFile == (2u << 30) && gMemoryStatusKnown &&
                              SystemInformationReadCount() == 1 && gIsWindowsNT &&
                              gIsWindowsVistaOrLater;
              _exit(ok ? 0 : 2);
            }),
            0);
  // A size field other than the extended structure's size makes the call fail. With the full size
  // it succeeds and reports an NT platform, version 6 or later.
  OSVERSIONINFOEXA version{};
  version.dwOSVersionInfoSize = 148;
  EXPECT_FALSE(GetVersionExA(&version));
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionExA(&version));
  EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_GE(version.dwMajorVersion, 6u);
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  EXPECT_EQ(system.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_INTEL);
  EXPECT_GT(system.wProcessorLevel, 0);
}

TEST_F(Startup, InitializeOnceActsOnce) {
  // SetUpTestSuite has already run it once, so the later calls must leave the count at 1.
  const int runs = InitializeOnceRuns();
  InitializeOnce();
  InitializeOnce();
  EXPECT_EQ(InitializeOnceRuns(), runs);
  EXPECT_EQ(runs, 1);
}

TEST_F(Startup, NightVisionFadesDownAndBackAndRestoresTheSavedRamp) {
  // An identity ramp: i × 257 maps 0..255 onto 0..65535 in each of the three channels. Blue is the
  // third block, starting at 512.
  WORD ramp[3 * 256];
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) ramp[c * 256 + i] = WORD(i * 257);
  const std::vector<WORD> saved(ramp, ramp + 3 * 256);
  PlatformScriptGammaRamp(ramp, false);
  // A short fade keeps the test quick. The setting is put back to 0 at the end.
  TXApplication::SetNightVisionFadeSeconds(0.05);
  auto app = std::make_unique<TXApplication>();
  TXApplication::EnterNightVision();
  EXPECT_TRUE(TXApplication::IsNightVisionOn());
  EXPECT_TRUE(app->fPreferences.fNightVision);
  EXPECT_LT(ramp[512 + 255], saved[512 + 255]);  // blue dimmed
  // The second button keeps the mode on.
  AnswerAlerts('not!');
  // Leaving asks first. The alert with okIndex 42 answered with the second button keeps the mode
  // on; answered with OK, the fade back restores the saved ramp exactly.
  TXApplication::LeaveNightVision(true);
  EXPECT_TRUE(TXApplication::IsNightVisionOn());
  ASSERT_EQ(sAlertItems.size(), 1u);
  EXPECT_EQ(sAlertItems[0], 42);
  AnswerAlerts(kAlertOK);
  TXApplication::LeaveNightVision(true);
  EXPECT_FALSE(TXApplication::IsNightVisionOn());
  EXPECT_EQ(std::vector<WORD>(ramp, ramp + 3 * 256), saved);
  // A render edition never enters it, and asks nothing.
  OrvaneTest::UseEdition('s');
  sAlertItems.clear();
  TXApplication::EnterNightVision();
  EXPECT_FALSE(TXApplication::IsNightVisionOn());
  EXPECT_TRUE(sAlertItems.empty());
  app.reset();
  // Stops scripting the gamma ramp, so later tests do not write into this function's local array.
  PlatformScriptGammaRamp(nullptr, false);
  TXApplication::SetNightVisionFadeSeconds(0);  // back to the test processes' setting
}

TEST_F(Startup, IdleSleepIsSkippedOnlyOnTheTargetChain) {
  auto app = std::make_unique<TXApplication>();
  // An application not on the target chain never skips its idle sleep.
  EXPECT_FALSE(app->IsTargetChainMember());
  EXPECT_FALSE(app->SkipIdleSleep(nullptr));
}

TEST_F(Startup, TheAboutBoxIsBuiltOnceAndShowsTheVersion) {
  auto app = std::make_unique<TXApplication>();
  // The box is built on the first request, and a second request must show that same window.
  app->ShowAboutBox();
  LWindow* box = app->GetAboutBox();
  ASSERT_NE(box, nullptr);
  app->ShowAboutBox();
  EXPECT_EQ(app->GetAboutBox(), box);
  LStr255 text;
  box->FindPaneWithId('2222')->GetTitleText(text);
  // The version pane must have its placeholders filled in; no "@3" may remain and the text must
  // not be empty.
  EXPECT_EQ(text.ToStdString().find("@3"), std::string::npos) << text.ToStdString();
  EXPECT_FALSE(text.ToStdString().empty());
  box->FindPaneWithId('Stat')->GetTitleText(text);
  // The status pane shows item 7 of string list 10001.
  EXPECT_EQ(text.ToStdString(), LStr255(10001, 7).ToStdString());
  // Saves a picture of the box next to the test data folder for checking by eye.
  PlatformWidget(box->GetWindowHandle())
      ->grab()
      .save(QString(ORVANE_TEST_DATA_DIR) + "/../startup-about-box.png");
  // Its OK button closes it; the next request builds it again.
  app->OnMessage(900, nullptr);
  EXPECT_EQ(app->GetAboutBox(), nullptr);
}

}  // namespace
