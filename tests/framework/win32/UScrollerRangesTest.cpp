// Scroller arithmetic: bar ranges from the scrolling view's geometry, and part steps.
#include <gtest/gtest.h>

#include "framework/win32/UScrollerRanges.h"

namespace {

TEST(ScrollerRanges, BarRangeFollowsPositionImageAndFrame) {
  const struct {
    SInt32 position, image, frame, unit;
    SInt32 maximum, value, page;
  } cases[] = {
      {0, 1000, 300, 10, 70, 0, 30},     // at the top
      {705, 1000, 300, 10, 71, 71, 30},  // 5 pixels beyond the end
      {700, 1000, 300, 10, 70, 70, 30},  // at the end
      {-50, 1000, 300, 10, 75, 0, 30},   // pulled down: the image below counts (750)
      {-500, 100, 300, 10, 50, 0, 30},   // the overscroll outweighs the image below (300)
      {0, 200, 300, 10, 0, 0, 30},       // nothing to scroll
      {3, 1000, 300, 0, 700, 3, 300},    // unit below 1 taken as 1
      {1, 1000, 300, 300, 3, 1, 1},      // partial units round up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.position << " " << c.image << " " << c.frame << " " << c.unit);
    const SScrollBarRange r = CalcScrollBarRange(c.position, c.image, c.frame, c.unit);
    EXPECT_EQ(r.maximum, c.maximum);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.page, c.page);
  }
}

TEST(ScrollerRanges, PartsScrollByLinesAndPages) {
  const struct {
    SInt16 part;
    SInt32 frame, unit, steps;
  } cases[] = {
      {kPartLineUp, 300, 10, -1},
      {kPartLineDown, 300, 10, 1},
      {kPartPageUp, 300, 10, -29},
      {kPartPageDown, 300, 10, 29},
      {kPartPageDown, 300, 300, 1},
      {kPartPageUp, 300, 300, -1},
      {kPartPageDown, 100, 300, 1},
      {129, 300, 10, 0},
      {0, 300, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << " " << c.frame << " " << c.unit);
    EXPECT_EQ(ScrollStepsForPart(c.part, c.frame, c.unit), c.steps);
  }
}

}  // namespace
