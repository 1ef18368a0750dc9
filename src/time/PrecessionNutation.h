// Mean obliquity, nutation and precession for a Julian date, T = (jd - 2451545.0) / 36525 taken
// on the scale the caller holds (the time model passes UT; delta T is not added). Matrices are
// frame rotations acting on column vectors on the right.
#pragma once

#include "utilities/TMatrix3.h"

inline constexpr double kArcsecondsToRadians = 4.84813681109536e-6;
inline constexpr double kDegreesToRadians = 0.017453292519943295;

// Mean obliquity of the ecliptic of date, radians: IAU 1976 within two centuries of J2000.0,
// J. Laskar, Astron. Astrophys. 157, 59 (1986) beyond (held at its value for |T| = 70).
double MeanObliquity(double julianDate);

// Nutation in longitude and in obliquity, radians: the 106 terms of the IAU 1980 theory
// (Seidelmann 1982).
void ComputeNutation(double julianDate, double& dpsi, double& deps);

// N = R1(-(eps + deps)) R3(-dpsi) R1(eps): mean equator of date to true equator of date; and
// N R1(-eps): mean ecliptic and equinox of date to true equator of date.
void MakeNutationMatrices(double meanObliquity, double dpsi, double deps, TMatrix3& nutation,
                          TMatrix3& ecliptic);

// P, mean equator and equinox of J2000.0 to mean equator and equinox of date: the IAU 1976
// angles (J. H. Lieske et al., Astron. Astrophys. 58, 1, 1977) within two centuries of J2000.0;
// beyond, the general precession and the ecliptic of date after Laskar (1986), with the mean
// obliquity of date given (polynomials held at ten millennia, the precession growing linearly
// past them).
void MakePrecessionMatrix(double julianDate, double meanObliquity, TMatrix3& precession);
