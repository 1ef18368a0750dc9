/*
 * Tests closing, quitting and command handling for documents. TestDoc logs each question, save and
 * deletion into a shared vector. The Documents fixture opens the program's resource file, which
 * the save alert is built from, and installs handlers in place of the Save dialog and the alert
 * that log each request and return answers the test sets. Closing a modified document asks first,
 * then cancels, discards, saves in place or saves through the dialog. Quitting walks every
 * document, and a superior can refuse to let one go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LApplication.h"
#include "framework/core/LDocument.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "platform/quicktime/QTAlerts.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinCommonDialogs.h"
#include "support/TestPaths.h"

namespace {

// A document that records what it was asked to do.
class TestDoc : public LDocument {
 public:
  // log is held by reference, so entries written by the destructor survive the document and the
  // fixture reads them afterwards.
  TestDoc(LCommander* superior, const std::string& title, std::vector<std::string>& log)
      : LDocument(superior), fTitle(title), fLog(log) {}
  ~TestDoc() override { fLog.push_back(fTitle + " deleted"); }
  void GetTitle(LStr255& title) override { title = fTitle.c_str(); }
  // Returns the answer the test chose; the default cancels the close.
  SInt16 ConfirmSaveChanges() override {
    fLog.push_back(fTitle + " asked");
    return answer;
  }
  void Save() override { fLog.push_back(fTitle + " saved"); }
  void SaveAs(LFile& file, OSType type) override {
    std::string path;
    file.GetPath(path);
    // Logs the path picked in the dialog, and the type as **** only when it is that code.
    fLog.push_back(fTitle + " saved as " + path + " " + (type == '****' ? "****" : "?"));
  }
  SInt16 answer = kCancelClose;

 private:
  std::string fTitle;
  std::vector<std::string>& fLog;
};

// A superior that may refuse to let its documents go.
class Keeper : public LCommander {
 public:
  using LCommander::LCommander;
  // Lets a test make the superior refuse to release a subordinate document, which blocks Close.
  bool MayRemoveSub(LCommander*) override { return allow; }
  bool allow = true;
};

struct Documents : ::testing::Test {
  void SetUp() override {
    // Required because the save-changes alert is built from this resource file.
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
    PlatformSetFileDialogHandler([this](const PlatformFileDialogRequest& r) {
      log.push_back("save dialog for " + r.initialName);
      // A non-empty savePath confirms the dialog with that path; an empty one reports a cancel.
      return PlatformFileDialogAnswer{!savePath.empty(), savePath, 0};
    });
    PlatformSetAlertHandler([this](const PlatformAlertRequest& r) {
      // Logs the alert number and its first text, then answers with alertAnswer.
      log.push_back("alert " + std::to_string(r.alertID) + ": " + r.texts.at(0));
      return alertAnswer;
    });
  }
  void TearDown() override {
    PlatformSetFileDialogHandler(nullptr);
    PlatformSetAlertHandler(nullptr);
    // One test closes the file itself and sets fRef to -1, so it is not closed twice.
    if (fRef > 0) CloseResFile(fRef);
  }
  // IndexOf gives 0 for a document not in the list, so a closed and deleted document counts as not
  // alive.
  bool Alive(LDocument* d) const { return LDocument::GetDocumentList().IndexOf(d) != 0; }
  bool Enabled(LDocument* d, SInt32 command) {
    bool enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 text = {0};
    d->QueryCommandState(command, enabled, usesMark, mark, text);
    return enabled;
  }

  SInt16 fRef = -1;
  std::vector<std::string> log;
  std::string savePath;  // empty: the Save dialog is cancelled
  DialogItemIndex alertAnswer = kCancelClose;
  // Every TestDoc is created under this commander, so its allow flag decides whether closing may
  // proceed.
  Keeper top{nullptr};
};

TEST_F(Documents, ClosingAModifiedDocument) {
  struct Case {
    const char* name;
    SInt16 answer;
    bool hasFile;
    const char* savePath;
    bool closes;
    std::vector<std::string> log;
  } cases[] = {
      {"cancel leaves it open", kCancelClose, false, "", false, {"doc asked"}},
      {"discard closes unsaved", kDiscardChanges, false, "", true, {"doc asked", "doc deleted"}},
      {"save with a file", kSaveChanges, true, "", true, {"doc asked", "doc saved", "doc deleted"}},
      {"save without a file, dialog cancelled",
       kSaveChanges,
       false,
       "",
       false,
       {"doc asked", "save dialog for doc"}},
      {"save without a file, dialog confirmed",
       kSaveChanges,
       false,
       "/tmp/d.qxf",
       true,
       {"doc asked", "save dialog for doc", "doc saved as /tmp/d.qxf ****", "doc deleted"}},
  };
  // The answer, whether the document already has a file, and the dialog path decide whether Close
  // saves in place, saves through the dialog, or stops.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    savePath = c.savePath;
    auto* doc = new TestDoc(&top, "doc", log);
    doc->SetModified(true);
    doc->SetHasFile(c.hasFile);
    doc->answer = c.answer;
    // kCmdClose counts as handled even when the close is cancelled.
    EXPECT_TRUE(doc->DispatchCommand(kCmdClose, nullptr));
    EXPECT_EQ(Alive(doc), !c.closes);
    EXPECT_EQ(log, c.log);
    // A document left open keeps its changes and must be deleted here, since each case starts with
    // a fresh one.
    if (!c.closes) {
      EXPECT_TRUE(doc->IsModified());
      delete doc;
    }
  }
}

TEST_F(Documents, SuperiorMayKeepTheDocument) {
  auto* doc = new TestDoc(&top, "kept", log);
  top.allow = false;
  // The refusal keeps the document alive, and Close reports false.
  EXPECT_FALSE(doc->Close());
  EXPECT_TRUE(Alive(doc));
  top.allow = true;
  // An unmodified document closes without asking.
  EXPECT_TRUE(doc->CloseAsking());  // unmodified: no question
  EXPECT_EQ(log, (std::vector<std::string>{"kept deleted"}));
}

TEST_F(Documents, QuittingByOption) {
  struct Case {
    const char* name;
    SInt32 option;
    DialogItemIndex alert;
    bool quits;
    std::vector<std::string> log;
  } cases[] = {
      {"don't save closes every document unsaved",
       kQuitAsk,
       kDiscardChanges,
       true,
       {"alert 202: Do you want to save the changes you made to \"Alpha\"?", "Alpha deleted",
        "Beta deleted"}},
      {"'no  ' discards without asking", kQuitDiscard, 0, true, {"Alpha deleted", "Beta deleted"}},
      {"'yes ' saves the modified one without asking",
       kQuitSave,
       0,
       true,
       {"Alpha saved", "Alpha deleted", "Beta deleted"}},
      {"cancel stops the quit at the first document",
       kQuitAsk,
       kCancelClose,
       false,
       {"alert 202: Do you want to save the changes you made to \"Alpha\"?"}},
      {"save without a file and a cancelled dialog stops the quit",
       kQuitAsk,
       kSaveChanges,
       false,
       {"alert 202: Do you want to save the changes you made to \"Alpha\"?",
        "save dialog for Alpha"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    alertAnswer = c.alert;
    // Only Alpha is modified, so only Alpha can raise the alert or be saved; Beta is deleted
    // silently whenever the quit goes on.
    auto* a = new TestDoc(&top, "Alpha", log);
    auto* b = new TestDoc(&top, "Beta", log);
    a->SetModified(true);
    // kQuitDiscard and kQuitSave skip the alert; a cancel or a cancelled dialog stops at Alpha and
    // keeps both documents.
    EXPECT_EQ(top.QueryQuit(c.option), c.quits);
    EXPECT_EQ(log, c.log);
    // A quit empties the document list; otherwise both documents are left for the test to delete.
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), c.quits ? 0 : 2);
    if (!c.quits) {
      delete a;
      delete b;
    }
  }
}

TEST_F(Documents, AnAlertThatCannotBeShownKeepsTheChanges) {
  // Without the resource file the alert cannot be shown, so the document refuses the quit instead
  // of losing its changes.
  CloseResFile(fRef);
  fRef = -1;
  auto* doc = new TestDoc(&top, "x", log);
  doc->SetModified(true);
  EXPECT_FALSE(doc->QueryQuitSelf(kQuitAsk));
  EXPECT_TRUE(Alive(doc));
  delete doc;
}

TEST_F(Documents, CommandStatesAndSaving) {
  auto* doc = new TestDoc(&top, "sky", log);
  // These commands are enabled whatever the file and modified state.
  for (SInt32 command : {SInt32(kCmdClose), SInt32(kCmdSaveAs), SInt32(kCmdDocument108),
                         SInt32(kCmdPrint), SInt32(kCmdDocument117)})
    EXPECT_TRUE(Enabled(doc, command)) << command;
  // Save is enabled before the document has a file, disabled once it has one with no changes, and
  // enabled again by a change; Revert needs a file with changes.
  EXPECT_TRUE(Enabled(doc, kCmdSave));  // no file yet
  EXPECT_FALSE(Enabled(doc, kCmdRevert));
  EXPECT_FALSE(Enabled(doc, kCmdUndo));  // passed up: nobody answers
  doc->SetHasFile(true);
  EXPECT_FALSE(Enabled(doc, kCmdSave));
  // Clearing the flag first shows that SetModified(true) marks the menus for updating.
  SetMenusNeedUpdate(false);
  doc->SetModified(true);
  EXPECT_TRUE(MenusNeedUpdate());
  EXPECT_TRUE(Enabled(doc, kCmdSave));
  EXPECT_TRUE(Enabled(doc, kCmdRevert));

  // With a file Save saves in place; without one it goes through the dialog like SaveAs.
  EXPECT_TRUE(doc->DispatchCommand(kCmdSave, nullptr));
  doc->SetHasFile(false);
  savePath = "/tmp/s.qxf";
  EXPECT_TRUE(doc->DispatchCommand(kCmdSave, nullptr));
  EXPECT_TRUE(doc->DispatchCommand(kCmdSaveAs, nullptr));
  // Print and kCmdDocument117 are handled without writing to the log.
  EXPECT_TRUE(doc->DispatchCommand(kCmdPrint, nullptr));
  EXPECT_TRUE(doc->DispatchCommand(kCmdDocument117, nullptr));
  EXPECT_FALSE(doc->DispatchCommand(kCmdCopy, nullptr));  // up to a superior that has none
  EXPECT_EQ(log, (std::vector<std::string>{"sky saved", "save dialog for sky",
                                           "sky saved as /tmp/s.qxf ****", "save dialog for sky",
                                           "sky saved as /tmp/s.qxf ****"}));
  delete doc;
}

}  // namespace
