// A side pane built in code inside a test window: the tabs view 'TabP' with its multi-panel
// view 'Mult', and drawn test panels added through AddPanelTab.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/win32/controls/ControlsFixture.h"
#include "widgets/TMultiPanelViews.h"
#include "widgets/TPanel.h"
#include "widgets/TSceneTabs.h"

// A panel that fills its frame with a colour and its title, and records its horizontal moves.
class TestPanel : public TPanel {
 public:
  TestPanel(FourCharCode id, SInt16 width, SInt16 height, const QDColour& colour,
            const std::string& title);
  void OnDraw() override;
  void OffsetBy(SInt32 dh, SInt32 dv, bool redraw) override;
  void OnShown() override;

  std::vector<SInt32> moves;
  std::function<void()> onMove;
  TScene* sceneWhenShown = nullptr;

 private:
  QDColour fColour;
  std::string fTitle;
};

class SidePane {
 public:
  // The pane is open at panel width + 25, its panels and animation step `unit`.
  explicit SidePane(SInt16 panelWidth = 200, SInt32 unit = 10);
  ~SidePane();

  TestPanel* AddPanel(const char* title, SInt16 width, bool resizable = true, SInt16 minWidth = 100,
                      SInt16 maxWidth = 600);
  TVerticalTabButton* Tab(SInt32 index) { return tabs->GetTabAt(index); }
  SInt16 Width() { return tabs->GetPaneSize().width; }
  // A press and release at the port point, as the window procedure hands them on.
  void ClickAt(SInt16 h, SInt16 v);
  void Click(LPane* pane);
  std::vector<SInt32> Heard() { return heard.Numbers(); }

  ControlRoot root{760, 440};
  TSceneTabs* tabs = nullptr;
  TMultiPanelViewAssociatedWithScene* mpv = nullptr;
  Recorder heard;
  std::vector<TestPanel*> panels;
};

// Resets the side pane's preferences to their factory settings for the test.
class SidePaneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

void SaveScreenshot(ControlRoot& root, const char* name);
