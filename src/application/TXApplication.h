// The application object, as far as the graphics set-up and the panes read it: its OpenGL
// settings and the tooltip switch with their factory values, and the operating-system facts
// recorded at start-up.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TXApplication {
 public:
  // The newest object made becomes the application; its destruction leaves none.
  TXApplication();
  virtual ~TXApplication();
  TXApplication(const TXApplication&) = delete;
  TXApplication& operator=(const TXApplication&) = delete;

  // Null when there is no application object.
  static TXApplication* GetApplication();

  bool fUseOpenGL = true;
  SInt32 fOpenGLPixelFormatIndexOverride = 0;  // 0: none
  SInt32 fOpenGLAvailableVRAMOverride = 0;     // megabytes; 0: none
  bool fPolygonSmoothing = false;
  bool fPolygonSmoothingQuality = false;
  bool fNicestHint = false;
  bool fMultisampling = false;
  SInt32 fMultisampleLevel = 2;  // only 1 to 3 count
  double fLineWidthFactor = 1.0;
  bool fTextureCompression = false;
  SInt16 fCurrentThemeIndex = 0;
  // Tooltips of panes and toolbars.
  bool fShowTooltips = true;
};

// The use-OpenGL switch; false when there is no application object.
bool IsOpenGLSettingOn();

// Operating-system facts: the platform is of the NT family, the system is Vista or later.
bool IsPlatformNTFamily();
bool IsVistaOrLater();
