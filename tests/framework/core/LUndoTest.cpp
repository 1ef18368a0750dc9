#include <gtest/gtest.h>

#include <string>

#include "framework/core/LAction.h"
#include "framework/core/LException.h"
#include "framework/core/LUndoer.h"
#include "framework/core/TMultiUndoer.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"

namespace {

// A change of one shared value; texts "Undo <name>" and "Redo <name>".
class SetValue : public LAction {
 public:
  SetValue(int& value, int to, const std::string& name, int* deleted = nullptr)
      : LAction(LStr255(("Redo " + name).c_str()).CharAt(0),
                LStr255(("Undo " + name).c_str()).CharAt(0), false),
        fValue(value),
        fTo(to),
        fDeleted(deleted) {}
  ~SetValue() override {
    if (fDeleted) ++*fDeleted;
  }
  void Commit() override { ++committed; }
  bool CanPost() const override { return posts; }
  int committed = 0;
  bool posts = true;
  int failWith = 0;  // a bare error code thrown by applying

 protected:
  void ApplySelf() override {
    if (failWith) throw static_cast<SInt32>(failWith);
    fFrom = fValue;
    fValue = fTo;
  }
  void RevertSelf() override { fValue = fFrom; }

 private:
  int& fValue;
  int fTo, fFrom = 0;
  int* fDeleted;
};

class Undo : public ::testing::Test {
 protected:
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
  }
  void TearDown() override { CloseResFile(fRef); }

  // The state of the Undo (111) or Redo (128) item as the chain answers it.
  std::string Item(LCommander& host, SInt32 command, bool* enabled = nullptr) {
    bool on = false, usesMark = false;
    UInt16 mark = 0;
    Str255 text = {0};
    host.QueryCommandState(command, on, usesMark, mark, text);
    if (enabled) *enabled = on;
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  SInt16 fRef = -1;
};

TEST_F(Undo, ManyLevelsUndoAndRedoWithTheirItemTexts) {
  LCommander host(nullptr);
  auto* undoer = new TMultiUndoer;
  host.Attach(undoer);
  int value = 0;
  bool enabled = true;
  // Nothing to undo: the command is still taken, the position stays 0.
  EXPECT_TRUE(host.DispatchCommand(kCmdUndo, nullptr));
  EXPECT_EQ(undoer->GetPosition(), 0);
  EXPECT_EQ(Item(host, kCmdUndo, &enabled), "Can't Undo\tCtrl+Z");
  EXPECT_FALSE(enabled);

  host.SubmitAction(new SetValue(value, 1, "A"));
  host.SubmitAction(new SetValue(value, 2, "B"));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(Item(host, kCmdUndo, &enabled), "Undo B\tCtrl+Z");
  EXPECT_TRUE(enabled);
  host.DispatchCommand(kCmdUndo, nullptr);
  host.DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(value, 0);
  host.DispatchCommand(kCmdRedo, nullptr);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(Item(host, kCmdUndo), "Undo A\tCtrl+Z");
  EXPECT_EQ(Item(host, kCmdRedo, &enabled), "Redo B\tCtrl+Shift+Z");
  EXPECT_TRUE(enabled);

  // A new action drops the undone ones: B is committed and deleted, Redo is off.
  int deleted = 0;
  host.SubmitAction(new SetValue(value, 5, "C", &deleted));
  EXPECT_EQ(undoer->GetCount(), 2);
  EXPECT_EQ(Item(host, kCmdRedo, &enabled), "Can't Redo\tCtrl+Shift+Z");
  EXPECT_FALSE(enabled);
  host.DispatchCommand(kCmdClearUndoHistory, nullptr);
  EXPECT_EQ(undoer->GetCount(), 0);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(value, 5);  // clearing commits, it does not revert
}

TEST_F(Undo, AFailingActionStaysUndoneForRedo) {
  LCommander host(nullptr);
  auto* undoer = new TMultiUndoer;
  host.Attach(undoer);
  int value = 0;
  auto* failing = new SetValue(value, 3, "F");
  failing->failWith = -50;
  EXPECT_THROW(host.SubmitAction(failing), SInt32);
  EXPECT_EQ(undoer->GetCount(), 1);
  EXPECT_EQ(undoer->GetPosition(), 0);
  EXPECT_EQ(Item(host, kCmdRedo), "Redo F\tCtrl+Shift+Z");
}

TEST_F(Undo, OneLevelTogglesAndPassesOtherQueries) {
  LCommander host(nullptr);
  host.Attach(new LUndoer);
  int value = 0;
  auto* a = new SetValue(value, 1, "A");
  host.SubmitAction(a);
  host.DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(Item(host, kCmdUndo), "Redo A");
  host.DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(Item(host, kCmdUndo), "Undo A");
  bool enabled = true;
  Item(host, kCmdCopy, &enabled);  // not the undoer's: reaches the top, disabled
  EXPECT_FALSE(enabled);

  // An action that may not be posted is done once and leaves A in place.
  int deleted = 0;
  auto* once = new SetValue(value, 7, "O", &deleted);
  once->posts = false;
  host.SubmitAction(once);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Item(host, kCmdUndo), "Undo A");

  // A bare error code from performing restores A and comes back as an LException.
  auto* failing = new SetValue(value, 9, "F", &deleted);
  failing->failWith = -108;
  try {
    host.SubmitAction(failing);
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), -108);
  }
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(Item(host, kCmdUndo), "Undo A");
  EXPECT_EQ(a->committed, 1);  // it left the memory once, then came back
}

TEST_F(Undo, EmptyOneLevelUndoerShowsItsText) {
  LCommander host(nullptr);
  host.Attach(new LUndoer);
  bool enabled = true;
  EXPECT_EQ(Item(host, kCmdUndo, &enabled), "Can't Undo");
  EXPECT_FALSE(enabled);
}

}  // namespace
