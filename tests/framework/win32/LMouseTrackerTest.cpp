/*
 * Checks that LMouseTracker, on each tick, finds the window under the mouse through a finder
 * function, then the pane under the point, and tells panes when the mouse enters, moves over and
 * leaves them. The first test uses a test root with two spot panes and its own finder, and records
 * every call in gLog. The second uses a real framework window and the default finder,
 * FindWindowAt. Both reset the tracked pane so that neither test sees the other's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LApplication.h"
#include "framework/win32/LMouseTracker.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "framework/win32/panes/PaneFixture.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinWindows.h"

namespace {

// Each Spot callback appends one line, "enter", "over" or "leave" with the pane's letter and, for
// the first two, the horizontal coordinate.
std::vector<std::string> gLog;

class Spot : public LPane {
 public:
  // Each spot spans left to left + width across: A covers 10 to 60 and B 100 to 150 in root
  // coordinates.
  Spot(FourCharCode id, SInt16 left, SInt16 width, char name)
      : LPane(PaneRecord(id, left, 10, width, 50)), fName(name) {}
  void OnMouseMoved(QDPoint p, const SEventRecord&) override {
    gLog.push_back(std::string("enter ") + fName + " " + std::to_string(p.h));
  }
  void OnMouseLeft() override { gLog.push_back(std::string("leave ") + fName); }
  void TrackMouseOver(QDPoint p, const SEventRecord&) override {
    gLog.push_back(std::string("over ") + fName + " " + std::to_string(p.h));
  }
  char fName;
};

// The sky window layout of the reference edition.
constexpr SInt16 kSkyWindowLayout = 1063;

TestRoot* gRoot = nullptr;

// The finder answers the root only when the screen point lies inside it, and null otherwise.
LView* RootUnder(QDPoint screen) {
  return gRoot && gRoot->ContainsGlobalPoint(screen) ? gRoot : nullptr;
}

TEST(MouseTracker, PanesHearTheMouseEnterMoveAndLeave) {
  TestRoot root(300, 100);
  gRoot = &root;
  new Spot('spta', 10, 50, 'A');
  new Spot('sptb', 100, 50, 'B');
  root.CompleteCreation();
  SetTrackedPane(nullptr);
  LMouseTracker::SetWindowFinder(&RootUnder);
  LMouseTracker tracker;
  POINT origin{0, 0};
  ClientToScreen(root.GetNativeWindow(), &origin);
  auto tickAt = [&](SInt16 h, SInt16 v, UInt16 what = kNullEvent) {
    SEventRecord e;
    e.what = what;
    // Point takes the vertical coordinate first; the tick's position is the root's origin on
    // screen plus h and v.
    e.where = Point{SInt16(origin.y + v), SInt16(origin.x + h)};
    tracker.OnTick(e);
  };
  gLog.clear();
  // Traced: 20 enters A; 25 is a move over A; 110 leaves A and enters B; kind 23 is ignored; 200
  // leaves B for the root, which logs nothing; 400 finds no window.
  tickAt(20, 20);
  tickAt(25, 20);
  tickAt(110, 20);      // from A to B
  tickAt(130, 20, 23);  // this kind is not followed
  tickAt(200, 20);      // the root itself
  tickAt(400, 20);      // outside the window
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter A 20", "over A 25", "leave A", "enter B 110",
                                            "leave B"}));
  EXPECT_EQ(GetTrackedPane(), nullptr);
  tickAt(200, 20);
  EXPECT_EQ(GetTrackedPane(), &root);
  // The default finder is restored for later tests.
  LMouseTracker::SetWindowFinder(nullptr);
  SetTrackedPane(nullptr);
  gRoot = nullptr;
}

TEST(MouseTracker, FindsTheFrameworkWindowUnderTheMouse) {
  OpenTestResources();
  LApplication application;
  RegisterFrameWindowClasses(GetModuleHandleA(nullptr));
  auto* window = new LWindow(kSkyWindowLayout, kWindowRegular, &application);
  window->ShowPane();
  SelectWindowInLayer(window);
  LCommander::SwitchDuty(window);
  ASSERT_TRUE(window->IsActiveAndShown());
  POINT origin{0, 0};
  ClientToScreen(window->GetNativeWindow(), &origin);
  // QDPoint takes h first, unlike Point above.
  const QDPoint inside(SInt16(origin.x + 20), SInt16(origin.y + 20));
  EXPECT_EQ(FindWindowAt(inside), window);
  EXPECT_EQ(FindWindowAt(QDPoint(SInt16(origin.x - 30), SInt16(origin.y - 30))), nullptr);

  // The tracker asks it by default.
  SetTrackedPane(nullptr);
  LMouseTracker tracker;
  SEventRecord e;
  e.where = Point{inside.v, inside.h};
  tracker.OnTick(e);
  EXPECT_EQ(GetTrackedPane(), window);
  SetTrackedPane(nullptr);
  delete window;
}

}  // namespace
