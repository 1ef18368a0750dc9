/*
 * Keeps one program-wide copy of the spaceship controls, built from the defaults with steps in
 * radians on first use. LoadSpaceShipControls starts a fresh set from the defaults and lays over
 * it whatever the controls file holds. It then converts the steps from hundredths of a degree to
 * radians exactly once and replaces the shared copy. GetSpaceShipControls hands that copy out, and
 * the cockpit help switch is kept here as a separate flag.
 */
#include "time/USpaceShipControls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/TTexture.h"
#include "platform/win32/WinKeyboard.h"
#include "utilities/TValueList.h"

namespace {

// Items of list 10142: keys, axes and directions each take consecutive items starting from their
// first one.
enum : SInt16 {
  kControlsFileName = 6,
  kFirstKeyItem = 7,
  kFirstAxisItem = 15,
  kFirstDirectionItem = 19,
  kDeadZoneItem = 23,
  kYawStepItem = 24,
  kPitchStepItem = 25,
  kRollStepItem = 26,
};

SSpaceShipControls& Controls() {
  // Built on first call, so the shared copy already holds steps in radians before any load.
  static SSpaceShipControls controls = [] {
    SSpaceShipControls c;
    c.ConvertStepsToRadians();
    return c;
  }();
  return controls;
}

bool sHelpShown = true;

void ReadNumber(const TValueList& list, SInt16 item, double& out) {
  double value = 0;
  if (list.GetDoubleAt(kSpaceShipFilesList, item, value) && std::isfinite(value)) out = value;
}

bool IsReverse(const std::string& text) {
  static const char kReverse[] = "reverse";
  // sizeof counts the terminator, so the text must be exactly seven characters; case is ignored.
  if (text.size() != sizeof kReverse - 1) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kReverse[i]) return false;
  return true;
}

}  // namespace

SSpaceShipControls::SSpaceShipControls() {
  SetDefaults();
}

void SSpaceShipControls::SetDefaults() {
  rollMinusKey = VK_NUMPAD7;
  rollPlusKey = VK_NUMPAD9;
  pitchPlusKey = VK_NUMPAD8;
  pitchMinusKey = VK_NUMPAD2;
  yawPlusKey = VK_NUMPAD4;
  yawMinusKey = VK_NUMPAD6;
  brakeKey = static_cast<SInt16>(VkKeyScanA('z') & 0xFF);
  accelerateKey = static_cast<SInt16>(VkKeyScanA('a') & 0xFF);
  yawAxis = 1;
  pitchAxis = 2;
  rollAxis = 4;
  throttleAxis = 3;
  yawDirection = pitchDirection = rollDirection = throttleDirection = 1;
  deadZone = 0;
  yawStep = 10;
  pitchStep = 10;
  rollStep = 6;
}

void SSpaceShipControls::ReadFromValueList(const TValueList& list) {
  SInt16* keys[] = {&rollMinusKey, &rollPlusKey, &pitchPlusKey, &pitchMinusKey,
                    &yawPlusKey,   &yawMinusKey, &brakeKey,     &accelerateKey};
  // The eight keys are read in the order of the pointer array, from items 7 to 14.
  for (SInt16 i = 0; i < 8; ++i) list.GetShortAt(kSpaceShipFilesList, kFirstKeyItem + i, *keys[i]);

  SInt32* axes[] = {&yawAxis, &pitchAxis, &rollAxis, &throttleAxis};
  double* directions[] = {&yawDirection, &pitchDirection, &rollDirection, &throttleDirection};
  for (SInt16 i = 0; i < 4; ++i) {
    std::string text;
    if (list.GetStdStringAt(kSpaceShipFilesList, kFirstAxisItem + i, text) && !text.empty())
      *axes[i] = static_cast<unsigned char>(text[0]) - '0';
    if (list.GetStdStringAt(kSpaceShipFilesList, kFirstDirectionItem + i, text))
      *directions[i] = IsReverse(text) ? -1 : 1;
  }
  ReadNumber(list, kDeadZoneItem, deadZone);
  deadZone = std::clamp(deadZone, 0.0, 1.0);
  ReadNumber(list, kYawStepItem, yawStep);
  ReadNumber(list, kPitchStepItem, pitchStep);
  ReadNumber(list, kRollStepItem, rollStep);
}

void SSpaceShipControls::ConvertStepsToRadians() {
  // For example, the default yaw step 10 becomes 10π/18000, about 0.00175 radians (0.1°).
  for (double* step : {&yawStep, &pitchStep, &rollStep}) *step = *step * M_PI / 18000;
}

const SSpaceShipControls& GetSpaceShipControls() {
  return Controls();
}

void LoadSpaceShipControls() {
  SSpaceShipControls controls;
  LFile file;
  // FindTextureFile returning 0 means the file was found; otherwise the defaults stay.
  if (FindTextureFile(LStr255(kSpaceShipFilesList, kControlsFileName), file) == 0) {
    std::string path;
    file.GetPath(path);
    try {
      if (std::unique_ptr<TValueList> list = LoadValueListFile(file, false))
        controls.ReadFromValueList(*list);
      else
        std::fprintf(stderr, "Orvane: the spaceship controls file %s cannot be opened\n",
                     path.c_str());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "Orvane: the spaceship controls file %s cannot be read (%s)\n",
                   path.c_str(), error.what());
      // A throw may leave some fields already read, so all fields are reset to the defaults.
      controls.SetDefaults();
    }
  }
  // The steps are converted once here, after reading, whether or not a file was read.
  controls.ConvertStepsToRadians();
  Controls() = controls;
}

bool IsCockpitHelpShown() {
  return sHelpShown;
}

void SetCockpitHelpShown(bool shown) {
  sHelpShown = shown;
}
