/*
 * Tests the commander chain. Node logs the commands it handles, each focus question and each
 * target change into gEvents, and the Chain fixture builds two windows with fields under one app
 * node. Commands and keys go first to the dispatching commander's attachments, then up through its
 * superiors. A target request asks each commander on the new chain before the old target loses
 * focus, leaving exactly the target and its superiors on duty. The file also checks the synthetic
 * menu-command decoder, how deleting the target moves focus upward, and that an action with no
 * undoer is applied, committed and deleted once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/LAction.h"
#include "framework/core/LCommander.h"

namespace {

std::vector<std::string> gEvents;

class Node : public LCommander {
 public:
  Node(const char* name, LCommander* superior) : LCommander(superior), fName(name) {}
  bool HandleCommand(SInt32 command, void* param) override {
    // Only the single command number set in handles is taken here; anything else goes to the base
    // class, which passes it up.
    if (command == handles) {
      gEvents.push_back(fName + " handles " + std::to_string(command));
      return true;
    }
    return LCommander::HandleCommand(command, param);
  }
  bool CanLoseFocus(LCommander* c) override {
    // keepsFocus lets a test make the current target refuse to give up focus.
    return keepsFocus ? false : LCommander::CanLoseFocus(c);
  }
  bool CanTakeFocus(LCommander* c) override {
    // Logs before deferring, so gEvents shows the order in which commanders were asked.
    gEvents.push_back(fName + " asked");
    return LCommander::CanTakeFocus(c);
  }
  void OnBecomeTarget() override { gEvents.push_back(fName + " becomes target"); }
  void OnLoseTarget() override { gEvents.push_back(fName + " loses target"); }
  std::string fName;
  SInt32 handles = 0;
  bool keepsFocus = false;
};

// An attachment that bars its host, so dispatch counts its trigger as handled once it has run.
class Consume : public LAttachment {
 public:
  explicit Consume(SInt32 trigger) : LAttachment(trigger, false) {}
  void OnTrigger(SInt32 message, void*) override {
    gEvents.push_back("attachment takes " + std::to_string(message));
  }
};

// app -> window A -> fields a1, a2; app -> window B -> field b.
class Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    app = new Node("app", nullptr);
    winA = new Node("A", app);
    a1 = new Node("a1", winA);
    a2 = new Node("a2", winA);
    winB = new Node("B", app);
    b = new Node("b", winB);
    // Cleared after the tree is built, so each test sees only its own events.
    gEvents.clear();
  }
  void TearDown() override {
    // Clearing duty first keeps the static target from pointing into the tree; deleting app also
    // deletes every node below it.
    LCommander::SwitchDuty(nullptr);
    delete app;
  }
  // The invariant after a switch: exactly the target and its superiors are on duty.
  void ExpectDutyChain() {
    // Walks from the active target up through superiors; a node must be on duty exactly when it
    // lies on that walk.
    for (Node* n : {app, winA, a1, a2, winB, b}) {
      bool onChain = false;
      for (LCommander* c = LCommander::GetActiveTarget(); c; c = c->GetSuperior())
        onChain |= c == n;
      EXPECT_EQ(n->GetDutyState() == LCommander::kOnDuty, onChain) << n->fName;
    }
  }
  Node *app, *winA, *a1, *a2, *winB, *b;
};

// A command decodes only when it is negative and its magnitude has a nonzero menu in the upper 16
// bits; for example -(2*65536+7) gives menu 2, item 7, while -5 has menu 0 and is rejected.
TEST(DecodeSyntheticCommand, DecodesOnlyNegativeCommandsWithAMenu) {
  struct Case {
    SInt32 command;
    bool ok;
    SInt16 menu, item;
  } cases[] = {{0, false, 0, 0},
               {42, false, 0, 0},
               {-(2 * 65536 + 7), true, 2, 7},
               {-5, false, 0, 0},
               {-(128 * 65536 + 1), true, 128, 1}};
  for (const Case& c : cases) {
    SInt16 menu = 0, item = 0;
    EXPECT_EQ(DecodeSyntheticCommand(c.command, menu, item), c.ok) << c.command;
    if (c.ok) {
      EXPECT_EQ(menu, c.menu);
      EXPECT_EQ(item, c.item);
    }
  }
}

TEST_F(Chain, CommandsGoToAttachmentsFirstThenUpTheChain) {
  winA->handles = 500;
  // The attachment sits on a2 itself, so it takes 600 before any commander is asked, while 500
  // passes through a2 up to winA.
  a2->Attach(new Consume(600));
  EXPECT_TRUE(a2->DispatchCommand(500, nullptr));
  EXPECT_TRUE(a2->DispatchCommand(600, nullptr));
  EXPECT_FALSE(a2->DispatchCommand(700, nullptr));  // nobody: false at the top
  EXPECT_EQ(gEvents, (std::vector<std::string>{"A handles 500", "attachment takes 600"}));

  bool enabled = true, usesMark = true;
  UInt16 mark = 0;
  Str255 text = {0};
  // A command nobody handles comes back disabled and unmarked, even though both flags were true
  // going in.
  a2->QueryCommandState(700, enabled, usesMark, mark, text);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(usesMark);
  // Command-state queries reach attachments as kAttachCommandState with an SCommandStateQuery as
  // the parameter; this one enables only command 700.
  struct Enable : LAttachment {
    Enable() : LAttachment(kAttachCommandState, false) {}
    void OnTrigger(SInt32, void* p) override {
      auto* q = static_cast<SCommandStateQuery*>(p);
      *q->enabled = q->command == 700;
    }
  };
  // Attached to winA, a superior of a2, so the query climbs to it.
  winA->Attach(new Enable);
  a2->QueryCommandState(700, enabled, usesMark, mark, text);
  EXPECT_TRUE(enabled);

  SEventRecord key;
  key.what = kKeyDownEvent;
  key.message = 'x';
  // An unhandled key returns false; once the top commander has a key-consuming attachment, the
  // same key counts as handled.
  EXPECT_FALSE(a2->DispatchKey(key));
  app->Attach(new Consume(kAttachKey));
  EXPECT_TRUE(a2->DispatchKey(key));
}

TEST_F(Chain, TargetRequestsAskTheHooks) {
  ASSERT_TRUE(LCommander::RequestTarget(a1));
  ExpectDutyChain();
  gEvents.clear();
  EXPECT_TRUE(LCommander::RequestTarget(a1));  // already the target: no hook runs
  EXPECT_TRUE(gEvents.empty());
  a1->keepsFocus = true;
  // The current target refuses before b's chain is asked, so nothing is logged and a1 stays the
  // target.
  EXPECT_FALSE(LCommander::RequestTarget(b));
  EXPECT_EQ(LCommander::GetActiveTarget(), a1);
  EXPECT_TRUE(gEvents.empty());  // b was not asked
  a1->keepsFocus = false;
  EXPECT_TRUE(LCommander::RequestTarget(b));
  // The new chain is asked from b upward to app, and only then does the old target lose focus and
  // b gain it.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"b asked", "B asked", "app asked", "a1 loses target",
                                               "b becomes target"}));
  ExpectDutyChain();
}

TEST_F(Chain, RefocusingAWaitingChainReturnsToTheFieldThatHadIt) {
  LCommander::RequestTarget(a2);
  LCommander::RequestTarget(b);
  ExpectDutyChain();
  // a2 is remembered as waiting, while its window, now off the active chain, is simply off duty.
  EXPECT_EQ(a2->GetDutyState(), LCommander::kWaiting);
  EXPECT_EQ(winA->GetDutyState(), LCommander::kOffDuty);  // the branch itself
  // Refocusing the window's waiting chain makes its waiting field the target again, and the field
  // just left waits in turn.
  winA->RefocusWaitingChain();
  EXPECT_EQ(LCommander::GetActiveTarget(), a2);
  ExpectDutyChain();
  EXPECT_EQ(b->GetDutyState(), LCommander::kWaiting);
  // Marking another waiting field: the next refocus goes there instead.
  winB->MarkWaitingChain(b);  // already waiting there; b stays the one
  // Focusing app takes both windows off the active chain before winA's waiting field is changed.
  LCommander::RequestTarget(app);
  ExpectDutyChain();
  // Marking a1 replaces a2 as winA's waiting field, so the refocus lands on a1.
  winA->MarkWaitingChain(a1);
  winA->RefocusWaitingChain();
  EXPECT_EQ(LCommander::GetActiveTarget(), a1);
  ExpectDutyChain();
}

TEST_F(Chain, DeletingTheTargetMovesItToItsSuperior) {
  LCommander::RequestTarget(a2);
  // Deleting the active target hands focus to its superior, which goes on duty; the sibling stays
  // off duty.
  delete a2;
  EXPECT_EQ(LCommander::GetActiveTarget(), winA);
  EXPECT_EQ(winA->GetDutyState(), LCommander::kOnDuty);
  EXPECT_EQ(a1->GetDutyState(), LCommander::kOffDuty);
  delete winA;  // its subordinates go with it, the target climbs again
  EXPECT_EQ(LCommander::GetActiveTarget(), app);
  // Only winB remains under app, so a deleted commander also leaves its superior's subordinate
  // list.
  EXPECT_EQ(app->GetSubordinates().GetCount(), 1);
}

class CountedAction : public LAction {
 public:
  // The counters live in the test, so they stay readable after the action deletes itself; fails
  // makes ApplySelf throw before counting.
  CountedAction(int* performed, int* committed, int* deleted, bool fails = false)
      : LAction(reinterpret_cast<const unsigned char*>("\4Redo"),
                reinterpret_cast<const unsigned char*>("\4Undo"), false),
        fPerformed(performed),
        fCommitted(committed),
        fDeleted(deleted),
        fFails(fails) {}
  ~CountedAction() override { ++*fDeleted; }
  void Commit() override { ++*fCommitted; }

 protected:
  void ApplySelf() override {
    if (fFails) throw std::runtime_error("fails");
    ++*fPerformed;
  }
  void RevertSelf() override {}
  int *fPerformed, *fCommitted, *fDeleted;
  bool fFails;
};

TEST_F(Chain, ActionsWithoutAnUndoerArePerformedOnceAndDeleted) {
  int performed = 0, committed = 0, deleted = 0;
  // With no undoer on the chain the action is applied, committed and deleted at once.
  a1->SubmitAction(new CountedAction(&performed, &committed, &deleted));
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(committed, 1);
  EXPECT_EQ(deleted, 1);
  // A throwing ApplySelf escapes SubmitAction, yet the action is still deleted.
  EXPECT_THROW(a1->SubmitAction(new CountedAction(&performed, &committed, &deleted, true)),
               std::runtime_error);
  EXPECT_EQ(deleted, 2);  // also when performing throws
}

}  // namespace
