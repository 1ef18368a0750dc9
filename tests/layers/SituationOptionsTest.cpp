#include <gtest/gtest.h>

#include <string>

#include "layers/TSituationOptions.h"

namespace {

TEST(SituationOptions, SpanTexts) {
  struct Written {
    double days;
    const char* text;
  } written[] = {{-3, "-3.0000000d"}, {1, "24.0000000h"},          {731, "731.0000000d"},
                 {732, "2.0054795y"}, {1.0 / 1440, "60.0000000s"}, {0.01, "14.4000000m"},
                 {10, "10.0000000d"}};
  for (const Written& w : written) {
    EXPECT_EQ(SpanToText(w.days), w.text) << w.days;
    double back = 0;
    SpanFromText(SpanToText(w.days), back);
    EXPECT_NEAR(back, w.days, 1e-7 * std::max(1.0, std::abs(w.days))) << w.text;
  }
  struct Read {
    const char* text;
    double days;
  } read[] = {{"1.5*", 1.5 * 0.9972695601851852}, {"2x", 2}, {"12h", 0.5}, {"2y", 730}};
  for (const Read& r : read) {
    double days = 0;
    SpanFromText(r.text, days);
    EXPECT_DOUBLE_EQ(days, r.days) << r.text;
  }
  for (const char* unchanged : {"", "d", "nand"}) {
    double days = 7;
    SpanFromText(unchanged, days);
    EXPECT_EQ(days, 7) << unchanged;
  }
}

}  // namespace
