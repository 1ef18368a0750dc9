// Obliquity, nutation and precession against ERFA's routines for the same published models
// (IAU 1976 precession and obliquity, IAU 1980 nutation), given the same Julian date.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "application/TProduct.h"
#include "support/TestEdition.h"
#include "time/PrecessionNutation.h"
#include "time/TTime.h"

namespace {

constexpr double kArcsecond = 4.84813681109536e-6;

double JulianDateOfCenturies(double t) {
  return 2451545.0 + t * 36525;
}

// Dates over the two centuries either side of J2000.0, none on a round number.
std::vector<double> DatesAroundJ2000() {
  std::vector<double> dates;
  for (double t = -1.99; t < 2; t += 0.0731) dates.push_back(JulianDateOfCenturies(t) + 0.1234);
  return dates;
}

double LargestDifference(const TMatrix3& a, const double b[3][3]) {
  double largest = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) largest = std::max(largest, std::fabs(a.m[i][j] - b[i][j]));
  return largest;
}

double LargestDifference(const TMatrix3& a, const TMatrix3& b) {
  return LargestDifference(a, b.m);
}

struct PrecessionNutation : ::testing::Test {
  void SetUp() override { OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5); }
};

TEST_F(PrecessionNutation, ObliquityAndNutationAgreeWithErfa) {
  for (double jd : DatesAroundJ2000()) {
    EXPECT_NEAR(MeanObliquity(jd), eraObl80(jd, 0), 1e-13) << "mean obliquity at jd " << jd;
    double dpsi = 0, deps = 0, erfaDpsi = 0, erfaDeps = 0;
    ComputeNutation(jd, dpsi, deps);
    eraNut80(jd, 0, &erfaDpsi, &erfaDeps);
    // 1e-6" covers the rounding of the fundamental arguments' coefficients in degrees.
    EXPECT_NEAR(dpsi, erfaDpsi, 1e-6 * kArcsecond) << "nutation in longitude at jd " << jd;
    EXPECT_NEAR(deps, erfaDeps, 1e-6 * kArcsecond) << "nutation in obliquity at jd " << jd;
  }
}

TEST_F(PrecessionNutation, MatricesOfTheInstantAgreeWithErfa) {
  TTime time;
  for (double jd : DatesAroundJ2000()) {
    time.SetJulianDate(jd, true);

    // N P: mean equator and equinox of J2000.0 to true equator and equinox of date.
    TMatrix3 toDate, toJ2000;
    time.GetPrecessionNutationMatrix(toDate, false);
    time.GetPrecessionNutationMatrix(toJ2000, true);
    double erfaNP[3][3];
    eraPnm80(jd, 0, erfaNP);
    EXPECT_LT(LargestDifference(toDate, erfaNP), 1e-11) << "N P at jd " << jd;
    TMatrix3 transposed;
    transposed.SetTransposeOf(toDate);
    EXPECT_EQ(LargestDifference(toJ2000, transposed), 0) << "inverse at jd " << jd;

    // N R1(-eps): mean ecliptic of date to true equator of date.
    double dpsi = 0, deps = 0, erfaN[3][3], rx[3][3], erfaEcliptic[3][3];
    eraNut80(jd, 0, &dpsi, &deps);
    const double eps = eraObl80(jd, 0);
    eraNumat(eps, dpsi, deps, erfaN);
    eraIr(rx);
    eraRx(-eps, rx);
    eraRxr(erfaN, rx, erfaEcliptic);
    TMatrix3 ecliptic;
    time.GetNutationMatrix(ecliptic);
    EXPECT_LT(LargestDifference(ecliptic, erfaEcliptic), 1e-11) << "N R1(-eps) at jd " << jd;
  }
}

TEST_F(PrecessionNutation, AtJ2000) {
  TMatrix3 precession;
  MakePrecessionMatrix(2451545.0, MeanObliquity(2451545.0), precession);
  EXPECT_EQ(LargestDifference(precession, TMatrix3()), 0);
  EXPECT_NEAR(MeanObliquity(2451545.0) / kArcsecond, 84381.448, 1e-9);

  // N departs from the identity by that day's nutation only.
  double dpsi = 0, deps = 0;
  ComputeNutation(2451545.0, dpsi, deps);
  TMatrix3 nutation, ecliptic;
  MakeNutationMatrices(MeanObliquity(2451545.0), dpsi, deps, nutation, ecliptic);
  const double departure = LargestDifference(nutation, TMatrix3());
  EXPECT_GT(departure, 0.5 * std::fabs(dpsi) * std::sin(MeanObliquity(2451545.0)));
  EXPECT_LT(departure, std::fabs(dpsi) + std::fabs(deps));
}

TEST_F(PrecessionNutation, LongTermFormsJoinTheIau1976OnesAtTwoCenturies) {
  for (double t : {2.0, -2.0}) {
    const double inside = JulianDateOfCenturies(t) - (t > 0 ? 1e-6 : -1e-6);
    const double outside = JulianDateOfCenturies(t);
    const double obliquityJump = std::fabs(MeanObliquity(outside) - MeanObliquity(inside));
    EXPECT_LT(obliquityJump, 0.02 * kArcsecond) << "obliquity at T = " << t;
    TMatrix3 before, after;
    MakePrecessionMatrix(inside, MeanObliquity(inside), before);
    MakePrecessionMatrix(outside, MeanObliquity(outside), after);
    EXPECT_LT(LargestDifference(before, after), 0.04 * kArcsecond) << "precession at T = " << t;
  }
}

TEST_F(PrecessionNutation, LongTermSeriesAreHeldAtTheirLimits) {
  EXPECT_EQ(MeanObliquity(JulianDateOfCenturies(-100)), MeanObliquity(JulianDateOfCenturies(-70)));
  EXPECT_EQ(MeanObliquity(JulianDateOfCenturies(150)), MeanObliquity(JulianDateOfCenturies(70)));

  // Past ten millennia only the general precession moves, by 50290.966" a millennium: between
  // T = 120 and T = 150 the matrices differ by a turn of 3 x 50290.966" about the pole of the
  // ecliptic of date, the node and inclination staying where they are at ten millennia.
  const double eps = MeanObliquity(JulianDateOfCenturies(150));
  TMatrix3 p120, p150, p120t, turn;
  MakePrecessionMatrix(JulianDateOfCenturies(120), eps, p120);
  MakePrecessionMatrix(JulianDateOfCenturies(150), eps, p150);
  p120t.SetTransposeOf(p120);
  turn.SetProduct(p150, p120t);
  const double trace = turn.m[0][0] + turn.m[1][1] + turn.m[2][2];
  const double angle = std::acos((trace - 1) / 2);
  EXPECT_NEAR(angle / kArcsecond, 3 * 50290.966, 1e-4);
  const TCartesian pole(0, -std::sin(eps), std::cos(eps));
  TCartesian turned;
  MultiplyMatrixVector(turned, turn, pole);
  EXPECT_NEAR(turned.x, pole.x, 1e-12);
  EXPECT_NEAR(turned.y, pole.y, 1e-12);
  EXPECT_NEAR(turned.z, pole.z, 1e-12);
}

}  // namespace
