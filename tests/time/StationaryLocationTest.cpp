// The observer at a point in space: elevation limits, co-rotation far from the centre, the
// saved forms with the old frame, its description, and panes that follow a location.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "application/TOrvaneDoc.h"
#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "scene/TLocalizer.h"
#include "support/MessageLog.h"
#include "time/TStationaryLocation.h"
#include "time/TTime.h"
#include "time/TViewWithLocation.h"
#include "time/TimeTestSupport.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// Length of one AU in the units of elevations and kMaximumObserverDistance; positions are in AU,
// so multiplying a length by this converts it.
constexpr double kAU = 149597870660.0;

using OrvaneTest::MessageLog;

// Sets the version that stream readers assume for as long as the object lives, and restores the
// current version in the destructor, so an assertion that leaves a loop iteration early cannot
// leave later reads on an old version.
struct ReadVersion {
  explicit ReadVersion(SInt32 version) { SetDocumentReadVersion(version); }
  ~ReadVersion() { SetDocumentReadVersion(kCurrentDocumentStreamVersion); }
};

class StationaryLocation : public ::testing::Test {
 protected:
  void SetUp() override { OrvaneTimeTest::OpenProgramResources(); }
};

// A location placed at centre + offset (AU).
TStationaryLocation* Placed(const TCartesian& centre, const TCartesian& offset) {
  // Comes with the reference from new, so each caller ends with Release unless a situation takes
  // the reference over.
  auto* location = new TStationaryLocation;
  location->SetCentre(kFrameJ2000, centre);
  TCartesian position;
  // For centre (3,0,0) and offset (0,1,0) the position is (3,1,0), while the centre stays where
  // SetCentre put it.
  AddVectors(position, centre, offset);
  location->SetPosition(kFrameJ2000, position);
  return location;
}

TEST_F(StationaryLocation, ElevationLimits) {
  TStationaryLocation* location = Placed(TCartesian(3, 0, 0), TCartesian(0, 1, 0));
  // The lowest elevation scales with the centre's distance from the origin: 2e-10 of 3 AU,
  // converted with kAU.
  const double minimum = 2e-10 * 3 * kAU;
  EXPECT_DOUBLE_EQ(location->GetMinimumElevation(), minimum);
  MessageLog log;
  location->Subscribe(&log);
  // An elevation of 1 is below that minimum, so it is raised to the minimum, and the change is
  // still announced exactly once.
  location->SetElevation(1, false);
  EXPECT_DOUBLE_EQ(location->GetElevation(), minimum);
  EXPECT_EQ(log.Count(kMsgLocationElevationChanged), 1);  // whatever notify says
  location->Release();

  // Along the centre's direction the far limit is reached exactly.
  location = Placed(TCartesian(3, 0, 0), TCartesian(1, 0, 0));
  // A huge elevation is capped so that the distance from the origin is kMaximumObserverDistance;
  // with the offset along the centre's direction, the cap is met exactly.
  location->SetElevation(1e40, true);
  TCartesian position;
  location->GetPositionInFrame(kFrameJ2000, position);
  EXPECT_NEAR(position.GetLength() * kAU / kMaximumObserverDistance, 1, 1e-12);
  location->Release();

  // At the origin with no offset, the minimum is a fixed 1.0 and an elevation of 0.25 is raised to
  // it; with no offset to point along, the direction comes out as +z.
  location = Placed(TCartesian(0, 0, 0), TCartesian(0, 0, 0));
  EXPECT_EQ(location->GetMinimumElevation(), 1.0);
  location->SetElevation(0.25, true);
  EXPECT_DOUBLE_EQ(location->GetElevation(), 1.0);
  TCartesian direction;
  location->GetDirection(direction);
  EXPECT_EQ(direction, TCartesian(0, 0, 1));
  location->Release();
}

// Turns of the offset about the pole after the time moves by days, for an offset of the size.
double TurnAfter(double offsetAU, double days) {
  TSituation situation(nullptr);
  // The centre lies sqrt(2) AU from the origin; the offset alone decides whether the location
  // turns.
  TStationaryLocation* location = Placed(TCartesian(1, 1, 0), TCartesian(offsetAU, 0, 0));
  situation.SetLocation(location, false, false);  // the situation takes the reference
  TCartesian before, after;
  location->GetDirection(before);
  situation.GetLocation()->GetDistanceFromOrigin();  // starts the co-rotation clock
  situation.GetTime()->SetJulianDate(situation.GetTime()->GetJulianDate() + days);
  // MarkChanged makes the next query recompute, and that recomputation applies the co-rotation for
  // the days that have passed.
  situation.GetLocation()->MarkChanged();
  situation.GetLocation()->GetDistanceFromOrigin();
  location->GetDirection(after);
  // Signed turn in radians about the z axis, from the angle before and after.
  return std::atan2(after.y, after.x) - std::atan2(before.y, before.x);
}

TEST_F(StationaryLocation, CoRotatesOnlyFarFromTheCentreAndAtMostFifteenDegrees) {
  // A 999 AU offset stays put while a 1001 AU offset co-rotates, so the distance threshold lies
  // between them.
  EXPECT_EQ(TurnAfter(999, 0.01), 0);
  // 0.01 day at one turn per day gives about 0.0628 rad, well under the cap.
  const double small = TurnAfter(1001, 0.01);
  EXPECT_NEAR(std::fabs(small), 0.01 * 2 * M_PI, 1e-7);  // a Julian date of 2.4e6 days
  // However far the time jumps, one update turns 15 degrees, backwards the other way.
  const double forward = TurnAfter(1001, 30), backward = TurnAfter(1001, -30);
  // 30 days would be 30 whole turns; getting exactly the cap shows the limit applies to each
  // update.
  EXPECT_NEAR(std::fabs(forward), TStationaryLocation::kLargestCoRotation, 1e-12);
  EXPECT_NEAR(backward, -forward, 1e-12);
  // The product is positive, so a short forward step and a capped forward jump turn in the same
  // sense.
  EXPECT_GT(small * forward, 0);
}

// Each case writes one record at its version and reads it back with that version set: 25 keeps the
// orientation, 33 keeps the centre as well, and 20 keeps neither, while the position is (1.5,2,3)
// every time.
TEST_F(StationaryLocation, StreamFormsByVersion) {
  TStationaryLocation* location = Placed(TCartesian(0.5, 0, 0), TCartesian(1, 2, 3));
  TMatrix3 turn = TMatrix3::MakeAxisRotation(0.3, 1);
  location->SetOrientation(turn);
  location->SetName(LStr255("Out there"));
  struct Case {
    SInt32 version;
    bool orientation, centre;
  } cases[] = {{25, true, false}, {33, true, true}, {20, false, false}};
  for (const Case& c : cases) {
    TFastHandleStream stream(256);
    location->WriteToStream(stream, c.version);
    stream.Seek(0, kStreamFromStart);
    // The record begins with the class id, and the stream constructor expects that id to be
    // consumed already.
    ASSERT_EQ(stream.ReadUInt32(), UInt32('StLo'));
    ReadVersion version(c.version);
    TStationaryLocation read(&stream);
    // An empty remainder shows the reader takes exactly the fields that version wrote.
    EXPECT_EQ(stream.BytesLeft(), 0) << c.version;
    TCartesian position;
    read.GetPositionInFrame(kFrameJ2000, position);
    const TCartesian expected(1.5, 2, 3);
    EXPECT_NEAR(position.x, expected.x, 1e-12) << c.version;
    EXPECT_NEAR(position.y, expected.y, 1e-12) << c.version;
    EXPECT_NEAR(position.z, expected.z, 1e-12) << c.version;
    TMatrix3 orientation;
    read.GetOrientationMatrix(orientation);
    EXPECT_EQ(orientation.IsNearlyEqual(turn), c.orientation) << c.version;
    TCartesian centre;
    SInt32 frame = 0;
    read.GetCentre(centre, frame);
    // Where a version stores no centre, the centre read back is the default TCartesian.
    EXPECT_EQ(centre, c.centre ? TCartesian(0.5, 0, 0) : TCartesian()) << c.version;
  }
  // The old frame differs from frame 4 in the stored numbers.
  TFastHandleStream old(256);
  location->WriteToStream(old, 25);
  old.Seek(4 + 1 + 9, kStreamFromStart);
  // Read at this offset, the version-25 record does not hold the J2000 x of 1.5, yet the loop
  // above reads 1.5 back, so the reader converts from the old frame.
  EXPECT_NE(old.ReadDouble(), 1.5);
  location->Release();
}

TEST_F(StationaryLocation, ValueListsPreferThePositionOverTheOldFrame) {
  const TCartesian old(1, 2, 3);
  TCartesian converted;
  MultiplyMatrixVector(converted, OldStoredFrameMatrix(), old);
  // The vector must be one the old-frame matrix actually moves, or the reads below would pass
  // without any conversion.
  ASSERT_NE(converted, old);

  TValueList onlyOld;
  // Only index 6 is written, so reading converts it through OldStoredFrameMatrix into J2000.
  old.WriteToValueListAt(onlyOld, kLocationKeyList, 6, false);
  TStationaryLocation a;
  a.ReadFromValueList(onlyOld);
  TCartesian position;
  a.GetPositionInFrame(kFrameJ2000, position);
  EXPECT_NEAR(position.x, converted.x, 1e-15);
  EXPECT_NEAR(position.y, converted.y, 1e-15);

  TValueList both(onlyOld);
  // With index 25 added, its value is taken unconverted and the index-6 value is ignored.
  TCartesian(7, 8, 9).WriteToValueListAt(both, kLocationKeyList, 25, false);
  TStationaryLocation b;
  b.ReadFromValueList(both);
  b.GetPositionInFrame(kFrameJ2000, position);
  EXPECT_EQ(position, TCartesian(7, 8, 9));

  // Written and read back whole; the kind matches stationary readers only.
  TStationaryLocation* source = Placed(TCartesian(0, 1, 0), TCartesian(2, 0, 0));
  source->SetOrientation(TMatrix3::MakeAxisRotation(0.7, 2));
  TValueList list;
  source->WriteToValueList(list);
  TStationaryLocation c;
  EXPECT_TRUE(c.MatchesStoredKind(list));
  c.ReadFromValueList(list);
  EXPECT_TRUE(c.IsSameAs(*source));
  TValueList planet;
  // A list whose kind string is the fourth entry of kLocationKeyList is refused, while a list with
  // no kind at all is accepted.
  planet.SetStringAt(kLocationKeyList, 1, LStr255(kLocationKeyList, 4), false);
  EXPECT_FALSE(c.MatchesStoredKind(planet));
  EXPECT_TRUE(c.MatchesStoredKind(TValueList()));
  source->Release();
}

TEST_F(StationaryLocation, DescribesItselfByItsCoordinates) {
  TStationaryLocation* location = Placed(TCartesian(), TCartesian(0, 0, 2));
  location->SetName(LStr255("My place"));
  LStr255 name;
  // With false, the text is built from the coordinates instead of the set name, and both
  // placeholders come back filled in.
  location->GetName(name, false);
  const std::string text = name.ToStdString();
  EXPECT_EQ(text.find("My place"), std::string::npos);
  EXPECT_EQ(text.find("<distance>"), std::string::npos);
  EXPECT_EQ(text.find("<theta>"), std::string::npos);
  EXPECT_FALSE(text.empty());
  location->Release();
}

TEST_F(StationaryLocation, TheViewTurnsTowardsItsTarget) {
  TSituation situation(nullptr);
  auto* location = new TStationaryLocation;
  // The situation takes the location's reference, so this test never calls Release on it.
  situation.SetLocation(location, false, false);
  const TMatrix3 target = TMatrix3::MakeAxisRotation(1.0, 0);
  // Setting a target does not jump there; each orientation query moves the view one bounded step
  // towards it.
  location->SetTargetOrientation(target);
  TMatrix3 orientation;
  location->GetOrientationMatrix(orientation);  // restarts the turn timer
  // The time since the target was set may already have turned the view a little.
  const double before = std::fabs(std::atan2(orientation.m[0][1], orientation.m[0][0]));
  // A pause longer than the longest step: the step is 0.5 rad/s for 0.05 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  location->MarkChanged();
  location->GetOrientationMatrix(orientation);
  // Elapsed time counts only up to the cap, so the added angle is the full step and not 0.5 × 0.08
  // = 0.04 rad.
  EXPECT_NEAR(std::fabs(std::atan2(orientation.m[0][1], orientation.m[0][0])) - before, 0.025,
              1e-3);
  EXPECT_TRUE(location->GetTargetOrientation().IsNearlyEqual(target));
  // SetOrientation takes effect at once, with no gradual turn.
  location->SetOrientation(TMatrix3());
  location->GetOrientationMatrix(orientation);
  EXPECT_TRUE(orientation.IsNearlyEqual(TMatrix3()));
}

// Following views.

class FollowingField : public LView, public TLocationAssociationMixin {
 public:
  // A pane with nothing but the location association, so these tests see only the following
  // behaviour.
  FollowingField() = default;
};

TEST(FollowingViews, OneEntryPerPaneAndMovingBetweenLocations) {
  auto* a = new TStationaryLocation;
  auto* b = new TStationaryLocation;
  {
    FollowingField field;
    // Following the same location twice leaves a single entry, and following another location
    // removes the entry from the first.
    field.SetLocation(a);
    field.SetLocation(a);
    EXPECT_EQ(a->CountFollowers(), 1);
    field.SetLocation(b);
    EXPECT_EQ(a->CountFollowers(), 0);
    EXPECT_EQ(b->CountFollowers(), 1);
  }
  // The pane went first: the location's list is left without it.
  EXPECT_EQ(b->CountFollowers(), 0);
  a->Release();
  b->Release();
}

TEST(FollowingViews, NestedContainersAndALocationThatGoesFirst) {
  auto* location = new TStationaryLocation;
  TViewWithLocation outer;
  auto* inner = new TViewWithLocation;
  auto* first = new FollowingField;
  auto* second = new FollowingField;
  first->PutInside(inner);
  second->PutInside(inner);
  inner->PutInside(&outer);
  // inner holds both fields and outer holds inner, so setting outer's location reaches all four
  // panes, outer included.
  outer.SetLocation(location);
  EXPECT_EQ(location->CountFollowers(), 4);
  EXPECT_EQ(second->GetFollowedLocation(), location);

  // Every follower has let go before 9720 is heard.
  struct Check : LListener {
    std::vector<TLocationAssociationMixin*> panes;
    bool allFree = false;
    void OnMessage(const TMessage& message) override {
      // Only the destruction message counts; when it arrives, every pane must already report no
      // followed location.
      if (message.GetMessageNumber() != kMsgLocationDestroyed) return;
      allFree = true;
      for (auto* pane : panes) allFree = allFree && !pane->GetFollowedLocation();
    }
  } check;
  check.panes = {&outer, inner, first, second};
  location->Subscribe(&check);
  // The last Release destroys the location while the panes still exist, and the panes let go of
  // it.
  location->Release();
  EXPECT_TRUE(check.allFree);
  EXPECT_EQ(first->GetFollowedLocation(), nullptr);
}

}  // namespace
