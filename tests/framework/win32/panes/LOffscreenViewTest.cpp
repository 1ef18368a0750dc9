// Offscreen views: drawing through the buffer gives the window the pixels of direct drawing,
// only where asked; failures are retried and then drawn directly; the developer row.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <memory>

#include "PaneFixture.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/win32/LOffscreenView.h"
#include "graphics/TScreenEnvironment.h"
#include "graphics/TTavroGDI.h"
#include "scene/TScene.h"
#include "skylayers/TDebugFloater.h"

namespace {

QDColour Colour(UInt16 r, UInt16 g, UInt16 b) {
  QDColour c;
  c.Set(r, g, b);
  return c;
}

// An oval that reaches over the shapes of the view below it.
class TOvalPane : public LPane {
 public:
  using LPane::LPane;
  void OnDraw() override {
    QDRect frame;
    GetLocalFrameRect(frame);
    gGDI.SetForeColour(Colour(0x2000, 0x9000, 0x3000));
    gGDI.FillOval(FRect(frame));
  }
};

// A scrolled view drawing overlapping shapes, a line and a text; it can be made to fail.
class TShapesView : public LOffscreenView {
 public:
  TShapesView(const SPaneRecord& pane, const SViewRecord& view) : LOffscreenView(pane, view) {}

  void OnDraw() override {
    ++draws;
    drewOffscreen = IsDrawingOffscreen();
    QDRect frame;
    GetLocalFrameRect(frame);
    gGDI.SetForeColour(Colour(0xF000, 0xE800, 0xD000));
    gGDI.FillRect(FRect(frame));
    const SInt16 l = frame.left, t = frame.top;
    gGDI.SetForeColour(Colour(0xC000, 0x2000, 0x2000));
    gGDI.FillRect(FRect(QDRect(SInt16(l + 10), SInt16(t + 10), SInt16(l + 60), SInt16(t + 50))));
    gGDI.SetForeColour(Colour(0x2000, 0x3000, 0xC000));
    gGDI.FillOval(FRect(QDRect(SInt16(l + 35), SInt16(t + 25), SInt16(l + 90), SInt16(t + 70))));
    gGDI.ResetPen();
    gGDI.SetForeColour(Colour(0, 0, 0));
    gGDI.OutlineRect(FRect(QDRect(SInt16(l + 5), SInt16(t + 5), SInt16(l + 80), SInt16(t + 40))));
    gGDI.MoveTo(l + 2, t + 75);
    gGDI.LineTo(l + 95, t + 3);
    gGDI.MoveTo(l + 12, t + 66);
    gGDI.SetTextSize(12);
    gGDI.DrawString(LStr255("Sky"));
  }

  bool DrawOffscreen(RgnHandle region, SInt32 subpanes) override {
    ++attempts;
    if (attempts <= failures) throw LException('fail');
    return LOffscreenView::DrawOffscreen(region, subpanes);
  }

  // Keeps its own buffer in offscreen mode over its whole frame.
  void KeepBuffer() {
    fScreenEnvironment = new TScreenEnvironment;
    QDRect frame;
    GetPortFrameRect(frame);
    ASSERT_TRUE(fScreenEnvironment->SetupOffscreen(kScreenModeOffscreen, frame));
  }

  int draws = 0, attempts = 0, failures = 0;
  bool drewOffscreen = false;
};

// A subview that throws while drawing the first times it is asked.
class TThrowingView : public LView {
 public:
  using LView::LView;
  void DrawClipped(RgnHandle region, SInt32 subpanes, bool self) override {
    if (throwsLeft > 0) {
      --throwsLeft;
      throw LException('boom');
    }
    LView::DrawClipped(region, subpanes, self);
  }
  int throwsLeft = 0;
};

// A scene pane with no situation: what the offscreen copy reports depends on the view being one.
class TSceneView : public TScene {
 public:
  TSceneView(const SPaneRecord& pane, const SViewRecord& view)
      : TScene(pane, view, nullptr, 90, 0, 1, 1, false) {}
};

class OffscreenView : public ::testing::Test {
 protected:
  template <class View = TShapesView>
  View* Make(LView* super, SInt16 width = 100, SInt16 height = 80) {
    SetDefaultView(super);
    SViewRecord image;
    image.imageWidth = 300;
    image.imageHeight = 300;
    image.scrollPosH = 5;
    image.scrollPosV = 7;
    image.scrollUnitH = image.scrollUnitV = 1;
    auto* view = new View(PaneRecord('offv', 30, 20, width, height), image);
    SPaneRecord oval = PaneRecord('oval', 50, 10, 40, 30);
    oval.superView = 0;
    new TOvalPane(oval, view);
    view->CompleteCreation();
    return view;
  }
  // The window's pixels after filling it grey and drawing the view one way.
  QImage Drawn(LView* view, bool direct, RgnHandle region = nullptr) {
    root.Buffer().fill(QColor(0x80, 0x80, 0x80));
    ResetDrawingFocus(nullptr);
    if (direct)
      view->LView::DrawClipped(region, 1, true);
    else
      view->DrawClipped(region, 1, true);
    return root.Buffer().copy();
  }

  TestRoot root{160, 120};
};

TEST_F(OffscreenView, TheBufferGivesTheWindowThePixelsOfDirectDrawing) {
  TShapesView* view = Make(&root);
  const QImage direct = Drawn(view, true);
  EXPECT_FALSE(view->drewOffscreen);
  // Not trivially equal: the red box, the blue oval over it, the green oval of the subpane.
  EXPECT_EQ(direct.pixel(30 + 12, 20 + 45) & 0xFFFFFF, 0xC02020u);
  EXPECT_EQ(direct.pixel(30 + 60, 20 + 55) & 0xFFFFFF, 0x2030C0u);
  EXPECT_EQ(direct.pixel(30 + 50 + 20, 20 + 10 + 15) & 0xFFFFFF, 0x209030u);

  const QImage buffered = Drawn(view, false);
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    buffered.save(QString(dir) + "/offscreen-view.png");
  EXPECT_TRUE(view->drewOffscreen);
  EXPECT_EQ(view->attempts, 1);
  EXPECT_TRUE(buffered == direct);
  EXPECT_FALSE(view->IsDrawingOffscreen());
  EXPECT_EQ(view->GetScreenEnvironment(), nullptr) << "the buffer was a temporary one";

  // A view that keeps its buffer in offscreen mode draws into it and leaves it so.
  view->KeepBuffer();
  EXPECT_TRUE(Drawn(view, false) == direct);
  EXPECT_TRUE(view->GetScreenEnvironment()->IsOffscreen());
  delete view;
}

TEST_F(OffscreenView, OnlyTheUpdateRegionsBoxReachesTheWindow) {
  TShapesView* view = Make(&root);
  const QImage direct = Drawn(view, true);
  RgnHandle region = NewRgn();
  SetRectRgn(region, 40, 30, 90, 70);
  const QImage part = Drawn(view, false, region);
  DisposeRgn(region);
  for (int y = 15; y < 105; ++y)
    for (int x = 25; x < 135; ++x) {
      const bool inside = x >= 40 && x < 90 && y >= 30 && y < 70;
      const QRgb expected = inside ? direct.pixel(x, y) : QColor(0x80, 0x80, 0x80).rgb();
      ASSERT_EQ(part.pixel(x, y), expected) << x << ", " << y;
    }
  delete view;
}

TEST_F(OffscreenView, FailuresAreRetriedOnceThenDrawnDirectly) {
  const struct {
    int failures;       // throws of the whole offscreen drawing
    int subviewThrows;  // throws from inside the buffer
    int attempts;
    bool offscreen;
  } cases[] = {
      {0, 0, 1, true}, {1, 0, 2, true}, {2, 0, 2, false}, {0, 1, 2, true}, {0, 2, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.failures << " " << c.subviewThrows);
    TShapesView* view = Make(&root);
    auto* inner = new TThrowingView(PaneRecord('thrw', 2, 60, 20, 10), SViewRecord(), view);
    inner->CompleteCreation();
    inner->throwsLeft = c.subviewThrows;
    view->failures = c.failures;
    const QImage direct = [&] {
      const int left = inner->throwsLeft;
      inner->throwsLeft = 0;
      QImage image = Drawn(view, true);
      inner->throwsLeft = left;
      return image;
    }();
    EXPECT_TRUE(Drawn(view, false) == direct);
    EXPECT_EQ(view->attempts, c.attempts);
    EXPECT_EQ(view->drewOffscreen, c.offscreen);
    EXPECT_FALSE(view->IsDrawingOffscreen());
    EXPECT_NE(gGDI.GetHDC(), nullptr);
    EXPECT_EQ(gGDI.GetHWND(), root.GetNativeWindow()) << "the facade is back on the window";
    delete view;
  }
}

// A shown view without window or superview: its revealed rectangle is its whole frame.
class TShownView : public LView {
 public:
  TShownView(const SPaneRecord& pane, const SViewRecord& view) : LView(pane, view) {
    fVisible = fActive = fEnabled = kTriStateOn;
    CalcRevealedRect();
  }
};

TEST_F(OffscreenView, ABufferThatCannotBeMadeAnswersFalseAndTheViewDrawsDirectly) {
  // A view too large for any buffer, inside a windowless view as large.
  SPaneRecord outer = PaneRecord('big ', 0, 0, 30000, 30000);
  outer.superView = 0;
  TShownView big(outer, SViewRecord());
  SPaneRecord record = PaneRecord('huge', 0, 0, 30000, 30000);
  record.superView = 0;
  SViewRecord image;
  TShapesView view(record, image);
  view.PutInside(&big);
  view.CompleteCreation();
  ASSERT_TRUE(view.IsShown());
  EXPECT_FALSE(view.DrawOffscreen(nullptr, 1));
  EXPECT_EQ(view.draws, 0);
  view.DrawClipped(nullptr, 1, true);
  EXPECT_EQ(view.draws, 1);
  EXPECT_FALSE(view.drewOffscreen);
  view.PutInside(nullptr);
}

TEST_F(OffscreenView, TheCopyTimeGoesToTheDeveloperFloaterOfAScene) {
  const struct {
    bool statistics, floater, scene;
    size_t rows;
  } cases[] = {
      {true, true, true, 1},
      {false, true, true, 0},
      {true, false, true, 0},
      {true, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.statistics << c.floater << c.scene);
    TXApplication application;
    application.fDeveloperStatistics = c.statistics;
    std::unique_ptr<TDebugFloater> floater(c.floater ? new TDebugFloater : nullptr);
    LOffscreenView* view = c.scene ? static_cast<LOffscreenView*>(Make<TSceneView>(&root))
                                   : Make(&root);
    Drawn(view, false);
    if (floater) {
      ASSERT_EQ(floater->GetRows().size(), c.rows);
      if (c.rows) {
        EXPECT_EQ(floater->GetRows()[0].label, "CopyBits");
        const std::string& value = floater->GetRows()[0].value;
        ASSERT_GE(value.size(), 3u);
        EXPECT_EQ(value[value.size() - 2], '.') << value;
      }
    }
    delete view;
  }
}

}  // namespace
