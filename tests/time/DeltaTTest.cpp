#include <gtest/gtest.h>

#include "utilities/CivilDateTime.h"
#include "time/DeltaT.h"

namespace {

TEST(DeltaT, EspenakMeeusPolynomials) {
  struct Case {
    const char* what;
    double jd;
    double seconds;
    double tolerance;
  };
  const Case cases[] = {
      {"2000 January 1.5", 2451545.0, 63.874, 0.0005},
      {"1962 January 1", CivilFieldsToJulianDate(1962, 1, 1, 0, 0, 0), 34.0, 0.05},
      {"year 1 January 1", CivilFieldsToJulianDate(1, 1, 1, 0, 0, 0), 10573.0, 0.05},
      // The lines of -500..500 and 500..1600 meet at year 500.
      {"499 December 31", CivilFieldsToJulianDate(499, 12, 31, 0, 0, 0), 5710.5, 0.05},
      {"500 January 1", CivilFieldsToJulianDate(500, 1, 1, 0, 0, 0), 5709.6, 0.05},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DeltaTEspenakMeeus(c.jd), c.seconds, c.tolerance)
        << c.what << " (jd " << c.jd << ")";
}

TEST(DeltaT, EspenakMeeusLinesMeetAtTheirLimits) {
  // The published polynomials join within a second at every change of line, so a wrong
  // coefficient in any line shows as a jump.
  const int limits[] = {500, 1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005, 2050};
  for (int year : limits) {
    const double before = DeltaTEspenakMeeus(CivilFieldsToJulianDate(year - 1, 12, 31, 0, 0, 0));
    const double after = DeltaTEspenakMeeus(CivilFieldsToJulianDate(year, 1, 1, 0, 0, 0));
    EXPECT_NEAR(before, after, 1.0) << "at the start of " << year;
  }
}

TEST(DeltaT, OuterParabolaIsConstantWithinAYear) {
  // Year -501 in the historical count takes the outer parabola with the integer year.
  const double first = CivilFieldsToJulianDate(-501, 1, 1, 0, 0, 0);
  const double last = CivilFieldsToJulianDate(-501, 12, 31, 23, 0, 0);
  EXPECT_NEAR(DeltaTEspenakMeeus(first), 17218.5, 0.05);
  for (double jd = first; jd <= last; jd += 17.3)
    EXPECT_EQ(DeltaTEspenakMeeus(jd), DeltaTEspenakMeeus(first)) << jd;
  EXPECT_NE(DeltaTEspenakMeeus(last + 1), DeltaTEspenakMeeus(first));
}

TEST(DeltaT, LegacyFormula) {
  struct Case {
    double jd;
    double seconds;
    double tolerance;
  };
  const Case cases[] = {
      {2451545.0, 74.336, 0.0005},
      // Just after 2000 the outer parabola takes over.
      {2451545.1, 74.787, 0.0005},
      {2415020.5, -2.602, 0.0005},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DeltaTLegacyFormula(c.jd), c.seconds, c.tolerance) << "jd " << c.jd;
}

}  // namespace
