// What the utilities ask of the program built on them: the preference values they format and
// draw with, the edition's version for written value lists, the theme's textures, the data
// folder's language variants and the current scene's drawing scale. The application installs
// its answers at start; until then (tools, the utilities' own tests) every slot answers as the
// utilities do without an application.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class LFile;
class LStr255;
class LString;
class TUITexture;

// The preference values the utilities read; the defaults are the factory settings.
struct SFormatPreferences {
  SInt32 rightAscensionFormat = 2;
  SInt32 declinationFormat = 2;
  SInt32 altitudeFormat = 2;
  SInt32 azimuthFormat = 5;
  bool distanceInParsecs = false;  // large distances in parsecs, else in light years
  bool firstInterfaceColours = true;
  double nightVisionDimming = 0.5;
};

struct SFormatSettings {
  // The current preference values. Default: the factory settings.
  SFormatPreferences (*preferences)() = nullptr;
  // The version text and version code a written value list records. Default: both empty.
  void (*writerVersion)(LStr255& text, LStr255& code) = nullptr;
  // The theme's texture of that number and its name; none by default.
  TUITexture* (*themeTexture)(SInt16 number, LStr255& name) = nullptr;
  // The file baseName + tail in a sub-folder of the data folder, in the current language's
  // variant where there is one (`out` is set also when it does not exist). Default: `out` is
  // left as it is.
  void (*locateLocalizedDataFile)(const LString& subFolder, const LString& baseName,
                                  const LString& tail, LFile& out) = nullptr;
  // The current scene's drawing scale. Default 1.
  double (*drawingScale)() = nullptr;
  // The angle a label at that window point turns by (on a dome). Default 0.
  double (*labelAngle)(const FPoint& point) = nullptr;
  // The current scene advances by a fixed step per frame. Default false.
  bool (*usesFixedFrameStep)() = nullptr;
};

// The installed answers; every slot is set (a default where none was installed).
const SFormatSettings& FormatSettings();
// Replaces every answer; a null slot takes the default.
void InstallFormatSettings(const SFormatSettings& settings);
