// The splash window of start-up with its status line, and the start-up trace file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

class LApplication;
class LCommander;
class LString;
class LWindow;
class StDialogHandler;

// The splash: the edition's About layout under a modal dialog handler, without the About box's
// buttons, its texts filled in.
class TSplashScreen {
 public:
  TSplashScreen(SInt16 layoutId, LCommander* superior);
  ~TSplashScreen();
  LWindow* GetWindow() const;
  // Shows the window and paints it at once.
  void ShowNow();
  // Paints what is pending now.
  void Redraw();

 private:
  std::unique_ptr<StDialogHandler> fHandler;
};

// The splash while start-up runs, else null.
extern TSplashScreen* gSplashScreen;
// The splash's OpenGL drawer while start-up runs, else null.
extern class TOpenGLDrawer* gStartupOpenGLDrawer;
// Set by the hidden start-up keys: options browsers list every option switched off.
extern bool gListedOptionsStartOff;
// "C01F0T0000" for the all-sky image layer.
extern char gAllSkyImageCode[11];
// String list 11001 items 1 and 2, loaded at start-up.
extern LStr255 gStartupText1;
extern LStr255 gStartupText2;

// Sets the text of the splash's pane 'Stat' and draws it at once; silent when anything is
// missing. The texts are also kept, oldest first.
void ReportStartupStatus(LApplication* application, const LString& status, TSplashScreen* splash);
void ReportStartupStatus(const LString& status, TSplashScreen* splash);
std::vector<std::string>& StartupStatusLog();
// Tests: called after each status shown on a splash (none: no call).
void SetStartupStatusObserver(std::function<void(TSplashScreen* splash)> observer);

// The texts of panes '1111', '2222' and the third pane given: "@1" empty, "@2" the splash text
// (10001, 7), "@3" the edition's long version text, each first occurrence.
void FillAboutTexts(LWindow* window, FourCharCode thirdPane);

// "AppInit.log" in the preferences folder; empty when it cannot be located (tried again on the
// next call).
const char* StartupTraceFilePath();
// The local time by "%X", at most 14 characters (a static buffer).
const char* StartupTraceTimeStamp();
// Appends "<time stamp>: <text>\n"; nothing when the file cannot be opened.
void WriteStartupTrace(const char* text);
// Empties the trace file.
void ClearStartupTrace();
