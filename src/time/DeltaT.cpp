/*
 * Computes Delta T in seconds by two separate piecewise models. One chooses its polynomial by
 * Julian date thresholds. The other converts the date to a calendar year and month and chooses by
 * year. They share no state, and both evaluate through the two local helpers.
 */
#include "time/DeltaT.h"

#include "utilities/CivilDateTime.h"

namespace {

// x^n by repeated multiplication.
double IntPower(double x, int n) {
  double result = 1;
  for (int i = 0; i < n; ++i) result *= x;
  return result;
}

// c[0] + c[1] x + ... by Horner's rule from the highest power.
template <int N>
double Horner(const double (&c)[N], double x) {
  double sum = c[N - 1];
  for (int i = N - 2; i >= 0; --i) sum = sum * x + c[i];
  return sum;
}

}  // namespace

double DeltaTLegacyFormula(double jd) {
  // Julian centuries from J2000.0; the last piece and the common correction use it, while the
  // middle pieces use their own origins.
  const double t = (jd - 2451545.0) / 36525;
  double d;
  if (jd < 1465100 || jd > 2451545) {
    const double e = t + 1.36;
    d = 15 + 32 * e * e;
  } else if (jd < 2067315) {
    const double e = (jd - 2067315) / 36525;
    d = Horner({1850.0, -435.0, 44.3}, e);
  } else if (jd < 2318845) {
    const double e = (jd - 2378495) / 36525;
    d = 25.5 * e * e;
  } else if (jd < 2371190) {
    const double e = (jd - 2341970) / 36525;
    d = Horner(
        {8.5, -0.4479, 140.435, -378.23, -342.44, 1567.67, 614.41, -2876.3, -287.91, 1711.94}, e);
  } else if (jd < 2435300) {
    const double e = (jd - 2404062.5) / 36525;
    d = Horner({2.303, -64.9, -151.72, 837.939, 2490.39, -3510.1, -10883.0, 6920.41, 21499.5,
                -6542.4, -19946.0, 2399.97, 7064.97},
               e);
  } else {
    d = Horner({73.736, 388.599, 3622.79, 17572.0, 36949.9, 27947.6}, t);
  }
  // At jd 2451545 the date is not beyond the upper bound, so the last piece gives 73.736 at t = 0
  // and the correction adds 0.6: 74.336 s.
  return d + 0.6 - 0.6 * t - 2 * t * t;
}

double DeltaTEspenakMeeus(double jd) {
  CivilDateTime civil;
  JulianDateToCivilFast(jd, civil);
  const double year = civil.year;
  // The middle of the month as a decimal year: March 2000 gives 2000 + 2.5/12 ≈ 2000.208; pieces
  // are chosen by the integer year but most evaluate at y.
  const double y = year + (civil.month - 0.5) / 12;

  // Before -500 and from 2150 the year alone is used, so the value changes only once a year.
  if (civil.year < -500) {
    const double u = (year - 1820) / 100;
    return -20 + 32 * IntPower(u, 2);
  }
  if (civil.year < 500) {
    const double u = y / 100;
    return 10583.6 - 1014.41 * u + 33.78311 * IntPower(u, 2) - 5.952053 * IntPower(u, 3) -
           0.1798452 * IntPower(u, 4) + 0.022174192 * IntPower(u, 5) +
           0.0090316521 * IntPower(u, 6);
  }
  if (civil.year < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 - 556.01 * u + 71.23472 * IntPower(u, 2) + 0.319781 * IntPower(u, 3) -
           0.8503463 * IntPower(u, 4) - 0.005050998 * IntPower(u, 5) +
           0.0083572073 * IntPower(u, 6);
  }
  if (civil.year < 1700) {
    const double t = y - 1600;
    return 120 - 0.9808 * t - 0.01532 * IntPower(t, 2) + IntPower(t, 3) / 7129;
  }
  if (civil.year < 1800) {
    const double t = y - 1700;
    return 8.83 + 0.1603 * t - 0.0059285 * IntPower(t, 2) + 0.00013336 * IntPower(t, 3) -
           IntPower(t, 4) / 1174000;
  }
  if (civil.year < 1860) {
    const double t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * IntPower(t, 2) + 0.0041116 * IntPower(t, 3) -
           0.00037436 * IntPower(t, 4) + 0.0000121272 * IntPower(t, 5) -
           0.0000001699 * IntPower(t, 6) + 0.000000000875 * IntPower(t, 7);
  }
  if (civil.year < 1900) {
    const double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * IntPower(t, 2) + 0.01680668 * IntPower(t, 3) -
           0.0004473624 * IntPower(t, 4) + IntPower(t, 5) / 233174;
  }
  if (civil.year < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * IntPower(t, 2) + 0.0061966 * IntPower(t, 3) -
           0.000197 * IntPower(t, 4);
  }
  if (civil.year < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.0761 * IntPower(t, 2) + 0.0020936 * IntPower(t, 3);
  }
  if (civil.year < 1961) {
    // This piece covers 1941 to 1960 but is centred on 1950, so t runs from about -9 to 11.
    const double t = y - 1950;
    return 29.07 + 0.407 * t - IntPower(t, 2) / 233 + IntPower(t, 3) / 2547;
  }
  if (civil.year < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - IntPower(t, 2) / 260 - IntPower(t, 3) / 718;
  }
  if (civil.year < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * IntPower(t, 2) + 0.0017275 * IntPower(t, 3) +
           0.000651814 * IntPower(t, 4) + 0.00002373599 * IntPower(t, 5);
  }
  if (civil.year < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * IntPower(t, 2);
  }
  if (civil.year < 2150) {
    const double u = (y - 1820) / 100;
    // The last term vanishes at y = 2150, where this piece meets the parabola below: there u = 3.3
    // and -20 + 32·10.89 = 328.48 s.
    return -20 + 32 * IntPower(u, 2) - 0.5628 * (2150 - y);
  }
  const double u = (year - 1820) / 100;
  return -20 + 32 * IntPower(u, 2);
}
