// The common base of a document's sky window: it knows its document and situation, switches
// between the four display modes (window, full screen, full screen with the menu bar, second
// monitor), answers the toolbar and scene-tab commands, turns a close request into a question
// to the document and keeps the title and its Window-menu item in step.
#pragma once

#include "framework/win32/LWindow.h"

class TOrvaneDoc;
class TSituation;

// Display modes; each is also the command that selects it.
enum : SInt32 {
  kDisplayWindow = 8100,
  kDisplayFullScreen = 8101,
  kDisplayFullScreenWithMenu = 8102,
  kDisplaySecondMonitor = 8103,
};

// Commands of the sky windows.
enum : SInt32 {
  kCmdToggleToolbar = 4490,
  kCmdToggleSceneTabs = 4491,
  kCmdHideToolbar = 4496,
  kCmdShowToolbar = 4497,
  kCmdToggleButtonBar = 7011,
};

// Pane ids of the sky-window layouts.
enum : FourCharCode {
  kSceneScrollerPane = 'ScSc',
  kToolbarPane = 'TolB',
  kButtonBarPane = 'ButB',
  kScenePane = 'SkyV',
  kSceneTabsPane = 'TabP',
  kDividerPane = 'Divi',
  kContentViewPane = 100,
};

class TBaseWindow : public LWindow {
 public:
  // Takes the document being built and its situation; mode 8100.
  explicit TBaseWindow(LStream* stream);
  // A window of the template, without layout (the framework's tests make plain sky windows).
  TBaseWindow(SInt16 templateId, UInt32 attributes, LCommander* superCommander);
  ~TBaseWindow() override;

  TOrvaneDoc* GetDocument() const { return fDocument; }
  TSituation* GetSituation() const { return fSituation; }
  SInt32 GetDisplayMode() const { return fDisplayMode; }
  QDRect GetSavedBounds() const { return fSavedBounds; }
  void SetSavedBounds(const QDRect& bounds) { fSavedBounds = bounds; }
  QDRect GetUserStateBounds() const { return GetUserBounds(); }

  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  // Hides the scene tabs when the window becomes small and shows them when it grows large.
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void OnActivated() override;
  void OnDeactivated() override;
  // Asks the document when it is modified, else closes it; nothing while the window is busy.
  void RequestClose() override;
  // Nothing while the window size is locked.
  void ZoomWindow(bool toStandard) override;
  virtual void SetDisplayMode(SInt32 mode);
  // The minimum and maximum content sizes (height, width), fixed at the current size while the
  // size is locked.
  virtual void GetSizeLimits(SDimension16& minimum, SDimension16& maximum);

  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

  // A window counts as small at a width of at most 790 or a height of at most 200.
  static bool IsSmallSize(SInt32 width, SInt32 height) { return width <= 790 || height <= 200; }

 protected:
  // Whether the window's size is locked (the situation keeps no such lock yet).
  bool IsSizeLocked() const { return false; }

 private:
  // Pixels by which full-screen rectangles overreach the screen so the scroll bars fall off it.
  SInt16 FullScreenOversize();
  void EnterFullScreen(bool withMenu);
  void EnterSecondMonitor();

  TSituation* fSituation = nullptr;
  TOrvaneDoc* fDocument = nullptr;
  SInt32 fDisplayMode = kDisplayWindow;
  QDRect fSavedBounds{-999, -999, -1000, -1000};
};

// Gives a new document's window a title no other window has: string list 300 item 1, else
// item 2 numbered from 1 to 49 (the 49th when all are taken).
void SetUniqueUntitledTitle(LWindow* window);

// The number of monitors of the desktop.
SInt32 CountMonitors();
// The display device (from 0) of the monitor nearest the window's top-left corner; the number
// of display devices when none matches, 0 when the monitor cannot be found.
SInt32 GetWindowDisplayIndex(LWindow* window);
// Pixels per inch of the display over 72 (the mean of both axes); 1 when it cannot be
// measured, never less than 1.
double GetDisplayScale(SInt32 displayIndex);
