// Scroller views: the bars their record makes, the bars' ranges from the scrolling view, the
// bar parts, thumb and wheel, the vertical bar's auto-hide, the border and the drawn look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "framework/core/LAttachment.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LScrollBar.h"
#include "framework/win32/LScrollerView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/controls/ControlsFixture.h"
#include "framework/win32/panes/TestPanes.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

// A scrolling view whose image grows by 100 pixels whenever it scrolls.
class TGrowingView : public LView {
 public:
  explicit TGrowingView(LStream* stream) : LView(stream) {}
  void ScrollContentBy(SInt32 dh, SInt32 dv, bool redraw) override {
    LView::ScrollContentBy(dh, dv, redraw);
    GrowImageBy(0, 100, false);
  }
};

// Records the port regions marked for redrawing.
class TRecordingRoot : public ControlRoot {
 public:
  using ControlRoot::ControlRoot;
  void MarkPortRegionDirty(RgnHandle region, bool) override {
    for (const Rect& r : region->rects) dirty.push_back(QDRect(r.left, r.top, r.right, r.bottom));
  }
  std::vector<QDRect> dirty;
};

struct ScrollerSpec {
  SInt16 width = 200, height = 150;
  SInt32 thickness = 16;  // the scroller's image width
  SInt16 hLeft = 0, hRight = 15, vTop = 0, vBottom = 15;
};

struct ContentSpec {
  FourCharCode cls = 'view';
  SInt32 imageWidth = 150, imageHeight = 1000;
  SInt32 scrollH = 0, scrollV = 0;
  SInt32 unitH = 1, unitV = 10;
  SInt16 width = -1, height = -1;  // stretched
};

class Scroller : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    RegisterTestPaneClasses();
    RegisterClass<TGrowingView>('grow');
    SetDrawingFeature(kDrawingFeatureColour, true);
  }

  // A scroller 'sclr' at (10, 10) holding the view 'list', built as a layout is.
  LScrollerView* Build(const ScrollerSpec& s, const ContentSpec& c, bool withContent = true) {
    LHandleStream stream;
    LObjectStreamWriter w(stream);
    w.WriteVersion();
    w.BeginObject('sclv');
    SPaneRecord pane = PaneRecord('sclr', 10, 10, s.width, s.height);
    stream.WritePaneRecord(pane);
    SViewRecord view;
    view.imageWidth = s.thickness;
    view.scrollUnitH = view.scrollUnitV = 1;
    stream.WriteViewRecord(view);
    SScrollerRecord scroller;
    scroller.horizBarLeftIndent = s.hLeft;
    scroller.horizBarRightIndent = s.hRight;
    scroller.vertBarTopIndent = s.vTop;
    scroller.vertBarBottomIndent = s.vBottom;
    scroller.scrollingViewID = 'list';
    stream.WriteScrollerRecord(scroller);
    stream.WriteUInt8(1);
    w.EndObject();
    if (!withContent) {
      w.EndObjects();
      stream.Seek(0, kStreamFromStart);
      return dynamic_cast<LScrollerView*>(BuildPaneFromStream(stream, &root, nullptr));
    }
    w.BeginSubObjects();
    w.BeginObject(c.cls);
    stream.WritePaneRecord(PaneRecord('list', 1, 1, c.width, c.height));
    SViewRecord content;
    content.imageWidth = c.imageWidth;
    content.imageHeight = c.imageHeight;
    content.scrollPosH = c.scrollH;
    content.scrollPosV = c.scrollV;
    content.scrollUnitH = c.unitH;
    content.scrollUnitV = c.unitV;
    stream.WriteViewRecord(content);
    w.EndObject();
    w.EndSubObjects();
    w.EndObjects();
    stream.Seek(0, kStreamFromStart);
    auto* built = dynamic_cast<LScrollerView*>(BuildPaneFromStream(stream, &root, nullptr));
    EXPECT_NE(built, nullptr);
    if (built) list = built->GetScrollingView();
    return built;
  }

  static QDRect Frame(LPane* pane) {
    QDRect r;
    pane->GetPortFrameRect(r);
    return r;
  }
  SInt32 ScrollV() {
    SPoint32 offset;
    list->GetScrollOffset(offset);
    return offset.v;
  }

  TRecordingRoot root{360, 280};
  LView* list = nullptr;
};

TEST_F(Scroller, TheRecordMakesTheBarsFromItsIndents) {
  const struct {
    SInt32 thickness;
    SInt16 hLeft, vTop;
    SInt16 expectedThickness;
    bool horizontal, vertical;
  } cases[] = {
      {0, 0, 0, 16, true, true},  // 1 or less means 16
      {1, 0, 0, 16, true, true},    {12, 0, 0, 12, true, true},
      {16, -1, 0, 16, false, true},  // a negative indent: no bar
      {16, 4, -1, 16, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.thickness << " " << c.hLeft << " " << c.vTop);
    ScrollerSpec spec;
    spec.thickness = c.thickness;
    spec.hLeft = c.hLeft;
    spec.vTop = c.vTop;
    LScrollerView* scroller = Build(spec, ContentSpec());
    ASSERT_NE(scroller, nullptr);
    const SInt16 t = c.expectedThickness;
    EXPECT_EQ(scroller->GetBarThickness(), t);
    SPoint32 image;
    scroller->GetImageExtent(image);
    EXPECT_EQ(image.h, 1) << "the image width only carried the thickness";
    ASSERT_EQ(scroller->GetHorizBar() != nullptr, c.horizontal);
    ASSERT_EQ(scroller->GetVertBar() != nullptr, c.vertical);
    if (LScrollBar* bar = scroller->GetHorizBar()) {
      // Scroller at (10, 10), 200 x 150: left indent, right indent 15, at the bottom.
      EXPECT_EQ(bar->GetPaneId(), kHorizScrollBarId);
      EXPECT_EQ(Frame(bar).DebugText(), QDRect(10 + c.hLeft, 160 - t, 195, 160).DebugText());
      const SBooleanRect b = bar->GetFrameBinding();
      EXPECT_TRUE(b.left && b.right && b.bottom && !b.top);
      EXPECT_TRUE(bar->HasListener(scroller));
    }
    if (LScrollBar* bar = scroller->GetVertBar()) {
      EXPECT_EQ(bar->GetPaneId(), kVertScrollBarId);
      EXPECT_EQ(Frame(bar).DebugText(), QDRect(210 - t, 10, 210, 145).DebugText());
      const SBooleanRect b = bar->GetFrameBinding();
      EXPECT_TRUE(b.top && b.right && b.bottom && !b.left);
    }
    // The stretched scrolling view sits one pixel inside, less the bars but for one pixel.
    const SInt16 right = SInt16(209 - (c.vertical ? t - 1 : 0));
    const SInt16 bottom = SInt16(159 - (c.horizontal ? t - 1 : 0));
    EXPECT_EQ(Frame(list).DebugText(), QDRect(11, 11, right, bottom).DebugText());
    delete scroller;
  }
}

TEST_F(Scroller, AttachmentsAfterTheScrollerGoToItNotToItsBars) {
  LScrollerView* scroller = Build(ScrollerSpec(), ContentSpec(), false);
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(GetDefaultAttachable(), static_cast<LAttachable*>(scroller));
  delete scroller;
}

TEST_F(Scroller, BarRangesFollowTheScrollingView) {
  const struct {
    SInt32 imageHeight, frameHeight, unit, position;
    SInt32 maximum, value, page;
  } cases[] = {
      {1000, 300, 10, 0, 70, 0, 30},   {1000, 300, 10, 705, 71, 71, 30},  // 5 pixels beyond the end
      {1000, 300, 10, -50, 75, 0, 30},  // pulled below its top: overscroll and the rest below
      {100, 300, 10, -500, 50, 0, 30},  // the overscroll outweighs the image below
      {1000, 300, 300, 0, 3, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.imageHeight << " " << c.unit << " at " << c.position);
    ScrollerSpec spec;
    spec.height = SInt16(c.frameHeight + 17);  // border pixel and horizontal bar, less one
    ContentSpec content;
    content.imageHeight = c.imageHeight;
    content.unitV = c.unit;
    content.scrollV = c.position;
    LScrollerView* scroller = Build(spec, content);
    ASSERT_NE(scroller, nullptr);
    ASSERT_EQ(list->GetPaneSize().height, c.frameHeight);
    LScrollBar* bar = scroller->GetVertBar();
    EXPECT_EQ(bar->GetMinValue(), 0);
    EXPECT_EQ(bar->GetMaxValue(), c.maximum);
    EXPECT_EQ(bar->GetNumericValue(), c.value);
    EXPECT_EQ(bar->NativePageSize(), c.page);
    EXPECT_TRUE(bar->IsShown());
    delete scroller;
  }
}

TEST_F(Scroller, WithoutAScrollingViewTheBarsHaveNoRange) {
  LScrollerView* scroller = Build(ScrollerSpec(), ContentSpec());
  ASSERT_NE(scroller, nullptr);
  EXPECT_GT(scroller->GetVertBar()->GetMaxValue(), 0);
  scroller->InstallView(nullptr);
  for (LScrollBar* bar : {scroller->GetVertBar(), scroller->GetHorizBar()}) {
    EXPECT_EQ(bar->GetMinValue(), 0);
    EXPECT_EQ(bar->GetMaxValue(), 0);
  }
  // Bars and wheel do nothing then.
  scroller->GetVertBar()->BroadcastScroll(SB_LINEDOWN, 0);
  scroller->OnMouseWheel(QDPoint(50, 50), 0, 1, -1);
  EXPECT_EQ(ScrollV(), 0);
}

TEST_F(Scroller, BarPartsScrollByLinesAndPages) {
  const struct {
    SInt32 unit;
    WORD code;
    SInt32 start, scroll, value;
  } cases[] = {
      {10, SB_PAGEDOWN, 0, 290, 29},  // a frame of 300 less one unit
      {300, SB_PAGEDOWN, 0, 300, 1},  // one unit when the frame holds no more
      {10, SB_PAGEUP, 500, 210, 21},   {10, SB_LINEDOWN, 0, 10, 1},
      {10, SB_LINEUP, 500, 490, 49},   {10, SB_LINEUP, 0, 0, 0},  // clamped at the top
      {10, SB_PAGEDOWN, 690, 700, 70},                            // clamped at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << " code " << c.code << " from " << c.start);
    ScrollerSpec spec;
    spec.height = 317;
    ContentSpec content;
    content.unitV = c.unit;
    content.scrollV = c.start;
    LScrollerView* scroller = Build(spec, content);
    ASSERT_NE(scroller, nullptr);
    LScrollBar* bar = scroller->GetVertBar();
    bar->BroadcastScroll(c.code, 0);
    EXPECT_EQ(ScrollV(), c.scroll);
    EXPECT_EQ(bar->GetNumericValue(), c.value);
    delete scroller;
  }
}

TEST_F(Scroller, HorizontalPartsAndTheThumbScrollTheirAxis) {
  ContentSpec content;
  content.imageWidth = 600;
  content.unitH = 5;
  LScrollerView* scroller = Build(ScrollerSpec(), content);
  ASSERT_NE(scroller, nullptr);
  LScrollBar* horizontal = scroller->GetHorizBar();
  LScrollBar* vertical = scroller->GetVertBar();
  // The scrolling view is 183 wide: a page is 183 / 5 - 1 = 35 units.
  horizontal->BroadcastScroll(SB_PAGEDOWN, 0);
  SPoint32 offset;
  list->GetScrollOffset(offset);
  EXPECT_EQ(offset.h, 175);
  EXPECT_EQ(offset.v, 0);
  EXPECT_EQ(horizontal->GetNumericValue(), 35);

  // Dragging the thumb scrolls to value x unit; the other axis stays.
  vertical->BroadcastScroll(SB_THUMBTRACK, 20);
  list->GetScrollOffset(offset);
  EXPECT_EQ(offset.h, 175);
  EXPECT_EQ(offset.v, 200);
  // The bar's value follows only when the thumb is let go.
  EXPECT_EQ(vertical->GetNumericValue(), 0);
  vertical->BroadcastScroll(SB_THUMBPOSITION, 30);
  EXPECT_EQ(ScrollV(), 300);
  EXPECT_EQ(vertical->GetNumericValue(), 30);
  // The thumb is clamped to the image.
  horizontal->BroadcastScroll(SB_THUMBPOSITION, 500);
  list->GetScrollOffset(offset);
  EXPECT_EQ(offset.h, 600 - 183);
  delete scroller;
}

TEST_F(Scroller, TheWheelScrollsVerticallyWithOrWithoutAHorizontalBar) {
  for (SInt16 hLeft : {0, -1}) {
    SCOPED_TRACE(hLeft);
    ScrollerSpec spec;
    spec.hLeft = hLeft;
    ContentSpec content;
    content.imageWidth = 400;
    LScrollerView* scroller = Build(spec, content);
    ASSERT_NE(scroller, nullptr);
    // A turn toward the user (negative) scrolls down, at a point over the scrolling view.
    root.HandleMouseWheel(QDPoint(60, 60), 0, 1, -3);
    EXPECT_EQ(ScrollV(), 30);
    EXPECT_EQ(scroller->GetVertBar()->GetNumericValue(), 3);
    root.HandleMouseWheel(QDPoint(60, 60), 0, 1, 5);
    EXPECT_EQ(ScrollV(), 0);
    EXPECT_EQ(scroller->GetVertBar()->GetNumericValue(), 0);
    // The other axis goes to the horizontal bar, when there is one.
    scroller->OnMouseWheel(QDPoint(60, 60), 0, 2, -4);
    SPoint32 offset;
    list->GetScrollOffset(offset);
    EXPECT_EQ(offset.h, hLeft < 0 ? 0 : 4);
    delete scroller;
  }
}

TEST_F(Scroller, TheVerticalBarHidesWhileThereIsNothingToScroll) {
  // From the start: nothing to scroll hides the bar at once and widens the view.
  ContentSpec small;
  small.imageHeight = 50;
  LScrollerView* scroller = Build(ScrollerSpec(), small);
  ASSERT_NE(scroller, nullptr);
  LScrollBar* bar = scroller->GetVertBar();
  EXPECT_FALSE(bar->IsShown());
  EXPECT_EQ(list->GetPaneSize().width, 183 + 16);
  delete scroller;

  ContentSpec content;
  content.imageWidth = 190;
  scroller = Build(ScrollerSpec(), content);
  bar = scroller->GetVertBar();
  ASSERT_TRUE(bar->IsShown());
  ASSERT_EQ(list->GetPaneSize().width, 183);
  EXPECT_EQ(scroller->GetHorizBar()->GetMaxValue(), 7);
  const struct {
    SInt32 imageHeight;
    bool shown;
    SInt16 width;
  } steps[] = {
      {100, false, 183 + 16},  // shrinks: the bar goes, the view widens by the thickness
      {90, false, 183 + 16},   // still nothing to scroll: no second widening
      {1000, true, 183},       // grows: the view narrows and the bar returns
      {2000, true, 183},      {133, false, 183 + 16},  // exactly the frame
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.imageHeight);
    list->ResizeImageTo(150, s.imageHeight, false);
    EXPECT_EQ(bar->IsShown(), s.shown);
    EXPECT_EQ(list->GetPaneSize().width, s.width);
    EXPECT_EQ(IsWindowVisible(bar->GetNativeWindow()) != 0, s.shown);
  }
  // The horizontal bar goes by the widened frame: 190 wide content in 199 has nothing to scroll.
  EXPECT_EQ(scroller->GetHorizBar()->GetMaxValue(), 0);
  delete scroller;
}

TEST_F(Scroller, AChangeWhileTheScrollerScrollsDoesNotReadjust) {
  ContentSpec content;
  content.cls = 'grow';
  LScrollerView* scroller = Build(ScrollerSpec(), content);
  ASSERT_NE(scroller, nullptr);
  LScrollBar* bar = scroller->GetVertBar();
  const SInt32 maximum = bar->GetMaxValue();
  bar->BroadcastScroll(SB_LINEDOWN, 0);
  EXPECT_EQ(ScrollV(), 10);
  EXPECT_EQ(bar->GetMaxValue(), maximum) << "the image grew during the scroller's own scroll";
  // A change from elsewhere adjusts.
  list->GrowImageBy(0, 100, false);
  EXPECT_EQ(bar->GetMaxValue(), maximum + 20);
  list->ScrollContentBy(0, 0, false);  // grows once more, the scroller not scrolling
  EXPECT_EQ(bar->GetMaxValue(), maximum + 30);
  delete scroller;
}

TEST_F(Scroller, TheBorderRingCountsAsVisible) {
  LScrollerView* scroller = Build(ScrollerSpec(), ContentSpec());
  ASSERT_NE(scroller, nullptr);
  QDRect visible, border;
  EXPECT_TRUE(scroller->GetBorderRect(border));
  EXPECT_EQ(border.DebugText(), QDRect(9, 9, 211, 161).DebugText());
  EXPECT_TRUE(scroller->GetVisiblePartRect(visible));
  EXPECT_EQ(visible.DebugText(), border.DebugText());
  EXPECT_EQ(scroller->GetRevealedRect().DebugText(), border.DebugText());
  // After a resize too.
  scroller->ResizeBy(10, 0, false);
  EXPECT_EQ(scroller->GetRevealedRect().DebugText(), QDRect(9, 9, 221, 161).DebugText());
  // Activation changes redraw the ring around the frame, and only it.
  root.dirty.clear();
  scroller->DeactivatePane();
  scroller->ActivatePane();
  ASSERT_FALSE(root.dirty.empty());
  SInt32 area = 0;
  for (const QDRect& r : root.dirty) {
    area += r.Width() * r.Height();
    EXPECT_TRUE(r.left == 9 || r.right == 221 || r.top == 9 || r.bottom == 161) << r.DebugText();
  }
  EXPECT_EQ(area, 2 * (212 * 152 - 210 * 150));  // twice the ring of 212 x 152 less the frame
  // Hidden: nothing shows, unless forced.
  scroller->HidePane();
  EXPECT_FALSE(scroller->GetVisiblePartRect(visible));
  EXPECT_TRUE(scroller->GetVisiblePartRect(visible, true));
  delete scroller;
}

}  // namespace

namespace {

TEST_F(Scroller, ALayoutDrawsItsScrollersWithBordersAndBars) {
  ControlRoot window{360, 220};
  LPane* top = BuildPaneFromPPob(9600, &window, nullptr);
  ASSERT_NE(top, nullptr);
  auto* rows = dynamic_cast<LScrollerView*>(window.FindPaneWithId('sclr'));
  auto* fits = dynamic_cast<LScrollerView*>(window.FindPaneWithId('fits'));
  ASSERT_TRUE(rows && fits);
  EXPECT_EQ(rows->GetScrollingView(), window.FindPaneWithId('list'));
  EXPECT_EQ(fits->GetScrollingView(), window.FindPaneWithId('few '));
  // 12 rows of 28 in a frame of 163: 173 pixels below, 7 units of 28.
  EXPECT_EQ(rows->GetVertBar()->GetMaxValue(), 7);
  EXPECT_EQ(rows->GetHorizBar()->GetMaxValue(), 240 - 163);
  // Two rows fit: the bar hid and the view took its width.
  EXPECT_FALSE(fits->GetVertBar()->IsShown());
  EXPECT_EQ(window.FindPaneWithId('few ')->GetPaneSize().width, 113 + 16);

  rows->GetVertBar()->BroadcastScroll(SB_LINEDOWN, 0);
  window.DrawAll();
  RunPasses();
  QApplication::processEvents();
  const QImage shot = PlatformWidget(window.Window())->grab().toImage();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    shot.save(QString(dir) + "/scroller-views.png");
  auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(19, 100), 0x7A7A7Au);  // the border just outside the frame
  EXPECT_EQ(at(100, 19), 0x7A7A7Au);
  EXPECT_EQ(at(200, 100), 0x7A7A7Au);  // right of the vertical bar
  EXPECT_EQ(at(24, 24), 0xE0C060u);    // scrolled by a row: the second row at the top
  EXPECT_EQ(at(346, 60), 0x7A7A7Au);   // the other scroller's right border
  EXPECT_EQ(at(340, 24), at(5, 5));    // where its bar was: the view, empty beyond its rows
}

}  // namespace
