// The program from its entry point: start-up, the document window with the menu bar, a menu
// choice, an accelerator, closing and quitting; later copies of the program hand their command
// lines to the running copy of their edition; a copy beside a data folder of another edition
// runs as that edition.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QGuiApplication>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "application/TCorvelProduct.h"
#include "application/TBaseWindow.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "application/UEditionFile.h"
#include "framework/core/LPeriodical.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/LButtonBar.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UProgramEntry.h"
#include "framework/win32/UWindowList.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "time/TTime.h"
#include "utilities/UFormatNumbers.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "ProgramDataFolder.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

using Requests = std::vector<TXApplication::SDocumentRequest>;

// Runs steps on the main loop's passes: each step answers true when it is done.
class Script : public LPeriodical {
 public:
  explicit Script(std::vector<std::function<bool()>> steps) : fSteps(std::move(steps)) {
    StartIdleTicks();
  }
  void OnTick(const SEventRecord&) override {
    if (fNext < fSteps.size() && ++fPasses > 3 && fSteps[fNext]()) {
      ++fNext;
      fPasses = 0;
    }
  }
  size_t StepsDone() const { return fNext; }

 private:
  std::vector<std::function<bool()>> fSteps;
  size_t fNext = 0;
  int fPasses = 0;
};

int CountDocumentWindows() {
  int n = 0;
  TArrayIterator<LWindow*> it(GetWindowList());
  LWindow* w;
  while (it.Next(w))
    if (dynamic_cast<TSkyWindow*>(w)) ++n;
  return n;
}

int RunProgram(const char* commandLine) {
  TXApplication::DocumentRequests().clear();
  SetProgramDataFolder(TestDataFolderWithSolarSystem());
  std::string line = commandLine;
  return WinMain(GetModuleHandleA(nullptr), nullptr, line.data(), SW_SHOWDEFAULT);
}

void PressWithControl(HWND window, int key) {
  PlatformSetKeyState(VK_CONTROL, true);
  PostMessageA(window, WM_KEYDOWN, WPARAM(key), 0);
}

TEST(Program, StartsShowsTheBarAnswersAMenuChoiceAndAnAcceleratorAndQuits) {
  QMenu* file = nullptr;
  bool sawBar = false;
  std::string title;
  Script script({
      [&] {
        LWindow* front = FindTopRegularWindow();
        if (!front) return false;
        LStr255 text;
        front->GetTitleText(text);
        title = text.ToStdString();
        const HWND h = front->GetWindowHandle();
        sawBar = GetMenu(h) == LMenuBar::GetSharedMenuHandle() && GetMenu(h) != nullptr;
        QMenuBar* bar = PlatformMenuBarWidget(h);
        if (!bar) return false;
        QStringList titles;
        for (QAction* a : bar->actions()) titles << a->text();
        EXPECT_EQ(titles.join(" "),
                  "&File &Edit &View &Options &Labels Nimbrel &Favourites &Window &Help");
        PlatformWidget(h)->grab().save(QString(ORVANE_TEST_DATA_DIR) + "/../program-window.png");
        file = bar->actions()[0]->menu();
        file->popup(PlatformWidget(h)->mapToGlobal(QPoint(4, 0)));
        return true;
      },
      [&] {  // the menu is open and filled: choose "New File"
        for (QAction* a : file->actions())
          if (a->text().startsWith("&New File")) {
            EXPECT_TRUE(a->isEnabled());
            a->trigger();
            file->close();
            return true;
          }
        return false;
      },
      [&] {
        if (CountDocumentWindows() < 2) return false;
        PressWithControl(FindTopRegularWindow()->GetWindowHandle(), 'N');
        return true;
      },
      [&] {
        if (CountDocumentWindows() < 3) return false;
        PlatformSetKeyState(VK_CONTROL, false);
        PostMessageA(FindTopRegularWindow()->GetWindowHandle(), WM_CLOSE, 0, 0);
        return true;
      },
      [&] {
        if (CountDocumentWindows() != 2) return false;
        PressWithControl(FindTopRegularWindow()->GetWindowHandle(), 'Q');
        return true;
      },
  });
  // The edition comes from the default data folder's edition file.
  delete TProduct::sProduct;
  EXPECT_EQ(RunProgram(""), 0);
  PlatformClearKeyStates();
  EXPECT_EQ(script.StepsDone(), 5u);
  EXPECT_TRUE(sawBar);
  const TProduct* product = TProduct::GetProduct(false);
  ASSERT_NE(dynamic_cast<const TCorvelProduct*>(product), nullptr);
  EXPECT_EQ(product->GetLevel(), 0);
  EXPECT_EQ(title, "Untitled");
  const Requests& requests = TXApplication::DocumentRequests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& r : requests) EXPECT_TRUE(r.isNew);
  EXPECT_EQ(GetWindowList().GetCount(), 0);
  EXPECT_EQ(gMainHWND != nullptr, true);  // the hidden window lives to the end of the process
}

// A copy of the program: exit status, or -1 when it was still running after the wait.
struct Copy {
  pid_t pid = -1;
  int Wait(int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }
  void Kill() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

const std::string kProgram = std::string(ORVANE_TEST_DATA_DIR) + "/../orvane";

// A copy of the program beside a data folder of another edition: the default data folder's
// files, with an edition file of that letter.
std::string ProgramOfEdition(char letter) {
  namespace fs = std::filesystem;
  // The edition file's folder and name are string lists of the program's resource file.
  static const SInt16 resources =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  if (resources == -1) throw std::runtime_error("cannot open the program's resource file");
  const fs::path dir = OrvaneTest::MakeTempDir("edition");
  fs::copy_file(kProgram, dir / "orvane");
  const fs::path data = dir / "data", defaults = data / EditionFileFolderName().ToStdString();
  fs::create_directories(defaults);
  for (const fs::directory_entry& e : fs::directory_iterator(ORVANE_TEST_DATA_DIR))
    if (e.path().filename() != defaults.filename())
      fs::create_symlink(e.path(), data / e.path().filename());
  OrvaneTest::WriteTestEditionFile(data.string(), letter, 0);
  AddSolarSystemStandIn(data.string());
  return (dir / "orvane").string();
}

Copy StartCopy(const std::vector<std::string>& arguments, const std::string& program = kProgram) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Copy copy;
  copy.pid = fork();
  if (copy.pid == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return copy;
}

TEST(Program, LaterCopiesHandTheirCommandLinesToTheRunningCopyOfTheirEdition) {
  std::atomic<bool> serving{false}, done{false};
  std::vector<int> results;
  // The other edition's window can take the activation and leave this copy without a target,
  // so the quit goes to the application itself on the main thread.
  Script script({[&] {
    serving = true;
    if (!done) return false;
    TXApplication::GetApplication()->DispatchCommand(kCmdExit, nullptr);
    return true;
  }});
  const std::string longArgument(300, 'x');
  const std::string other = ProgramOfEdition('l');
  // A document in a folder whose name has a blank; it must exist, as a missing file opens no
  // document.
  const std::string folder = OrvaneTest::MakeTempDir("handed") + "/some folder";
  const std::string document = folder + "/Sky File.qxf";
  std::filesystem::create_directories(folder);
  std::ofstream(document) << "";
  std::thread helper([&] {
    while (!serving) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    results.push_back(StartCopy({}).Wait(20));
    results.push_back(StartCopy({document}).Wait(20));
    results.push_back(StartCopy({longArgument}).Wait(20));
    // Another edition runs beside this one, and its own later copy finds it.
    Copy otherCopy = StartCopy({}, other);
    results.push_back(otherCopy.Wait(3));
    results.push_back(StartCopy({}, other).Wait(20));
    otherCopy.Kill();
    done = true;
  });
  EXPECT_EQ(RunProgram(""), 0);
  helper.join();
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, -1, 1}));
  const Requests& requests = TXApplication::DocumentRequests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_TRUE(requests[0].isNew);  // the first copy's own start
  EXPECT_TRUE(requests[1].isNew);  // a copy without arguments
  EXPECT_FALSE(requests[2].isNew);
  EXPECT_EQ(requests[2].path, document);  // the quotes are gone
  EXPECT_TRUE(requests[3].isNew);  // a command line that no atom holds
}

TEST(Program, AStartUpLineOf255CharactersOrMoreArrivesEmpty) {
  for (size_t length : {1, 254, 255, 300}) {
    LStr255 arguments("stale");
    const std::string line(length, 'a');
    CopyStartupArguments(line.c_str(), arguments);
    EXPECT_EQ(arguments.GetLength(), length < 255 ? length : 0) << length;
  }
  LStr255 arguments("stale");
  CopyStartupArguments("", arguments);
  EXPECT_EQ(arguments.GetLength(), 0);
  EXPECT_EQ(StripEnclosingQuotes("\"/a b/c\""), "/a b/c");
  EXPECT_EQ(StripEnclosingQuotes("\""), "");
  EXPECT_EQ(StripEnclosingQuotes("/plain"), "/plain");
  EXPECT_EQ(SingleInstanceName('p'), "Orvane SKU p");

  // The first copy opens a new document for an over-long line rather than a path.
  Script script({[] {
    PostMessageA(gMainHWND, WM_COMMAND, MAKEWPARAM(kCmdExit, 0), 0);
    return true;
  }});
  EXPECT_EQ(RunProgram(std::string(255, 'a').c_str()), 0);
  ASSERT_EQ(TXApplication::DocumentRequests().size(), 1u);
  EXPECT_TRUE(TXApplication::DocumentRequests()[0].isNew);
}

// The screen as it shows now (the sky's OpenGL surface included), saved beside the tests.
QImage ScreenShot(const char* name) {
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  image.save(QString(ORVANE_TEST_DATA_DIR) + "/../" + name);
  return image;
}

TEST(Program, TheFirstWindowShowsItsSkyAtTheHomeGazeWithTheTimeFlowing) {
  using Clock = std::chrono::steady_clock;
  std::vector<QImage> screens;
  TSkyWindow* sky = nullptr;
  double firstDate = 0, lastDate = 0, gazeLatitude = -1, realSeconds = 0;
  bool hiddenBarOnScreen = false;
  Clock::time_point firstSeen;
  Script script({
      [&] {
        sky = dynamic_cast<TSkyWindow*>(FindTopRegularWindow());
        if (!sky || !sky->GetScene() || !sky->GetSituation()) return false;
        firstDate = sky->GetSituation()->GetTime()->GetJulianDate();
        firstSeen = Clock::now();
        gazeLatitude = sky->GetScene()->GetProjector()->GetLatitude();
        // A hidden button bar (the factory setting) leaves the menu bar uncovered.
        if (LButtonBar* bar = sky->GetButtonBar(); bar && !bar->IsShown() && bar->GetNativeWindow())
          hiddenBarOnScreen = IsWindowVisible(bar->GetNativeWindow());
        return true;
      },
      [&] {
        realSeconds = std::chrono::duration<double>(Clock::now() - firstSeen).count();
        if (realSeconds < 3) return false;
        lastDate = sky->GetSituation()->GetTime()->GetJulianDate();
        screens.push_back(ScreenShot("program-sky-window.png"));
        sky->HandleCommand(kDisplayFullScreen, nullptr);
        return true;
      },
      [&] {
        screens.push_back(ScreenShot("program-sky-full-screen.png"));
        PostMessageA(gMainHWND, WM_COMMAND, MAKEWPARAM(kCmdExit, 0), 0);
        return true;
      },
  });
  delete TProduct::sProduct;
  EXPECT_EQ(RunProgram(""), 0);
  ASSERT_EQ(script.StepsDone(), 3u);
  EXPECT_FALSE(hiddenBarOnScreen);
  // The sky is dark in the window and on the full screen (the screen's middle lies in it).
  for (const QImage& screen : screens) {
    const QColor middle = screen.pixelColor(screen.width() / 2, screen.height() / 2);
    EXPECT_LT(middle.red() + middle.green() + middle.blue(), 120) << middle.name().toStdString();
  }
  // The view looks at the home gaze's altitude (its factory value).
  EXPECT_NEAR(gazeLatitude, CurrentPreferences().fHomeGazeAltitude * Units::kRadiansPerDegree, 1e-6);
  // The sky's clock runs with the real one.
  const double skySeconds = (lastDate - firstDate) * 86400;
  EXPECT_GT(skySeconds, realSeconds - 1.5);
  EXPECT_LT(skySeconds, realSeconds + 1.5);
}

// A second window: placed inside the screen's free area, not on top of the first, and its sky
// view shows its own sky, not what the screen showed there before.
TEST(Program, ANewWindowLandsBesideTheFirstInsideTheScreenAndShowsItsOwnSky) {
  QDRect first, second, sceneFrame;
  RECT firstOuter{}, secondOuter{};
  QImage screen;
  TSkyWindow* newWindow = nullptr;
  Script script({
      [&] {
        LWindow* front = FindTopRegularWindow();
        if (!front || !dynamic_cast<TSkyWindow*>(front)) return false;
        first = front->GetGlobalBounds();
        GetWindowRect(front->GetWindowHandle(), &firstOuter);
        TXApplication::GetApplication()->DispatchCommand(kCmdNew, nullptr);
        return true;
      },
      [&] {
        newWindow = dynamic_cast<TSkyWindow*>(FindTopRegularWindow());
        return newWindow && CountDocumentWindows() == 2;
      },
      [] { return true; },
      [&] {
        second = newWindow->GetGlobalBounds();
        GetWindowRect(newWindow->GetWindowHandle(), &secondOuter);
        if (TScene* scene = newWindow->GetScene()) {
          scene->GetPortFrameRect(sceneFrame);
          POINT origin{0, 0};
          ClientToScreen(newWindow->GetWindowHandle(), &origin);
          sceneFrame.Offset(QDPoint(SInt16(origin.x), SInt16(origin.y)));
        }
        screen = ScreenShot("program-second-window.png");
        PostMessageA(gMainHWND, WM_COMMAND, MAKEWPARAM(kCmdExit, 0), 0);
        return true;
      },
  });
  delete TProduct::sProduct;
  EXPECT_EQ(RunProgram(""), 0);
  ASSERT_EQ(script.StepsDone(), 4u);
  EXPECT_TRUE(first.left != second.left || first.top != second.top);
  // Both, frames included, lie inside the screen's free area.
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  for (const RECT& r : {firstOuter, secondOuter}) {
    EXPECT_TRUE(free.contains(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)))
        << r.left << "," << r.top << " " << r.right << "," << r.bottom;
  }
  // The sky is dark all over the view: no lighter leftovers of panes drawn there before.
  ASSERT_FALSE(sceneFrame.IsEmpty());
  int light = 0, all = 0;
  for (int y = sceneFrame.top + 4; y < sceneFrame.bottom - 4 && y < screen.height(); ++y)
    for (int x = sceneFrame.left + 4; x < sceneFrame.right - 4 && x < screen.width(); ++x) {
      const QColor c = screen.pixelColor(x, y);
      light += c.red() + c.green() + c.blue() > 150;
      ++all;
    }
  EXPECT_LT(light, all / 100) << light << " of " << all;
}

TEST(Program, TheFloatingPointEnvironmentComesBack) {
  SaveStartupFpuControl();
  const UInt16 original = ReadFpuControlWord();
  WriteFpuControlWord(UInt16(original ^ 0x0C00));  // another rounding mode
  EXPECT_NE(ReadFpuControlWord(), original);
  RestoreFpuControlWord();
  EXPECT_EQ(ReadFpuControlWord(), original);
}

}  // namespace

TEST(Program, AFileThatIsNotThereIsReportedAsNotFoundAndOpensNoWindowForIt) {
  const std::string missing = OrvaneTest::MakeTempDir("missing") + "/does-not-exist.qxf";
  std::vector<SAlertRequest> alerts;
  const AlertTestHandler before = SetAlertTestHandler([&](const SAlertRequest& r) {
    alerts.push_back(r);
    return kAlertOK;
  });
  std::vector<std::string> titles;
  Script script({[&] {
    LWindow* front = FindTopRegularWindow();
    if (!front) return false;
    TArrayIterator<LWindow*> it(GetWindowList());
    LWindow* w;
    while (it.Next(w)) {
      LStr255 text;
      w->GetTitleText(text);
      titles.push_back(text.ToStdString());
    }
    TXApplication::GetApplication()->DispatchCommand(kCmdExit, nullptr);
    return true;
  }});
  SetStartupArgumentList({missing});
  EXPECT_EQ(RunProgram(missing.c_str()), 0);
  SetStartupArgumentList({});
  SetAlertTestHandler(before);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].message.find("cannot be found"), std::string::npos) << alerts[0].message;
  EXPECT_EQ(alerts[0].info, missing);
  // The program goes on with a new document, not one named after the missing file.
  EXPECT_EQ(titles, std::vector<std::string>{"Untitled"});
  for (const auto& r : TXApplication::DocumentRequests()) EXPECT_TRUE(r.isNew) << r.path;
}
