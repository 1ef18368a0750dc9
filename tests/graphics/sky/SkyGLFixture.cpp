/*
 * Shares one GL setup among the sky tests. SetUp opens resources and a data folder, then shows a
 * kWidth × kHeight window and starts a drawer on its pane. It also routes the facade to that
 * drawer, resets the texture budget to 1000 and clears to transparent black. TearDown clears the
 * budget, drops the routing and stops drawing. Grab and Pixel read the back buffer after glFinish,
 * with rows flipped from GL's bottom-up order. Two test projectors map view vectors to the window.
 */
#include "SkyGLFixture.h"

#include <cmath>
#include <cstdio>

#include "framework/win32/AppFolder.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTextureMemoryBudget.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "support/GLTestWindow.h"
#include "support/TestPaths.h"
#include "support/TestRootView.h"
#include "support/TestSupport.h"

namespace SkyTest {

// The fixture's window must match the size of the GL test window.
static_assert(kWidth == GLTest::kWindowWidth && kHeight == GLTest::kWindowHeight);

struct GLFixture::Window : GLTest::TestWindow {
  Window() : TestWindow(QDRect(0, 0, kWidth, kHeight), "Sky") {
    // Shown as a sky view is once its window is up.
    top.SetVisibleState(kTriStateOn);
    pane.SetVisibleState(kTriStateOn);
    GLTest::Settle();
  }
};

GLFixture::ResourcesOpen::ResourcesOpen() {
  OpenTestResources();
}

GLFixture::GLFixture() = default;
GLFixture::~GLFixture() = default;

void GLFixture::SetUp() {
  GLTest::Application();
  OpenTestResources();
  UseDataFolder(ORVANE_TEST_DATA_DIR);
  fWindow = std::make_unique<Window>();
  fDrawer.Initialize(&fWindow->pane);
  ASSERT_TRUE(fDrawer.IsOpenGLAvailable());
  GLTest::Settle();
  ASSERT_TRUE(fDrawer.StartDrawing(nullptr));
  gGDI.SetOpenGLDrawer(&fDrawer);
  gTextureMemoryBudget.Clear();
  gTextureMemoryBudget.SetBudget(1000);
  fScene.SetViewFrameF(FRect(0, 0, kWidth, kHeight));
  fScene.SetOpenGLAvailable(true);
  fDrawer.ClearToColour(FColour(0, 0, 0, 0));
}

void GLFixture::TearDown() {
  gTextureMemoryBudget.Clear();
  gGDI.SetOpenGLDrawer(nullptr);
  fDrawer.StopDrawing();
}

void UseDataFolder(const std::string& folder) {
  // The program folder is set only when empty, to a temporary folder.
  if (!gAppFolder[0])
    std::snprintf(gAppFolder, sizeof gAppFolder, "%s/", OrvaneTest::MakeTempDir("program").c_str());
  SetProgramDataFolder(folder);
  ASSERT_TRUE(InitDataFolder());
}

QImage GLFixture::Grab() {
  glFinish();
  QImage shot(kWidth, kHeight, QImage::Format_RGBA8888);
  glReadBuffer(GL_BACK);
  // RGBA rows are whole multiples of 4 bytes, so alignment 4 adds no padding. Mirroring then flips
  // GL's bottom-up rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
  return shot.mirrored();
}

void GLFixture::Pixel(int x, int y, unsigned char out[4]) {
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Window y = 0 is GL row kHeight − 1.
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

int GLFixture::Brightness(int x, int y) {
  unsigned char p[4];
  Pixel(x, y, p);
  return p[0] + p[1] + p[2];
}

bool StereographicProjector::ViewVectorToWindow(const TCartesian& d, FPoint& out) const {
  // k = scale / (1 + z), so (0, 0, 1) maps to the centre. Only z > 0 counts as visible: (1, 0, 0)
  // lands one scale to the right but returns false.
  const double k = GetScale() / (1 + d.z);
  out = FPoint(static_cast<float>(fCentreH + k * d.x), static_cast<float>(fCentreV - k * d.y));
  return d.z > 0;
}

void StereographicProjector::WindowToViewVector(const FPoint& p, TCartesian& out) const {
  const double u = (p.h - fCentreH) / GetScale(), w = -(p.v - fCentreV) / GetScale();
  const double r2 = u * u + w * w;
  // This inverts the map above for a window point.
  out = TCartesian(2 * u / (1 + r2), 2 * w / (1 + r2), (1 - r2) / (1 + r2));
}

bool BentProjector::ViewVectorToWindow(const TCartesian& d, FPoint& out) const {
  if (d.z <= 0) {
    out = FPoint();
    return false;
  }
  const double h = d.x / d.z, v = d.y / d.z;
  out = FPoint(static_cast<float>(kWidth / 2 + GetScale() * h),
               static_cast<float>(kHeight / 2 - GetScale() * v + fBend * h * h));
  return true;
}

}  // namespace SkyTest
