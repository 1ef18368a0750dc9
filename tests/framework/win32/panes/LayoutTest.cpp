// A window built from the test layout of the resource file: frames, bindings, states, the
// listener list, and what it looks like drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "PaneFixture.h"
#include "TestPanes.h"
#include "framework/core/LBroadcaster.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/UDrawingUtils.h"

namespace {

class Listener : public LListener {
 public:
  void OnMessage(const TMessage& m) override {
    heard.push_back({m.GetMessageNumber(), m.GetParam()});
  }
  std::vector<std::pair<SInt32, SInt32>> heard;
};

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    RegisterTestPaneClasses();
    SetDrawingFeature(kDrawingFeatureColour, true);
    top = BuildPaneFromPPob(9000, &root, nullptr);
  }
  QDRect Frame(FourCharCode id) {
    QDRect r;
    LPane* pane = root.FindPaneWithId(id);
    EXPECT_NE(pane, nullptr);
    if (pane) pane->GetPortFrameRect(r);
    return r;
  }
  TestRoot root{320, 200};
  LPane* top = nullptr;
};

TEST_F(Layout, BuildsThePaneTreeWithTheRecordsFramesAndStates) {
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetPaneId(), FourCharCode('cont'));
  EXPECT_EQ(top->GetSuperView(), &root);
  const struct {
    FourCharCode id;
    QDRect frame;
    SInt32 visible;
    FourCharCode super;
  } panes[] = {
      {'head', QDRect(0, 0, 320, 28), kTriStateOn, 'cont'},
      {'red ', QDRect(12, 40, 92, 90), kTriStateOn, 'cont'},
      {'gren', QDRect(104, 40, 184, 90), kTriStateOff, 'cont'},
      {'blue', QDRect(104, 40, 184, 90), kTriStateOn, 'cont'},
      {'scrl', QDRect(196, 40, 306, 100), kTriStateOn, 'cont'},
      {'deep', QDRect(206, 20, 296, 100), kTriStateOn, 'scrl'},  // scrolled up by 40
      {'okay', QDRect(120, 160, 210, 186), kTriStateOn, 'cont'},
      {'cncl', QDRect(218, 160, 308, 186), kTriStateOn, 'cont'},
  };
  for (const auto& p : panes) {
    SCOPED_TRACE(p.frame.DebugText());
    LPane* pane = root.FindPaneWithId(p.id);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Frame(p.id).DebugText(), p.frame.DebugText());
    EXPECT_EQ(pane->GetVisibleState(), p.visible);
    EXPECT_EQ(pane->GetEnabledState(), kTriStateOn);
    EXPECT_EQ(pane->GetSuperView()->GetPaneId(), p.super);
  }
  EXPECT_EQ(root.FindPaneWithId('blue')->GetUserData(), 7);
  auto* scroller = dynamic_cast<LView*>(root.FindPaneWithId('scrl'));
  SPoint32 scroll;
  scroller->GetScrollOffset(scroll);
  EXPECT_EQ(scroll.v, 40);
  EXPECT_EQ(scroller->GetScrollUnit().v, 10);
  QDRect visible;
  root.FindPaneWithId('deep')->GetVisiblePartRect(visible);
  EXPECT_EQ(visible.DebugText(), QDRect(206, 40, 296, 100).DebugText());
  // The press at the top-most shown pane: blue covers the hidden green box.
  EXPECT_EQ(root.FindDeepestShownPaneAt(150, 60), root.FindPaneWithId('blue'));
}

TEST_F(Layout, BoundEdgesFollowTheWindow) {
  root.ResizeBy(40, 30, false);
  EXPECT_EQ(Frame('cont').DebugText(), QDRect(0, 0, 360, 230).DebugText());
  EXPECT_EQ(Frame('head').DebugText(), QDRect(0, 0, 360, 28).DebugText());
  EXPECT_EQ(Frame('red ').DebugText(), QDRect(12, 40, 92, 90).DebugText());
  EXPECT_EQ(Frame('scrl').DebugText(), QDRect(236, 40, 346, 100).DebugText());
  EXPECT_EQ(Frame('deep').DebugText(), QDRect(246, 20, 336, 100).DebugText());
  EXPECT_EQ(Frame('okay').DebugText(), QDRect(160, 190, 250, 216).DebugText());
}

TEST_F(Layout, TheListenerListLinksTheControls) {
  Listener listener;
  ConnectControlsToListener(&listener, &root, 9000);
  auto* okay = dynamic_cast<LControl*>(root.FindPaneWithId('okay'));
  auto* cancel = dynamic_cast<LControl*>(root.FindPaneWithId('cncl'));
  ASSERT_NE(okay, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(okay->HasListener(&listener));
  EXPECT_TRUE(cancel->HasListener(&listener));

  SMouseDownRecord press;
  press.portPoint = press.localPoint = QDPoint(150, 170);
  root.HandleMouseDown(press);
  press.portPoint = press.localPoint = QDPoint(250, 170);
  root.HandleMouseDown(press);
  const std::vector<std::pair<SInt32, SInt32>> expected = {{9001, 1}, {9002, 1}};
  EXPECT_EQ(listener.heard, expected);

  // A pane that only broadcasts (no control) is linked by the broadcaster form.
  Listener other;
  ConnectBroadcastersToListener(&other, &root, 9000);
  EXPECT_TRUE(okay->HasListener(&other));
}

TEST_F(Layout, TheWindowDrawsItsLayout) {
  root.DrawAll();
  QImage& image = root.Buffer();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    image.save(QString(dir) + "/panes-layout.png");
  auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(3, 3), 0x2E4A70u);      // header
  EXPECT_EQ(at(15, 85), 0xD03030u);    // red box, below its caption
  EXPECT_EQ(at(108, 86), 0x3050C0u);   // blue covers the hidden green box
  EXPECT_EQ(at(200, 60), 0xFFFFFFu);   // the scrolled view's image left of its box
  EXPECT_EQ(at(210, 42), 0xE0A020u);   // the box inside it, from its scrolled middle
  EXPECT_EQ(at(210, 101), 0xFFFFFFu);  // nothing of it below the view
  EXPECT_EQ(at(120, 170), 0x404040u);  // the button's frame
  // The captions draw text into their boxes: some pixels differ from the fill.
  int text = 0;
  for (int x = 12; x < 92; ++x)
    for (int y = 40; y < 90; ++y) text += at(x, y) != 0xD03030u;
  EXPECT_GT(text, 20);
}

}  // namespace
