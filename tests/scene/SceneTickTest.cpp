#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "scene/TScene.h"
#include "support/GLTestWindow.h"
#include "scene/USceneTick.h"
#include "widgets/TTools.h"

namespace {

TEST(FrameRate, TheRateAimedAtFollowsLimitTimeFocusAndEdition) {
  struct Case {
    bool limit, stopped, realTime, front, dome;
    double expected;
  } cases[] = {
      {false, false, false, true, false, 60},   {false, true, false, true, false, 0.001},
      {false, true, false, true, true, 2},      {false, false, true, true, false, 30},
      {false, false, true, false, false, 6},    {true, false, false, true, false, 60},
      {true, false, true, false, false, 12},    {true, true, false, true, true, 60},
      {false, true, true, false, false, 0.001},  // 0.0001 limited to the floor
  };
  for (const Case& c : cases) {
    SFrameRateInputs in;
    in.limitOn = c.limit;
    in.timeStopped = c.stopped;
    in.realTime = c.realTime;
    in.inFront = c.front;
    in.domeEdition = c.dome;
    EXPECT_DOUBLE_EQ(ComputeFrameRate(in), c.expected)
        << c.limit << c.stopped << c.realTime << c.front << c.dome;
  }
}

TEST(FrameRate, TheFirstThirtyFramesUseTheTargetThenTheCorrection) {
  std::deque<double> history;
  double t = 100;
  for (int frame = 0; frame < 30; ++frame, t += 0.2)  // 5 frames a second
    EXPECT_DOUBLE_EQ(PaceFrame(history, t, 10), 10) << frame;
  // Frame 31: 30 frames over 6 s measure 5 per second, ratio 0.5 x 0.95 below the target.
  EXPECT_NEAR(PaceFrame(history, t, 10), 10 / (0.5 * 0.95), 1e-9);
  EXPECT_EQ(history.size(), 30u);

  TScene scene;
  scene.NoteFrameStart(50, false);
  EXPECT_EQ(scene.GetNextFrameTime(), -1.0);  // without the limit the tick never waits
  scene.NoteFrameStart(50, true);
  EXPECT_DOUBLE_EQ(scene.GetNextFrameTime(), 50 + 1 / scene.GetTargetFrameRate());
}

TEST(ViewEdge, TheDomeCircleIsCrossedOnceTwiceOrNotAtAll) {
  const FPoint centre(200, 200);
  FPoint q1, q2;
  // From the centre outward: one crossing on the circle, between the points.
  ASSERT_EQ(IntersectDomeEdge(centre, 200, FPoint(200, 200), FPoint(500, 200), q1, q2), 1);
  EXPECT_NEAR(q1.h, 400, 1e-3);
  EXPECT_NEAR(q1.v, 200, 1e-3);
  ASSERT_EQ(IntersectDomeEdge(centre, 200, FPoint(200, 300), FPoint(200, -50), q1, q2), 1);
  EXPECT_NEAR(q1.v, 0, 1e-3);
  // Both ends outside: both crossings of the line, even where the segment stops short.
  ASSERT_EQ(IntersectDomeEdge(centre, 200, FPoint(-50, 200), FPoint(-10, 200), q1, q2), 2);
  EXPECT_NEAR(std::fabs(q1.h - q2.h), 400, 1e-3);
  // Inside, or a line that misses: none.
  EXPECT_EQ(IntersectDomeEdge(centre, 200, FPoint(150, 150), FPoint(250, 260), q1, q2), 0);
  EXPECT_EQ(IntersectDomeEdge(centre, 200, FPoint(-50, -50), FPoint(-50, 450), q1, q2), 0);
}

TEST(ViewEdge, TheRectangleAnswersItsBorderCrossings) {
  const FRect view(0, 0, 400, 300);
  FPoint q1, q2;
  EXPECT_EQ(IntersectRectEdge(view, FPoint(10, 10), FPoint(300, 200), q1, q2), 0);
  EXPECT_EQ(IntersectRectEdge(view, FPoint(-10, 10), FPoint(-20, 200), q1, q2), 0);
  ASSERT_EQ(IntersectRectEdge(view, FPoint(200, 150), FPoint(600, 150), q1, q2), 1);
  EXPECT_NEAR(q1.h, 400, 1e-3);
  EXPECT_EQ(IntersectRectEdge(view, FPoint(-100, 150), FPoint(600, 150), q1, q2), 2);
}

TEST(CurrentScene, SwitchingKeepsEachScenesToolAndKindFourNeverBecomesCurrent) {
  GLTest::Application();  // no scene becomes current before the application exists
  TScene a, b, never, eight;
  a.SetToolType(3);
  b.SetToolType(5);
  never.SetSceneKind(4);
  eight.SetToolType(8);
  TScene::SetCurrentScene(&a);
  EXPECT_EQ(GetTools()->GetTool(), 3);
  TScene::SetCurrentScene(&b);
  EXPECT_EQ(GetTools()->GetTool(), 5);
  GetTools()->SetTool(6);  // chosen while b is current
  TScene::SetCurrentScene(&a);
  EXPECT_EQ(b.GetToolType(), 6);
  EXPECT_EQ(GetTools()->GetTool(), 3);

  TScene::SetCurrentScene(&never);
  EXPECT_EQ(gCurrentScene, &a);
  TScene::SetCurrentScene(&eight);
  EXPECT_EQ(gCurrentScene, &eight);
  EXPECT_EQ(GetTools()->GetTool(), 3);  // tool 8 leaves the palette alone
  TScene::SetCurrentScene(nullptr);
}

}  // namespace
