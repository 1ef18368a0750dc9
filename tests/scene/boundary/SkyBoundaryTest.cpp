// The mask a projector draws outside its projected sky, through the facade's device-context path
// into a window's back buffer.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <memory>

#include "application/TPreferences.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"
#include "scene/TAngularFisheyeProjector.h"
#include "scene/TFlatProjector.h"
#include "scene/TScene.h"
#include "skylayers/TDebugFloater.h"

namespace {

// The back buffer, the port rectangle and the scene's view frame all take these sizes, so the
// projection centre the tests expect is (200, 150) and half the diagonal is 250 pixels.
constexpr int kWidth = 400, kHeight = 300;

// Every message goes to the default window procedure; the window exists only to own a back buffer
// for the device-context drawing path.
LRESULT TestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Parameterised by projection kind: kFisheyeProjection builds the angular fisheye projector and
// any other value the flat one, and the instantiation at the end runs each test once with each
// kind.
class SkyBoundary : public ::testing::TestWithParam<SInt32> {
 protected:
  void SetUp() override {
    // Preferences are reset before the projector is built and again in TearDown, so the zoom
    // setting made here does not carry over into later tests.
    CurrentPreferences() = TPreferences();
    CurrentPreferences().fUnlimitedZoomOut = 1;
    PlatformInitialize(0, nullptr);
    // The window class is registered once per process; if registration fails the flag stays false
    // and the next SetUp tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA c{};
      c.cbSize = sizeof c;
      c.lpfnWndProc = TestProc;
      c.lpszClassName = "SkyBoundaryTest";
      registered = RegisterClassExA(&c) != 0;
    }
    fWindow = CreateWindowExA(0, "SkyBoundaryTest", "Sky", WS_POPUP, 50, 50, kWidth, kHeight,
                              nullptr, nullptr, nullptr, nullptr);
    fDC = GetDC(fWindow);
    // QuickDraw's Rect lists top, left, bottom, right, so the height comes before the width.
    fPort = PlatformCreatePortForDC(fDC, Rect{0, 0, kHeight, kWidth});
    // Port and device context must both be set on the shared drawing layer before Draw, which
    // draws through it into this window.
    gGDI.SetPort(fPort);
    gGDI.SetDC(fWindow, fDC);
    fScene.SetViewFrameF(FRect(0, 0, kWidth, kHeight));
    const FPoint size(kWidth, kHeight);
    if (GetParam() == kFisheyeProjection)
      fProjector = std::make_unique<TAngularFisheyeProjector>(size, 0, 0, nullptr);
    else
      fProjector = std::make_unique<TFlatProjector>(size, 0, 0, nullptr);
    // The scene holds only a raw pointer; TearDown clears it before the unique_ptr destroys the
    // projector.
    fScene.SetProjector(fProjector.get());
  }
  void TearDown() override {
    fScene.SetProjector(nullptr);
    gGDI.SetDC(nullptr, nullptr);
    gGDI.SetPort(nullptr);
    PlatformDisposePort(fPort);
    ReleaseDC(fWindow, fDC);
    DestroyWindow(fWindow);
    CurrentPreferences() = TPreferences();
  }
  QImage& Buffer() { return *PlatformBackBuffer(fWindow); }
  // Only the RGB bits are compared, so alpha is ignored; since Draw fills white first, any black
  // pixel was written by the mask.
  bool IsMasked(int x, int y) { return (Buffer().pixel(x, y) & 0xFFFFFF) == 0; }
  void Draw() {
    Buffer().fill(Qt::white);
    QDColour black;
    black.Set(0, 0, 0);
    fProjector->DrawSkyBoundary(&fScene, black);
  }
  void Save(const char* name) {
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      Buffer().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

  HWND fWindow = nullptr;
  HDC fDC = nullptr;
  GrafPtr fPort = nullptr;
  TScene fScene;
  std::unique_ptr<TProjector> fProjector;
};

TEST_P(SkyBoundary, MasksWhatLiesOutsideTheWidestSkyAndNothingWhenTheDiskCoversTheView) {
  // The widest field across the window's height.
  fProjector->StartView(4, 4);
  // The scale that makes the widest azimuthal field span the window's 300-pixel height.
  fProjector->SetScale(fProjector->ScaleForFieldOfView(kHeight, kMaxAzimuthalFieldOfView));
  Draw();
  Save(GetParam() == kFisheyeProjection ? "sky-boundary-fisheye" : "sky-boundary-stereographic");
  const double r = fProjector->GetSkyRadius();
  // A radius under 200 leaves room left and right of the disk, so the outer samples can land on
  // masked pixels.
  ASSERT_LT(r, kWidth / 2);
  const FPoint c(kWidth / 2, kHeight / 2);
  EXPECT_EQ(fProjector->GetCentre(), c);
  // Inside the rim the sky shows, outside it the mask; the corners are covered.
  for (double angle = 0; angle < 6.28; angle += 0.5) {
    // Samples 3 pixels inside and 3 outside the rim, every 0.5 radians from 0 up to 6.0.
    const int xi = int(c.h + (r - 3) * std::cos(angle)), yi = int(c.v + (r - 3) * std::sin(angle));
    EXPECT_FALSE(IsMasked(xi, yi)) << angle;
    const int xo = int(c.h + (r + 3) * std::cos(angle)), yo = int(c.v + (r + 3) * std::sin(angle));
    // The radius may be more than the half-height of 150, so some outer samples fall beyond the
    // window and are skipped.
    if (xo >= 0 && xo < kWidth && yo >= 0 && yo < kHeight) {
      EXPECT_TRUE(IsMasked(xo, yo)) << angle;
    }
  }
  for (const auto& [x, y] :
       {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(IsMasked(x, y)) << x << "," << y;
  EXPECT_FALSE(IsMasked(kWidth / 2, kHeight / 2));
  // At 90 degrees the disk reaches past the corners: nothing is drawn.
  fProjector->SetFieldOfView(1.5, 1.5, true);
  // More than 260 pixels exceeds the 250-pixel distance from the centre to each corner, so the
  // whole window lies inside the disk.
  ASSERT_GT(fProjector->GetSkyRadius(), 260);
  Draw();
  for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, 0}})
    EXPECT_FALSE(IsMasked(x, y)) << x << "," << y;
}

TEST_P(SkyBoundary, TheDeveloperFloaterShowsTheScaleAndTheCentre) {
  fProjector->StartView(1, 1);
  // Called before any floater exists, this must return without effect.
  fProjector->ShowDebugInfo();  // no floater: nothing
  TDebugFloater floater;
  fProjector->SetScale(500);
  // A black background, so any non-black pixel at the centre comes from the centre cross.
  Buffer().fill(Qt::black);
  fProjector->ShowDebugInfo();
  ASSERT_EQ(floater.GetRows().size(), 2u);
  EXPECT_EQ(floater.GetRows()[0].label, "Projector");
  EXPECT_TRUE(floater.GetRows()[0].title);
  EXPECT_EQ(floater.GetRows()[1].label, "PPR");
  // The scale 500 is shown with fifteen digits after the point in exponent form.
  EXPECT_EQ(floater.GetRows()[1].value, "5.000000000000000e+02");
  // The "Geo" cross at the projection centre.
  const FPoint c = fProjector->GetCentre();
  EXPECT_NE(Buffer().pixel(int(c.h), int(c.v)) & 0xFFFFFF, 0u);
}

INSTANTIATE_TEST_SUITE_P(Azimuthal, SkyBoundary,
                         ::testing::Values(kStereographicProjection, kFisheyeProjection));

}  // namespace
