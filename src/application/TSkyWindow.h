// The sky window of a document: the base window with the panes of its layout (scene scroller,
// toolbar, content view under the button bar, button bar, scene), the button bar's show and
// hide, and the suspension of floating windows while the application's last window is
// minimised.
#pragma once

#include "application/TBaseWindow.h"

class LButtonBar;
class LView;
class TScene;

class TSkyWindow : public TBaseWindow {
 public:
  explicit TSkyWindow(LStream* stream);
  TSkyWindow(SInt16 templateId, UInt32 attributes, LCommander* superCommander)
      : TBaseWindow(templateId, attributes, superCommander) {}

  // Finds the panes of the layout; a missing pane or one of another class stays none.
  void OnCreationComplete() override;
  // The scene paints every pixel: nothing is erased.
  LRESULT CallDefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnRestore() override;
  void OnMaximize() override;
  void OnMinimize() override;
  // 7011 shows or hides the button bar.
  bool HandleCommand(SInt32 command, void* param) override;

  // Each moves the content view and the toolbar by the bar's height and stores the setting;
  // nothing without a button bar.
  void ShowButtonBar();
  void HideButtonBar();

  LPane* GetSceneScroller() const { return fSceneScroller; }
  LPane* GetToolbar() const { return fToolbar; }
  LView* GetContentView() const { return fContentView; }
  LButtonBar* GetButtonBar() const { return fButtonBar; }
  // The scene pane 'SkyV' when it is a scene.
  TScene* GetScene() const { return fScene; }

 private:
  void MoveBarPanes(SInt32 distance);
  void ResumeApplicationWindows();

  LPane* fSceneScroller = nullptr;
  LPane* fToolbar = nullptr;
  LView* fContentView = nullptr;
  LButtonBar* fButtonBar = nullptr;
  TScene* fScene = nullptr;
};


// Class ids of the sky windows in layouts.
inline constexpr FourCharCode kSkyWindowClassId = 'SkyW';
inline constexpr FourCharCode kControllerWindowClassId = 'ConW';
// Registers 'SkyW' and 'ConW' (the class registry calls it).
void RegisterSkyWindowClasses();
