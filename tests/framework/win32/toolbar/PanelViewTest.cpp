// Side-panel views: drawing places the native windows of the hierarchy and has the sky
// window's toolbar view redraw the strip beside the panel.
#include <gtest/gtest.h>

#include <vector>

#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "framework/win32/TPanelView.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"

namespace {

// The sky window layout of the reference edition.
constexpr SInt16 kSkyWindowLayout = 1063;

constexpr UInt32 kRegular = kWindowRegular | kWindowEnabledAtCreation;

// A pane that notes what the panel asks of it.
class NotingPane : public LPane {
 public:
  NotingPane(FourCharCode id, LView* into) : LPane(Record(id), into) {}
  static SPaneRecord Record(FourCharCode id) {
    SPaneRecord r;
    r.paneID = id;
    r.width = 100;
    r.height = 20;
    r.visible = r.enabled = true;
    return r;
  }
  void InvalidateLocalRect(const QDRect& rect) override { invalidated.push_back(rect); }
  void OnFrameChanged(bool redraw) override { frameChanges.push_back(redraw); }
  std::vector<QDRect> invalidated;
  std::vector<bool> frameChanges;
};

TEST(PanelView, DrawingPlacesTheNativeWindowsAndRedrawsTheToolbarStrip) {
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  ASSERT_NE(OpenProgramResourceFile(), -1);
  RegisterFrameWindowClasses(nullptr);
  RegisterWindowClasses();
  TXApplication app;
  for (bool sky : {true, false}) {
    LWindow* window = sky ? new TSkyWindow(kSkyWindowLayout, kRegular, &app)
                          : new LWindow(kSkyWindowLayout, kRegular, &app);
    auto* toolbar = new NotingPane('TolB', window);
    SPaneRecord record = NotingPane::Record('Pan1');
    record.left = 10;
    record.width = 200;
    record.height = 300;
    auto* panel = new TPanelView(record, SViewRecord(), window);
    auto* inner = new LView(NotingPane::Record('innr'), SViewRecord(), panel);
    auto* deep = new NotingPane('deep', inner);
    auto* flat = new NotingPane('flat', panel);
    panel->OnDraw();
    EXPECT_EQ(deep->frameChanges, std::vector<bool>{false});
    EXPECT_EQ(flat->frameChanges, std::vector<bool>{false});
    if (sky) {
      ASSERT_EQ(toolbar->invalidated.size(), 1u);
      const QDRect r = toolbar->invalidated[0];
      QDRect frame;
      panel->GetLocalFrameRect(frame);
      EXPECT_EQ(r.left, 0);
      EXPECT_EQ(r.top, 0);
      EXPECT_EQ(r.right, frame.right + 16);
      EXPECT_EQ(r.bottom, 300);
    } else {
      EXPECT_TRUE(toolbar->invalidated.empty());  // not a sky window
    }
    delete window;
  }
}

}  // namespace
