// The spaceship's controls, shared by every spaceship of the program: the keys, the joystick
// axes with their directions and dead zone, and the turn steps. Read from the controls file
// (a value list in the textures folder) when there is one; the defaults serve otherwise.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TValueList;

// The string list of the spaceship's file names and controls-file keys.
constexpr SInt16 kSpaceShipFilesList = 10142;

struct SSpaceShipControls {
  SInt16 rollMinusKey, rollPlusKey, pitchPlusKey, pitchMinusKey, yawPlusKey, yawMinusKey;
  SInt16 brakeKey, accelerateKey;
  SInt32 yawAxis, pitchAxis, rollAxis, throttleAxis;
  double yawDirection, pitchDirection, rollDirection, throttleDirection;
  double deadZone;
  // Hundredths of a degree as read; radians once loaded.
  double yawStep, pitchStep, rollStep;

  SSpaceShipControls();
  void SetDefaults();
  // Takes the keys the list holds (a missing key keeps its value); the steps stay in hundredths
  // of a degree. A number that is not finite is ignored; the dead zone is kept within 0 to 1.
  void ReadFromValueList(const TValueList& list);
  // Hundredths of a degree to radians.
  void ConvertStepsToRadians();
};

// The controls in use (radians), as the last LoadSpaceShipControls left them.
const SSpaceShipControls& GetSpaceShipControls();
// Defaults, then the controls file when it exists and reads; the steps in radians. A file that
// cannot be read is logged and leaves the defaults.
void LoadSpaceShipControls();

// The cockpit's help display, one switch for the program; on at start.
bool IsCockpitHelpShown();
void SetCockpitHelpShown(bool shown);
