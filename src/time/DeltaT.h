// Delta T (TT - UT) in seconds for a Julian date in UT. Neither function fails; both accept any
// date.
#pragma once

// The older piecewise formula in Julian centuries from J2000.0 (parabolas outside -701 to 2000,
// polynomials between), plus the correction 0.6 - 0.6 t - 2 t^2 common to every piece.
double DeltaTLegacyFormula(double julianDate);

// The polynomials of F. Espenak and J. Meeus, Five Millennium Canon of Solar Eclipses
// (NASA/TP-2006-214141), by calendar year; constant within each year before -500 and from 2150.
double DeltaTEspenakMeeus(double julianDate);
