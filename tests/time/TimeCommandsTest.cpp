/*
 * Exercises the time commands across two views, each a situation shown by a scene, with the first
 * scene current and the clocks scripted. Linking the global time copies the current scene's
 * flowing time into the shared one and points every situation at it. Unlinking copies the shared
 * state back into each situation's own time and stops the shared one. Set-time, flow-mode and
 * return-to-clock commands go through each situation's undoer, and MenuTexts checks their Undo and
 * Redo titles while leaving the state as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TimeTestSupport.h"
#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LCommander.h"
#include "framework/core/TMultiUndoer.h"
#include "application/TSkyActions.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "support/TestEdition.h"
#include "utilities/CivilDateTime.h"
#include "time/TFlowingTime.h"
#include "utilities/TValueList.h"

namespace {

// 2024-03-09 22:30:15 UTC.
constexpr std::int64_t kNow = 1710023415;

struct LinkMessages : LListener {
  int count = 0;
  void OnMessage(const TMessage& message) override {
    // Counts only link changes, so other time messages leave the count alone.
    count += message.GetMessageNumber() == kMsgTimeLinkChanged;
  }
};

TTimeStep DaySteps(double count) {
  // A step of count days under the days unit name, so a time's step can be compared with
  // DaySteps(n).
  TTimeStep step;
  step.SetValue(1);
  step.SetCount(count);
  step.SetName(LStr255(kTimeTextsListID, kDaysUnitName));
  return step;
}

// A view: a situation shown by a scene.
struct View {
  View() { scene.SetSituation(&situation); }
  TSituation situation{nullptr};
  TScene scene;
};

struct TimeCommands : ::testing::Test {
  void SetUp() override {
    OrvaneTimeTest::OpenProgramResources();
    OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
    // Linking copies the time of gCurrentScene's situation, which here is the first view's.
    gCurrentScene = &first.scene;
  }
  void TearDown() override {
    // Link state, current scene and flow preference are global, and TearDown resets them so the
    // next test starts unlinked.
    SetGlobalTimeLink(false);
    gCurrentScene = nullptr;
    CurrentPreferences().fTimeFlowSetting = 3;
  }

  // The Undo item (before its shortcut) and, after undoing, the Redo item of the last action.
  static void MenuTexts(TSituation& situation, LStr255& undo, LStr255& redo) {
    // Reads the Undo or Redo item and keeps what comes before a tab; the text is 1-based, so a tab
    // at position 6 keeps characters 1 to 5.
    const auto itemText = [&situation](bool undoItem) {
      bool enabled = false;
      unsigned char text[256] = {0};
      SCommandStateQuery query{&enabled, nullptr, nullptr, text, 0};
      if (undoItem)
        situation.GetUndoer()->GetUndoMenuState(query);
      else
        situation.GetUndoer()->GetRedoMenuState(query);
      LStr255 item(text);
      const SInt32 tab = item.FindChar('\t');
      return tab > 0 ? item.Mid(1, tab - 1) : item;
    };
    undo = itemText(true);
    // Undoing and then redoing gets the Redo text and leaves the situation as it was.
    Undo(situation);
    redo = itemText(false);
    Redo(situation);
  }
  static void Undo(TSituation& situation) { situation.DispatchCommand(kCmdUndo, nullptr); }
  static void Redo(TSituation& situation) { situation.DispatchCommand(kCmdRedo, nullptr); }

  OrvaneTimeTest::ScriptedClocks clocks{kNow};
  View first;
  View second;
};

TEST_F(TimeCommands, LinkingSharesTheCurrentScenesTimeAndUnlinkingHandsItBack) {
  TFlowingTime* firstOwn = first.situation.GetOwnFlowingTime();
  TFlowingTime* secondOwn = second.situation.GetOwnFlowingTime();
  firstOwn->SetJulianDate(2451544.5);  // 2000 January 1
  firstOwn->SetTimeStep(DaySteps(2));
  firstOwn->SetFlowMode(kFlowForward);
  secondOwn->SetJulianDate(2440000.5);
  secondOwn->SetTimeStep(DaySteps(7));
  secondOwn->SetFlowMode(kFlowStopped);

  LinkMessages heard;
  GetSharedFlowingTime()->Subscribe(&heard);
  // Returns the previous link state: false on the first call and true when already linked; the
  // repeated call sends no second link message.
  EXPECT_FALSE(SetGlobalTimeLink(true));
  EXPECT_TRUE(SetGlobalTimeLink(true));
  EXPECT_EQ(heard.count, 1);
  EXPECT_TRUE(IsGlobalTimeLinked());
  for (View* view : {&first, &second}) {
    TFlowingTime* time = view->situation.GetFlowingTime();
    EXPECT_EQ(time, GetSharedFlowingTime());
    EXPECT_EQ(time->GetJulianDate(), 2451544.5);
    EXPECT_TRUE(time->GetTimeStep().IsSameAs(DaySteps(2)));
    EXPECT_EQ(time->GetFlowMode(), kFlowForward);
  }

  // Each scene's tick advances the one shared time.
  first.scene.OnTick(SEventRecord{});
  second.scene.OnTick(SEventRecord{});
  EXPECT_EQ(GetSharedFlowingTime()->GetJulianDate(), 2451548.5);

  // Unlinking hands the shared date, step and mode back to each own time, overwriting the second
  // view's 7-day stopped settings, and stops the shared time.
  EXPECT_TRUE(SetGlobalTimeLink(false));
  EXPECT_EQ(heard.count, 2);
  for (View* view : {&first, &second}) {
    TFlowingTime* time = view->situation.GetFlowingTime();
    EXPECT_EQ(time, view->situation.GetOwnFlowingTime());
    EXPECT_EQ(time->GetJulianDate(), 2451548.5);
    EXPECT_TRUE(time->GetTimeStep().IsSameAs(DaySteps(2)));
    EXPECT_EQ(time->GetFlowMode(), kFlowForward);
  }
  EXPECT_EQ(GetSharedFlowingTime()->GetFlowMode(), kFlowStopped);
  GetSharedFlowingTime()->Unsubscribe(&heard);
}

TEST_F(TimeCommands, SituationsPassOnTheMessagesOfTheTimeInUse) {
  struct Heard : LListener {
    std::vector<SInt32> numbers;
    void OnMessage(const TMessage& message) override {
      numbers.push_back(message.GetMessageNumber());
    }
  } heard;
  first.situation.Subscribe(&heard);
  first.situation.GetOwnFlowingTime()->SetJulianDate(2451544.5);
  EXPECT_EQ(heard.numbers, (std::vector<SInt32>{kMsgTimeChanged, kMsgTimeChangedShown}));
  SetGlobalTimeLink(true);
  heard.numbers.clear();
  first.situation.GetOwnFlowingTime()->SetJulianDate(2451545.5);
  // While linked, a situation passes on only the shared time's messages, so changes to its own
  // time go unheard.
  EXPECT_TRUE(heard.numbers.empty());
  GetSharedFlowingTime()->SetJulianDate(2451546.5);
  EXPECT_EQ(heard.numbers, (std::vector<SInt32>{kMsgTimeChanged, kMsgTimeChangedShown}));
}

TEST_F(TimeCommands, SetTimeIsUndoableAndRestartsTheDocumentTimer) {
  TSituation& situation = first.situation;
  situation.GetFlowingTime()->SetJulianDate(2451544.5);
  situation.GetFlowingTime()->SetFlowMode(kFlowStopped);
  // The command still sets the date and joins the undo list, as the second Undo below shows.
  TFlowingTime::PostSetTimeCommand(&situation, 2460000.5, false);  // no document
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2460000.5);

  TOrvaneDoc document(&situation);
  // Five scripted seconds pass on the document timer before the command.
  clocks.Advance(5);
  EXPECT_GE(document.GetTimer().ElapsedSeconds(), 5);
  TFlowingTime::PostSetTimeCommand(&situation, 2460100.5, true);
  // The command with true restarts the document timer at zero.
  EXPECT_LT(document.GetTimer().ElapsedSeconds(), 1e-9);
  TMultiUndoer* undoer = situation.GetUndoer();
  const auto* action =
      dynamic_cast<const TValueListAction*>(undoer->ActionAt(undoer->GetPosition()));
  ASSERT_NE(action, nullptr);
  const TValueList* applied = action->GetAfterList();
  double transition = 0;
  // The applied list of the last action carries a transition equal to the cross-fade preference.
  EXPECT_TRUE(applied->GetDoubleAt(kViewKeysListID, kViewTransitionKey, transition));
  EXPECT_EQ(transition, CurrentPreferences().fCrossFadeSeconds);

  LStr255 redo, undo;
  MenuTexts(situation, undo, redo);
  EXPECT_EQ(undo, LStr255(kUndoTextsListID, kUndoSetTimeIndex));
  // The Redo text comes from the list after kUndoTextsListID, at the same index.
  EXPECT_EQ(redo, LStr255(kUndoTextsListID + 1, kUndoSetTimeIndex));
  // The first Undo reverts the second command and the next Undo reverts the first.
  Undo(situation);
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2460000.5);
  Undo(situation);
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2451544.5);
  Redo(situation);
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2460000.5);
}

TEST_F(TimeCommands, FlowCommandsUndoToTheWholePreviousTime) {
  TSituation& situation = first.situation;
  TFlowingTime* time = situation.GetFlowingTime();
  time->SetJulianDate(2451544.5);
  time->SetTimeStep(DaySteps(3));
  time->SetFlowMode(kFlowBackward);

  // Stopping with a date sets both the mode and the date in one action.
  TFlowingTime::PostFlowModeCommand(&situation, kFlowStopped, 2455000.5);
  EXPECT_EQ(time->GetFlowMode(), kFlowStopped);
  EXPECT_EQ(time->GetJulianDate(), 2455000.5);
  LStr255 redo, undo;
  MenuTexts(situation, undo, redo);
  EXPECT_EQ(undo, LStr255(kUndoTextsListID, kUndoStopIndex));
  EXPECT_EQ(redo, LStr255(kUndoTextsListID + 1, kUndoStopIndex));

  // The step changes outside any command, yet Undo restores 3 days, so the action restores the
  // whole previous time.
  time->SetTimeStep(DaySteps(9));
  Undo(situation);
  EXPECT_EQ(time->GetFlowMode(), kFlowBackward);
  EXPECT_EQ(time->GetJulianDate(), 2451544.5);
  EXPECT_TRUE(time->GetTimeStep().IsSameAs(DaySteps(3)));

  for (const SInt32 mode : {kFlowForward, kFlowBackward}) {
    // Forward and backward share the flow title, while stopping has a title of its own.
    TFlowingTime::PostFlowModeCommand(&situation, mode, std::nullopt);
    EXPECT_EQ(time->GetFlowMode(), mode);
    MenuTexts(situation, undo, redo);
    EXPECT_EQ(undo, LStr255(kUndoTextsListID, kUndoFlowIndex));
    EXPECT_EQ(redo, LStr255(kUndoTextsListID + 1, kUndoFlowIndex));
  }

  // With no situation, the command records the mode in the preferences.
  TFlowingTime::PostFlowModeCommand(nullptr, kFlowBackward, std::nullopt);
  EXPECT_EQ(CurrentPreferences().fTimeFlowSetting, kFlowBackward);
  EXPECT_EQ(time->GetFlowMode(), kFlowBackward);
}

TEST_F(TimeCommands, ReturnToTheClockInRealTime) {
  TSituation& situation = first.situation;
  TFlowingTime* time = situation.GetFlowingTime();
  time->SetJulianDate(2451544.5);
  time->SetTimeStep(DaySteps(3));
  time->SetFlowMode(kFlowStopped);
  // Returning to the clock makes the time real-time and in sync, within 1e-5 day of the system
  // clock, and it is undone like the other commands.
  time->PostTimeChange(&situation, true, false);
  EXPECT_TRUE(time->IsRealTime());
  EXPECT_TRUE(time->IsInSync());
  EXPECT_NEAR(time->GetJulianDate(), GetSystemClockJulianDate(), 1e-5);
  Undo(situation);
  EXPECT_EQ(time->GetJulianDate(), 2451544.5);
}

}  // namespace
