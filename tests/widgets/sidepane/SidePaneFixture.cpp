/*
 * Builds a side pane inside a test window. SidePane makes the tabs view 'TabP', which is open at
 * the panel width plus 25, and the multi-panel view 'Mult'. Both share a view record whose
 * horizontal scroll unit is the animation step, and the tabs' broadcasts are recorded in heard.
 * AddPanel sizes each TestPanel to 'Mult' and hands it to the tabs. Each TestPanel logs its
 * horizontal offsets and calls onMove after each one. Click scripts the pointer and sends a press
 * and a release to the root window.
 */
#include "SidePaneFixture.h"

#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "application/USidePanePreferences.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UPaneClasses.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "widgets/USidePaneClasses.h"

// The root window of the control tests.
#include "framework/win32/controls/ControlsFixture.cpp"
#include "support/TestPaths.h"

namespace {

SPaneRecord Bound(FourCharCode id, SInt16 left, SInt16 top, SInt16 width, SInt16 height,
                  bool visible = true) {
  SPaneRecord r = PaneRecord(id, left, top, width, height);
  // The record is bound on all four sides. TestPanels pass visible as false, so each panel starts
  // hidden until the panel view shows it.
  r.bindLeft = r.bindTop = r.bindRight = r.bindBottom = true;
  r.visible = visible;
  return r;
}

}  // namespace

TestPanel::TestPanel(FourCharCode id, SInt16 width, SInt16 height, const QDColour& colour,
                     const std::string& title)
    : TPanel(Bound(id, 0, 0, width, height, false), SViewRecord{}),
      fColour(colour),
      fTitle(title) {}

void TestPanel::OnDraw() {
  StPenAndColourSaver pen;
  QDRect r;
  GetLocalFrameRect(r);
  gGDI.SetForeColour(fColour);
  gGDI.FillRect(FRect(r));
  gGDI.SetForeColour(QDColour(0, 0, 0));
  gGDI.MoveTo(r.left + 12, r.top + 24);
  gGDI.DrawString(LStr255(fTitle.c_str()));
}

void TestPanel::OffsetBy(SInt32 dh, SInt32 dv, bool redraw) {
  TPanel::OffsetBy(dh, dv, redraw);
  if (dh != 0) {
    moves.push_back(dh);
    // The hook runs after the base offset, so it sees the panel already in its new place.
    if (onMove) onMove();
  }
}

void TestPanel::OnShown() {
  // Keeps the scene the panel had at the moment it was shown, so a test can check that the scene
  // was set first.
  sceneWhenShown = GetScene();
}

SidePane::SidePane(SInt16 panelWidth, SInt32 unit) {
  SetDefaultView(&root);
  SPaneRecord pane = PaneRecord('TabP', 0, 0, SInt16(panelWidth + 25), 440);
  pane.bindLeft = pane.bindTop = pane.bindBottom = true;
  SViewRecord view;
  view.scrollUnitH = unit;
  tabs = new TSceneTabs(pane, view);
  mpv = new TMultiPanelViewAssociatedWithScene(Bound('Mult', 0, 0, panelWidth, 440), view, 'TabP');
  root.FinishHierarchy();
  // As the sky window sets its side pane up.
  tabs->SetMinValue(1);
  tabs->SetMaxValue(1);
  tabs->Subscribe(&heard);
}

SidePane::~SidePane() {
  // Clears the active target so that no commander points into the destroyed panes, and ends any
  // pointer script a test left running.
  LCommander::SetTarget(nullptr);
  PlatformEndPointerScript();
}

TestPanel* SidePane::AddPanel(const char* title, SInt16 width, bool resizable, SInt16 minWidth,
                              SInt16 maxWidth) {
  static const QDColour colours[] = {{0xC8C8, 0xDCDC, 0xF0F0},
                                     {0xD8D8, 0xF0F0, 0xD0D0},
                                     {0xF4F4, 0xE0E0, 0xC4C4},
                                     {0xE8E8, 0xD0D0, 0xF0F0}};
  SetDefaultView(mpv);
  const SDimension16 size = mpv->GetPaneSize();
  // Panel ids count up from 'pnl1'. The panel takes the multi-panel view's size, while width is
  // the panel width its tab asks for. Colours repeat every four panels.
  auto* panel = new TestPanel(FourCharCode('pnl0' + panels.size() + 1), size.width, size.height,
                              colours[panels.size() % 4], title);
  tabs->AddPanelTab(nullptr, nullptr, 0, panel, LStr255(title), 32767, width, resizable, minWidth,
                    maxWidth, 3011, 32767);
  panels.push_back(panel);
  return panel;
}

void SidePane::ClickAt(SInt16 h, SInt16 v) {
  POINT screen{h, v};
  ClientToScreen(root.Window(), &screen);
  // The pointer is scripted at the screen point with no button held, and both messages are sent
  // synchronously, so the click is finished on return.
  PlatformScriptPointer(screen, 0);
  SendMessageA(root.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(h, v));
  SendMessageA(root.Window(), WM_LBUTTONUP, 0, MAKELPARAM(h, v));
  PlatformEndPointerScript();
}

void SidePane::Click(LPane* pane) {
  QDRect r;
  ASSERT_TRUE(pane->GetPortFrameRect(r));
  ClickAt(SInt16((r.left + r.right) / 2), SInt16((r.top + r.bottom) / 2));
}

void SidePaneTest::SetUp() {
  // The interface images are read from the build's data folder.
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  OpenTestResources();
  RegisterPaneClasses();
  RegisterSidePaneClasses();
  SetPanelAnimationOn(false);
  SetFixedPanelWidthOn(true);
}

void SidePaneTest::TearDown() {
  // Restores the preferences so that a test which changed them does not affect the next one.
  SetPanelAnimationOn(false);
  SetFixedPanelWidthOn(true);
  PlatformEndPointerScript();
}

void SaveScreenshot(ControlRoot& root, const char* name) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  // Without ORVANE_SCREENSHOT_DIR, nothing is drawn or saved.
  if (!dir) return;
  root.DrawAll();
  PlatformWidget(root.Window())->grab().save(QString(dir) + "/" + name);
}
