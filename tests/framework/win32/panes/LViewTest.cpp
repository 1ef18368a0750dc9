// Views: image and scroll positions, panels, hit tests, searches and drawing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PaneFixture.h"
#include "framework/core/LAttachment.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinMetrics.h"

namespace {

SViewRecord ViewRecord(SInt32 width, SInt32 height, SInt32 scrollH = 0, SInt32 scrollV = 0,
                       SInt16 reconcile = 0) {
  SViewRecord v;
  v.imageWidth = width;
  v.imageHeight = height;
  v.scrollPosH = scrollH;
  v.scrollPosV = scrollV;
  v.scrollUnitH = 0;  // raised to 1
  v.scrollUnitV = 4;
  v.reconcileOverscroll = reconcile;
  return v;
}

SPoint32 ScrollOf(LView* view) {
  SPoint32 s;
  view->GetScrollOffset(s);
  return s;
}

TEST(ViewImage, RecordScrollPositionPlacesTheImage) {
  TestRoot root;
  auto* view = new LView(PaneRecord('view', 10, 20, 100, 80), ViewRecord(300, 400, 0, 50));
  EXPECT_EQ(view->GetImageLocation().v, 20 - 50);
  EXPECT_EQ(view->GetImageLocation().h, 10);
  EXPECT_EQ(ScrollOf(view).h, 0);
  EXPECT_EQ(ScrollOf(view).v, 50);
  EXPECT_EQ(view->GetScrollUnit().h, 1);
  EXPECT_EQ(view->GetScrollUnit().v, 4);
  // A subpane at image (5, 60) shows at port (15, 30); local coordinates are image ones.
  auto* pane = new LPane(PaneRecord('pane', 5, 60, 10, 10));
  EXPECT_EQ(pane->GetFrameLocation().h, 15);
  EXPECT_EQ(pane->GetFrameLocation().v, 30);
  QDRect local;
  pane->GetLocalFrameRect(local);
  EXPECT_EQ(local.DebugText(), QDRect(5, 60, 15, 70).DebugText());
}

TEST(ViewImage, PortOriginWrapsFarImages) {
  // image location -> port origin, per axis
  const struct {
    SInt32 image;
    SInt16 origin;
  } cases[] = {{0, 0}, {-100, 100}, {-16384, 16384}, {-20000, 3616}, {50000, -32768}, {300, -300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    TestRoot root;
    auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(100000, 100000));
    view->ScrollContentBy(-c.image, 0, false);
    QDPoint origin;
    view->GetOriginInPort(origin);
    EXPECT_EQ(origin.h, c.origin);
  }
}

// Scroll positions from layouts and scrolls past them saturate at the ends of the 32-bit range.
TEST(ViewScroll, FarScrollPositionsSaturate) {
  constexpr SInt32 kMax = INT32_MAX, kMin = INT32_MIN;
  const struct {
    const char* name;
    SInt32 recordH, byH;  // the record's scroll position, then ScrollContentBy
    SInt32 scrollH;       // the scroll offset after both
    SInt16 originH;
  } cases[] = {
      {"ordinary", 50, 20, 70, 70},
      {"record at the right end", kMax, 1, kMax, 0},
      {"record at the left end", kMin, -1, kMin + 1, -32768},
      {"scrolled by the whole range", 0, kMin, kMin + 1, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(300, 400, c.recordH, 0));
    // A subpane moves with the image as far as the range goes.
    auto* pane = new LPane(PaneRecord('pane', 5, 5, 10, 10));
    view->ScrollContentBy(c.byH, 0, false);
    EXPECT_EQ(ScrollOf(view).h, c.scrollH);
    QDPoint origin;
    view->GetOriginInPort(origin);
    EXPECT_EQ(origin.h, c.originH);
    EXPECT_EQ(pane->GetFrameLocation().h, SaturatedCoord(SInt64(view->GetImageLocation().h) + 5));
  }
}

// Scrolling: unbound subpanes move with the image, bound ones stay in the frame.
TEST(ViewScroll, BoundSubpanesStayUnboundOnesMoveWithTheImage) {
  const struct {
    const char* name;
    SBooleanRect bindings;
    SInt32 left, top;  // port location after scrolling by (10, 30)
  } cases[] = {
      {"unbound", {0, 0, 0, 0}, 10, -10},     {"bound left", {1, 0, 0, 0}, 20, -10},
      {"bound right", {0, 0, 1, 0}, 20, -10}, {"bound top", {0, 1, 0, 0}, 10, 20},
      {"bound bottom", {0, 0, 0, 1}, 10, 20}, {"bound all round", {1, 1, 1, 1}, 20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(500, 500));
    auto* pane = new LPane(PaneRecord('pane', 20, 20, 10, 10));
    pane->SetFrameBinding(c.bindings);
    view->ScrollContentBy(10, 30, false);
    EXPECT_EQ(pane->GetFrameLocation().h, c.left);
    EXPECT_EQ(pane->GetFrameLocation().v, c.top);
  }
}

TEST(ViewScroll, ClampedScrollingStopsAtTheImageEdges) {
  const struct {
    const char* name;
    SInt32 startV, dv;
    bool scrolled;
    SInt32 endV;
  } cases[] = {
      {"already at the top", 0, -1000, false, 0},
      {"past the top aligns the top", 30, -1000, true, 0},
      {"within the image", 30, 20, true, 50},
      {"past the bottom aligns the bottom", 30, 1000, true, 400 - 80},
      {"already at the bottom", 320, 5, false, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(100, 400, 0, c.startV));
    EXPECT_EQ(view->ScrollContentClampedBy(0, c.dv, false), c.scrolled);
    EXPECT_EQ(ScrollOf(view).v, c.endV);
  }
}

TEST(ViewScroll, ScrollingRedrawsTheStripOrTheWholeFrame) {
  TestRoot root;
  auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(100, 400));
  root.CompleteCreation();
  root.ForgetDirty();
  view->ScrollContentBy(0, 10, true);
  EXPECT_TRUE(root.fDirty.empty());  // pixels move; the window marks the strip itself
  view->ScrollContentBy(0, 80, true);
  ASSERT_FALSE(root.fDirty.empty());
  EXPECT_EQ(root.fDirty[0].DebugText(), QDRect(0, 0, 100, 80).DebugText());
}

TEST(ViewScroll, ReconcilingPullsTheImageDownButNeverBelowZero) {
  const struct {
    const char* name;
    SInt32 imageHeight, startV, grow;
    SInt32 endV;
  } cases[] = {
      {"frame grows past the image bottom", 400, 300, 60, 400 - 140},
      {"frame grows but the image still covers it", 400, 100, 60, 100},
      {"image shorter than the frame", 100, 30, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    auto* view = new LView(PaneRecord('view', 0, 0, 100, 80),
                           ViewRecord(100, c.imageHeight, 0, c.startV, 1));
    view->ResizeBy(0, c.grow, false);
    EXPECT_EQ(ScrollOf(view).v, c.endV);
  }
}

TEST(ViewPanels, PanelsCountTheImageInFrames) {
  TestRoot root;
  auto* view = new LView(PaneRecord('view', 0, 0, 250, 300), ViewRecord(500, 1000));
  SInt32 h = 0, v = 0;
  view->CountPanels(h, v);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(view->ScrollToPanel(SPanelSpec{2, 4}));
  EXPECT_EQ(ScrollOf(view).h, 250);
  EXPECT_EQ(ScrollOf(view).v, 900);
  EXPECT_FALSE(view->ScrollToPanel(SPanelSpec{1, 5}));
  EXPECT_FALSE(view->ScrollToPanel(SPanelSpec{0, 1}));
}

TEST(ViewHits, TheTopmostEnabledShownSubpaneTakesThePress) {
  class Clicks : public LView {
   public:
    Clicks(const SPaneRecord& p, const SViewRecord& v) : LView(p, v) {}
    void OnClick(const SMouseDownRecord&) override { ++clicks; }
    int clicks = 0;
  };
  TestRoot root;
  auto* holder = new Clicks(PaneRecord('hold', 0, 0, 100, 100), ViewRecord(100, 100));
  auto* below = new Clicks(PaneRecord('belo', 10, 10, 50, 50), ViewRecord(50, 50));
  SetDefaultView(holder);
  auto* above = new Clicks(PaneRecord('abov', 20, 20, 50, 50), ViewRecord(50, 50));
  root.CompleteCreation();
  ASSERT_EQ(below->GetSuperView(), holder);
  ASSERT_EQ(above->GetSuperView(), holder);
  SMouseDownRecord record;
  auto press = [&](SInt16 h, SInt16 v) {
    record.portPoint = record.localPoint = QDPoint(h, v);
    root.HandleMouseDown(record);
  };
  press(30, 30);
  EXPECT_EQ(above->clicks, 1);
  above->DisablePane();
  press(30, 30);
  EXPECT_EQ(below->clicks, 1);
  below->HidePane();
  press(30, 30);
  EXPECT_EQ(holder->clicks, 1);
  EXPECT_EQ(holder->FindDeepestShownPaneAt(30, 30), above);  // shown, though disabled
}

TEST(ViewSearch, FindPaneWithIdIsDepthFirstAndTheViewFirst) {
  TestRoot root;
  auto* outer = new LView(PaneRecord('same', 0, 0, 100, 100), ViewRecord(100, 100));
  auto* inner = new LView(PaneRecord('innr', 0, 0, 50, 50), ViewRecord(50, 50));
  auto* deep = new LPane(PaneRecord('twin', 0, 0, 5, 5));
  SetDefaultView(outer);
  auto* later = new LPane(PaneRecord('twin', 60, 0, 5, 5));
  auto* same = new LPane(PaneRecord('same', 70, 0, 5, 5));
  EXPECT_EQ(root.FindPaneWithId('twin'), deep);
  EXPECT_EQ(root.FindPaneWithId('same'), outer);
  EXPECT_EQ(inner->FindPaneWithId('innr'), inner);
  EXPECT_EQ(root.FindPaneWithId('none'), nullptr);
  (void)later;
  (void)same;
}

// Drawing goes through the facade into the window's back buffer; a pane that throws is left
// out and the others still draw.
class FilledPane : public LPane {
 public:
  FilledPane(const SPaneRecord& r, QRgb colour, bool fails = false)
      : LPane(r), fColour(colour), fFails(fails) {}
  void OnDraw() override {
    if (fFails) throw std::runtime_error("drawing failed");
    QDColour c;
    c.Set(UInt16(qRed(fColour) * 257), UInt16(qGreen(fColour) * 257), UInt16(qBlue(fColour) * 257));
    gGDI.SetForeColour(c);
    QDRect frame;
    GetLocalFrameRect(frame);
    gGDI.FillRect(FRect(frame));
    ++draws;
  }
  int draws = 0;

 private:
  QRgb fColour;
  bool fFails;
};

TEST(ViewDrawing, SubpanesDrawClippedToTheirViewAndFailuresAreDropped) {
  TestRoot root(120, 100);
  // A scrolled view whose red subpane sticks out of it on the right.
  new LView(PaneRecord('view', 10, 10, 60, 60), ViewRecord(200, 200, 20, 20));
  auto* red = new FilledPane(PaneRecord('red ', 50, 30, 60, 20), qRgb(255, 0, 0));
  auto* broken = new FilledPane(PaneRecord('bad ', 20, 60, 10, 10), qRgb(0, 255, 0), true);
  SetDefaultView(&root);
  auto* blue = new FilledPane(PaneRecord('blue', 80, 70, 20, 20), qRgb(0, 0, 255));
  root.CompleteCreation();
  root.DrawAll();
  QImage& image = root.Buffer();
  auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
  // red: image (50, 30) -> port (40, 20); the view ends at port x = 70.
  EXPECT_EQ(at(45, 25), 0xFF0000u);
  EXPECT_EQ(at(69, 25), 0xFF0000u);
  EXPECT_EQ(at(70, 25), 0xFFFFFFu);
  EXPECT_EQ(at(39, 25), 0xFFFFFFu);
  EXPECT_EQ(at(85, 75), 0x0000FFu);
  EXPECT_EQ(red->draws, 1);
  EXPECT_EQ(blue->draws, 1);
  // An attachment that forbids drawing keeps the pane from drawing.
  blue->Attach(new LAttachment(kAttachDraw, false));
  root.DrawAll();
  EXPECT_EQ(blue->draws, 1);
  EXPECT_EQ(red->draws, 2);
  (void)broken;
}

TEST(ViewCursor, TheCursorRegionLeavesOutTheSubpanesThatTakeTheMouse) {
  TestRoot root(100, 100);
  auto* view = new LView(PaneRecord('view', 10, 10, 80, 80), ViewRecord(80, 80));
  new LPane(PaneRecord('pane', 10, 10, 20, 20));  // port (20, 20) to (40, 40)
  root.CompleteCreation();
  RgnHandle region = NewRgn();
  SEventRecord event;
  root.HandleCursorUpdate(QDPoint(60, 60), event, region);  // in the view, off the pane
  EXPECT_TRUE(PtInRgn(Point{60, 60}, region));
  EXPECT_FALSE(PtInRgn(Point{25, 25}, region));             // the pane's frame is cut out
  EXPECT_FALSE(PtInRgn(Point{5, 5}, region));               // outside the view
  root.HandleCursorUpdate(QDPoint(25, 25), event, region);  // on the pane: its frame
  Rect bounds;
  GetRegionBounds(region, &bounds);
  EXPECT_EQ(QDRect(bounds.left, bounds.top, bounds.right, bounds.bottom).DebugText(),
            QDRect(20, 20, 40, 40).DebugText());
  DisposeRgn(region);
  (void)view;
}

TEST(ViewBackground, PanesEraseWithTheirKindOrTheirSuperviews) {
  TestRoot root(100, 60);
  auto* plain = new LPane(PaneRecord('plan', 0, 0, 50, 60));
  auto* window = new LPane(PaneRecord('wind', 50, 0, 50, 60));
  window->SetBackgroundKinds(7, 7);
  root.CompleteCreation();
  ASSERT_TRUE(root.PrepareDrawing(&root));
  root.Buffer().fill(Qt::black);
  QDRect frame;
  plain->GetLocalFrameRect(frame);
  plain->EraseRect(frame);
  window->GetLocalFrameRect(frame);
  window->EraseRect(frame);
  QDColour expected;
  expected.FromCOLORREF(GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(root.Buffer().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);  // the window's default
  EXPECT_EQ(root.Buffer().pixel(60, 10) & 0xFFFFFF, UInt32(expected.red >> 8) << 16 |
                                                        UInt32(expected.green >> 8) << 8 |
                                                        UInt32(expected.blue >> 8));
}

}  // namespace
