/*
 * Builds the rotations between the J2000.0 equator and the frames of date. It computes the mean
 * obliquity and the 1980-series nutation in longitude and obliquity, then nutation and precession
 * matrices from them. Dates within two Julian centuries of J2000.0 use short cubic expansions, and
 * farther dates use long-term polynomials clamped at their range. Callers compute the angles first
 * and pass them to the matrix builders, which keep no state.
 */
#include "time/PrecessionNutation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "time/Nutation1980Terms.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Centuries(double julianDate) {
  // Julian centuries from J2000.0 (JD 2451545.0); every expansion here starts from this t.
  return (julianDate - 2451545.0) / 36525;
}

// c[0] + c[1] x + ... by Horner's rule.
template <int N>
double Polynomial(const double (&c)[N], double x) {
  double sum = c[N - 1];
  for (int i = N - 2; i >= 0; --i) sum = sum * x + c[i];
  return sum;
}

// Frame rotations: R1 about x, R2 about y, R3 about z.
TMatrix3 R1(double angle) {
  return TMatrix3::MakeAxisRotation(angle, 2);
}
TMatrix3 R1(double cosine, double sine) {
  TMatrix3 m;
  // Built from a given cosine and sine, so the fixed J2000.0 obliquity costs no trigonometry at
  // run time.
  m.Set(1, 0, 0, 0, cosine, sine, 0, -sine, cosine);
  return m;
}
TMatrix3 R2(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  TMatrix3 m;
  m.Set(c, 0, -s, 0, 1, 0, s, 0, c);
  return m;
}
TMatrix3 R3(double angle) {
  return TMatrix3::MakeAxisRotation(angle, 0);
}

TMatrix3 Product(const TMatrix3& a, const TMatrix3& b) {
  TMatrix3 out;
  out.SetProduct(a, b);
  return out;
}

// An angle in degrees as radians in [0, 2 pi).
double ReducedRadians(double degrees) {
  // fmod keeps the sign of its argument, so a negative angle is shifted up: -90° gives -π/2 + 2π =
  // 3π/2.
  double r = std::fmod(degrees * kDegreesToRadians, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

// sin and cos of k a for k = 0 .. kMaxMultiple, by angle addition from sin a and cos a.
constexpr int kMaxMultiple = 4;
struct Multiples {
  double s[kMaxMultiple + 1];
  double c[kMaxMultiple + 1];
  // Fills only indices 0 to largest, which must not exceed kMaxMultiple; higher entries stay
  // unset. Each step is angle addition, e.g. s[2] = 2 s[1] c[1].
  void Make(double angle, int largest) {
    s[0] = 0;
    c[0] = 1;
    s[1] = std::sin(angle);
    c[1] = std::cos(angle);
    for (int k = 1; k < largest; ++k) {
      s[k + 1] = s[k] * c[1] + c[k] * s[1];
      c[k + 1] = c[k] * c[1] - s[k] * s[1];
    }
  }
};

}  // namespace

double MeanObliquity(double julianDate) {
  double t = Centuries(julianDate);
  double arcseconds;
  // Within two centuries the cubic in t; beyond, t is clamped to ±70 centuries, so the obliquity
  // is constant outside ±7000 years. Both branches give 84381.448" at t = 0.
  if (std::fabs(t) < 2) {
    arcseconds = 84381.448 + t * (-46.815 + t * (-0.00059 + t * 0.001813));
  } else {
    t = std::clamp(t, -70.0, 70.0);
    // Laskar's series in units of 10 000 years, its coefficients scaled to millennia.
    static const double kMillennia[] = {84381.448,    -468.093,      -0.0155,       1.99925,
                                        -0.005138,    -0.0024967,    -0.00003905,   0.000000712,
                                        0.0000002787, 0.00000000579, 0.000000000245};
    arcseconds = Polynomial(kMillennia, t / 10);
  }
  return arcseconds * kArcsecondsToRadians;
}

void ComputeNutation(double julianDate, double& dpsi, double& deps) {
  const double t = Centuries(julianDate);
  // The fundamental arguments l, l', F, D and Omega, in degrees.
  const double arguments[5] = {
      134.9629814 + t * (477198.8673981 + t * (0.0086972 + t * 0.00001778)),
      357.5277233 + t * (35999.05034 + t * (-0.0001603 - t * 0.00000333)),
      93.2719103 + t * (483202.0175381 + t * (-0.0036825 + t * 0.000003056)),
      297.8503631 + t * (445267.11148 + t * (-0.0019142 + t * 0.000005278)),
      125.0445222 + t * (-1934.1362608 + t * (0.0020708 + t * 0.00000222)),
  };
  // The largest multiplier of each argument that the table uses; a row's |k| must not exceed its
  // entry, since Multiples holds nothing above it.
  static const int kLargestMultiple[5] = {3, 2, 4, 4, 2};
  Multiples multiples[5];
  for (int i = 0; i < 5; ++i) multiples[i].Make(ReducedRadians(arguments[i]), kLargestMultiple[i]);

  // The first term, whose amplitude does not fit the table.
  double longitude = (-17.1996 - 0.01742 * t) * multiples[4].s[1];
  double obliquity = (9.2025 + 0.00089 * t) * multiples[4].c[1];

  for (const SInt16* row : kNutation1980Terms) {
    // s and c start as sin 0 and cos 0. Each nonzero multiplier adds k times its argument, with
    // sin(-x) = -sin x for negative k, so a row 0, 0, 2, -2, 2 yields sin and cos of 2F - 2D + 2Ω.
    double s = 0, c = 1;
    for (int i = 0; i < 5; ++i) {
      const int k = row[i];
      if (k == 0) continue;
      const int n = k < 0 ? -k : k;
      const double sk = k < 0 ? -multiples[i].s[n] : multiples[i].s[n];
      const double ck = multiples[i].c[n];
      const double sum = s * ck + c * sk;
      c = c * ck - s * sk;
      s = sum;
    }
    // Amplitude in 0.0001" plus a rate in 0.00001" per century times t; longitude takes the sine
    // and obliquity the cosine, as in the first term.
    double amplitude = row[5] * 0.0001;
    if (row[6] != 0) amplitude += row[6] * 0.00001 * t;
    longitude += amplitude * s;
    double obliquityAmplitude = row[7] * 0.0001;
    if (row[8] != 0) obliquityAmplitude += row[8] * 0.00001 * t;
    obliquity += obliquityAmplitude * c;
  }
  // Both sums are in arcseconds until here; the outputs are radians.
  dpsi = longitude * kArcsecondsToRadians;
  deps = obliquity * kArcsecondsToRadians;
}

void MakeNutationMatrices(double meanObliquity, double dpsi, double deps, TMatrix3& nutation,
                          TMatrix3& ecliptic) {
  // The true obliquity enters only the ecliptic matrix, which is then reused as the first factor
  // of the nutation matrix.
  ecliptic = Product(R1(-(meanObliquity + deps)), R3(-dpsi));
  nutation = Product(ecliptic, R1(meanObliquity));
}

void MakePrecessionMatrix(double julianDate, double meanObliquity, TMatrix3& precession) {
  const double t = Centuries(julianDate);
  // meanObliquity is not used in this branch; it enters only the long-term chain below.
  if (std::fabs(t) < 2) {
    const double zeta = t * (2306.2181 + t * (0.30188 + t * 0.017998)) * kArcsecondsToRadians;
    const double z = t * (2306.2181 + t * (1.09468 + t * 0.018203)) * kArcsecondsToRadians;
    const double theta = t * (2004.3109 + t * (-0.42665 - t * 0.041833)) * kArcsecondsToRadians;
    precession = Product(Product(R3(-z), R2(theta)), R3(-zeta));
    return;
  }
  const double m = t / 10;
  // Millennia from J2000.0, clamped to ±10 for the polynomials.
  const double c = std::clamp(m, -10.0, 10.0);
  static const double kGeneralPrecession[] = {
      50290.966,  111.1971,    0.07732,      -0.235316,      -0.0018055,
      0.00017451, 0.000013095, 0.0000002424, -0.00000004759, -0.000000000866};
  const double p =
      (c * Polynomial(kGeneralPrecession, c) + 50290.966 * (m - c)) * kArcsecondsToRadians;
  static const double kNodeLongitude[] = {
      3.052112654975,        -0.042078604317,         0.000074394531426,     0.0000000275036225,
      -0.0000001813065896,   -0.00000000348388152,    0.00000000063190131,   0.000000000007521313,
      -0.000000000001547021, -0.00000000000000269151, 0.00000000000000066402};
  static const double kInclination[] = {0,
                                        0.002278495537,
                                        -0.000016242797091,
                                        -0.0000005998737027,
                                        0.00000000132115526,
                                        -0.000000000054000441,
                                        0.000000000024650839,
                                        0.000000000000250341,
                                        -0.0000000000000826287,
                                        0.000000000000000073759,
                                        0.00000000000000012147};
  // Node and inclination use the clamped value only, so they stay constant beyond ±10 millennia.
  const double node = Polynomial(kNodeLongitude, c);
  const double inclination = Polynomial(kInclination, c);
  // J2000.0 equator to J2000.0 ecliptic (obliquity 84381.4119"), to the ecliptic of date, to its
  // equinox, to the mean equator of date.
  const TMatrix3 toEcliptic = R1(0.9174821316872261, 0.39777699535627165);
  precession = Product(
      Product(Product(Product(R1(-meanObliquity), R3(-(node + p))), R1(inclination)), R3(node)),
      toEcliptic);
}
