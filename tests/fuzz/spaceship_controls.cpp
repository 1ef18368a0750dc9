// Fuzz target: the spaceship's controls file from outside bytes, in a data folder of the
// process's own. Whatever the file holds, the controls load (defaults where it says nothing
// usable) and a ship built on them flies a tick with finite turns.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "framework/win32/AppFolder.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/winmm/MMJoystick.h"
#include "time/TSpaceShipLocation.h"
#include "time/USpaceShipControls.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// Builds the file path under the private home from string 10174 item 2 and kSpaceShipFilesList
// item 6.
std::string ControlsPath() {
  return OrvaneFuzz::HomeDir() + "/data/" + LStr255(10174, 2).ToStdString() + "/" +
         LStr255(kSpaceShipFilesList, 6).ToStdString();
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitProcess();
  OrvaneFuzz::InitResources();
  OrvaneFuzz::UseFuzzEdition();
  PlatformSetJoystickFolder(OrvaneFuzz::HomeDir() + "/no-joystick");
  // Creates the file's parent folders so that WriteInputFile can create the file itself.
  std::filesystem::create_directories(std::filesystem::path(ControlsPath()).parent_path());
  // Fills the app folder only when it is empty, ending it with a slash.
  if (!gAppFolder[0])
    std::snprintf(gAppFolder, sizeof gAppFolder, "%s/", OrvaneFuzz::HomeDir().c_str());
  SetProgramDataFolder(OrvaneFuzz::HomeDir() + "/data");
  // Aborts when the data folder cannot be set up, so no input runs without it.
  if (!InitDataFolder()) std::abort();
  // A file of the first two keys loads them (other than the defaults, the numeric pad's).
  OrvaneFuzz::RequireReaderReached("spaceship_controls", [] {
    TValueList list;
    // Items 7 and 8 are checked below as the roll-minus and roll-plus keys. Their values 77 and 79
    // differ from the defaults, so the check only passes if the file was read.
    list.SetStringAt(kSpaceShipFilesList, 7, LStr255("77"), false);
    list.SetStringAt(kSpaceShipFilesList, 8, LStr255("79"), false);
    TFastHandleStream text(400);
    list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
    if (!OrvaneFuzz::WriteInputFile(ControlsPath(), *text.GetDataHandle(), text.GetLength()))
      return false;
    LoadSpaceShipControls();
    const SSpaceShipControls& controls = GetSpaceShipControls();
    return controls.rollMinusKey == 77 && controls.rollPlusKey == 79;
  });
}

bool Finite(const TMatrix3& m) {
  for (const auto& row : m.m)
    for (double entry : row)
      if (!std::isfinite(entry)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 16)) return 0;
  // If the input file cannot be written, the input is skipped.
  if (!OrvaneFuzz::WriteInputFile(ControlsPath(), data, size)) return 0;
  TSpaceShipLocation ship;  // loads the controls file
  const SSpaceShipControls& controls = GetSpaceShipControls();
  // The negated range test also aborts on NaN, because every comparison with NaN is false.
  if (!(controls.deadZone >= 0 && controls.deadZone <= 1)) std::abort();
  // Runs one tick and a small turn. The orientation must then hold only finite entries, or the
  // process aborts.
  ship.FlyStep();
  ship.TurnAboutVertical(0.01);
  TMatrix3 orientation;
  ship.GetOrientationMatrix(orientation);
  if (!Finite(orientation)) std::abort();
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  // Each seed gives four item numbers with their text, all under kSpaceShipFilesList.
  struct Seed {
    const char* name;
    SInt16 items[4];
    const char* values[4];
  } seeds[] = {
      {"keys", {7, 8, 13, 14}, {"103", "105", "66", "78"}},
      {"axes", {15, 16, 17, 18}, {"2", "1", "6", "5"}},
      {"directions", {19, 20, 21, 22}, {"reverse", "REVERSE", "Reverse", "forward"}},
      {"numbers", {23, 24, 25, 26}, {"0.1", "25", "-10", "1e3"}},
  };
  // A seed is the list's text alone, with no layout byte, since the whole input is the controls
  // file.
  for (const Seed& seed : seeds) {
    TValueList list;
    for (int i = 0; i < 4; ++i)
      list.SetStringAt(kSpaceShipFilesList, seed.items[i], LStr255(seed.values[i]), false);
    TFastHandleStream text(400);
    list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
    OrvaneFuzz::WriteSeed(dir, seed.name, std::string(*text.GetDataHandle(), text.GetLength()));
  }
}
