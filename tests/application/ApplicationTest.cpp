// The application object: the Window menu, weekday and month names, the command table with its
// menu states, documents at and below the edition's limit, and quitting.
#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "application/RunApplication.h"
#include "application/TProduct.h"
#include "application/TQuitPeriodical.h"
#include "application/TOrvaneDoc.h"
#include "application/TXApplication.h"
#include "framework/core/LDocument.h"
#include "framework/core/LFile.h"
#include "framework/core/LPeriodical.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UProgramEntry.h"
#include "framework/win32/UWindowList.h"
#include "layers/TSituation.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "layers/UOptionsRegistry.h"
#include "platform/quicktime/QTAlerts.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinWindows.h"
#include "plugins/UInternetConnection.h"
#include "plugins/UPlugins.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

std::string Text(const LString& s) {
  return s.ToStdString();
}

std::string Title(LWindow* window) {
  LStr255 title;
  window->GetTitleText(title);
  return Text(title);
}

LWindow* WindowOf(LDocument* document) {
  return static_cast<LSingleDoc*>(document)->GetWindow();
}

class Application : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformInitialize(0, nullptr);
    static const SInt16 ref =
        OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_NE(ref, -1);
    InitializeOnce();
    static const bool registered =
        (RegisterFrameWindowClasses(nullptr), RegisterWindowClasses(), true);
    (void)registered;
  }

  void SetUp() override {
    // Nothing is handed to the desktop's opener.
    UNetscape::SetLauncher([](const std::string&) { return true; });
    Start('p');
  }

  void TearDown() override {
    PlatformSetAlertHandler(nullptr);
    OrvaneTest::AnswerAlertsOK();
    delete gInternetConnection;
    fApp.reset();
    SetOptionsRegistryExists(false);
    UPlugins::SetManagerExists(false);
    OrvaneTest::UseEdition('p');
  }

  // A fresh application of the edition with its menu bar, after start-up made the registries.
  void Start(char letter) {
    fApp.reset();
    OrvaneTest::UseEdition(letter);
    ResetMenuIdCounter();
    fApp = std::make_unique<TXApplication>();
    fApp->PrepareToRun();
    // As after start-up, which these tests leave out: the Window menu's fixed items counted,
    // documents allowed.
    if (LMenu* menu = WindowMenu()) fApp->fWindowMenuBaseCount = menu->GetItemCount();
    fApp->fStartingUp = false;
    SetOptionsRegistryExists(true);
    UPlugins::SetManagerExists(true);
  }

  LMenu* WindowMenu() { return LMenuBar::GetAppMenuBar()->FindMenuWithId(gWindowMenuID); }

  struct State {
    bool enabled = false, usesMark = false;
    UInt16 mark = 0;
    std::string text;
  };
  State StateOf(SInt32 command) {
    State s;
    unsigned char text[256] = {0};
    fApp->GetCommandState(command, s.enabled, s.usesMark, s.mark, text);
    s.text.assign(reinterpret_cast<const char*>(text + 1), text[0]);
    return s;
  }

  // Answers the save question of every document (1 save, 2 cancel, 3 discard), counting them:
  // the framework's own question and the sky documents' (string list 10032, told by their
  // explanations), whose buttons are save, cancel and don't save. Other alerts go to the handler set before.
  void AnswerSaveQuestions(DialogItemIndex answer) {
    PlatformSetAlertHandler([this, answer](const PlatformAlertRequest& r) {
      if (r.alertID == kSaveChangesAlert) ++fSaveQuestions;
      return answer;
    });
    const FourCharCode code = answer == kSaveChanges   ? kAlertOK
                              : answer == kCancelClose ? kAlertNot
                                                       : kAlertOther;
    AlertTestHandler before = SetAlertTestHandler(nullptr);
    if (!fOuterKept) {
      fOuterAlerts = before;
      fOuterKept = true;
    }
    SetAlertTestHandler([this, code](const SAlertRequest& r) -> FourCharCode {
      const bool closing = r.info == LStr255(SInt16(10032), SInt16(3)).ToStdString() ||
                           r.info == LStr255(SInt16(10032), SInt16(12)).ToStdString();
      if (r.listID == 10032 && closing) {
        ++fSaveQuestions;
        return code;
      }
      return fOuterAlerts ? fOuterAlerts(r) : kAlertNot;
    });
  }

  // Runs the quit periodical's ticks until it is gone (at most the given count).
  void TickQuit(int ticks) {
    for (int i = 0; i < ticks && gQuitPeriodical; ++i) gQuitPeriodical->OnTick(SEventRecord());
  }

  std::unique_ptr<TXApplication> fApp;
  int fSaveQuestions = 0;
  AlertTestHandler fOuterAlerts;
  bool fOuterKept = false;
};

// ---- Window menu ----

TEST_F(Application, TheWindowMenuListsTheWindowsUnderTheirTitlesWithNumbersNeverReused) {
  LMenu* menu = WindowMenu();
  ASSERT_NE(menu, nullptr);
  // Bar 130: the placeholder is gone, the separator stays as the fixed item.
  EXPECT_EQ(fApp->fWindowMenuBaseCount, 1);
  EXPECT_EQ(menu->GetItemCount(), 1);

  LDocument* a = fApp->MakeNewDocument();
  LDocument* b = fApp->MakeNewDocument();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(menu->GetItemCount(), 3);
  EXPECT_EQ(menu->CommandAtIndex(2), 10000);
  EXPECT_EQ(menu->CommandAtIndex(3), 10001);
  LStr255 text;
  menu->GetItemText(2, text);
  EXPECT_EQ(Text(text), Title(WindowOf(a)));
  // New windows are numbered, so each has an entry of its own.
  EXPECT_NE(Title(WindowOf(a)), Title(WindowOf(b)));
  EXPECT_EQ(fApp->FindWindowMenuItem(WindowOf(b)), 3);

  // Renaming a sky window moves its entry to the end under the next number.
  WindowOf(b)->SetTitleText(LStr255("Second"));
  ASSERT_EQ(menu->GetItemCount(), 3);
  const SInt32 second = menu->CommandAtIndex(3);
  EXPECT_EQ(second, 10002);
  menu->GetItemText(3, text);
  EXPECT_EQ(Text(text), "Second");

  // The entry of the front window carries the mark; its command brings its window forward.
  fApp->HandleCommand(second, nullptr);
  EXPECT_EQ(FindTopRegularWindow(), WindowOf(b));
  EXPECT_EQ(StateOf(second).mark, 32930);
  EXPECT_TRUE(StateOf(second).usesMark);
  EXPECT_EQ(StateOf(10000).mark, 0);
  EXPECT_TRUE(StateOf(10000).enabled);
  fApp->HandleCommand(10000, nullptr);
  EXPECT_EQ(FindTopRegularWindow(), WindowOf(a));

  // A title changed without the menu is found through the edition's title form.
  LStr255 full;
  TProduct::GetProduct(true)->MakeWindowTitle(LStr255("Second"), full);
  WindowOf(b)->LWindow::SetTitleText(full);
  EXPECT_EQ(fApp->FindWindowForMenuCommand(second), WindowOf(b));
  fApp->HandleCommand(second, nullptr);
  EXPECT_EQ(FindTopRegularWindow(), WindowOf(b));

  // Entries go with their windows; numbers are not reused.
  a->Close();
  EXPECT_EQ(menu->GetItemCount(), 2);
  EXPECT_EQ(fApp->FindWindowForMenuCommand(10000), nullptr);
  EXPECT_FALSE(StateOf(10000).enabled);
  fApp->MakeNewDocument();
  EXPECT_EQ(menu->CommandAtIndex(menu->GetItemCount()), 10003);
  EXPECT_EQ(fApp->fNextWindowCommand, 10004);
  EXPECT_EQ(fApp->FindWindowMenuItem(nullptr), 0);
}

TEST_F(Application, WithoutAWindowMenuNothingIsListed) {
  Start('t');  // no menu bar resource
  EXPECT_EQ(fApp->fWindowMenuBaseCount, 0);
  LDocument* doc = fApp->MakeNewDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(fApp->fNextWindowCommand, 10000);
  EXPECT_EQ(fApp->FindWindowMenuItem(WindowOf(doc)), 0);
  EXPECT_EQ(fApp->FindWindowForMenuCommand(10000), nullptr);
}

TEST_F(Application, PreparingToRunLeavesNoPlaceholderOrAboutItemInAnyWindowMenu) {
  for (char letter : std::string("asmdgoplky")) {  // not 'i', which has no bar
    Start(letter);
    LMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr) << letter;
    EXPECT_EQ(menu->IndexOfCommand(kCmdAbout), 0) << letter;
    EXPECT_EQ(menu->IndexOfCommand(101), 0) << letter;
  }
}

TEST(LocalizedNames, EveryWeekdayAndMonthHasItsNameInTheUsersLanguage) {
  const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                        "Thursday", "Friday", "Saturday"};
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  setenv("LC_ALL", "C", 1);
  LStr255 name;
  for (SInt16 d = 1; d <= 7; ++d) {
    EXPECT_TRUE(GetLocalizedDayName(d, name));
    EXPECT_EQ(Text(name), days[d - 1]);
  }
  for (SInt16 m = 1; m <= 12; ++m) {
    EXPECT_TRUE(GetLocalizedMonthName(m, name));
    EXPECT_EQ(Text(name), months[m - 1]);
  }
  EXPECT_FALSE(GetLocalizedDayName(8, name));
  EXPECT_FALSE(GetLocalizedMonthName(13, name));
  EXPECT_EQ(name.GetLength(), 0);
  unsetenv("LC_ALL");
}

// ---- Commands ----

TEST_F(Application, NothingIsCarriedOutBeforeStartUpMadeTheRegistries) {
  for (int missing = 0; missing < 2; ++missing) {
    SetOptionsRegistryExists(missing != 0);
    UPlugins::SetManagerExists(missing == 0);
    EXPECT_FALSE(fApp->HandleCommand(kCmdNew, nullptr));
    EXPECT_FALSE(fApp->HandleCommand(4018, nullptr));
  }
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);
  EXPECT_FALSE(fApp->fAlternateBrushColour);
}

TEST_F(Application, NewAndOpenFollowTheEditionsDocumentLimit) {
  Start('a');  // one document at most
  EXPECT_TRUE(StateOf(kCmdNew).enabled);
  EXPECT_TRUE(StateOf(kCmdOpen).enabled);
  ASSERT_TRUE(fApp->HandleCommand(kCmdNew, nullptr));
  ASSERT_EQ(LDocument::GetDocumentList().GetCount(), 1);
  EXPECT_FALSE(StateOf(kCmdNew).enabled);
  EXPECT_FALSE(StateOf(kCmdOpen).enabled);
  EXPECT_EQ(fApp->MakeNewDocument(), nullptr);
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 1);
}

TEST_F(Application, OpeningAtTheLimitReplacesTheFirstDocumentAfterAskingAboutItsChanges) {
  Start('a');
  const std::string dir = OrvaneTest::MakeTempDir("docs");
  LFile first(dir + "/First.qxf"), second(dir + "/Second.qxf");
  auto* doc = dynamic_cast<TOrvaneDoc*>(fApp->MakeNewDocument());
  ASSERT_NE(doc, nullptr);
  doc->SaveCopyAs(first, kDocumentFileType);
  doc->SaveCopyAs(second, kDocumentFileType);
  const auto shownPath = [doc] {
    std::string path;
    if (doc->HasFile()) doc->GetFile()->GetPath(path);
    return path;
  };

  // Unmodified: replaced without a question.
  AnswerSaveQuestions(kCancelClose);
  EXPECT_EQ(fApp->OpenDocumentOrReuse(first), doc);
  EXPECT_NE(shownPath().find("First"), std::string::npos);
  EXPECT_EQ(fSaveQuestions, 0);
  // Modified: cancel keeps it as it was; don't save replaces it.
  doc->SetModified(true);
  EXPECT_EQ(fApp->OpenDocumentOrReuse(second), doc);
  EXPECT_EQ(fSaveQuestions, 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_NE(shownPath().find("First"), std::string::npos);
  AnswerSaveQuestions(kDiscardChanges);
  fApp->OpenDocumentOrReuse(second);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(shownPath().find("Second"), std::string::npos);
  // The Window menu follows the new title.
  EXPECT_EQ(fApp->FindWindowMenuItem(doc->GetWindow()), 2);
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 1);
}

TEST_F(Application, OpeningAFileThatIsOpenRevertsItsDocument) {
  const std::string dir = OrvaneTest::MakeTempDir("docs");
  LFile file(dir + "/Sky.qxf");
  auto* doc = dynamic_cast<TOrvaneDoc*>(fApp->MakeNewDocument());
  ASSERT_NE(doc, nullptr);
  doc->SaveCopyAs(file, kDocumentFileType);
  delete doc;
  doc = dynamic_cast<TOrvaneDoc*>(fApp->OpenDocumentOrReuse(file));
  ASSERT_NE(doc, nullptr);
  // A change that the revert takes back.
  const double saved = doc->GetSituation()->GetTime()->GetJulianDate();
  doc->GetSituation()->GetFlowingTime()->SetFlowMode(2);
  doc->GetSituation()->GetTime()->SetJulianDate(saved + 100);
  doc->SetModified(true);
  EXPECT_EQ(fApp->OpenDocumentOrReuse(file), doc);
  EXPECT_LT(std::abs(doc->GetSituation()->GetTime()->GetJulianDate() - saved), 50);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 1);
  // While starting up a document file is not opened; a sound file sets its switch.
  fApp->fStartingUp = true;
  EXPECT_EQ(fApp->OpenDocumentFile(LFile(dir + "/Other.qxf")), nullptr);
  fApp->fStartingUp = false;
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 1);
}

TEST_F(Application, CommandsChangeTheirSettingsAndTheMenuShowsTheirMarks) {
  // (command, setting read back); each toggle is marked while on.
  struct Toggle {
    SInt32 command;
    std::function<bool()> on;
  };
  TPreferences& p = fApp->fPreferences;
  const Toggle toggles[] = {
      {4018, [&] { return fApp->fAlternateBrushColour; }},
      {4019, [&] { return p.fNightVision; }},
      {4081, [&] { return fApp->fAlwaysRefreshInfo; }},
      {5902, [&] { return p.fOnceFlag106; }},
      {5907, [&] { return p.fOnceFlag111; }},
      {5909, [&] { return p.fThreadLogging; }},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.command);
    const bool before = t.on();
    EXPECT_TRUE(fApp->HandleCommand(t.command, nullptr));
    EXPECT_NE(t.on(), before);
    State s = StateOf(t.command);
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.usesMark);
    EXPECT_EQ(s.mark, t.on() ? 0x12 : 0);
    fApp->HandleCommand(t.command, nullptr);
    EXPECT_EQ(StateOf(t.command).mark, 0x12 * int(t.on()));
  }
  // 7010 renames its item by the windows' state.
  const std::string suspend = StateOf(7010).text;
  fApp->HandleCommand(7010, nullptr);
  EXPECT_NE(StateOf(7010).text, suspend);
  EXPECT_FALSE(StateOf(7010).text.empty());
  EXPECT_FALSE(StateOf(128).enabled);
  EXPECT_FALSE(StateOf(128).text.empty());
  EXPECT_FALSE(StateOf(108).enabled);
}

TEST_F(Application, ThemesElevenItemsAndTheCheckOnTheCurrentOne) {
  for (SInt32 command : {6151, 6153, 6161}) {
    EXPECT_TRUE(fApp->HandleCommand(command, nullptr));
    EXPECT_EQ(fApp->fPreferences.fThemeIndex, command - 6151);
    for (SInt32 other = 6151; other <= 6161; ++other)
      EXPECT_EQ(StateOf(other).mark, other == command ? 0x12 : 0) << other;
  }
}

TEST_F(Application, OrientationAndFlipOnlyWhileNoSituationExists) {
  EXPECT_TRUE(fApp->HandleCommand(4807, nullptr));
  EXPECT_TRUE(fApp->HandleCommand(5810, nullptr));
  EXPECT_EQ(fApp->fPreferences.fLocalizerSetting, 4807);
  EXPECT_EQ(fApp->fPreferences.fSceneSetting38, 5810);
  EXPECT_EQ(StateOf(4807).mark, 0x12);
  EXPECT_EQ(StateOf(4805).mark, 0);
  EXPECT_EQ(StateOf(5810).mark, 0x12);
  for (SInt32 c : {4804, 4805, 4809, 5809, 5812, 5813}) EXPECT_TRUE(StateOf(c).enabled) << c;
  TSituation situation(nullptr, false);
  ASSERT_NE(gSituationList, nullptr);
  for (SInt32 c : {4804, 4805, 4809, 5809, 5812, 5813}) EXPECT_FALSE(StateOf(c).enabled) << c;
}

TEST_F(Application, InternetCommandsNeedTheConnection) {
  UNetscape::OpenedLog().clear();
  for (SInt32 c : {8003, 8051, 8052, 8053, 8054, 8055}) {
    EXPECT_FALSE(StateOf(c).enabled) << c;
    EXPECT_TRUE(fApp->HandleCommand(c, nullptr));
  }
  EXPECT_TRUE(StateOf(8050).enabled);
  fApp->HandleCommand(8050, nullptr);
  EXPECT_TRUE(UNetscape::OpenedLog().empty());
  gInternetConnection = new TInternetConnection;
  for (SInt32 c : {8003, 8051, 8054}) EXPECT_TRUE(StateOf(c).enabled) << c;
  fApp->HandleCommand(8051, nullptr);
  // The guide file is not installed, and only existing files are opened; the user is told
  // which document is missing.
  std::vector<SAlertRequest> asked;
  const AlertTestHandler before = SetAlertTestHandler([&](const SAlertRequest& r) {
    asked.push_back(r);
    return kAlertOK;
  });
  fApp->HandleCommand(8050, nullptr);
  SetAlertTestHandler(before);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].message.find("not installed"), std::string::npos) << asked[0].message;
  EXPECT_NE(asked[0].info.find(".pdf"), std::string::npos) << asked[0].info;
  ASSERT_EQ(UNetscape::OpenedLog().size(), 1u);
  EXPECT_EQ(UNetscape::OpenedLog()[0].rfind("url https://", 0), 0u);
  // Only web and file addresses are handed over.
  EXPECT_FALSE(UNetscape::OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(UNetscape::OpenURL("-help"));
  EXPECT_TRUE(UNetscape::OpenURL("HTTPS://example.org/"));
}

// ---- Quit ----

TEST_F(Application, QuitAsksOneSummaryQuestionOnlyFromTwoModifiedDocuments) {
  std::vector<SAlertRequest> asked;
  FourCharCode answer = kAlertNot;
  SetAlertTestHandler([&](const SAlertRequest& r) {
    asked.push_back(r);
    return answer;
  });
  AnswerSaveQuestions(kDiscardChanges);

  // One modified document: no summary question; its own close asks.
  fApp->MakeNewDocument()->SetModified(true);
  fApp->MakeNewDocument();
  fApp->HandleCommand(kCmdExit, nullptr);
  EXPECT_TRUE(asked.empty());
  ASSERT_NE(gQuitPeriodical, nullptr);
  EXPECT_TRUE(fApp->IsQuitRequested());
  TickQuit(20);
  EXPECT_EQ(gQuitPeriodical, nullptr);
  EXPECT_EQ(fSaveQuestions, 1);
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);
  EXPECT_EQ(fApp->GetRunState(), LApplication::kQuitting);
}

TEST_F(Application, TheSummaryQuestionCountsAndItsButtonsCancelReviewOrQuitAtOnce) {
  std::vector<SAlertRequest> asked;
  FourCharCode answer = kAlertNot;
  SetAlertTestHandler([&](const SAlertRequest& r) {
    asked.push_back(r);
    return answer;
  });
  AnswerSaveQuestions(kDiscardChanges);
  for (int i = 0; i < 3; ++i) fApp->MakeNewDocument()->SetModified(true);

  // Second button: nothing quits.
  fApp->Quit(kQuitAsk);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].message.find('3'), std::string::npos);
  EXPECT_EQ(asked[0].message.find("@1"), std::string::npos);
  EXPECT_EQ(asked[0].message.find("@QX"), std::string::npos);
  EXPECT_EQ(asked[0].okIndex, 11);
  EXPECT_EQ(asked[0].otherIndex, 10);
  EXPECT_EQ(gQuitPeriodical, nullptr);
  EXPECT_FALSE(fApp->IsQuitRequested());
  EXPECT_EQ(fApp->GetRunState(), LApplication::kNotRunning);

  // First button: each document is asked on its own, one per tick.
  answer = kAlertOK;
  fApp->Quit(kQuitAsk);
  ASSERT_NE(gQuitPeriodical, nullptr);
  gQuitPeriodical->OnTick(SEventRecord());
  EXPECT_EQ(fSaveQuestions, 1);
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 2);
  TickQuit(20);
  EXPECT_EQ(fSaveQuestions, 3);
  EXPECT_EQ(fApp->GetRunState(), LApplication::kQuitting);

  // Third button: quits without asking the documents.
  Start('p');
  fSaveQuestions = 0;
  for (int i = 0; i < 2; ++i) fApp->MakeNewDocument()->SetModified(true);
  answer = kAlertOther;
  fApp->Quit(kQuitAsk);
  EXPECT_EQ(gQuitPeriodical, nullptr);
  EXPECT_EQ(fSaveQuestions, 0);
  EXPECT_EQ(fApp->GetRunState(), LApplication::kQuitting);
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);
}

TEST_F(Application, ACancelledCloseEndsTheQuitAndKeepsTheDocument) {
  AnswerSaveQuestions(kCancelClose);
  LDocument* doc = fApp->MakeNewDocument();
  doc->SetModified(true);
  fApp->Quit(kQuitAsk);
  TickQuit(5);
  // Cancel in the document's own question ends the quit; the document stays as it was.
  EXPECT_EQ(fSaveQuestions, 1);
  EXPECT_EQ(gQuitPeriodical, nullptr);
  EXPECT_FALSE(fApp->IsQuitRequested());
  EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(fApp->GetRunState(), LApplication::kNotRunning);
}

TEST_F(Application, WithAskingOffQuitGoesStraightToTheEnd) {
  fApp->fPreferences.fAskToSaveOnClose = false;
  AnswerSaveQuestions(kCancelClose);
  for (int i = 0; i < 2; ++i) fApp->MakeNewDocument()->SetModified(true);
  fApp->Quit(kQuitAsk);
  EXPECT_EQ(gQuitPeriodical, nullptr);
  EXPECT_EQ(fSaveQuestions, 0);
  EXPECT_EQ(fApp->GetRunState(), LApplication::kQuitting);
}

TEST_F(Application, RunningDownloadsAreAskedAboutOnceAndGoOnOrAreCancelled) {
  gInternetConnection = new TInternetConnection;
  std::vector<SAlertRequest> asked;
  FourCharCode answer = kAlertOK;
  SetAlertTestHandler([&](const SAlertRequest& r) {
    asked.push_back(r);
    return answer;
  });
  UNetscape::OpenedLog().clear();
  // First button: the quit is abandoned and the downloads go on.
  gInternetConnection->fDownloadsRunning = 1;
  fApp->Quit(kQuitAsk);
  TickQuit(1);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].okIndex, 89);
  EXPECT_EQ(asked[0].cancelIndex, 88);
  EXPECT_EQ(gQuitPeriodical, nullptr);
  EXPECT_FALSE(fApp->IsQuitRequested());
  EXPECT_TRUE(gInternetConnection->DownloadsInProgress());
  EXPECT_EQ(fApp->GetRunState(), LApplication::kNotRunning);
  // Second: they are cancelled and the quit goes on.
  answer = kAlertNot;
  fApp->Quit(kQuitAsk);
  TickQuit(3);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(gInternetConnection->DownloadsInProgress());
  EXPECT_EQ(UNetscape::OpenedLog(), std::vector<std::string>{"cancel"});
  EXPECT_EQ(fApp->GetRunState(), LApplication::kQuitting);
}

}  // namespace
