// The drawing facade on its OpenGL path, through a drawer on a GL pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "OpenGLTestViews.h"
#include "graphics/LineClipper.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TPolygon.h"
#include "graphics/TTavroGDI.h"

namespace {

bool Near(const FColour& a, const FColour& b) {
  return std::fabs(a.red - b.red) < 0.02f && std::fabs(a.green - b.green) < 0.02f &&
         std::fabs(a.blue - b.blue) < 0.02f;
}

FColour At(TOpenGLDrawer& drawer, int x, int y) {
  FColour c(9, 9, 9, 9);
  EXPECT_TRUE(drawer.ReadPixelColour(x, y, c)) << x << "," << y;
  return c;
}

TEST(FacadeOnOpenGL, ShapesGoThroughTheDrawer) {
  GLTest::Application();
  GLTest::TestWindow window;
  TOpenGLDrawer drawer;
  drawer.Initialize(&window.pane);
  ASSERT_TRUE(drawer.IsOpenGLAvailable());
  GLTest::Settle();
  ASSERT_TRUE(drawer.StartDrawing(nullptr));
  gGDI.SetOpenGLDrawer(&drawer);
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), &drawer);
  drawer.SwitchState(kOpaque);
  const FColour black(0, 0, 0), red(1, 0, 0), green(0, 1, 0), white(1, 1, 1);
  drawer.ClearToColour(black);

  // A filled rectangle covers its pixels, in the foreground colour.
  red.SetAsForeColour();
  gGDI.FillRect(FRect(10, 20, 60, 50));
  EXPECT_TRUE(Near(At(drawer, 10, 20), red));
  EXPECT_TRUE(Near(At(drawer, 59, 49), red));
  EXPECT_TRUE(Near(At(drawer, 60, 30), black));
  EXPECT_TRUE(Near(At(drawer, 30, 50), black));
  // ClearRect is white on GL.
  gGDI.ClearRect(FRect(70, 20, 80, 30));
  EXPECT_TRUE(Near(At(drawer, 75, 25), white));

  // Lines in the foreground colour; the port's pen stays where it was.
  gGDI.MoveTo(5, 100);
  PenState before;
  gGDI.GetPenState(before);
  green.SetAsForeColour();
  gGDI.SetPenSize(0.5f, 3);
  EXPECT_FLOAT_EQ(drawer.GetLineWidth(), std::max(1.75f, drawer.GetMinLineWidth()));
  gGDI.SetPenSize(1, 1);
  gGDI.LineTo(150, 100);
  PenState after;
  gGDI.GetPenState(after);
  EXPECT_EQ(after.pnLoc.h, before.pnLoc.h);
  EXPECT_TRUE(Near(At(drawer, 80, 100), green));

  // A filled oval is a tessellated circle of the mean radius.
  white.SetAsForeColour();
  gLineClipper.SetClipRect(FRect(0, 0, 200, 150));  // the view, as each frame sets it
  gGDI.FillOval(FRect(100, 110, 160, 140));         // radius (30 + 15) / 2 = 22.5 about (130, 125)
  EXPECT_TRUE(Near(At(drawer, 130, 125), white));
  EXPECT_TRUE(Near(At(drawer, 130, 146), white));  // inside the circle, below the rectangle
  EXPECT_TRUE(Near(At(drawer, 101, 111), black));  // a corner of the rectangle

  // Triangles and rings.
  gGDI.DrawTriangle(FPoint(170, 10), FPoint(195, 10), FPoint(170, 35), kOpaque, red, false, 1);
  EXPECT_TRUE(Near(At(drawer, 174, 14), red));
  EXPECT_TRUE(Near(At(drawer, 193, 33), black));
  gGDI.FillAnnulus(FPoint(40, 125), 8, 15, green);
  EXPECT_TRUE(Near(At(drawer, 40, 125), black));
  EXPECT_TRUE(Near(At(drawer, 40, 137), green));

  drawer.StopDrawing();
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  gGDI.SetOpenGLDrawer(&drawer);  // not drawing still routes; an unavailable drawer would not
  gGDI.SetOpenGLDrawer(nullptr);
}

}  // namespace
