/*
 * Tests TLocalizer's frame conversions, its supergalactic matrix, its change counting and
 * notifications, and how orientation commands turn into undoable value-list actions. The fixture
 * opens the program's resource file before each test and closes it afterwards. Each test builds a
 * TSituation and works through the localizer obtained from it. Conversions are checked by round
 * trips and identity matrices rather than by fixed coordinates. A last test covers the
 * double-precision rectangle helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/TMultiUndoer.h"
#include "application/TSkyActions.h"
#include "layers/TSituation.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "scene/TLocalizer.h"
#include "support/MessageLog.h"
#include "support/TestPaths.h"
#include "utilities/TValueList.h"

namespace {

using OrvaneTest::MessageLog;

class Localizer : public ::testing::Test {
 protected:
  void SetUp() override {
    fRes = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    // -1 means the open failed; the assertion stops the test before anything uses the resources.
    ASSERT_NE(fRes, -1);
  }
  void TearDown() override { CloseResFile(fRes); }
  SInt16 fRes = -1;
};

// Compares each component within the tolerance; a tolerance of 0 demands exact equality.
void ExpectNear(const TCartesian& a, const TCartesian& b, double tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(Localizer, ConversionsUnderEveryOrientation) {
  TSituation situation(nullptr);
  TLocalizer& localizer = situation.GetLocalizer();
  const TCartesian v(0.3, -0.5, 0.8124);
  // Steps one by one through the values from kOrientLocal to kOrientSupergalactic.
  for (SInt32 orientation = kOrientLocal; orientation <= kOrientSupergalactic; ++orientation) {
    localizer.SetOrientation(orientation);
    TCartesian out;
    localizer.Convert(kFrameJ2000, kFrameJ2000, v, out);
    ExpectNear(out, v, 1e-7);
    // Through every frame and back (the published G is orthogonal only to about 1e-9).
    for (SInt32 frame = 1; frame <= 7; ++frame) {
      TCartesian there, back;
      localizer.Convert(kFrameJ2000, frame, v, there);
      localizer.Convert(frame, kFrameJ2000, there, back);
      ExpectNear(back, v, 1e-7);
    }
    // The orientation frame is the identity in its own frame.
    TMatrix3 m;
    localizer.GetMatrix(localizer.GetOrientationFrame(), m);
    EXPECT_TRUE(m == TMatrix3()) << orientation;
  }
  // In the local orientation, converting local to orientation is an exact copy.
  localizer.SetOrientation(kOrientLocal);
  TCartesian out;
  localizer.Convert(kFrameLocal, kFrameOrientation, v, out);
  EXPECT_EQ(out.x, v.x);
  EXPECT_EQ(out.y, v.y);
  EXPECT_EQ(out.z, v.z);
  TMatrix3 m;
  // The planted 5 shows that GetMatrix overwrites the whole matrix with the identity.
  m.m[0][1] = 5;
  localizer.GetMatrix(kFrameOrientation, m);
  EXPECT_TRUE(m == TMatrix3());

  // An unknown frame leaves the output as it was.
  TCartesian untouched(7, 8, 9);
  // Frames 8 and 0, orientation frame 9 and -1, and matrix frame 12 are all out of range, so (7,
  // 8, 9) and the planted 5 must survive.
  localizer.Convert(kFrameJ2000, 8, v, untouched);
  localizer.Convert(0, kFrameJ2000, v, untouched);
  localizer.ToOrientation(9, v, untouched);
  localizer.FromOrientation(-1, v, untouched);
  ExpectNear(untouched, TCartesian(7, 8, 9), 0);
  m.m[0][1] = 5;
  localizer.GetMatrix(12, m);
  EXPECT_EQ(m.m[0][1], 5);

  // Equatorially oriented: the galactic centre lies along G's first column in J2000.
  localizer.SetOrientation(kOrientEquatorial);
  // Unit x in the galactic frame maps to G's first column, read down its rows as m[0][0], m[1][0],
  // m[2][0].
  localizer.Convert(kFrameGalactic, kFrameJ2000, TCartesian(1, 0, 0), out);
  ExpectNear(
      out, TCartesian(kGalacticToJ2000.m[0][0], kGalacticToJ2000.m[1][0], kGalacticToJ2000.m[2][0]),
      1e-12);
  // Of date and J2000 are inverse.
  TCartesian w = v;
  localizer.OfDateToJ2000(w);
  localizer.J2000ToOfDate(w);
  ExpectNear(w, v, 1e-12);
}

// Checks that the columns are orthonormal and the determinant is 1, so the matrix is a pure
// rotation, and that each column lies within 1e-5 of a listed direction given as longitude and
// latitude in radians.
TEST_F(Localizer, SupergalacticRotationIsExactAndNearItsAxes) {
  TMatrix3 s;
  GetSupergalacticMatrix(s);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      // Dot product of columns i and j.
      for (int k = 0; k < 3; ++k) dot += s.m[k][i] * s.m[k][j];
      EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-14);
    }
  // Cofactor expansion along the first row; a value of +1 rules out a reflection.
  const double det = s.m[0][0] * (s.m[1][1] * s.m[2][2] - s.m[1][2] * s.m[2][1]) -
                     s.m[0][1] * (s.m[1][0] * s.m[2][2] - s.m[1][2] * s.m[2][0]) +
                     s.m[0][2] * (s.m[1][0] * s.m[2][1] - s.m[1][1] * s.m[2][0]);
  EXPECT_NEAR(det, 1, 1e-14);
  const double axes[3][2] = {{0.7384490576716802, 1.038964412316058},
                             {3.247754158707481, 0.44314832306631924},
                             {4.952444821092111, 0.27417277282025954}};
  for (int c = 0; c < 3; ++c) {
    TCartesian axis;
    axis.FromSpherical(TCartesian(axes[c][0], axes[c][1], 1));
    ExpectNear(TCartesian(s.m[0][c], s.m[1][c], s.m[2][c]), axis, 1e-5);
  }
}

TEST_F(Localizer, ChangesAndTheirMessages) {
  TSituation situation(nullptr);
  TLocalizer& localizer = situation.GetLocalizer();
  MessageLog log;
  localizer.Subscribe(&log);
  TCartesian out;
  // The first conversion builds the frames and clears the dirty flag; the log is then emptied so
  // later counts start from zero.
  localizer.Convert(kFrameJ2000, kFrameLocal, TCartesian(1, 0, 0), out);
  EXPECT_FALSE(localizer.IsDirty());
  log.numbers.clear();

  const SInt32 count = localizer.GetChangeCount();
  // Setting the current orientation again sends nothing and leaves the change count unchanged.
  localizer.SetOrientation(localizer.GetOrientation());
  EXPECT_TRUE(log.numbers.empty());
  EXPECT_EQ(localizer.GetChangeCount(), count);

  // Message 9700 bumps the change count, but the frames are rebuilt only on the next conversion,
  // and only once.
  localizer.OnMessage(TMessage(9700));
  EXPECT_EQ(localizer.GetChangeCount(), count + 1);
  EXPECT_EQ(log.Count(kMsgFramesRebuilt), 0);
  localizer.Convert(kFrameJ2000, kFrameLocal, TCartesian(1, 0, 0), out);
  EXPECT_EQ(log.Count(kMsgFramesRebuilt), 1);
  localizer.Convert(kFrameJ2000, kFrameLocal, TCartesian(1, 0, 0), out);
  EXPECT_EQ(log.Count(kMsgFramesRebuilt), 1);

  log.numbers.clear();
  // A real change notifies before and after, with the frame change in between, and moves the
  // orientation frame to galactic.
  localizer.SetOrientation(kOrientGalactic);
  EXPECT_EQ(log.numbers, (std::vector<SInt32>{kMsgOrientationChanging, kMsgFramesChanged,
                                              kMsgOrientationChanged}));
  EXPECT_EQ(localizer.GetOrientationFrame(), kFrameGalactic);
  localizer.Unsubscribe(&log);

  // A new situation is a ground view, spaceship mode ends that, and the localizer for a null
  // situation reports a ground view.
  EXPECT_TRUE(localizer.IsGroundView());
  situation.SetSpaceshipMode(true);
  EXPECT_FALSE(localizer.IsGroundView());
  EXPECT_TRUE(TLocalizer::ForSituation(nullptr).IsGroundView());
}

TEST_F(Localizer, OrientationCommandsBecomeValueListCommands) {
  TSituation situation(nullptr);
  TLocalizer& localizer = situation.GetLocalizer();
  localizer.SetOrientation(kOrientLocal);
  // An orientation command sent as a message is expected to set the orientation and record one
  // undo step.
  localizer.OnMessage(TMessage(kOrientEcliptic));
  EXPECT_EQ(localizer.GetOrientation(), kOrientEcliptic);
  // One undo step whose list holds the orientation alone.
  ASSERT_EQ(situation.GetUndoer()->GetCount(), 1);
  // Undo actions are indexed from 1 here.
  const auto* action = dynamic_cast<const TValueListAction*>(situation.GetUndoer()->ActionAt(1));
  ASSERT_NE(action, nullptr);
  const TValueList* applied = action->GetAfterList();
  EXPECT_EQ(applied->GetCount(), 1);
  SInt32 command = 0;
  const LStr255 key(kSituationKeys, kOrientationKeyIndex);
  // The key is looked up by list id and index; the length check makes sure it did not come back
  // empty.
  EXPECT_GT(key.GetLength(), 0);
  EXPECT_TRUE(applied->GetLong(key, command));
  EXPECT_EQ(command, kOrientEcliptic);
}

// Rectangles are top, left, bottom, right and points are (x, y): the top-left corner is inside but
// x = 20 or y = 10 is outside, so the bounds are half-open, and a rectangle starting at the bottom
// edge does not intersect.
TEST(DoubleRects, ContainsAndIntersects) {
  const double rect[4] = {0, 0, 10, 20};  // top, left, bottom, right
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {19.9, 9.9, true}, {20, 5, false}, {5, 10, false}, {-1, 5, false}};
  for (const Case& c : cases) {
    const double point[2] = {c.x, c.y};
    EXPECT_EQ(DoubleRectContains(rect, point), c.inside) << c.x << "," << c.y;
  }
  const double overlapping[4] = {9, 19, 12, 25}, touching[4] = {10, 0, 20, 20};
  EXPECT_TRUE(DoubleRectsIntersect(rect, overlapping));
  EXPECT_FALSE(DoubleRectsIntersect(rect, touching));
}

}  // namespace
