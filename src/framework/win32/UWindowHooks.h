// What the window framework asks of the program built on it: the edition, the application
// object, the interface theme, the current scene and sky windows, the plug-ins and the run
// routine. The program installs its answers at start; until then (and in a program without
// them) every slot gives the framework's own answer, the one it gives with no edition and no
// application object.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

class LCommander;
class LFile;
class LOffscreenView;
class LString;
class LStr255;
class LView;
class LWindow;
struct QDColour;
struct SDimension16;

struct SWindowHooks {
  // The edition ------------------------------------------------------------------------------

  // Whether the window template is the edition's first sky window, which has no owner window
  // (default: no).
  bool (*IsMainSkyWindowTemplate)(SInt16 templateId);
  // Whether the edition shows the button bar's toolbar; the edition is made first when there is
  // none yet (default: no).
  bool (*ShowsToolbar)();
  // Whether alerts answer OK at once, without showing (default: no).
  bool (*AlertsAnswerThemselves)();
  // Fills the edition's placeholders into an alert's text (default: the text as it is).
  void (*ExpandPlaceholders)(LStr255& text);
  // The edition's flag that holds back its periodic work while a menu or a click is tracked
  // (default: never set).
  bool (*GetSuspendFlag)();
  void (*SetSuspendFlag)(bool suspended);

  // The application object -------------------------------------------------------------------

  // The application, as the commander that takes a second copy's request, while it runs
  // (default: none).
  LCommander* (*RunningApplication)();
  // The running application opens the file as a document (default: nothing).
  void (*OpenDocument)(const LFile& file);
  // The program came to the front (true) or went behind another (false) (default: nothing).
  void (*ApplicationActivated)(bool active);
  // All windows resumed: the program is no longer in the background (default: nothing).
  void (*WindowsResumed)();
  // A window was activated, or goes: the quit task closes the window activated last (default:
  // nothing).
  void (*WindowActivated)(LWindow* window);
  void (*WindowGone)(LWindow* window);
  // Whether panes get tooltips (default: no).
  bool (*ShowsTooltips)();
  // Whether the theme's backdrop pictures are drawn with OpenGL (default: no).
  bool (*DrawsWithOpenGL)();
  // An offscreen view copied its buffer to the window in that many milliseconds (default:
  // nothing).
  void (*OffscreenCopied)(LOffscreenView* view, double milliseconds);
  // The size limits of a window that sets its own, true for such a window (default: none does).
  bool (*GetWindowSizeLimits)(LWindow* window, SDimension16& minimum, SDimension16& maximum);
  // Whether the window is a sky window, whose toolbar view redraws beside its side panels
  // (default: no).
  bool (*IsSkyWindow)(LView* window);

  // The interface theme ----------------------------------------------------------------------

  // Whether the current theme draws its backdrop (default: no).
  bool (*ThemeHasBackdrop)();
  // The theme's background colour with a backdrop, else white (default: white).
  void (*GetThemeBackgroundColour)(QDColour& out);
  // With a backdrop, the drawing foreground colour becomes the backdrop text colour (default:
  // nothing).
  void (*ApplyThemeBackdropColour)();
  // The text colour of themed text boxes and group titles (default: dark grey, 0x1111).
  void (*GetThemeTextBoxColour)(QDColour& out);
  // The current theme's index in the theme list, -1 for none (default: -1).
  SInt32 (*GetCurrentThemeIndex)();
  // The file of that name in the current theme's folder (default: the file left as it is).
  void (*MakeThemeFile)(const LString& name, LFile& out);

  // The current scene --------------------------------------------------------------------------

  // The space key was pressed (default: nothing).
  void (*SpaceKey)();
  // The escape key was pressed: the current scene's activity stops (default: nothing).
  void (*EscapeKey)();
  // A modifier key changed: the pane under the mouse sets its cursor again (default: nothing).
  void (*ModifierKeysChanged)();
  // A tool button of the tool palette (0 to 7) chose its tool (default: nothing).
  void (*SelectTool)(SInt16 tool);

  // The data folder and the plug-ins -----------------------------------------------------------

  // The file in a sub-folder of the data folder, true when it exists (default: none exists).
  bool (*FindDataFile)(const LString& subFolder, const LString& name, LFile& out);
  // True when a plug-in handled the window message (default: none does).
  bool (*PluginHandlesMessage)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The program's run ------------------------------------------------------------------------

  // The one-time set-up before the edition is made (default: nothing).
  void (*InitializeOnce)();
  // Makes the edition and answers its letter; false when the edition file names a letter that
  // no edition uses (default: false, there is no edition: the program ends as it then does).
  bool (*MakeEdition)(char& letter);
  // Runs the application until it quits; answers its exit code (default: 0 at once).
  SInt32 (*RunApplication)();
};

// The installed answers; every slot is set.
const SWindowHooks& WindowHooks();
// Installs the answers; a slot left null keeps the answer it has (its default until one is
// installed).
void InstallWindowHooks(const SWindowHooks& hooks);
// The defaults again (tests).
void ResetWindowHooks();
