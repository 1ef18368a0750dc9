// A test window laid out like a sky window, built from its layout, set up as the sky window
// sets up its side pane, with three drawn test panels: open, collapsed and in the middle of a
// slide. The pictures are saved for a look when ORVANE_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "SidePaneFixture.h"
#include "application/USidePanePreferences.h"
#include "framework/core/LStreamReader.h"
#include "graphics/TUITexture.h"
#include "widgets/TDividerControl.h"

namespace {

class SidePaneWindow : public SidePaneTest {};

TEST_F(SidePaneWindow, TheLayoutBuildsAndDraws) {
  ControlRoot root(720, 440);
  LCommander chain(nullptr);
  auto* window = dynamic_cast<LView*>(BuildPaneFromPPob(9700, &root, &chain));
  ASSERT_NE(window, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneWithId('TabP'));
  auto* mpv = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(window->FindPaneWithId('Mult'));
  auto* right = dynamic_cast<TRightView*>(window->FindPaneWithId('Topp'));
  auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneWithId('Divi'));
  ASSERT_TRUE(tabs && mpv && right && divider);
  EXPECT_FALSE(divider->IsVertical());
  EXPECT_EQ(divider->GetFirstPane(), window->FindPaneWithId('Skyv'));
  EXPECT_EQ(tabs->GetTabStrip()->GetPaneSize().width, 19);
  EXPECT_EQ(tabs->GetDefaultOpenWidth(), 200);

  // The sky window's set-up: target, range 1..1, the edition's tabs, the right-hand view.
  tabs->SetDefaultTarget(&chain);
  tabs->SetMinValue(1);
  tabs->SetMaxValue(1);
  const struct {
    const char* title;
    QDColour colour;
  } panels[] = {{"Find", {0xC8C8, 0xDCDC, 0xF0F0}},
                {"Options", {0xD8D8, 0xF0F0, 0xD0D0}},
                {"Information", {0xF4F4, 0xE0E0, 0xC4C4}}};
  std::vector<TestPanel*> made;
  for (const auto& p : panels) {
    SetDefaultView(mpv);
    auto* panel = new TestPanel(FourCharCode('pnl1' + made.size()), 200, 440, p.colour, p.title);
    ASSERT_EQ(tabs->AddPanelTab(nullptr, &chain, 0, panel, LStr255(p.title), 32767, 200, true, 150,
                                400, 3011, 2),
              panel);
    EXPECT_EQ(panel->GetTab(), tabs->GetTabAt(SInt32(made.size() + 1)));
    made.push_back(panel);
  }
  tabs->Subscribe(right);
  tabs->SelectTab(tabs->FindTabByTitle(LStr255("Find")), true, false);
  tabs->Expand(false);
  EXPECT_EQ(mpv->GetCurrentIndex(), 1);
  EXPECT_EQ(right->GetFrameLocation().h, 225);
  LStr255 tip;
  EXPECT_TRUE(tabs->GetTabAt(1)->GetHelpText(tip));
  EXPECT_EQ(tip.ToStdString(), "Find objects by name");
  root.DrawAll();
  SaveScreenshot(root, "side-pane-open.png");
  // The tab faces and the divider come from the generated interface images.
  EXPECT_TRUE(GetVerticalTabTexture().IsLoaded());
  EXPECT_NE(GetDividerTexture(false, false), nullptr);
  // The strip sits at the pane's right edge, the grip band left of it.
  const QColor band = root.Buffer().pixelColor(200, 100);
  EXPECT_NEAR(band.blue(), 0xB1, 1);
  EXPECT_NEAR(band.green(), 0x54, 1);

  tabs->Collapse(false);
  EXPECT_EQ(right->GetFrameLocation().h, 25);
  root.DrawAll();
  SaveScreenshot(root, "side-pane-collapsed.png");
  tabs->Expand(false);

  SetPanelAnimationOn(true);
  QImage middle;
  made[0]->onMove = [&] {
    if (made[0]->moves.size() == 10) middle = root.Buffer().copy();
  };
  tabs->SelectTab(tabs->GetTabAt(2), true, false);
  EXPECT_EQ(mpv->GetCurrentIndex(), 2);
  EXPECT_FALSE(middle.isNull());
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    middle.save(QString(dir) + "/side-pane-sliding.png");
  delete window;
}

}  // namespace
