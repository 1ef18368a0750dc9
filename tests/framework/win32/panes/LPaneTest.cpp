// Panes: states, bindings, placement, clicks, native child windows and tooltips.
#include <gtest/gtest.h>

#include <string>

#include "PaneFixture.h"
#include "application/TXApplication.h"
#include "framework/core/LAttachment.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LString.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinWindows.h"

namespace {

// A pane that counts its state hooks.
class HookPane : public LPane {
 public:
  using LPane::LPane;
  // Counts each call of the show hook, so a case can tell whether a state change reached the hook
  // or stopped at latent; a pane that is already latent or off does not add to this count.
  void OnShown() override { ++shown; }
  void OnHidden() override { ++hidden; }
  int shown = 0;
  int hidden = 0;
};

// Adds nothing to LView; the visibility cases use it only as the superview whose own visible flag
// and show or hide calls they vary.
class HookView : public LView {
 public:
  using LView::LView;
};

// Sets only the image size and scroll units of 1; every other field keeps its default from
// SViewRecord.
SViewRecord ViewRecord(SInt32 width, SInt32 height) {
  SViewRecord v;
  v.imageWidth = width;
  v.imageHeight = height;
  v.scrollUnitH = 1;
  v.scrollUnitV = 1;
  return v;
}

// Latent visibility. Steps: 'c' complete creation of the top, 's' show the pane, 'h' hide the
// pane, 'S' show the view, 'H' hide the view.
struct VisibilityCase {
  const char* name;
  bool recordVisible;
  bool viewVisible;
  const char* steps;
  // The visible state expected after all steps have run, one of kTriStateOn, kTriStateOff or
  // kTriStateLatent.
  SInt32 state;
  // How many times the show and hide hooks are expected to have run by the end; the hidden field
  // below counts the hide hook.
  int shown;
  int hidden;
};

// Trace of "chHS": creation turns the visible record on (shown 1), 'h' turns it off (hidden 1),
// hiding and then showing the view leave it off because it was turned off rather than made latent,
// so the state is off with counts 1 and 1.
const VisibilityCase kVisibilityCases[] = {
    {"visible record is latent before creation completes", true, true, "", kTriStateLatent, 0, 0},
    {"visible record is on once the view adopts it", true, true, "c", kTriStateOn, 1, 0},
    {"invisible record stays off after creation", false, true, "c", kTriStateOff, 0, 0},
    {"invisible record shows on request", false, true, "cs", kTriStateOn, 1, 0},
    {"showing inside a hidden view leaves it latent", false, false, "cs", kTriStateLatent, 0, 0},
    {"showing the view later shows the latent pane", false, false, "csS", kTriStateOn, 1, 0},
    {"hiding a latent pane turns it off without the hook", true, false, "ch", kTriStateOff, 0, 0},
    {"hiding the view makes a shown pane latent", true, true, "cH", kTriStateLatent, 1, 1},
    {"a pane turned off stays off when the view shows again", true, true, "chHS", kTriStateOff, 1,
     1},
};

TEST(PaneStates, LatentVisibilityFollowsTheSuperview) {
  for (const VisibilityCase& c : kVisibilityCases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    // The view is made before the pane, and the assertion below checks that the pane ended up as
    // that view's subpane, so the steps act on a real parent and child.
    SPaneRecord viewRecord = PaneRecord('view', 10, 10, 100, 80);
    viewRecord.visible = c.viewVisible;
    auto* view = new HookView(viewRecord, ViewRecord(100, 80));
    SPaneRecord paneRecord = PaneRecord('pane', 5, 5, 20, 20);
    paneRecord.visible = c.recordVisible;
    auto* pane = new HookPane(paneRecord);
    ASSERT_EQ(pane->GetSuperView(), view);
    // Walks the step string one character at a time; an empty string runs no step, and a character
    // outside the five in the switch does nothing.
    for (const char* s = c.steps; *s; ++s) {
      switch (*s) {
        case 'c':
          view->CompleteCreation();
          break;
        case 's':
          pane->ShowPane();
          break;
        case 'h':
          pane->HidePane();
          break;
        case 'S':
          view->ShowPane();
          break;
        case 'H':
          view->HidePane();
          break;
      }
    }
    EXPECT_EQ(pane->GetVisibleState(), c.state);
    EXPECT_EQ(pane->shown, c.shown);
    EXPECT_EQ(pane->hidden, c.hidden);
  }
}

// A pane made before CompleteCreation on its view; enabling and activating pass down to it as
// latent and come back as on, unless the pane itself was switched off meanwhile.
TEST(PaneStates, DisablingAndDeactivatingPassDownAndBack) {
  TestRoot root;
  auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(100, 80));
  auto* pane = new LPane(PaneRecord('pane', 5, 5, 20, 20));
  view->CompleteCreation();
  ASSERT_TRUE(pane->IsEnabledAndShown());
  // Disabling the view leaves the pane's own flag set, so its enabled state reads latent rather
  // than off.
  view->DisablePane();
  EXPECT_EQ(pane->GetEnabledState(), kTriStateLatent);
  view->EnablePane();
  EXPECT_EQ(pane->GetEnabledState(), kTriStateOn);
  view->DeactivatePane();
  EXPECT_EQ(pane->GetActiveState(), kTriStateLatent);
  // Deactivating the pane while it is latent records its own off state; reactivating the view then
  // leaves it off instead of on.
  pane->DeactivatePane();
  view->ActivatePane();
  EXPECT_EQ(pane->GetActiveState(), kTriStateOff);
}

// Bindings: the superview grows by (30, 20).
struct BindingCase {
  const char* name;
  // The edges in the order left, top, right, bottom, as the cases show: {0, 0, 1, 0} moves only
  // the right edge.
  SBooleanRect bindings;
  QDRect frame;  // after the superview grew
};

// Each pane starts at (10, 10, 50, 40); "right only moves" shifts both horizontal edges by 30,
// giving (40, 10, 80, 40), while "left and right grows" keeps the left edge and moves the right to
// 80.
const BindingCase kBindingCases[] = {
    {"unbound keeps its place", {0, 0, 0, 0}, QDRect(10, 10, 50, 40)},
    {"left and right grows", {1, 0, 1, 0}, QDRect(10, 10, 80, 40)},
    {"right only moves", {0, 0, 1, 0}, QDRect(40, 10, 80, 40)},
    {"top and bottom grows", {0, 1, 0, 1}, QDRect(10, 10, 50, 60)},
    {"bottom only moves", {0, 0, 0, 1}, QDRect(10, 30, 50, 60)},
    {"all four grows both ways", {1, 1, 1, 1}, QDRect(10, 10, 80, 60)},
    {"left only stays", {1, 1, 0, 0}, QDRect(10, 10, 50, 40)},
};

TEST(PaneBindings, BoundEdgesFollowTheSuperview) {
  for (const BindingCase& c : kBindingCases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    auto* view = new LView(PaneRecord('view', 0, 0, 100, 80), ViewRecord(100, 80));
    auto* pane = new LPane(PaneRecord('pane', 10, 10, 40, 30));
    pane->SetFrameBinding(c.bindings);
    // The last argument false asks for no redraw; the resize test below passes true to get one.
    view->ResizeBy(30, 20, false);
    QDRect frame;
    ASSERT_TRUE(pane->GetPortFrameRect(frame));
    // Rectangles are compared as their debug text so a failure prints both rectangles in readable
    // form.
    EXPECT_EQ(frame.DebugText(), c.frame.DebugText());
  }
}

// A negative width or height in the record makes the pane take the superview's full extent on that
// axis, dropping its own offset there.
TEST(PaneBindings, NegativeRecordSizesSpanTheSuperview) {
  TestRoot root;
  auto* view = new LView(PaneRecord('view', 20, 30, 100, 80), ViewRecord(100, 80));
  auto* wide = new LPane(PaneRecord('wide', 7, 9, -1, 12));
  auto* tall = new LPane(PaneRecord('tall', 7, 9, 12, -5));
  QDRect frame;
  wide->GetPortFrameRect(frame);
  // For wide: left 20 and right 120 are the view's edges (20 + 100), top 39 is 30 + 9, and bottom
  // 51 is 39 + 12.
  EXPECT_EQ(frame.DebugText(), QDRect(20, 39, 120, 51).DebugText());
  tall->GetPortFrameRect(frame);
  // For tall: left 27 is 20 + 7 and right 39 is 27 + 12; top 30 and bottom 110 (30 + 80) are the
  // view's edges.
  EXPECT_EQ(frame.DebugText(), QDRect(27, 30, 39, 110).DebugText());
  // Both panes stay subpanes of the view in spite of their odd sizes.
  EXPECT_EQ(view->GetSubpanes().GetCount(), 2);
}

TEST(PaneFrames, FramesOutsideTheCoordinateSpaceAreRefused) {
  TestRoot root;
  auto* pane = new LPane(PaneRecord('pane', 0, 0, 10, 10));
  QDRect frame;
  EXPECT_TRUE(pane->GetPortFrameRect(frame));
  // At 32760 the 10-wide frame would end at 32770, past the 16-bit range, so neither the port
  // frame nor its visible part can be given.
  pane->PlaceAt(32760, 0, false);
  EXPECT_FALSE(pane->GetPortFrameRect(frame));
  EXPECT_FALSE(pane->GetVisiblePartRect(frame, true));
  // The lowest 16-bit value as the left edge is refused as well, although the right edge at -32758
  // would fit.
  pane->PlaceAt(-32768, 0, false);
  EXPECT_FALSE(pane->GetPortFrameRect(frame));
}

// Placements from layouts reach the ends of the 32-bit range and stop there instead of wrapping.
TEST(PaneFrames, FarPlacementsSaturate) {
  constexpr SInt32 kMax = INT32_MAX, kMin = INT32_MIN;
  const struct {
    const char* name;
    // The horizontal coordinate given to PlaceAt and the horizontal amount given to OffsetBy
    // afterwards.
    SInt32 place, offset;  // PlaceAt, then OffsetBy, horizontally
    SInt32 left;           // the frame's left edge after both
  } cases[] = {
      {"ordinary", 40, -15, 25},
      {"past the right end", kMax, 1, kMax},
      {"past the left end", kMin, -1, kMin},
      {"back from the right end", kMax, kMin, -1},
      {"across the whole range", kMin, kMax, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoot root;
    auto* pane = new LPane(PaneRecord('pane', 0, 0, 10, 10));
    pane->PlaceAt(c.place, 0, false);
    pane->OffsetBy(c.offset, 0, false);
    EXPECT_EQ(pane->GetFrameLocation().h, c.left);
    QDRect frame;
    // Only a left edge of 25 or -1 gives a 10-wide frame inside the 16-bit port range; the pinned
    // locations at either end give no port frame.
    EXPECT_EQ(pane->GetPortFrameRect(frame), c.left == 25 || c.left == -1);
    // In the frame's own terms the far edge is still inside.
    EXPECT_TRUE(pane->ContainsPoint(c.left, 5));
    // Only a left edge of kMax is greater than kMax - 10, so only that case expects kMax itself
    // inside; left edges of 25, -1 and kMin leave it far outside.
    EXPECT_EQ(pane->ContainsPoint(kMax, 5), c.left > kMax - 10);
  }
}

TEST(PaneFrames, ResizingRedrawsTheWholeFrameOrOnlyTheNewStrip) {
  for (bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "refresh whole" : "only the change");
    TestRoot root;
    // The root is created first and its dirty list cleared after the pane, so only the region from
    // the resize is counted.
    root.CompleteCreation();
    auto* pane = new LPane(PaneRecord('pane', 10, 10, 50, 20));
    pane->CompleteCreation();
    pane->SetRefreshAllWhenResized(whole);
    root.ForgetDirty();
    // Growing the 50-wide frame at left 10 by 10 makes it (10, 10, 70, 30); redrawing the whole
    // frame dirties all of that, otherwise only the new strip from 60 to 70.
    pane->ResizeBy(10, 0, true);
    ASSERT_EQ(root.fDirty.size(), 1u);
    EXPECT_EQ(root.fDirty[0].DebugText(),
              whole ? QDRect(10, 10, 70, 30).DebugText() : QDRect(60, 10, 70, 30).DebugText());
  }
}

// Writing the view's frame also records its subpane's frame, since reading it back restores the
// resized pane as well as the moved view.
TEST(PaneFrames, FramesWriteAndReadBack) {
  TestRoot root;
  auto* view = new LView(PaneRecord('view', 10, 10, 100, 80), ViewRecord(300, 200));
  auto* pane = new LPane(PaneRecord('pane', 5, 6, 20, 30));
  LHandleStream stream;
  view->WriteFrame(stream);
  view->OffsetBy(40, 3, false);
  pane->ResizeTo(1, 1, false);
  // Rewinds the stream so ReadFrame reads the bytes WriteFrame put at its start.
  stream.Seek(0, kStreamFromStart);
  view->ReadFrame(stream);
  QDRect frame;
  view->GetPortFrameRect(frame);
  EXPECT_EQ(frame.DebugText(), QDRect(10, 10, 110, 90).DebugText());
  pane->GetPortFrameRect(frame);
  // The pane sits at the view's corner plus its record offset, (10 + 5, 10 + 6), with its record
  // size of 20 by 30.
  EXPECT_EQ(frame.DebugText(), QDRect(15, 16, 35, 46).DebugText());
}

// Click counting: presses on panes a and b at local points and tick times.
struct Press {
  char pane;
  SInt16 h, v;
  // The event time in ticks; consecutive presses are compared by their difference against the
  // double-click interval.
  UInt32 when;
  // A press marked ignore is dispatched but must leave the click memory as it was.
  bool ignore;
  SInt16 count;  // expected afterwards
};

struct ClickCase {
  const char* name;
  std::vector<Press> presses;
};

TEST(PaneClicks, CountsByDistanceAndInterval) {
  // The double-click interval; a press exactly t ticks after the last one still counts, one tick
  // more starts again.
  const UInt32 t = GetDblTime();
  const ClickCase cases[] = {
      {"three close quick presses",
       {{'a', 10, 10, 100, false, 1},
        {'a', 12, 13, 100 + t, false, 2},
        {'a', 14, 9, 100 + 2 * t, false, 3}}},
      {"four pixels away still counts",
       {{'a', 10, 10, 100, false, 1}, {'a', 14, 6, 101, false, 2}}},
      {"five pixels away starts again",
       {{'a', 10, 10, 100, false, 1}, {'a', 15, 10, 101, false, 1}}},
      {"too slow starts again", {{'a', 10, 10, 100, false, 1}, {'a', 10, 10, 101 + t, false, 1}}},
      {"another pane starts again", {{'a', 10, 10, 100, false, 1}, {'b', 10, 10, 101, false, 1}}},
      {"an ignored press changes nothing",
       {{'a', 10, 10, 100, false, 1}, {'b', 10, 10, 101, true, 1}, {'a', 10, 10, 102, false, 2}}},
      {"the tick counter wrapping still counts",
       {{'a', 10, 10, 0xFFFFFFF0u, false, 1}, {'a', 10, 10, 2, false, 2}}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the click memory so a count from the previous case does not carry into this one.
    ResetClickMemory();
    TestRoot root;
    auto* a = new LPane(PaneRecord('a   ', 0, 0, 50, 50));
    auto* b = new LPane(PaneRecord('b   ', 60, 0, 50, 50));
    root.CompleteCreation();
    for (const Press& p : c.presses) {
      LPane* pane = p.pane == 'a' ? a : b;
      SMouseDownRecord record;
      const SPoint32 at = pane->GetFrameLocation();
      // The press point is the pane's location plus the local offset, narrowed to the 16-bit
      // coordinates of a QuickDraw point.
      record.portPoint = QDPoint(SInt16(at.h + p.h), SInt16(at.v + p.v));
      record.localPoint = record.portPoint;
      record.event.when = p.when;
      record.ignore = p.ignore;
      root.HandleMouseDown(record);
      EXPECT_EQ(GetClickCount(), p.count);
      // An ignored press does not set the clicked pane, so its pane is checked only for presses
      // that count.
      if (!p.ignore) {
        EXPECT_EQ(GetClickedPane(), pane);
      }
    }
  }
}

TEST(PaneClicks, AttachmentsMayStopTheClick) {
  class Clicks : public LPane {
   public:
    using LPane::LPane;
    // Counts the clicks that reach the pane, so the case can see whether the attachment let the
    // click through.
    void OnClick(const SMouseDownRecord&) override { ++clicks; }
    int clicks = 0;
  };
  TestRoot root;
  auto* pane = new Clicks(PaneRecord('pane', 0, 0, 50, 50));
  root.CompleteCreation();
  SMouseDownRecord record;
  record.portPoint = record.localPoint = QDPoint(5, 5);
  root.HandleMouseDown(record);
  EXPECT_EQ(pane->clicks, 1);
  // An attachment for the click message whose second argument is false; once attached, the press
  // no longer reaches OnClick, and the count stays at 1.
  pane->Attach(new LAttachment(kAttachClick, false));
  // Restores the local point before the record is sent again, so the second press starts from the
  // same coordinates as the first.
  record.localPoint = record.portPoint;
  root.HandleMouseDown(record);
  EXPECT_EQ(pane->clicks, 1);
}

// Native child windows: a pane 100 pixels high whose superview reveals rows 0 to 200.
struct NativeCase {
  const char* name;
  // Where PlaceAt puts the 100 by 100 pane; the visible field below is whether its native window
  // should show afterwards.
  SInt32 left, top;
  bool visible;
};

// Placed at top 119 the pane covers rows 119 to 219, of which 81 lie within 0 to 200; at top 121
// only 79 do, so it is hidden. Sideways clipping, as at left 150, does not count.
const NativeCase kNativeCases[] = {
    {"fully inside", 10, 50, true},
    {"81 percent of its height shows", 10, 119, true},
    {"79 percent of its height shows", 10, 121, false},
    {"above the top, 81 percent shows", 10, -19, true},
    {"above the top, 79 percent shows", 10, -21, false},
    {"entirely outside", 10, 300, false},
    {"clipped only sideways", 150, 50, true},
};

TEST(PaneNativeWindows, HiddenWhenLessThanFourFifthsOfTheHeightShows) {
  for (const NativeCase& c : kNativeCases) {
    SCOPED_TRACE(c.name);
    // The root is larger than the 200 by 200 view, so only the view limits what shows.
    TestRoot root(300, 300);
    new LView(PaneRecord('view', 0, 0, 200, 200), ViewRecord(200, 200));
    auto* pane = new LPane(PaneRecord('ctrl', 0, 0, 100, 100));
    root.CompleteCreation();
    // A visible child of the root's native window, made with the framework's view window class;
    // the pane then takes it over and decides its visibility.
    HWND child = CreateWindowExA(0, kLViewClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                 root.GetNativeWindow(), nullptr, nullptr, nullptr);
    pane->SetNativeWindow(child);
    pane->PlaceAt(c.left, c.top, false);
    EXPECT_EQ(IsWindowVisible(child) != 0, c.visible);
    RECT r;
    // The child window moves to the placement even when it is hidden, so its position in the
    // root's client coordinates always matches the pane.
    GetWindowRect(child, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(root.GetNativeWindow(), &topLeft);
    EXPECT_EQ(topLeft.x, c.left);
    EXPECT_EQ(topLeft.y, c.top);
  }
}

TEST(PaneNativeWindows, ShownAgainWhenItComesBackIntoView) {
  TestRoot root;
  auto* pane = new LPane(PaneRecord('ctrl', 0, 0, 40, 40));
  root.CompleteCreation();
  HWND child = CreateWindowExA(0, kLViewClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40,
                               root.GetNativeWindow(), nullptr, nullptr, nullptr);
  pane->SetNativeWindow(child);
  // Moved 500 pixels down the pane is out of view and its window is hidden; moving it back 480
  // brings it into view and shows it again.
  pane->OffsetBy(0, 500, false);
  EXPECT_FALSE(IsWindowVisible(child));
  pane->OffsetBy(0, -480, false);
  EXPECT_TRUE(IsWindowVisible(child));
  // Title text goes both ways: the pane reads the native window's caption and writes its own title
  // into it.
  SetWindowTextA(child, "Caption");
  LStr255 title;
  pane->GetTitleText(title);
  EXPECT_EQ(title.ToStdString(), "Caption");
  pane->SetTitleText(LStr255("Other"));
  char text[32];
  GetWindowTextA(child, text, sizeof text);
  EXPECT_STREQ(text, "Other");
}

// A pane hidden while latent keeps its control hidden when its view shows: the control
// would otherwise show with the window although the pane is off.
TEST(PaneNativeWindows, HiddenWhileLatentStaysHiddenWhenTheViewShows) {
  TestRoot root;
  SPaneRecord viewRecord = PaneRecord('view', 0, 0, 100, 80);
  viewRecord.visible = false;
  auto* view = new LView(viewRecord, ViewRecord(100, 80));
  auto* pane = new LPane(PaneRecord('ctrl', 0, 0, 40, 40));
  root.CompleteCreation();
  HWND child = CreateWindowExA(0, kLViewClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40,
                               root.GetNativeWindow(), nullptr, nullptr, nullptr);
  pane->SetNativeWindow(child);
  // The pane is latent because its view was made invisible.
  ASSERT_EQ(pane->GetVisibleState(), kTriStateLatent);
  pane->HidePane();
  view->ShowPane();
  EXPECT_EQ(pane->GetVisibleState(), kTriStateOff);
  // Tests the child's own WS_VISIBLE style bit, which stays set or clear apart from its parents,
  // instead of IsWindowVisible, which also depends on the ancestors.
  EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE, 0);
}

// Tooltips: string list 10001 item 15 is a non-empty text of the resource file.
class PaneTooltips : public ::testing::Test {
 protected:
  // Opens the test resources before each case so the string list 10001 can be read.
  void SetUp() override { OpenTestResources(); }
  // Each case gets its own application object; the second case turns its tooltip setting off
  // before making any pane.
  TXApplication application;
};

TEST_F(PaneTooltips, WindowlessPanesTakeNumberedToolsNativeOnesTheirWindow) {
  TestRoot root;
  auto* first = new LPane(PaneRecord('one ', 0, 0, 40, 20));
  auto* second = new LPane(PaneRecord('two ', 50, 0, 40, 20));
  auto* native = new LPane(PaneRecord('nat ', 100, 0, 40, 20));
  HWND child = CreateWindowExA(0, kLViewClassName, "", WS_CHILD | WS_VISIBLE, 100, 0, 40, 20,
                               root.GetNativeWindow(), nullptr, nullptr, nullptr);
  native->SetNativeWindow(child);
  // Setting help text registers a tool for each pane; the two windowless ones get ids 1000 and
  // 1001 in the order they register.
  first->SetHelpText(10001, 15);
  second->SetHelpText(10001, 15);
  native->SetHelpText(10001, 15);
  HWND tips = GetTooltipWindow();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(first->GetTooltipToolId(), 1000);
  EXPECT_EQ(second->GetTooltipToolId(), 1001);
  // The pane with a native window uses the low 16 bits of its window handle as its tool id.
  EXPECT_EQ(native->GetTooltipToolId(), UInt16(reinterpret_cast<UINT_PTR>(child) & 0xFFFF));
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 3);

  // The rectangle follows the pane.
  second->OffsetBy(5, 7, false);
  TOOLINFOA info{};
  // Windowless tools are looked up by the root's native window together with their numbered id.
  info.hwnd = root.GetNativeWindow();
  info.uId = 1001;
  ASSERT_TRUE(SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.rect.left, 55);
  EXPECT_EQ(info.rect.top, 7);
  EXPECT_EQ(std::string(info.lpszText), LStr255(10001, 15).ToStdString());

  // A mouse move over the tool shows its text; deleting the panes removes their tools.
  SendMessageA(root.GetNativeWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 10));
  EXPECT_EQ(std::string(PlatformShownTooltipText()), LStr255(10001, 15).ToStdString());
  delete second;
  delete native;
  // Deleting the second pane and the native one removes both of their tools, leaving only the
  // first pane's.
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  delete first;
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(PaneTooltips, NothingIsRegisteredWhileTooltipsAreOff) {
  application.fShowTooltips = false;
  TestRoot root;
  auto* pane = new LPane(PaneRecord('one ', 0, 0, 40, 20));
  pane->SetHelpText(10001, 15);
  // The shared window may exist from an earlier test; without it nothing is registered.
  if (!GetTooltipWindow()) {
    // A tool id of 0 means the pane has no tool registered.
    EXPECT_EQ(pane->GetTooltipToolId(), 0);
  }
}

}  // namespace
