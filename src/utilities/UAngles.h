// Scalar helpers of the sky code: angle reduction, a full-circle arctangent, splitting angles into
// sexagesimal parts, polynomials and sines and cosines of multiple angles. Angles in radians,
// arithmetic in double, conversions to integers truncate toward zero.
#pragma once

#include "platform/quicktime/MacTypes.h"

// In [0, 2 pi).
double WrapAngle(double angle);
// In [-pi, pi).
double WrapAngleSigned(double angle);
// In [0, pi / 2).
double WrapQuarterTurn(double angle);
// The direction of (x, y) in [0, 2 pi); (0, 0) and NaN give 0.
double FullCircleAtan(double y, double x);
// 0 at or below low, 1 at or above high, linear between.
double LinearStep(double low, double high, double value);
double MaxOfFour(double a, double b, double c, double d);
double MinOfFour(double a, double b, double c, double d);
// Horner's rule over n + 1 coefficients; highestFirst: c[0] belongs to x^n, else to x^0.
double EvaluatePolynomial(const double* coefficients, SInt16 degree, double x, bool highestFirst);
// sines[k] = sin(k a), cosines[k] = cos(k a) for k = 1..count; entry 0 is not touched.
void SinCosMultiples(double angle, SInt16 count, double* sines, double* cosines);
// Whole degrees, arcminutes and arcseconds; only the degrees carry the sign unless they are 0.
void SplitDegreesArcminArcsec(double angle, SInt32& degrees, SInt32& minutes, SInt32& seconds);
// The angle wrapped to [0, 2 pi) as hours (returned), split into hours, minutes, seconds and
// tenths; seconds that round up to 60 carry into the minutes (and on into the hours, modulo 24).
double SplitHoursMinSecTenths(double angle, SInt32& hours, SInt32& minutes, SInt32& seconds,
                              SInt32& tenths);
