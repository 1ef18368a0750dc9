// The application subclass, as far as the lower subsystems use it: its settings with their
// factory values, the operating-system facts recorded at start-up, and the start-up, menu bar
// and document entries the framework calls.
#pragma once

#include <string>
#include <vector>

#include "application/TPreferences.h"
#include "framework/core/LApplication.h"

class LFile;

// The settings the lower subsystems read; the factory values of a new application.
struct TXApplicationSettings {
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
  // Stars are queued into vertex arrays and drawn in batches.
  bool fStarVertexArrays = true;
  // Labels keep their fractional positions; off rounds them to whole pixels.
  bool fSmoothLabelPositions = true;
  // The star image set: a folder of the data folder's star folder; empty stands for the
  // default set (5001, 21). Changing it must call ReleaseStarTextures.
  std::string fStarImageSetName;
  SInt16 fCurrentThemeIndex = 0;
  // Tooltips of panes and toolbars.
  bool fShowTooltips = true;
  // The main loop ticks the scene on every pass while set.
  UInt8 fFullSpeed = 0;
  SInt32 fUndoLevels = 50;
  UInt8 fDeveloperStatistics = 0;
  SInt16 fThemeIndex = 0;
  // Cleared when the windows resume.
  UInt8 fInBackground = 0;
  // Option changes of brightness fade in gradually (10108, 113); operations that assign many
  // options at once clear it meanwhile.
  bool fFadingAllowed = true;
  // Dome link: the server port (10108/74), the port the render editions answer instead
  // (10108/133), the dome projection switch (10108/87), and whether this machine takes part in
  // a link now.
  SInt32 fDomeLinkSetting = 56895;
  SInt32 fDomeLinkRenderSetting = 56896;
  bool fEditionSwitch87 = false;
  bool fDomeLinkActive = false;
};

class TXApplication : public LApplication, public TXApplicationSettings {
 public:
  // The newest object made becomes the application; its destruction leaves none.
  TXApplication();
  ~TXApplication() override;

  // Null when there is no application object.
  static TXApplication* GetApplication();

  // The user's preference record, with factory values until the files are read.
  TPreferences fPreferences;

  // Night-vision (red light) mode. Leaving does nothing unless the mode is on.
  static void EnterNightVision();
  static void LeaveNightVision(bool ask);
  static bool IsNightVisionOn();

  // The start-up: registers nothing yet; makes a first document when asked to.
  void Initialize() override;
  // The edition's menu bar.
  void PrepareToRun() override;
  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

  // Opens a document file; makes a new document.
  virtual void OpenDocumentFile(const LFile& file);
  virtual void MakeNewDocument();
  // The hidden window calls these after its own handling of WM_ACTIVATEAPP.
  virtual void OnApplicationResumed() {}
  virtual void OnApplicationSuspended() {}

  // What the stand-in has been asked to do in this process, oldest first (tests read it).
  struct SDocumentRequest {
    bool isNew;
    std::string path;
  };
  static std::vector<SDocumentRequest>& DocumentRequests();
};

// The use-OpenGL switch; false when there is no application object.
bool IsOpenGLSettingOn();

// Operating-system facts: the platform is of the NT family, the system is Vista or later.
bool IsPlatformNTFamily();
bool IsVistaOrLater();
