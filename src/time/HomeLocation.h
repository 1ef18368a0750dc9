// The home location: the place on the Earth every new view starts from, read from and written
// to the preferences.
#pragma once

class TDynamicPlanet;
class TLocation;
class TPlanetLocation;
class TValueList;

// Owned by the program; none before the preferences were read.
extern TPlanetLocation* gHomeLocation;
// Set when the home location was replaced in this run; only then is it written back.
extern bool gHomeLocationChanged;

// Reads the home location from the preferences, or makes the default one (the first-run set-up
// is not run yet).
void ReadHomeLocation(const TValueList& preferences);
// The Earth at 0, 0, 3 m with the computer's standard offset and daylight flag.
TPlanetLocation* MakeDefaultHomeLocation();
// Takes a clone of the location as the home location; tells the plug-ins.
void SetHomeLocation(const TLocation& location);
// Writes the home location's keys when it was replaced in this run.
void WriteHomeLocation(TValueList& preferences);
bool GetHomeDaylightSaving();
// A clone of the home location; raises 'nilP' without one.
TPlanetLocation* CopyHomeLocation();
// A place on the body's parent from which its orbit is seen; one high above the body.
TPlanetLocation* MakeLocationAboveParent(TDynamicPlanet* body);
TPlanetLocation* MakeLocationAboveBody(TDynamicPlanet* body);
// Deletes the home location (the program's end, and tests).
void DisposeHomeLocation();
