// The custom controls' test window built from its layout, each kind in its looks; the earlier
// themed drawing (check marks, panels, headers) beside it, now with its images.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WidgetRoot.h"
#include "framework/core/LCommander.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/UPaneClasses.h"
#include "graphics/TTavroGDI.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TChoiceButton.h"
#include "widgets/TCluster.h"
#include "widgets/TColourSwatchControl.h"
#include "widgets/ZBaseButton.h"

namespace {

TEST(CustomControlsWindow, EveryKindIsBuiltFromTheLayoutAndDraws) {
  PrepareWidgetTests();
  RegisterPaneClasses();
  WidgetRoot root(520, 380);
  LCommander chain(nullptr);
  auto* window = dynamic_cast<LView*>(BuildPaneFromPPob(9800, &root, &chain));
  ASSERT_NE(window, nullptr);
  root.FinishHierarchy();
  const struct {
    FourCharCode id;
    bool made;
  } panes[] = {
      {'zt1 ', dynamic_cast<ZBasicTextButton*>(window->FindPaneWithId('zt1 ')) != nullptr},
      {'tb1 ', dynamic_cast<TTextureButton*>(window->FindPaneWithId('tb1 ')) != nullptr},
      {'tc1 ', dynamic_cast<TTextureCheckbox*>(window->FindPaneWithId('tc1 ')) != nullptr},
      {'ch1 ', dynamic_cast<TChoiceButton*>(window->FindPaneWithId('ch1 ')) != nullptr},
      {'ct1 ', dynamic_cast<TChoiceTitleButton*>(window->FindPaneWithId('ct1 ')) != nullptr},
      {'cl1 ', dynamic_cast<TClusteredCheckBox*>(window->FindPaneWithId('cl1 ')) != nullptr},
      {'cl2 ', dynamic_cast<TClusteredPopup*>(window->FindPaneWithId('cl2 ')) != nullptr},
      {'wel1', dynamic_cast<TWellView*>(window->FindPaneWithId('wel1')) != nullptr},
      {'sw1 ', dynamic_cast<TColourSwatchControl*>(window->FindPaneWithId('sw1 ')) != nullptr},
      {'tab1', dynamic_cast<TColourTableView*>(window->FindPaneWithId('tab1')) != nullptr},
  };
  for (const auto& p : panes)
    EXPECT_TRUE(p.made) << std::string(reinterpret_cast<const char*>(&p.id), 4);

  // The second of each trio dimmed, the third pressed; the second themed button hovered.
  window->FindPaneWithId('zt2 ')->DisablePane();
  window->FindPaneWithId('tb2 ')->DisablePane();
  window->FindPaneWithId('sw2 ')->DisablePane();
  root.DrawAll();
  for (FourCharCode id : {FourCharCode('zt3 '), FourCharCode('tb3 ')}) {
    auto* button = dynamic_cast<LControl*>(window->FindPaneWithId(id));
    button->PrepareDrawing(button);
    button->HighlightPart(1, true, false);
  }
  auto* swatch = dynamic_cast<TColourSwatchControl*>(window->FindPaneWithId('sw3 '));
  swatch->SetHilite(true);
  window->FindPaneWithId('ch2 ')->OnMouseMoved(QDPoint(120, 60), SEventRecord());

  // The members of a check-box cluster that is on are enabled.
  EXPECT_TRUE(window->FindPaneWithId('cb1 ')->IsEnabledAndShown());

  // Check marks, small panels and headers with their images, bottom right.
  root.PrepareDrawing(&root);
  DrawUICheckMark(QDRect(420, 240, 432, 252), 1);
  DrawUICheckMark(QDRect(440, 240, 452, 252), 0);
  SUIElementState active;
  active.active = 1;
  DrawUIElement(QDRect(420, 260, 436, 276), 6, active);
  DrawUIElement(QDRect(420, 290, 510, 310), 10, active);
  active.flags = 0x100;
  DrawUIElement(QDRect(420, 320, 510, 340), 10, active);
  EXPECT_NE(root.At(425, 245), root.At(445, 245));  // the checked mark differs

  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    root.Buffer().save(QString::fromUtf8(dir) + "/custom-controls.png");
  delete window;
}

}  // namespace
