// The application subclass, as far as the lower subsystems use it: its settings with their
// factory values, the operating-system facts recorded at start-up, and the start-up, menu bar
// and document entries the framework calls.
#pragma once

#include <string>
#include <vector>

#include "application/TPreferences.h"
#include "application/TPreferenceFiles.h"
#include "framework/core/LApplication.h"
#include "framework/core/LBroadcaster.h"
#include "framework/core/LFile.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LMouseTracker.h"

class LDocument;
class LFile;
class LStr255;
class LWindow;
class TKeyedDataFile;
class TLHList;
class TPanoLocationAssociation;
class TScene;
class TSituation;

// The settings the lower subsystems read that the preference record has no row for; the
// factory values of a new application. Everything kept in the preferences file is a field of
// the record (fPreferences, CurrentPreferences()).
struct TXApplicationSettings {
  bool fUseOpenGL = true;
  bool fNicestHint = false;
  bool fTextureCompression = false;
  // Stars are queued into vertex arrays and drawn in batches.
  bool fStarVertexArrays = true;
  // Tooltips of panes and toolbars.
  bool fShowTooltips = true;
  UInt8 fDeveloperStatistics = 0;
  // Cleared when the windows resume.
  UInt8 fInBackground = 0;
  // Whether this machine takes part in a dome link now.
  bool fDomeLinkActive = false;
};

// The application's settings, or the factory values when there is no application object.
const TXApplicationSettings& CurrentApplicationSettings();

class TXApplication : public LApplication, public LListener, public LBroadcaster,
                     public TXApplicationSettings {
 public:
  // The newest object made becomes the application; its destruction leaves none.
  TXApplication();
  // Releases what the run made, in order: night vision, dialogs, the preferences written, the
  // plug-ins and star tables, documents and windows, the registries and the services.
  ~TXApplication() override;

  // Null when there is no application object.
  static TXApplication* GetApplication();

  // The user's preference record, with factory values until the files are read.
  TPreferences fPreferences;
  // The preferences file, its side files and the launch count.
  TPreferenceFiles fPreferenceFiles;

  // ---- Start-up ----
  // The traced start-up: every service in its fixed order behind the splash window, then the
  // document of the command line or a new one.
  void Initialize() override;
  // The edition's menu bar, without the Window menu's placeholder item.
  void PrepareToRun() override;
  void MakeMenuBar() { PrepareToRun(); }
  virtual void OnStartupIdle() {}

  // ---- Checks (each may end the program) ----
  void CheckScreenDepth();
  void CheckScreenDimensions();
  // The same for given figures: bits per pixel; full-screen client width and screen height.
  static void CheckScreenDepth(int bitsPerPixel);
  static void CheckScreenDimensions(int width, int height);
  void GetEnvironment();
  void CheckVideoHarwareSpecsMeetMinimum();

  // Night-vision (red light) mode: the display fades to the dimmed ramp over 5 seconds and
  // back. Never in a render edition; leaving with ask asks first.
  static void EnterNightVision();
  static void LeaveNightVision(bool ask);
  static bool IsNightVisionOn();
  // The fades' length (5 s; tests shorten it).
  static void SetNightVisionFadeSeconds(double seconds);

  // ---- Services ----
  // Builds the About box once; a second request while it is open does nothing.
  void ShowAboutBox();
  void ShowAbout() override { ShowAboutBox(); }
  LWindow* GetAboutBox() const { return fAboutBox; }
  // Asks the chain to quit without saving; true when everyone agreed.
  bool QuitLinkedPeers();
  // True only while the application is on the target chain and the scene's time flows (or it
  // flies a spaceship).
  bool SkipIdleSleep(TScene* scene) override;
  // The options menu is rebuilt whenever the application becomes the target.
  void OnActivate();
  void SuspendWindows();
  void ResumeWindows();
  void StartCalendarUpdate(SInt32 argument);
  void RestoreFrontWindow();
  void MinimizeFrontWindow();
  TPanoLocationAssociation* GetPanoLocationAssociation();
  // Carries out a pending update of the solar-system objects, then agrees.
  bool QueryQuitSelf();
  // While starting up nothing; afterwards a new document.
  void OnResume();
  // The scenes recompute their frame interval (the application is or is not in front).
  void OnAppActivated();
  void OnAppDeactivated();

  // ---- Commands ----
  // Plug-ins and the Window menu first, then the application's table; nothing before the
  // options registry and the plug-in manager exist.
  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  // The listener part: 203 from a link button (the object is its control), 900 and 'Away' from
  // the About box, 'More', 4522.
  void OnMessage(SInt32 message, void* object);
  void OnMessage(const TMessage& message) override {
    OnMessage(message.GetMessageNumber(), message.GetSender());
  }

  // ---- Documents ----
  // Clears a pending quit; a new untitled document below the edition's limit, else null.
  virtual LDocument* MakeNewDocument();
  // By the file's type: documents and texts (not while starting up), options, sounds, others.
  virtual LDocument* OpenDocumentFile(const LFile& file);
  // Below the limit: the open document of the file reverted, or a new one; at the limit the
  // first document takes the file's contents, after asking about its changes.
  LDocument* OpenDocumentOrReuse(const LFile& file);
  // Tells the user that the file of a document asked for is not there.
  void ReportMissingDocument(const std::string& path);
  void PrintDocumentFile(const LFile& file);
  // The Open dialog, then each chosen file.
  void PickDocumentToOpen();
  // Tells the render machines to restore or minimise their windows.
  void SendShowRenderWindow();
  void SendHideRenderWindow();
  // The hidden window calls these after its own handling of WM_ACTIVATEAPP.
  virtual void OnApplicationResumed() { OnAppActivated(); }
  virtual void OnApplicationSuspended() { OnAppDeactivated(); }

  // ---- Quit ----
  // The quit request: one question about two or more modified documents, then the quit
  // periodical closes the windows one by one.
  void RequestQuit(SInt32 saveOption) override { Quit(saveOption); }
  void Quit(SInt32 saveOption);
  bool IsQuitRequested() const { return fQuitRequested; }
  // Clearing the request deletes the quit periodical.
  void SetQuitRequested(bool requested);

  // ---- Window menu ----
  void AddWindowMenuItem(LWindow* window);
  // The 1-based item after the fixed ones titled as the window; 0 for none.
  SInt16 FindWindowMenuItem(LWindow* window);
  void RemoveWindowMenuItem(LWindow* window);
  LWindow* FindWindowForMenuCommand(SInt32 command);
  void BringWindowToFront(SInt32 command);

  bool fQuitRequested = false;
  LWindow* fAboutBox = nullptr;
  TLHList* fLHList = nullptr;
  TKeyedDataFile* fKeyedDataFile = nullptr;
  LFile fPreferencesFile;
  SInt16 fWindowMenuBaseCount = 0;
  SInt32 fNextWindowCommand = 10000;
  bool fWindowsSuspended = false;
  bool fStartingUp = true;
  SInt32 fCalendarUpdateCount = 0;
  SInt32 fCalendarUpdateArgument = 0;
  bool fCalendarUpdateRunning = false;
  TPanoLocationAssociation* fPanoLocationAssociation = nullptr;
  bool fAlternateBrushColour = false;
  bool fDeveloperTimings = false;
  bool fAlwaysRefreshInfo = false;
  // Lives until the process ends.
  TSituation* fAppSituation = nullptr;
  LMouseTracker fMouseTracker;

  // What the stand-in has been asked to do in this process, oldest first (tests read it).
  struct SDocumentRequest {
    bool isNew;
    std::string path;
  };
  static std::vector<SDocumentRequest>& DocumentRequests();
  // The dome commands the render-window commands would send ("key value"), oldest first.
  static std::vector<std::string>& DomeCommandLog();
};

// The application object from its creation by the run function until the run function
// deletes it.
extern TXApplication* gXApplication;
// Made by start-up from string list 10046 item 1; deleted by the application.
extern class TLanguageTranslator* gLanguageTranslator;

// Weekday 1 (Sunday) to 7 and month 1 to 12 by name in the user's language, at most 255
// bytes; false when the system gave no name.
bool GetLocalizedDayName(SInt16 weekday, LStr255& name);
bool GetLocalizedMonthName(SInt16 month, LStr255& name);

// The processor family's code for address templates (0xFF1B until the environment check).
extern SInt32 gProcessorCode;
// The code of an architecture and level, plus 1 on the NT family.
SInt32 ProcessorCodeFor(UInt16 architecture, UInt16 level, bool ntFamily);

// The use-OpenGL switch; false when there is no application object.
bool IsOpenGLSettingOn();

// Operating-system facts, read once by GatherSystemInformation.
bool IsPlatformNTFamily();
bool IsVistaOrLater();
