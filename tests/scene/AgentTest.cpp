/*
 * Checks agents owned by a TSituation under a scripted clock. StepAgents moves each agent on by
 * the time that has passed, and an agent that reaches its end is finished and leaves the list.
 * FinishAllAgents drives every remaining agent to its end. The tests cover fading double and
 * boolean agents, agents replaced by another with the same target, an agent dropped when its
 * selection is deleted, and fade-outs that delete their selection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "application/TXApplication.h"
#include "layers/FadeState.h"
#include "layers/TSituation.h"
#include "platform/win32/WinClock.h"
#include "scene/TAgent.h"
#include "support/TestSelection.h"

namespace {

class MessageCount : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    // Only kMsgFadeLevelChanged messages are counted.
    if (message.GetMessageNumber() == kMsgFadeLevelChanged) ++count;
  }
  int count = 0;
};

// Agents under a counter the test steps.
class Agents : public ::testing::Test {
 protected:
  void SetUp() override { SetScriptedPerformanceCounter(true, fNow); }
  void TearDown() override { SetScriptedPerformanceCounter(false); }
  void Advance(double seconds) {
    // The counter runs in nanoseconds, 1e9 per second, and each new value is pushed into the
    // scripted counter.
    fNow += static_cast<std::int64_t>(seconds * 1e9);
    SetScriptedPerformanceCounter(true, fNow);
  }
  std::int64_t fNow = 1000000000000;
};

// Counts its steps and finishes (outside itself, as finishing deletes it).
class CountingAgent : public TAgent {
 public:
  CountingAgent(TSituation* situation, int* steps, int* finishes)
      : TAgent(situation), fSteps(steps), fFinishes(finishes) {}
  void Step() override { ++*fSteps; }
  // Remove() deletes this agent, so nothing after it may touch members.
  void Finish() override {
    ++*fFinishes;
    Remove();
  }

 private:
  int* fSteps;
  int* fFinishes;
};

TEST_F(Agents, FadingDoubleReachesItsGoalExactly) {
  TSituation situation(nullptr);
  double value = 0.3;
  // At 2 seconds per unit, the distance of 0.5 from 0.3 to 0.8 takes 1 second. After 0.5 s the
  // value is 0.3 + 0.25 = 0.55; after 1 s it lands on exactly 0.8 and the agent removes itself.
  auto* agent = new TFadingDoubleAgent(&situation, &value, 0.8, 2);
  situation.AddAgent(agent);
  Advance(0.5);
  situation.StepAgents();
  EXPECT_DOUBLE_EQ(value, 0.55);
  EXPECT_EQ(situation.GetAgents().size(), 1u);
  Advance(0.5);
  situation.StepAgents();
  EXPECT_EQ(value, 0.8);
  EXPECT_TRUE(situation.GetAgents().empty());

  struct Case {
    double given, used;
  } cases[] = {
      {0.001, 0.02}, {1000, 100}, {std::numeric_limits<double>::quiet_NaN(), 50.01}, {3, 3}};
  // Seconds per unit are clamped to 0.02 through 100, NaN becomes 50.01, and 3 is kept as given.
  for (const Case& c : cases) {
    TFadingDoubleAgent clamped(&situation, &value, 0, c.given);
    EXPECT_EQ(clamped.GetSecondsPerUnit(), c.used) << c.given;
  }
}

TEST_F(Agents, BooleanFadeStepsAndEnds) {
  TSituation situation(nullptr);
  FadeState state(false);
  state.SetDuration(2);
  state.SetLevel(0.5);
  state.SetOnImmediately(true);
  // After 0.5 s at duration 2, the level rises from 0.5 to 0.75. Each step sends one level
  // message, and the step that reaches 1.0 turns the state on.
  state.SetLevel(0.5);
  MessageCount log;
  situation.AddAgent(new TFadingBooleanAgent(&situation, &state, &log));
  Advance(0.5);
  situation.StepAgents();
  EXPECT_DOUBLE_EQ(state.GetLevel(), 0.75);
  EXPECT_EQ(log.count, 1);
  Advance(0.5);
  situation.StepAgents();
  EXPECT_EQ(state.GetLevel(), 1.0);
  EXPECT_TRUE(state.IsOn());
  EXPECT_EQ(log.count, 2);  // the end's one
  EXPECT_TRUE(situation.GetAgents().empty());
}

TEST_F(Agents, SameTargetReplacesAndTheSameAgentStays) {
  TXApplication application;
  TSituation situation(nullptr);
  FadeState state(true);
  // SetOn starts a fade agent in the situation. Calling it again on the same state replaces that
  // agent, so the count stays 1.
  state.SetOn(false, &situation, nullptr);
  ASSERT_EQ(situation.GetAgents().size(), 1u);
  state.SetOn(true, &situation, nullptr);
  ASSERT_EQ(situation.GetAgents().size(), 1u);
  auto* agent = dynamic_cast<TFadingBooleanAgent*>(situation.GetAgents()[0].get());
  ASSERT_NE(agent, nullptr);
  // Adding an agent that is already present does not add a second copy.
  situation.AddAgent(agent);
  EXPECT_EQ(situation.GetAgents().size(), 1u);
  situation.FinishAllAgents();
  EXPECT_TRUE(situation.GetAgents().empty());
  EXPECT_EQ(state.GetLevel(), 1.0);

  TTestSelection a(7), sameObject(7), other(8);
  auto* first = new TFadeSelectionOnAgent(&situation, &a);
  situation.AddAgent(first);
  situation.AddAgent(new TFadeSelectionOnAgent(&situation, &other));
  // a and sameObject are both built with 7 and count as the same target, so the third add replaces
  // the first agent; other, built with 8, stays beside it.
  situation.AddAgent(new TFadeSelectionOnAgent(&situation, &sameObject));
  EXPECT_EQ(situation.GetAgents().size(), 2u);
  for (const auto& live : situation.GetAgents()) EXPECT_NE(live.get(), first);
}

TEST_F(Agents, DestroyedSelectionRemovesItsFadeIn) {
  TSituation situation(nullptr);
  auto* selection = new TTestSelection(3);
  auto* agent = new TFadeSelectionOnAgent(&situation, selection);
  // A selection fade-in lasts 1 second.
  EXPECT_EQ(agent->GetDuration(), 1.0);
  situation.AddAgent(agent);
  // Deleting the selection removes its agent, so stepping afterwards touches no freed memory.
  delete selection;
  EXPECT_TRUE(situation.GetAgents().empty());
  Advance(2);
  situation.StepAgents();  // nothing left to reach the freed selection
  situation.FinishAllAgents();
}

TEST_F(Agents, FadeOutsFinishingAmongOthersFreeEverythingOnce) {
  TSituation situation(nullptr);
  int steps[3] = {}, finishes[3] = {};
  for (int i = 0; i < 3; ++i) {
    situation.AddAgent(new CountingAgent(&situation, &steps[i], &finishes[i]));
    auto* selection = new TTestSelection(i + 1);
    selection->fFade.SetOnImmediately(true);
    situation.AddFadingOutSelection(selection);
  }
  // The three counters and the three fade-outs make 6 agents.
  ASSERT_EQ(situation.GetAgents().size(), 6u);
  ASSERT_EQ(situation.CountFadingOutSelections(), 3);
  Advance(0.25);
  situation.StepAgents();
  // One step, then finishing everything, runs each counter's Step and Finish exactly once.
  situation.FinishAllAgents();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(steps[i], 1);
    EXPECT_EQ(finishes[i], 1);
  }
  // Each counter was finished once; every fade-out deleted its selection and went itself.
  EXPECT_TRUE(situation.GetAgents().empty());
  EXPECT_EQ(situation.CountFadingOutSelections(), 0);

  // Fade-outs that end by stepping do the same.
  for (int i = 0; i < 2; ++i) situation.AddFadingOutSelection(new TTestSelection(10 + i));
  // 1.5 s is enough for both fade-outs to end within a single step, as the checks that follow
  // require.
  Advance(1.5);
  situation.StepAgents();
  EXPECT_TRUE(situation.GetAgents().empty());
  EXPECT_EQ(situation.CountFadingOutSelections(), 0);
}

}  // namespace
