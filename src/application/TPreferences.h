// The user's preference record, as far as the lower subsystems read it.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "time/TTimeStep.h"

struct TPreferences {
  TPreferences();

  // Display styles of the four sky coordinates (see the coordinate formatters).
  SInt32 fAltitudeFormat = 2;
  SInt32 fAzimuthFormat = 5;
  SInt32 fRightAscensionFormat = 2;
  SInt32 fDeclinationFormat = 2;
  // Large distances in parsecs rather than light-years.
  UInt8 fDistanceFormatSwitch = 0;
  // Dimming level of the red-light display mode; the gamma factor used is level x 0.6.
  double fDimmingLevel = 0.5;
  // Picks the first colour of the two interface colour pairs (brush kinds 9 and 10).
  UInt8 fFirstInterfaceColours = 1;
  // Tilt of the projection dome in degrees; 90 puts the dome's zenith at the view's centre.
  double fDomeTilt = 90;
  // Source of delta T: 1 the user's constant, 2 the older formula, any other value the
  // Espenak-Meeus polynomials.
  SInt32 fDeltaTMode = 0;
  // The user's constant delta T in seconds (mode 1).
  double fDeltaTUserSeconds = 63.8;
  // The step and flow mode new views start with: one minute (1/1440 day, named (10021, 7)),
  // forward.
  TTimeStep fDefaultTimeStep;
  SInt32 fTimeFlowSetting = 3;
  // Interval between the steps of a stepped flow, in sixtieths of a second.
  SInt32 fDiscreteStepInterval = 0;
  // Seconds over which a view's change of time or reset is animated.
  double fCrossFadeSeconds = 1.0;
  // The home location takes the computer's time zone at start-up.
  UInt8 fAutomaticTimeZone = 1;
  // Factors of the elevation commands' rate when rising and when sinking.
  double fElevationRisingFactor = 1.0;
  double fElevationSinkingFactor = 1.0;
  // The orientation command new views start with (4805 local).
  SInt32 fDefaultOrientation = 4805;
  // What the projector reads: the zoom-out limit (radians), unlimited zoom-out, keeping the
  // view above the horizon, the altitude (degrees) the view is pulled to at fields beyond 180
  // degrees, the dome tilt as a factor of the height field and the dome fisheye shape (0 to 1).
  double fZoomOutLimit = 1.7453292519943295;
  UInt8 fUnlimitedZoomOut = 0;
  UInt8 fKeepAboveHorizon = 1;
  double fHorizonAltitude = 25;
  double fDomeTiltFactor = 0.2;
  double fDomeFisheyeShape = 0.5;
  // The feet command only at planet locations up to 120 km (10108, 5); the appearance options
  // file is read again when a view starts (10108, 94).
  UInt8 fFeetHeightLimited = 0;
  UInt8 fReloadAppearanceFile = 1;
  // What "Save Current Options As Default" stores besides the time step, flow and orientation:
  // the flip mode (10070, 38), whether scroll bars and the side pane show, the tool, and the
  // window bounds with whether they are used and whether the window was zoomed.
  SInt32 fFlipMode = 5812;
  UInt8 fScrollBarsShown = 1;
  UInt8 fSidePaneShown = 1;
  SInt32 fDefaultTool = 0;
  Rect fDefaultWindowBounds = {0, 0, 0, 0};
  UInt8 fDefaultWindowBoundsUsed = 0;
  UInt8 fDefaultWindowZoomed = 0;
};

// The application's preference record.
TPreferences& CurrentPreferences();
