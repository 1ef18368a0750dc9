/*
 * Checks labelling: how a capped TNameList ranks its names, how TRotatedRect overlaps and anchors
 * text, how a label moves away from a collision, how placement shares a TRealEstateRegistry by
 * priority, how label colours fade with rank, and when the scene keeps last frame's labels.
 * MakeList and Add fix the font, colour and other parameters, so each test varies only the cap,
 * the priority and the key. Most tests call the list and placement functions directly. The last
 * one goes through TScene's cycle of StartLabelCollection, AddNameList, PlaceLabels and
 * EndCollectingLabels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/TFontFace.h"
#include "scene/TNameList.h"
#include "scene/TRealEstateRegistry.h"
#include "scene/TRotatedRect.h"
#include "scene/TScene.h"

namespace {

// The font and colour are locals; the list comes back as a raw heap pointer for the caller to own
// or pass on.
TNameList* MakeList(SInt32 maxCount, SInt32 layerID = 9000, SInt32 passClass = 0) {
  TFontFace font;
  QDColour colour;
  colour.Set(0x8000, 0x8000, 0x8000);
  return new TNameList(maxCount, &font, colour, 0, layerID, passClass);
}

// Every name sits at (10, 10) with the same text, so only priority and key vary; the result is
// what AddName returns, which tests compare with kNoPriorityLimit, a priority or kNothingLeft.
SInt32 Add(TNameList& list, SInt32 priority, UInt32 key = 0) {
  return list.AddName(FPoint(10, 10), LStr255("x"), priority, false, 4, key, 0, true, 1);
}

// Copies priorities in list order, which the tests expect to be ascending, lower numbers first.
std::vector<SInt32> Priorities(const TNameList& list) {
  std::vector<SInt32> out;
  for (const auto& name : list.GetNames()) out.push_back(name.priority);
  return out;
}

TEST(NameList, ACappedListKeepsTheMostImportantNames) {
  std::unique_ptr<TNameList> list(MakeList(3));
  EXPECT_EQ(Add(*list, 5), kNoPriorityLimit);
  EXPECT_EQ(Add(*list, 1), kNoPriorityLimit);
  EXPECT_EQ(Add(*list, 4), kNoPriorityLimit);
  // The fourth name overflows the cap of 3: the 5 is dropped, leaving {1, 2, 4}, and the call
  // returns 4, the largest priority still kept.
  EXPECT_EQ(Add(*list, 2), 4);
  EXPECT_EQ(Priorities(*list), (std::vector<SInt32>{1, 2, 4}));

  // A new name goes before those of equal priority.
  Add(*list, 2, 99);
  EXPECT_EQ(list->GetNames()[1].key, 99u);

  std::unique_ptr<TNameList> none(MakeList(0));
  // A cap of zero keeps nothing and reports kNothingLeft on the first add.
  EXPECT_EQ(Add(*none, 1), kNothingLeft);
}

TEST(RotatedRect, UprightRectanglesTouchingAtAnEdgeOverlap) {
  const TRotatedRect a(FRect(0, 0, 10, 10));
  EXPECT_TRUE(a.Overlaps(TRotatedRect(FRect(10, 0, 20, 10))));   // shared right edge
  EXPECT_TRUE(a.Overlaps(TRotatedRect(FRect(0, 10, 10, 20))));   // shared bottom edge
  EXPECT_FALSE(a.Overlaps(TRotatedRect(FRect(11, 0, 20, 10))));  // one pixel apart
}

TEST(RotatedRect, TurnedRectanglesOverlapWhereTheirSegmentsMeet) {
  // Pi/4 is used as the rotation angle, which turns the 10x10 box about the origin into a diamond.
  const float quarter = 0.78539816f;
  const TRotatedRect diamond(quarter, 10, 10, FPoint(0, 0));
  // Same centre: always.
  EXPECT_TRUE(diamond.Overlaps(TRotatedRect(0.3f, 40, 4, FPoint(0, 0))));
  // Bounds meet at the corner of the diamond's box, the shapes do not.
  EXPECT_FALSE(diamond.Overlaps(TRotatedRect(quarter, 10, 10, FPoint(10.5f, -10.5f))));
  // Crossing shapes.
  EXPECT_TRUE(diamond.Overlaps(TRotatedRect(quarter, 10, 10, FPoint(5, 0))));
}

// Upright, the origin is on the left edge 6 below the top: (10, 26). Turned by pi about (30, 25),
// that offset of (-20, +1) from the centre becomes (+20, -1), giving (50, 24).
TEST(RotatedRect, TextOriginRunsDownTheLeftEdge) {
  const TRotatedRect upright(FRect(10, 20, 50, 30));
  EXPECT_FLOAT_EQ(upright.TextOrigin(6).h, 10);
  EXPECT_FLOAT_EQ(upright.TextOrigin(6).v, 26);
  const TRotatedRect turned(3.14159265f, 40, 10, FPoint(30, 25));  // upside down
  const FPoint origin = turned.TextOrigin(6);
  EXPECT_NEAR(origin.h, 50, 1e-3);
  EXPECT_NEAR(origin.v, 24, 1e-3);
}

TEST(NameList, ALabelPastTheRightEdgeMovesLeftOfItsMarker) {
  TScene scene;
  scene.SetViewFrameF(FRect(0, 0, 400, 300));
  std::unique_ptr<TNameList> list(MakeList(5));
  // The inside label gets code 1 and starts at least the 4-pixel radius right of x = 100.
  list->AddName(FPoint(100, 50), LStr255("Inside"), 1, false, 4, 1, 0, true, 1);
  // At x = 399 a label to the right would cross the 400-wide frame, so LayOut gives it code 6 and
  // ends it at least 4 pixels left of the marker.
  list->AddName(FPoint(399, 80), LStr255("Edge"), 2, false, 4, 2, 0, true, 1);
  list->LayOut(&scene);
  const auto& names = list->GetNames();
  EXPECT_EQ(names[0].positionCode, 1);
  EXPECT_GE(names[0].rect.GetBounds().left, 104);
  EXPECT_EQ(names[1].positionCode, 6);
  EXPECT_LE(names[1].rect.GetBounds().right, 399 - 4);
}

TEST(NameList, ARefusedLabelMovesAsTheCollisionSays) {
  // The label's box is (100, 50)-(140, 60) with a 4-pixel gap; marker room 12.
  auto Label = [] {
    TNameList::SName name{};
    name.point = FPoint(96, 55);
    name.radius = 4;
    name.positionCode = 1;
    name.rect = TRotatedRect(FRect(100, 50, 140, 60));
    return name;
  };
  struct Case {
    FRect colliding;
    SInt32 code;
    FRect moved;
  } cases[] = {
      {FRect(120, 45, 160, 65), 6, FRect(52, 50, 92, 60)},   // on the right: to the left
      {FRect(80, 40, 150, 58), 3, FRect(100, 59, 140, 69)},  // over the top, 8 deep: below
      {FRect(80, 40, 150, 54), 2, FRect(100, 55, 140, 65)},  // 4 deep: below, code 2
      {FRect(80, 58, 150, 70), 1, FRect(100, 47, 140, 57)},  // under the bottom, 2 deep: above
      {FRect(80, 53, 150, 70), 5, FRect(100, 42, 140, 52)},  // 7 deep: above, code 5
  };
  for (const Case& c : cases) {
    TNameList::SName name = Label();
    // Worked first case: moved to the left of the marker, the label ends at 96 - 4 = 92 and starts
    // at 92 - 40 = 52; every case must return true.
    ASSERT_TRUE(TNameList::TryAlternative(name, TRotatedRect(c.colliding), 12));
    const FRect& b = name.rect.GetBounds();
    EXPECT_EQ(name.positionCode, c.code) << c.colliding.left << "," << c.colliding.top;
    EXPECT_NEAR(b.left, c.moved.left, 1e-3);
    EXPECT_NEAR(b.top, c.moved.top, 1e-3);
    EXPECT_NEAR(b.bottom, c.moved.bottom, 1e-3);
  }
  // Inside the colliding box from the left on both sides: no move; a moved label stays put.
  TNameList::SName inside = Label();
  EXPECT_FALSE(TNameList::TryAlternative(inside, TRotatedRect(FRect(80, 52, 150, 58)), 12));
  TNameList::SName above = Label();
  above.positionCode = 4;
  EXPECT_FALSE(TNameList::TryAlternative(above, TRotatedRect(FRect(120, 45, 160, 65)), 12));
}

TEST(NameList, PlacementGivesRoomByPriorityAndHidesWhatFitsNowhere) {
  TRealEstateRegistry registry;
  TNameList::SName first{}, second{}, third{};
  for (TNameList::SName* name : {&first, &second, &third}) {
    name->point = FPoint(96, 55);
    name->radius = 4;
    name->positionCode = 1;
    name->rect = TRotatedRect(FRect(100, 50, 140, 60));
  }
  first.priority = 1;
  second.priority = 2;
  second.mayMove = true;
  third.priority = 3;  // not movable
  // Given in reverse, so the sort has to bring priority 1 to the front.
  std::vector<TNameList::SName*> names{&third, &second, &first};
  SortDrawersByPriority(names);
  EXPECT_EQ(names.front(), &first);
  // All three want the same box: first takes it, second may move and is expected at code 6, third
  // cannot move and is hidden, which leaves two rectangles in the registry.
  PlaceDrawers(names, registry, 1);
  EXPECT_TRUE(first.shown);
  EXPECT_TRUE(second.shown);  // moved
  EXPECT_EQ(second.positionCode, 6);
  EXPECT_FALSE(third.shown);
  EXPECT_EQ(registry.GetCount(), 2);
}

// Ranks 1 to 3 keep the colour unchanged, whether inverted or not.
TEST(NameList, FadingDimsFromTheFourthLabelAlsoWhenPrintingInverted) {
  QDColour colour;
  colour.Set(40000, 20000, 0);
  for (bool inverted : {false, true}) {
    for (SInt32 i = 1; i <= 3; ++i)
      EXPECT_EQ(FadedLabelColour(colour, i, 8, inverted), colour) << i << " " << inverted;
  }
  // Rank 5 gives t = 0.25, so plain fading scales 40000 to 30000 and 20000 to 15000, while
  // inverted fading adds 0.25 x 65535 to each channel, even to the blue of 0.
  const QDColour dim = FadedLabelColour(colour, 5, 8, false);  // t = 2 / 8
  EXPECT_EQ(dim.red, 30000);
  EXPECT_EQ(dim.green, 15000);
  const QDColour light = FadedLabelColour(colour, 5, 8, true);
  EXPECT_NEAR(light.red, 40000 + 0.25 * 65535, 1);
  EXPECT_NEAR(light.blue, 0.25 * 65535, 1);
}

// First frame: one list with one name is added at brightness 0.5 and placed, which leaves one
// rectangle in the scene's registry.
TEST(SceneLabels, AnUnchangedFrameKeepsThePreviousLabels) {
  TScene scene;
  scene.SetViewFrameF(FRect(0, 0, 400, 300));
  scene.StartLabelCollection();
  ASSERT_TRUE(scene.IsCollectingLabels());
  TNameList* list = MakeList(3);
  Add(*list, 1, 7);
  scene.AddNameList(list, 0.5);
  EXPECT_EQ(list->GetBrightness(), 0.5);
  scene.PlaceLabels();
  scene.EndCollectingLabels();
  ASSERT_EQ(scene.GetRealEstate()->GetCount(), 1);

  // No situation, request or time change: the same lists and registry live on.
  scene.StartLabelCollection();
  // A second start with nothing changed is expected not to collect, and keeps the same list
  // pointer and the registry count.
  EXPECT_FALSE(scene.IsCollectingLabels());
  ASSERT_EQ(scene.GetNameLists().size(), 1u);
  EXPECT_EQ(scene.GetNameLists()[0].first, list);
  EXPECT_EQ(scene.GetRealEstate()->GetCount(), 1);

  // A redraw request renews them.
  scene.RequestRedraw();
  scene.StartLabelCollection();
  EXPECT_TRUE(scene.IsCollectingLabels());
  EXPECT_TRUE(scene.GetNameLists().empty());
  EXPECT_EQ(scene.GetRealEstate()->GetCount(), 0);
}

}  // namespace
