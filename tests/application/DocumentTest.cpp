// Documents and their sky windows: the window built from the edition's layout, the display
// modes, the button bar, titles, monitors and display scale, saving and reading the file,
// closing with and without a question, and the editions' window hooks.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "application/RunApplication.h"
#include "application/TBaseWindow.h"
#include "application/TLindorProduct.h"
#include "application/TMarwenProduct.h"
#include "application/TFennickProduct.h"
#include "application/TCorvelProduct.h"
#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "framework/core/LFile.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/LButtonBar.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UProgramEntry.h"
#include "layers/TSituation.h"
#include "layers/TLHList.h"
#include "layers/UOptions.h"
#include "layers/UOptionsRegistry.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinCommonDialogs.h"
#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "plugins/UPlugins.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "time/TTime.h"
#include "widgets/TPanel.h"
#include "widgets/TQXToolbarView.h"
#include "widgets/TSceneTabs.h"
#include "widgets/TVerticalTabButton.h"

namespace {

// The window's title without the edition's decoration.
std::string Title(LWindow* window) {
  // Fills an LStr255 through the window's own GetTitleText and converts it, so every test below
  // compares titles as plain std::string values.
  LStr255 title;
  window->GetTitleText(title);
  return title.ToStdString();
}

// Reads the whole file as raw bytes into one string; a path that cannot be opened gives an empty
// string, so the prefix checks later fail instead of throwing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two rectangles match only when all four edges are equal, so a window moved or resized by a
// single pixel fails the check.
bool SameRect(const QDRect& a, const QDRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Each test gets a fresh application in edition 'p', recorded alerts with a settable answer, a
// file dialog hook and its own temporary folder; TearDown deletes every document still open, then
// the application.
class Documents : public ::testing::Test {
 protected:
  // Runs once for the whole suite: platform start, the program's resource file from the test data
  // folder, the file finder, and window class registration.
  static void SetUpTestSuite() {
    // Drawn on the test display (the tests run under a virtual X server of 1600 x 1200).
    PlatformInitialize(0, nullptr);
    static const SInt16 ref =
        OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    // A resource reference of -1 means the file did not open; the ASSERT returns from this setup
    // early, so nothing after it runs.
    ASSERT_NE(ref, -1);
    TFileFinder::Init();
    InitializeOnce();
    // The comma expression runs the three registrations inside a static's initializer, so they
    // happen once even if this setup were entered again, and yields true.
    static const bool registered =
        (RegisterFrameWindowClasses(nullptr), RegisterWindowClasses(), RegisterSkyWindowClasses(),
         true);
    (void)registered;
  }
  // The edition is chosen before the application is built, and the options registry and plugin
  // manager are marked present before any document is created; the button bar preference starts on
  // so toggle tests begin from a shown bar.
  void SetUp() override {
    OrvaneTest::UseEdition('p');
    fApp = std::make_unique<TXApplication>();
    fApp->PrepareToRun();
    SetOptionsRegistryExists(true);
    UPlugins::SetManagerExists(true);
    CurrentPreferences().fShowDocumentToolbar = true;
    // Every alert message is appended to fAlerts; the answer comes from fAnswer when a test set
    // one, otherwise kAlertNot.
    SetAlertTestHandler([this](const SAlertRequest& r) {
      fAlerts.push_back(r.message);
      return fAnswer ? fAnswer(r) : kAlertNot;
    });
    // A separate folder per test, so saved files from one test never meet another.
    fDir = OrvaneTest::MakeTempDir("docs");
  }
  // Undoes the hooks that SetUp and the tests install (alert answers, file dialogs, test monitors)
  // so none of them carries into the next test.
  void TearDown() override {
    OrvaneTest::AnswerAlertsOK();
    PlatformSetFileDialogHandler(nullptr);
    PlatformSetTestMonitors({});
    // Documents are then deleted from the back of the open-documents list, each delete shrinking
    // it, until the list is empty.
    fApp->SetQuitRequested(true);  // closing the last document quits no further
    while (!TOrvaneDoc::GetOpenDocuments().empty()) delete TOrvaneDoc::GetOpenDocuments().back();
    // The application is destroyed only after all of its documents are gone.
    fApp.reset();
    SetOptionsRegistryExists(false);
    // Returns both flags to their state from before SetUp.
    UPlugins::SetManagerExists(false);
  }
  // The Save and Open dialogs answer this path.
  void AnswerDialogsWith(const std::string& path) {
    // Answers every Save or Open dialog without showing one: an empty path counts as not
    // confirmed, any other path is confirmed and returned as chosen; the lambda keeps its own copy
    // of the path.
    PlatformSetFileDialogHandler([path](const PlatformFileDialogRequest&) {
      PlatformFileDialogAnswer answer;
      answer.confirmed = !path.empty();
      answer.path = path;
      return answer;
    });
  }
  // Drains the thread's message queue ten times over, because dispatching one message can post
  // more, such as repaints, that a single pass would leave waiting.
  static void Pump() {
    MSG msg;
    for (int i = 0; i < 10; ++i)
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
  }
  // The document is created on the heap and is later deleted by a close, by the test itself, or by
  // TearDown's loop.
  TOrvaneDoc* NewDocument() { return new TOrvaneDoc(fApp.get()); }
  // Gives null when the document's window is not a TSkyWindow; tests assert on that before using
  // it.
  static TSkyWindow* Sky(TOrvaneDoc* doc) { return dynamic_cast<TSkyWindow*>(doc->GetWindow()); }

  std::unique_ptr<TXApplication> fApp;
  std::vector<std::string> fAlerts;
  // Left empty unless a test sets it; alerts then answer kAlertNot.
  std::function<FourCharCode(const SAlertRequest&)> fAnswer;
  std::string fDir;
};

TEST_F(Documents, ANewDocumentShowsTheEditionsSkyWindowWithItsPanesAndAnUntitledTitle) {
  TOrvaneDoc* doc = NewDocument();
  TSkyWindow* sky = Sky(doc);
  ASSERT_NE(sky, nullptr);
  // The window is tied both ways: it knows its document and shares the document's situation
  // object.
  EXPECT_EQ(sky->GetPaneId(), FourCharCode('Sky_'));
  EXPECT_EQ(sky->GetDocument(), doc);
  EXPECT_EQ(sky->GetSituation(), doc->GetSituation());
  EXPECT_NE(sky->GetButtonBar(), nullptr);
  EXPECT_NE(sky->GetContentView(), nullptr);
  EXPECT_NE(sky->GetToolbar(), nullptr);
  EXPECT_NE(sky->FindPaneWithIdInside('TabP'), nullptr);
  EXPECT_TRUE(sky->IsShown());
  EXPECT_EQ(Title(sky), "Untitled");
  EXPECT_FALSE(doc->IsModified());
  // The document can be found again from its situation alone.
  EXPECT_EQ(FindDocumentForSituation(doc->GetSituation()), doc);
  EXPECT_EQ(TOrvaneDoc::GetFrontDocument(), doc);
  // The template opens large enough for the bar's buttons and above the small-window limit.
  const SDimension16 size = sky->GetPaneSize();
  EXPECT_GE(size.width, 830);
  EXPECT_FALSE(TBaseWindow::IsSmallSize(size.width, size.height));
}

// Draws the window, in mode 8100 and 8101; set ORVANE_SCREENSHOT_DIR to keep the pictures.
TEST_F(Documents, TheWindowDrawsItsButtonBarAndItsPanesInBothModes) {
  TOrvaneDoc* doc = NewDocument();
  TSkyWindow* sky = Sky(doc);
  // The bar is a native toolbar control, so TB_BUTTONCOUNT asks the control itself how many
  // buttons the layout put on it.
  HWND bar = sky->GetButtonBar()->GetNativeWindow();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 37);
  for (SInt32 mode : {8100, 8101}) {
    // Each mode is dispatched, then messages are pumped so the window has repainted before it is
    // grabbed.
    sky->DispatchCommand(mode, nullptr);
    Pump();
    QWidget* widget = PlatformWidget(sky->GetWindowHandle());
    ASSERT_NE(widget, nullptr);
    // grab renders the widget into an image; it is written to disk only when the environment
    // variable names a folder.
    const QImage shot = widget->grab().toImage();
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      shot.save(QString(dir) + "/sky-window-" + QString::number(mode) + ".png");
    EXPECT_GE(shot.width(), 830);
  }
  // The loop ends in mode 8101, where the window has no menu bar; dispatching 8101 a second time
  // leaves that mode and the menu bar returns.
  EXPECT_EQ(sky->GetDisplayMode(), 8101);
  EXPECT_EQ(GetMenu(sky->GetWindowHandle()), nullptr);
  sky->DispatchCommand(8101, nullptr);
  EXPECT_NE(GetMenu(sky->GetWindowHandle()), nullptr);
}

TEST_F(Documents, SavedDocumentsReopenWithTheirTimeAndPlacementAndSaveACopyChangesNothing) {
  TOrvaneDoc* doc = NewDocument();
  // Both a time and a placement are set before saving, so each can be checked in the file and
  // after reopening.
  doc->GetSituation()->GetTime()->SetJulianDate(2460000.25);
  doc->GetWindow()->SetGlobalBounds(QDRect(50, 90, 950, 700));
  doc->GetSituation()->SetModified(true);
  const std::string path = fDir + "/Sky.qxf";
  AnswerDialogsWith(path);
  // Save on a new document runs Save As.
  ASSERT_TRUE(doc->HandleCommand(kCmdSave, nullptr));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(doc->HasFile());
  EXPECT_EQ(Title(doc->GetWindow()), "Sky");
  const std::string text = FileText(path);
  // rfind with position 0 returns 0 only when the text starts with the tag; on failure the first
  // 40 characters are printed.
  EXPECT_EQ(text.rfind("<ValueList>", 0), 0u) << text.substr(0, 40);
  EXPECT_NE(text.find("NewWindowFrame"), std::string::npos);
  // QDRect(50, 90, 950, 700) here is left 50, top 90, right 950, bottom 700, as the RECT{left,
  // top, right, bottom} pairs in the display mode test show; the file writes the frame as top,
  // left, bottom, right, giving 90, 50, 700, 950.
  EXPECT_NE(text.find("Yes, No, 90, 50, 700, 950"), std::string::npos);

  // Save a Copy leaves title, file and modified state as they were.
  doc->GetSituation()->SetModified(true);
  AnswerDialogsWith(fDir + "/Copy.qxf");
  // The copy goes to Copy.qxf while the document stays bound to Sky.qxf.
  doc->HandleCommand(kCmdSaveCopyAs, nullptr);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Title(doc->GetWindow()), "Sky");
  std::string kept;
  doc->GetFile()->GetPath(kept);
  EXPECT_EQ(kept, path);
  EXPECT_EQ(FileText(fDir + "/Copy.qxf").rfind("<ValueList>", 0), 0u);

  // The window is moved away from the saved frame so that reopening can show whether the placement
  // came from the file.
  doc->SetModified(false);
  doc->GetWindow()->SetGlobalBounds(QDRect(10, 60, 900, 600));
  // Reopened as a new document: the time comes back (and flows on, within a second); the
  // placement only when asked for.
  auto* again = new TOrvaneDoc(fApp.get(), LFile(path));
  // One second is 1/86400 of a day, the tolerance allowed for the clock running on after the read.
  EXPECT_NEAR(again->GetSituation()->GetTime()->GetJulianDate(), 2460000.25, 1.0 / 86400);
  EXPECT_FALSE(again->IsModified());
  EXPECT_EQ(Title(again->GetWindow()), "Sky");
  // The second argument asks for the saved placement, so the window returns to the frame saved
  // earlier, 50, 90, 950, 700.
  ASSERT_TRUE(again->OpenFileIntoDocument(LFile(path), true, false));
  EXPECT_TRUE(SameRect(again->GetWindow()->GetGlobalBounds(), QDRect(50, 90, 950, 700)));
}

TEST_F(Documents, RevertReadsTheFileAgainAndItsUndoRestoresTheChanges) {
  TOrvaneDoc* doc = NewDocument();
  doc->GetSituation()->GetTime()->SetJulianDate(2455000.5);
  AnswerDialogsWith(fDir + "/Revert.qxf");
  // The saved file now holds the date 2455000.5, the state Revert returns to.
  doc->HandleCommand(kCmdSaveAs, nullptr);
  bool enabled = true, usesMark = false;
  UInt16 mark = 0;
  // enabled starts true, so a false result can only come from GetCommandState writing it through
  // its reference.
  doc->GetCommandState(kCmdRevert, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);  // not modified
  doc->GetSituation()->GetTime()->SetJulianDate(2458000.5);
  doc->GetSituation()->SetModified(true);
  doc->GetCommandState(kCmdRevert, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  // Revert reads the file again, bringing back 2455000.5 and clearing the modified flag.
  doc->HandleCommand(kCmdRevert, nullptr);
  EXPECT_DOUBLE_EQ(doc->GetSituation()->GetTime()->GetJulianDate(), 2455000.5);
  EXPECT_FALSE(doc->IsModified());
  // Undo through the situation brings back 2458000.5, so the revert was recorded as an undoable
  // change.
  doc->GetSituation()->DispatchCommand(kCmdUndo, nullptr);
  EXPECT_DOUBLE_EQ(doc->GetSituation()->GetTime()->GetJulianDate(), 2458000.5);
}

TEST_F(Documents, AFailedSaveKeepsTheDocumentModifiedAndSaysSo) {
  TOrvaneDoc* doc = NewDocument();
  // A folder with a document's name is the save target, so writing the file fails.
  const std::string folder = fDir + "/IsAFolder.qxf";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  doc->GetSituation()->SetModified(true);
  AnswerDialogsWith(folder);
  doc->HandleCommand(kCmdSaveAs, nullptr);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_FALSE(fAlerts.empty());
  // The last alert must carry the text that LStr255(10030, 32) loads from the program's resources,
  // the save failure message.
  EXPECT_EQ(fAlerts.back(), LStr255(10030, 32).ToStdString());
  struct stat info {};
  // The folder is still there and still a folder: the failed save did not replace it.
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(Documents, FilesReadAsTheirFormAndVersionSay) {
  TOrvaneDoc* doc = NewDocument();
  doc->GetSituation()->GetTime()->SetJulianDate(2451000.5);
  AnswerDialogsWith(fDir + "/Base.qxf");
  doc->HandleCommand(kCmdSaveAs, nullptr);
  const std::string text = FileText(fDir + "/Base.qxf");
  // Writes the bytes under the given name in the test folder and returns an LFile for that path.
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(fDir + "/" + name, std::ios::binary) << bytes;
    return LFile(fDir + "/" + name);
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
  };
  // The saved text is read whatever the extension, .qxf or .TXT; the two short byte sequences are
  // refused.
  const Case cases[] = {
      {"Text.qxf", text, true},
      {"Text.TXT", text, true},
      {"Old.qxf", std::string("\0\0\0\1", 4) + "rest", false},
      {"Negative.qxf", std::string("\xFF\xFF\xFF\xFF", 4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The date is reset to 2440000.5 before each read, so 2451000.5 afterwards shows a read file
    // and 2440000.5 shows a refused one.
    doc->GetSituation()->GetTime()->SetJulianDate(2440000.5);
    fAlerts.clear();
    LFile file = write(c.name, c.bytes);
    // ReadFromFile's return value must say whether the file was read.
    EXPECT_EQ(doc->ReadFromFile(file, false, false, false), c.read);
    EXPECT_DOUBLE_EQ(doc->GetSituation()->GetTime()->GetJulianDate(),
                     c.read ? 2451000.5 : 2440000.5);
  }
  // A list that asks for no reset, and one that carries dome commands: neither resets nor runs
  // anything; the keys are read on top of the current view.
  std::string noReset = text;
  const std::string footer = "</ValueList>";
  // The two items are inserted just before the closing tag, so they sit inside the list that the
  // file already holds.
  noReset.insert(noReset.rfind(footer),
                 "<Item Key=\"View_ResetFirst\" Value=\"No\">\r\n"
                 "<Item Key=\"domeCommands\" Value=\"Yes\">\r\n");
  LFile file = write("NoReset.qxf", noReset);
  // The last case was refused and left 2440000.5; reading gives 2451000.5, so the saved time key
  // is applied on top of the current view while the added keys trigger no reset or command.
  EXPECT_TRUE(doc->ReadFromFile(file, true, false, false));
  EXPECT_DOUBLE_EQ(doc->GetSituation()->GetTime()->GetJulianDate(), 2451000.5);
}

TEST_F(Documents, DisplayModesReturnToTheWindowAndRestoreTheFirstRectangle) {
  PlatformMonitor primary;
  // A single primary monitor the size of the test display, 1600 by 1200, with the work area equal
  // to the bounds.
  primary.bounds = primary.work = RECT{0, 0, 1600, 1200};
  primary.primary = true;
  PlatformSetTestMonitors({primary});
  TOrvaneDoc* doc = NewDocument();
  TBaseWindow* window = doc->GetBaseWindow();
  const QDRect first = window->GetGlobalBounds();
  // For 8101 and 8102 alike, the first dispatch enters the mode and a second dispatch of the same
  // mode returns to 8100 and to the first rectangle.
  for (SInt32 mode : {8101, 8102}) {
    SCOPED_TRACE(mode);
    window->DispatchCommand(mode, nullptr);
    EXPECT_EQ(window->GetDisplayMode(), mode);
    window->DispatchCommand(mode, nullptr);
    EXPECT_EQ(window->GetDisplayMode(), 8100);
    EXPECT_TRUE(SameRect(window->GetGlobalBounds(), first));
  }
  // Switching straight from 8101 to 8102 and then to 8100 still ends at the first rectangle, so
  // the middle mode's bounds do not replace the saved one.
  window->DispatchCommand(8101, nullptr);
  window->DispatchCommand(8102, nullptr);
  window->DispatchCommand(8100, nullptr);
  EXPECT_TRUE(SameRect(window->GetGlobalBounds(), first));
  // One monitor: 8103 is disabled and, set anyway, records the mode without moving.
  bool enabled = true, usesMark = true;
  UInt16 mark = 0;
  // usesMark starts true here, and only enabled is checked: with one monitor, 8103 is offered as
  // disabled.
  window->GetCommandState(8103, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
  // SetDisplayMode bypasses the command state: the mode is recorded but the window stays put.
  window->SetDisplayMode(8103);
  EXPECT_EQ(window->GetDisplayMode(), 8103);
  EXPECT_TRUE(SameRect(window->GetGlobalBounds(), first));
  // Dispatching the current mode leaves it, back to 8100.
  window->DispatchCommand(8103, nullptr);
  EXPECT_EQ(window->GetDisplayMode(), 8100);
  // Two monitors: the window covers the second.
  PlatformMonitor second;
  // A second monitor to the right of the first, 1280 by 1024, starting at x 1600.
  second.bounds = second.work = RECT{1600, 0, 2880, 1024};
  PlatformSetTestMonitors({primary, second});
  EXPECT_EQ(CountMonitors(), 2);
  window->GetCommandState(8103, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  window->DispatchCommand(8103, nullptr);
  // In 8103 the window takes the second monitor's bounds exactly; the next dispatch of 8103 brings
  // back the first rectangle.
  EXPECT_TRUE(SameRect(window->GetGlobalBounds(), QDRect(1600, 0, 2880, 1024)));
  window->DispatchCommand(8103, nullptr);
  EXPECT_TRUE(SameRect(window->GetGlobalBounds(), first));
}

TEST_F(Documents, TheDisplayScaleComesFromTheMonitorsPixelsPerInch) {
  PlatformMonitor at96;
  at96.bounds = at96.work = RECT{0, 0, 960, 960};
  // 254 mm is ten inches; 960 pixels over ten inches is 96 pixels per inch, so the expected scale
  // is 96 / 72.
  at96.widthMM = at96.heightMM = 254;  // 96 per inch
  at96.primary = true;
  PlatformMonitor at60 = at96;
  at60.bounds = at60.work = RECT{960, 0, 1560, 600};
  at60.primary = false;  // 600 pixels over 254 mm: 60 per inch
  PlatformSetTestMonitors({at96, at60});
  EXPECT_NEAR(GetDisplayScale(0), 96.0 / 72, 1e-9);
  // The 60 per inch monitor yields a scale of 1, and so does index 7, which names no monitor.
  EXPECT_DOUBLE_EQ(GetDisplayScale(1), 1);
  EXPECT_DOUBLE_EQ(GetDisplayScale(7), 1);
  TOrvaneDoc* doc = NewDocument();
  // The frame spans x 1000 to 1400, inside the second monitor's x 960 to 1560, so the window's
  // display index is 1.
  doc->GetWindow()->SetGlobalBounds(QDRect(1000, 100, 1400, 400));
  EXPECT_EQ(GetWindowDisplayIndex(doc->GetWindow()), 1);
}

TEST_F(Documents, TheButtonBarToggledTwiceLeavesThePanesWhereTheyWere) {
  TOrvaneDoc* doc = NewDocument();
  TSkyWindow* sky = Sky(doc);
  ASSERT_NE(sky->GetButtonBar(), nullptr);
  const SPoint32 content = sky->GetContentView()->GetFrameLocation();
  const SDimension16 contentSize = sky->GetContentView()->GetPaneSize();
  const SPoint32 toolbar = sky->GetToolbar()->GetFrameLocation();
  // The bar's height is the amount the content view should move and grow by.
  const SInt16 bar = sky->GetButtonBar()->GetPaneSize().height;
  sky->DispatchCommand(kCmdToggleButtonBar, nullptr);
  EXPECT_FALSE(sky->GetButtonBar()->IsShown());
  // With the bar hidden, the content view moves up by the bar's height and grows by the same
  // amount, so its bottom edge stays where it was.
  EXPECT_EQ(sky->GetContentView()->GetFrameLocation().v, content.v - bar);
  EXPECT_EQ(sky->GetContentView()->GetPaneSize().height, contentSize.height + bar);
  // The toggle also writes the preference that SetUp turned on, and the second toggle turns it
  // back on.
  EXPECT_FALSE(CurrentPreferences().fShowDocumentToolbar);
  sky->DispatchCommand(kCmdToggleButtonBar, nullptr);
  EXPECT_TRUE(sky->GetButtonBar()->IsShown());
  EXPECT_EQ(sky->GetContentView()->GetFrameLocation().v, content.v);
  EXPECT_EQ(sky->GetContentView()->GetPaneSize().height, contentSize.height);
  // After showing the bar again, the toolbar is back at its old vertical position.
  EXPECT_EQ(sky->GetToolbar()->GetFrameLocation().v, toolbar.v);
  EXPECT_TRUE(CurrentPreferences().fShowDocumentToolbar);
}

// The toolbar reads the window's scene; its commands slide the content view with it.
TEST_F(Documents, TheToolbarKnowsTheSceneAndItsCommandsSlideTheContentViewWithIt) {
  TOrvaneDoc* doc = NewDocument();
  TSkyWindow* sky = Sky(doc);
  auto* toolbar = dynamic_cast<TQXToolbarView*>(sky->GetToolbar());
  ASSERT_NE(toolbar, nullptr);
  ASSERT_NE(sky->GetScene(), nullptr);
  EXPECT_EQ(toolbar->GetScene(), sky->GetScene());
  const SInt32 top = sky->GetContentView()->GetFrameLocation().v;
  const SInt16 height = sky->GetContentView()->GetPaneSize().height;
  const SInt16 bar = toolbar->GetPaneSize().height;
  // Returns only the enabled flag that GetCommandState writes for the command.
  auto enabled = [&](SInt32 command) {
    bool on = false, usesMark = false;
    UInt16 mark = 0;
    Str255 text = {0};
    sky->GetCommandState(command, on, usesMark, mark, text);
    return on;
  };
  EXPECT_TRUE(enabled(kCmdHideToolbar));
  EXPECT_FALSE(enabled(kCmdShowToolbar));
  sky->DispatchCommand(kCmdShowToolbar, nullptr);  // shown already: nothing moves
  EXPECT_EQ(sky->GetContentView()->GetFrameLocation().v, top);
  sky->DispatchCommand(kCmdHideToolbar, nullptr);
  EXPECT_FALSE(toolbar->IsShown());
  // The hidden toolbar's height goes to the content view: it starts higher by that height and is
  // taller by the same amount.
  EXPECT_EQ(sky->GetContentView()->GetFrameLocation().v, top - bar);
  EXPECT_EQ(sky->GetContentView()->GetPaneSize().height, height + bar);
  EXPECT_TRUE(enabled(kCmdShowToolbar));
  // Toggle shows the hidden toolbar, and the content view returns to its old top and height.
  sky->DispatchCommand(kCmdToggleToolbar, nullptr);
  EXPECT_TRUE(toolbar->IsShown());
  EXPECT_EQ(sky->GetContentView()->GetFrameLocation().v, top);
  EXPECT_EQ(sky->GetContentView()->GetPaneSize().height, height);
}

// The side tab strip moves up when the toolbar hides: below its last tab it shows only its own
// background, none of the labels it showed there before.
TEST_F(Documents, AfterTheToolbarHidesTheTabStripShowsNoOldTabLabels) {
  TOrvaneDoc* doc = NewDocument();
  TSkyWindow* sky = Sky(doc);
  auto* tabs = dynamic_cast<TSceneTabs*>(sky->FindPaneWithIdInside('TabP'));
  // At least one tab and a tab strip are needed to measure the area below the last tab.
  ASSERT_TRUE(tabs && tabs->CountTabs() > 0 && tabs->GetTabStrip());
  Pump();
  sky->DispatchCommand(kCmdHideToolbar, nullptr);
  Pump();
  QWidget* widget = PlatformWidget(sky->GetWindowHandle());
  ASSERT_NE(widget, nullptr);
  const QImage shot = widget->grab().toImage();
  // The widget is taller than the window's panes by band rows, so a y in port coordinates is found
  // at image row y + band.
  const int band = widget->height() - sky->GetPaneSize().height;
  QDRect strip, last;
  tabs->GetTabStrip()->GetPortFrameRect(strip);
  // The tab at index CountTabs() is taken as the last tab.
  tabs->GetTabAt(tabs->CountTabs())->GetPortFrameRect(last);
  const int toolbar = sky->GetToolbar()->GetPaneSize().height;
  // The strip must reach more than the toolbar's height plus 4 below the last tab, or the scanned
  // area would leave the strip.
  ASSERT_LT(last.bottom + toolbar + 4, strip.bottom);
  // The reference color is taken 2 rows below the last tab, at the middle of the strip.
  const QRgb background = shot.pixel(strip.left + strip.Width() / 2, last.bottom + band + 2);
  int other = 0;
  // Scans from 2 rows below the last tab down through the toolbar's height plus 4 rows, 2 pixels
  // in from each side, counting every pixel that differs from the background.
  for (int y = last.bottom + 2; y < last.bottom + toolbar + 4; ++y)
    for (int x = strip.left + 2; x < strip.right - 2; ++x)
      other += shot.pixel(x, y + band) != background;
  EXPECT_EQ(other, 0);
}

// A show/hide item says by its text what choosing it does; it carries no mark, which beside
// "Hide" would read as the opposite state.
TEST_F(Documents, TheToolbarAndSideControlItemsSayWhatTheyDoWithoutAMark) {
  TOrvaneDoc* doc = NewDocument();
  TSkyWindow* sky = Sky(doc);
  // The command text is a Pascal string: byte 0 holds the length and the characters follow; any
  // mark is appended as text, so an exact compare also proves there is none.
  auto state = [&](SInt32 command) {
    bool on = false, usesMark = false;
    UInt16 mark = 0;
    Str255 text = {0};
    sky->GetCommandState(command, on, usesMark, mark, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]) +
           (usesMark && mark ? " (marked)" : "");
  };
  ASSERT_TRUE(sky->GetToolbar()->IsShown());
  EXPECT_EQ(state(kCmdToggleToolbar), "Hide Toolbar");
  sky->DispatchCommand(kCmdToggleToolbar, nullptr);
  EXPECT_EQ(state(kCmdToggleToolbar), "Show Toolbar");
  const std::string tabs = state(kCmdToggleSceneTabs);
  // Either wording is accepted; the check is that the item has its text and carries no mark.
  EXPECT_TRUE(tabs == "Hide Side Controls" || tabs == "Show Side Controls") << tabs;
}

TEST_F(Documents, SmallWindowsHideTheSceneTabsAndLargeOnesShowThem) {
  TOrvaneDoc* doc = NewDocument();
  LWindow* window = doc->GetWindow();
  LPane* tabs = window->FindPaneWithIdInside('TabP');
  // At 800 by 600 the tabs are shown; at 700 they hide.
  window->ResizeWindowTo(800, 600);
  ASSERT_TRUE(tabs->IsShown());
  window->ResizeWindowTo(700, 600);
  EXPECT_FALSE(tabs->IsShown());
  // At 720 they stay hidden; only back at 800 do they show again.
  window->ResizeWindowTo(720, 600);
  EXPECT_FALSE(tabs->IsShown());
  window->ResizeWindowTo(800, 600);
  EXPECT_TRUE(tabs->IsShown());
}

TEST_F(Documents, UntitledTitlesAreNumberedUpToTheFortyNinth) {
  std::vector<TOrvaneDoc*> docs;
  for (int i = 0; i < 3; ++i) docs.push_back(NewDocument());
  EXPECT_EQ(Title(docs[0]->GetWindow()), "Untitled");
  EXPECT_EQ(Title(docs[1]->GetWindow()), "Untitled 1");
  EXPECT_EQ(Title(docs[2]->GetWindow()), "Untitled 2");
  std::vector<std::unique_ptr<LWindow>> taken;
  for (int i = 3; i <= 49; ++i) {
    // Plain windows 3 to 49 take the titles Untitled 3 to Untitled 49, made through the product's
    // MakeWindowTitle so they look like document titles; the qualified call sets the title with
    // LWindow's own SetTitleText.
    taken.push_back(std::make_unique<LWindow>(1063, kWindowRegular, fApp.get()));
    LStr255 title;
    TProduct::GetProduct(false)->MakeWindowTitle(
        LStr255(("Untitled " + std::to_string(i)).c_str()), title);
    taken.back()->LWindow::SetTitleText(title);
  }
  TOrvaneDoc* last = NewDocument();
  // With every number up to 49 in use, the next document still gets Untitled 49: numbering goes no
  // higher.
  EXPECT_EQ(Title(last->GetWindow()), "Untitled 49");
}

TEST_F(Documents, ClosingAsksOnlyAboutChangesAndASecondRequestWaitsForTheAnswer) {
  TOrvaneDoc* keep = NewDocument();  // so that closing the others does not quit
  (void)keep;
  TOrvaneDoc* clean = NewDocument();
  // An unmodified document closes without any question.
  clean->GetWindow()->RequestClose();
  EXPECT_TRUE(fAlerts.empty());
  EXPECT_EQ(TOrvaneDoc::GetOpenDocuments().size(), 1u);

  TOrvaneDoc* doc = NewDocument();
  doc->GetSituation()->SetModified(true);
  // This answer runs while the question is still showing, so the nested close and quit request
  // test what happens during a question in progress.
  fAnswer = [&](const SAlertRequest&) {
    // A further close or quit request while the question waits does nothing.
    doc->GetWindow()->DispatchCommand(kCmdClose, nullptr);
    EXPECT_FALSE(doc->QueryQuitSelf(kQuitAsk));
    return kAlertNot;
  };
  // Answered with kAlertNot, the close does not go ahead: the document stays open, modified and
  // not busy.
  doc->DispatchCommand(kCmdClose, nullptr);
  ASSERT_EQ(fAlerts.size(), 1u);
  EXPECT_EQ(TOrvaneDoc::GetOpenDocuments().size(), 2u);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(doc->GetWindow()->IsBusy());
  // Don't save closes it.
  fAnswer = [](const SAlertRequest&) { return kAlertOther; };
  doc->DispatchCommand(kCmdClose, nullptr);
  EXPECT_EQ(TOrvaneDoc::GetOpenDocuments().size(), 1u);
  // Save without a file runs Save As, then closes.
  TOrvaneDoc* saved = NewDocument();
  saved->GetSituation()->SetModified(true);
  AnswerDialogsWith(fDir + "/Closed.qxf");
  // kAlertOK saves first; having no file, the document asks the dialog hook for Closed.qxf, writes
  // it, then closes.
  fAnswer = [](const SAlertRequest&) { return kAlertOK; };
  saved->DispatchCommand(kCmdClose, nullptr);
  EXPECT_EQ(TOrvaneDoc::GetOpenDocuments().size(), 1u);
  EXPECT_EQ(FileText(fDir + "/Closed.qxf").rfind("<ValueList>", 0), 0u);
}

// After one of two windows closes, the commands follow the one left in front.
TEST_F(Documents, AfterAWindowClosesTheDocumentLeftTakesTheCommands) {
  TOrvaneDoc* first = NewDocument();
  TOrvaneDoc* second = NewDocument();
  Pump();
  second->DispatchCommand(kCmdClose, nullptr);
  Pump();
  ASSERT_EQ(TOrvaneDoc::GetOpenDocuments().size(), 1u);
  // Each of close, save, save as and save a copy must be enabled on whatever now receives
  // commands, which is the document left open.
  for (SInt32 command : {SInt32(kCmdClose), SInt32(kCmdSave), SInt32(kCmdSaveAs), SInt32(kCmdSaveCopyAs)}) {
    bool enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 text = {0};
    ASSERT_NE(LCommander::GetActiveTarget(), nullptr);
    LCommander::GetActiveTarget()->QueryCommandState(command, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled) << "command " << command;
  }
  (void)first;
}

TEST_F(Documents, ClosingTheLastDocumentQuits) {
  TOrvaneDoc* doc = NewDocument();
  // Quit is cleared here so that a true afterwards can only come from this Close.
  fApp->SetQuitRequested(false);
  doc->Close();
  EXPECT_TRUE(TOrvaneDoc::GetOpenDocuments().empty());
  EXPECT_TRUE(fApp->IsQuitRequested());
}

// The last document's options become the user's appearance options; an earlier one's do not.
TEST_F(Documents, ClosingTheLastDocumentSavesTheAppearanceOptions) {
  // Options file handling needs the preferences folder and a live options object, which is made
  // the global one until the end of the test.
  ASSERT_TRUE(InitPreferencesFolder());
  TLHList registry;
  auto options = std::make_unique<UOptions>(registry);
  gUOptions = options.get();
  LFile file;
  ASSERT_EQ(UOptions::LocateOptionsFile(false, file, false), noErr);
  std::string path;
  file.GetPath(path);
  TOrvaneDoc* first = NewDocument();
  TOrvaneDoc* last = NewDocument();
  // The options file is removed after both documents exist, so only a later close can write it
  // again.
  std::remove(path.c_str());
  delete first;
  // Deleting the first document, while another is still open, writes no options file.
  EXPECT_FALSE(std::ifstream(path).good());
  delete last;
  EXPECT_TRUE(std::ifstream(path).good());
  gUOptions = nullptr;
}

TEST_F(Documents, EditionsRestrictTheMouseTools) {
  {
  // Each product maps tools 0 to 11 through RestrictMouseTool; every row lists the tool each input
  // becomes.
  const TLindorProduct lindor;
  const TFennickProduct fennick;
  const TMarwenProduct marwen(0);
  const TCorvelProduct corvel(0);
  struct Case {
    const TProduct* product;
    const char* name;
    SInt16 to[12];  // the tool each of 0 to 11 becomes
  };
  const Case cases[] = {
      {&lindor, "Lindor", {0, 0, 2, 3, 0, 0, 0, 0, 8, 9, 0, 0}},
      {&fennick, "Fennick", {0, 1, 2, 3, 4, 5, 2, 2, 8, 9, 2, 11}},
      {&marwen, "Marwen", {0, 3, 3, 3, 3, 3, 3, 3, 8, 9, 3, 11}},
      {&corvel, "Corvel", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases)
    for (SInt16 tool = 0; tool < 12; ++tool) {
      SInt16 t = tool;
      // RestrictMouseTool changes the tool in place through its reference.
      c.product->RestrictMouseTool(t);
      EXPECT_EQ(t, c.to[tool]) << c.name << " tool " << tool;
    }
  }
  // Selects edition 'p' again before TearDown runs.
  OrvaneTest::UseEdition('p');
}

TEST_F(Documents, TheLayoutSavedOnCloseOpensTheNextWindowAndShortWidthsBecome100) {
  // A stored width of 20 is short, and the options panel opens at 100 instead.
  CurrentPreferences().fSidePaneSize53 = 20;  // the options panel
  TOrvaneDoc* doc = NewDocument();
  auto* options = dynamic_cast<TPanel*>(doc->GetWindow()->FindPaneWithIdInside('Opti'));
  ASSERT_NE(options, nullptr);
  ASSERT_NE(options->GetTab(), nullptr);
  EXPECT_EQ(options->GetTab()->GetPanelWidth(), 100);
  // The width set on the tab is stored into the preference when the document is deleted, and the
  // next window opens with it.
  options->GetTab()->SetPanelWidth(333);
  delete doc;
  EXPECT_EQ(CurrentPreferences().fSidePaneSize53, 333);
  TOrvaneDoc* next = NewDocument();
  auto* again = dynamic_cast<TPanel*>(next->GetWindow()->FindPaneWithIdInside('Opti'));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetTab()->GetPanelWidth(), 333);
}

TEST_F(Documents, TheWindowsSizeLimitsHoldWhenTheNativeWindowIsSizedBelowThem) {
  TOrvaneDoc* doc = NewDocument();
  TBaseWindow* window = doc->GetBaseWindow();
  SDimension16 minimum, maximum;
  // The limits come from the layout's window record: 400 by 200 at least.
  window->GetSizeLimits(minimum, maximum);
  EXPECT_EQ(minimum.width, 400);  // the layout's window record
  EXPECT_EQ(minimum.height, 200);
  const HWND h = window->GetWindowHandle();
  // Sizing the native window to 50 by 40 directly still leaves a client area of 400 by 200, so the
  // limits hold below the framework as well.
  SetWindowPos(h, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 200);
}

TEST_F(Documents, TheGuideOpensOnTheFirstLaunchOnlyAndTheSkyKeepsBesideTheSidePane) {
  for (const bool firstLaunch : {true, false}) {
    if (!firstLaunch) {
      // Writing the preferences file counts a launch, and reading the count back makes this pass a
      // later launch.
      fApp->fPreferenceFiles.WritePreferencesFile(CurrentPreferences());  // counts a launch
      fApp->fPreferenceFiles.ReadLaunchCount();
      ASSERT_GT(fApp->fPreferenceFiles.GetLaunchCount(), 0);
    }
    TOrvaneDoc* doc = NewDocument();
    LWindow* window = doc->GetWindow();
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneWithIdInside('TabP'));
    ASSERT_NE(tabs, nullptr);
    LStr255 title;
    if (tabs->GetSelectedTab()) tabs->GetSelectedTab()->GetTitleText(title);
    if (firstLaunch) {
      // On the first launch the selected tab's title must be the resource string LStr255(10132,
      // 14) loads; the pane is open, as wide as the selected panel plus 25.
      EXPECT_EQ(title.ToStdString(), LStr255(10132, 14).ToStdString());
      EXPECT_FALSE(tabs->IsCollapsed());
      EXPECT_EQ(tabs->GetPaneSize().width, tabs->GetSelectedTab()->GetPanelWidth() + 25);
    } else {
      EXPECT_TRUE(tabs->IsCollapsed());
      // On later launches the side pane is collapsed to its 25-pixel strip.
      EXPECT_EQ(tabs->GetPaneSize().width, 25);
    }
    // The sky and the divider under it start at the side pane's right edge and reach the
    // content view's right edge.
    QDRect side, right, divider, content;
    tabs->GetPortFrameRect(side);
    window->FindPaneWithIdInside('Topp')->GetPortFrameRect(right);
    window->FindPaneWithIdInside('Divi')->GetPortFrameRect(divider);
    window->FindPaneWithIdInside(100)->GetPortFrameRect(content);
    EXPECT_EQ(right.left, side.right) << firstLaunch;
    EXPECT_EQ(divider.left, side.right) << firstLaunch;
    EXPECT_EQ(right.right, content.right);
    EXPECT_EQ(right.bottom, divider.top);
    EXPECT_EQ(divider.bottom, content.bottom);
    // Each pass deletes its document, so the second pass starts from a new window.
    delete doc;
  }
}

}  // namespace
