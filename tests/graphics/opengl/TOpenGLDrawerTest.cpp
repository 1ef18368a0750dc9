/*
 * Draws on a real GL child window and checks the colours by reading pixels back, both through the
 * drawer and straight from the back buffer. It then checks the set-up log and the number of
 * contexts. Drawing runs between StartDrawing and StopDrawing, and both readbacks come before
 * SwapBuffers, after which the back buffer's contents are undefined. Once drawing has stopped,
 * ReadPixelColour fails. Screenshots are written only when the directory variable is set.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>

#include "OpenGLTestViews.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTextureMemoryBudget.h"
#include "platform/wgl/WinGL.h"
#include "platform/win32/WinWindows.h"

namespace {

using GLTest::TestWindow;

// The back buffer of the current drawer as an image, top row first.
QImage ReadBackBuffer(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888);
  // glReadPixels fills rows bottom first, so mirrored() flips the image to top first. Reading
  // GL_BACK sees the frame before it is swapped.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  return image.mirrored();
}

void ExpectColour(TOpenGLDrawer& drawer, int x, int y, const FColour& expected) {
  // got starts at 9 in every channel, outside 0..1, so a read that left it unset cannot pass the
  // comparisons.
  FColour got(9, 9, 9, 9);
  ASSERT_TRUE(drawer.ReadPixelColour(x, y, got)) << x << "," << y;
  EXPECT_NEAR(got.red, expected.red, 0.01) << "red at " << x << "," << y;
  EXPECT_NEAR(got.green, expected.green, 0.01) << "green at " << x << "," << y;
  EXPECT_NEAR(got.blue, expected.blue, 0.01) << "blue at " << x << "," << y;
}

TEST(TOpenGLDrawer, DrawsOnAChildWindowAndReadsBackTheColoursDrawn) {
  GLTest::Application();
  TestWindow window;
  TOpenGLDrawer drawer;
  // Initialize gives the pane its own child window, whose client area matches the 200×150 pane.
  drawer.Initialize(&window.pane);
  ASSERT_TRUE(drawer.IsOpenGLAvailable());
  ASSERT_TRUE(IsOpenGLEnabled());
  HWND child = window.pane.GetOwnHWND();
  ASSERT_NE(child, nullptr);
  RECT client;
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);
  GLTest::Settle();

  ASSERT_TRUE(drawer.StartDrawing(nullptr));
  // kOpaque turns blending off, so the fills and lines show their exact colours.
  drawer.SwitchState(kOpaque);
  drawer.ClearToColour(FColour(0, 0, 0.5f, 1));
  drawer.FillRect(FRect(10, 20, 60, 50), FColour(1, 0, 0));  // left, top, right, bottom
  drawer.FillRect(FRect(120, 90, 190, 140), FColour(1, 1, 0));
  // The line at v 100.5 with width 1 covers row 100. The width-3 line at h 150.5 covers column 150
  // down to v 80, so (150,85) shows the clear colour.
  drawer.DrawLine(FPoint(0, 100.5f), FPoint(200, 100.5f), FColour(0, 1, 0), 1, 0);
  drawer.DrawLine(FPoint(150.5f, 0), FPoint(150.5f, 80), FColour(1, 1, 1), 3, 0);

  ExpectColour(drawer, 0, 0, FColour(0, 0, 0.5f));    // top-left, GL row height - 1
  ExpectColour(drawer, 30, 30, FColour(1, 0, 0));     // inside the red rectangle
  ExpectColour(drawer, 65, 30, FColour(0, 0, 0.5f));  // right of it
  ExpectColour(drawer, 150, 110, FColour(1, 1, 0));
  ExpectColour(drawer, 40, 100, FColour(0, 1, 0));  // on the horizontal line
  ExpectColour(drawer, 150, 40, FColour(1, 1, 1));  // on the thick vertical line
  ExpectColour(drawer, 150, 85, FColour(0, 0, 0.5f));

  QImage shot = ReadBackBuffer(200, 150);
  // In the flipped image, (30,30) is the same red pixel the drawer read, which confirms that rows
  // run top first.
  EXPECT_EQ(shot.pixelColor(30, 30), QColor(255, 0, 0));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    shot.save(QString(dir) + "/gl-drawer.png");
  drawer.SwapBuffers();
  drawer.StopDrawing();

  // For a look at the window on screen (not checked: tests share one X server, and other tests'
  // windows may cover this one).
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    GLTest::Settle();
    POINT origin = {0, 0};
    ClientToScreen(window.window, &origin);
    QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x, origin.y, 320, 240)
        .save(QString(dir) + "/gl-window.png");
  }
  EXPECT_FALSE(drawer.IsDrawing());
  FColour unused;
  EXPECT_FALSE(drawer.ReadPixelColour(0, 0, unused));

  // The trace holds the set-up steps in order.
  std::string missing;
  // Other log lines may come between these, and repeated entries such as the two PortToGlobalPoint
  // calls must each be present.
  EXPECT_TRUE(GLTest::HoldsInOrder(GLTest::TraceLines(),
                                   {"Initializing OpenGL...",
                                    "Calling fPane->CalcPortFrameRect().",
                                    "Calling fPane->PortToGlobalPoint().",
                                    "Calling fPane->PortToGlobalPoint().",
                                    "Calling this->SetupWGL().",
                                    "Calling this->SetupWin32ChildWindow().",
                                    "Calling fPane->GetOwnHWND().",
                                    "Calling GetDC(childWindow).",
                                    "theDC: Valid",
                                    "Getting basic pixel format.",
                                    "Calling SetupWGLExtensions().",
                                    "Calling SelectBestPixelFormat().",
                                    "Calling DescribePixelFormat() with NULL",
                                    "Calling wglCreateContext().",
                                    "aCtx: Valid",
                                    "Calling TOpenGLDrawer::CheckForError().",
                                    "Calling wglShareLists().",
                                    "Calling TOpenGLDrawer::CheckForError().",
                                    "OpenGL is available.",
                                    "Determining VRAM.",
                                    "Calling activeContext = gGDI.GetOpenGLDrawer().",
                                    "activeContext == NULL.",
                                    "Calling this->StartDrawing(NULL).",
                                    "Calling glGetString(GL_EXTENSIONS).",
                                    "Calling gluGetString(GLU_EXTENSIONS).",
                                    "--------------------------------------------",
                                    "--------------------------------------------",
                                    "Calling SetupGL1_3().",
                                    "Calling SetupARBExtensions().",
                                    "Calling SetupEXTExtensions().",
                                    "Calling SetupFrameBufferObjectExtensions().",
                                    "Calling glHint(GL_LINE_SMOOTH_HINT, GL_NICEST).",
                                    "Calling glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange).",
                                    "Calling glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity).",
                                    "Calling this->StopDrawing().",
                                    "Calling this->StateOn(kDefault).",
                                    "fOpenGLAvailable: Yes"},
                                   missing))
      << "missing or out of order: " << missing;
  EXPECT_EQ(TOpenGLDrawer::sContexts.GetCount(), 2);  // the master and the view's
}

}  // namespace
