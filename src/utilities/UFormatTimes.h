// Times of day, right ascensions and durations as text (angles in radians, 24 hours to the
// circle), and the dispatch of the four sky coordinates to the user's chosen styles.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

// 12h 05m 07.8s; compact: 12h 05m 07s, dropping zero seconds (and zero minutes with them).
void FormatHMS(double angle, LString& out, bool compact);
// The angle brought into [-pi, pi), negative values with a leading minus.
void FormatHMSSigned(double angle, LString& out, bool compact);
// 12h 5.117m.
void FormatHoursMinutes(double angle, LString& out, bool compact);
void FormatDecimalHours(double angle, LString& out, SInt16 digits);
// A duration in Julian centuries: +1y 2d 003:04:05; below 14 days the days show as hours.
void FormatDuration(double centuries, LString& out);

// By type: 0 empty, 1 right ascension, 2 declination, 3 altitude, 4 azimuth, 5 to 21 fixed
// label texts; any other type leaves out as it was.
void FormatCoordinate(SInt32 type, double angle, LString& out, bool compact);
// In the styles of the user's preferences; an unknown style writes nothing.
void FormatRightAscension(double angle, LString& out, bool compact);
void FormatDeclination(double angle, LString& out, bool compact);
void FormatAltitude(double angle, LString& out, bool compact, SInt16 digits = 4);
void FormatAzimuth(double angle, LString& out, bool compact);
