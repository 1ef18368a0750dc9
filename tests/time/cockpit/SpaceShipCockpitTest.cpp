// The spaceship's cockpit drawn with OpenGL over a dark view: the box frame, the ladders, the
// read-outs, the help with the joystick line, the marks of both targets and the two gauges.
// The drawing is saved as a picture for people to look at (ORVANE_SCREENSHOT_DIR).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/win32/AppFolder.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTextureMemoryBudget.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/winmm/JoystickStream.h"
#include "platform/winmm/MMJoystick.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "support/GLTestWindow.h"
#include "support/TestPaths.h"
#include "support/TestRootView.h"
#include "support/TestSupport.h"
#include "time/TSpaceShipLocation.h"
#include "time/TimeTestSupport.h"
#include "time/USpaceShipControls.h"

namespace {

constexpr int kWidth = 720, kHeight = 480;

class Cockpit : public ::testing::Test {
 protected:
  void SetUp() override {
    GLTest::Application();
    OpenTestResources();
    if (!gAppFolder[0])
      std::snprintf(gAppFolder, sizeof gAppFolder, "%s/",
                    OrvaneTest::MakeTempDir("cockpit").c_str());
    SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
    ASSERT_TRUE(InitDataFolder());
    const std::string joystick = OrvaneTest::MakeTempDir("cockpit-joystick");
    OrvaneTest::WriteFile(joystick + "/js0", JoystickStream::Initial(4, 2));
    PlatformSetJoystickFolder(joystick);
    PlatformClearKeyStates();
    LoadSpaceShipControls();

    fWindow = std::make_unique<GLTest::TestWindow>(QDRect(0, 0, kWidth, kHeight), "Cockpit", kWidth,
                                                   kHeight);
    fWindow->top.SetVisibleState(kTriStateOn);
    fWindow->pane.SetVisibleState(kTriStateOn);
    GLTest::Settle();
    fDrawer.Initialize(&fWindow->pane);
    ASSERT_TRUE(fDrawer.IsOpenGLAvailable());
    GLTest::Settle();
    ASSERT_TRUE(fDrawer.StartDrawing(nullptr));
    gGDI.SetOpenGLDrawer(&fDrawer);
    gTextureMemoryBudget.Clear();
    gTextureMemoryBudget.SetBudget(1000);
    fDrawer.ClearToColour(FColour(0.01f, 0.02f, 0.06f, 1));
  }
  void TearDown() override {
    gTextureMemoryBudget.Clear();
    gGDI.SetOpenGLDrawer(nullptr);
    fDrawer.StopDrawing();
    PlatformClearKeyStates();
    PlatformSetJoystickFolder("/nonexistent");
  }
  static QImage Grab() {
    glFinish();
    QImage shot(kWidth, kHeight, QImage::Format_RGBA8888);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
    return shot.mirrored();
  }
  static void Save(const QImage& shot, const char* name) {
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      shot.save(QString::fromUtf8(dir) + "/" + name + ".png");
  }
  // The brightest pixel within one of the point (a line may fall between pixel centres).
  static QColor Brightest(const QImage& shot, int x, int y) {
    QColor best(0, 0, 0);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = shot.pixelColor(x + dx, y + dy);
        if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue()) best = c;
      }
    return best;
  }
  // Whether any pixel of the rectangle is brighter than the background.
  static bool AnyLit(const QImage& shot, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() + c.green() + c.blue() > 120) return true;
      }
    return false;
  }

  // The drawer goes before the window whose pane it draws in.
  std::unique_ptr<GLTest::TestWindow> fWindow;
  TOpenGLDrawer fDrawer;
};

TEST_F(Cockpit, DrawsFrameReadOutsHelpTargetsAndGauges) {
  OrvaneTimeTest::ScriptedClocks clocks(1700000000);
  TSituation situation(nullptr);
  auto* ship = new TSpaceShipLocation;
  situation.SetLocation(ship, false, false);
  ship->SetPosition(kFrameJ2000, TCartesian(0.3, -1.2, 2.5));
  ship->SetSpeed(3 * TSpaceShipLocation::kSpeedOfLight);
  // A throttle held for a while, accelerating.
  PlatformSetKeyState('A', true);
  for (int i = 0; i < 30; ++i) {
    clocks.Advance(0.03);
    ship->FlyStep();
  }
  ship->ToggleJoystickAxes();
  SetCockpitHelpShown(true);

  TScene scene;
  scene.SetSituation(&situation);
  scene.SetViewFrameF(FRect(0, 0, kWidth, kHeight));
  scene.SetOpenGLAvailable(true);
  QDRect box;
  const QDPoint centre = ship->GetCockpitBox(&scene, box);
  ASSERT_EQ(centre.h, kWidth / 2);
  ASSERT_EQ(box.Width(), 240);
  ASSERT_EQ(box.Height(), 200);
  // The frame's hover records take a target in the box and a nearer one in the view.
  scene.SetLocationOverlay(true, FRect(box.left, box.top, box.right, box.bottom),
                           FRect(0, 0, kWidth, kHeight));
  auto* target = new TSpotSelection3D(TCartesian(0.3, -1.2, 3.0), TCartesian());
  target->SetName(LStr255("Waypoint"));
  const FPoint targetPoint(centre.h + 40.0f, centre.v - 30.0f);
  ASSERT_TRUE(scene.OfferHoverCandidate(targetPoint, 50, target));
  const FPoint otherPoint(150, 380);
  ASSERT_TRUE(scene.OfferHoverCandidate(otherPoint, 10, new TSpotSelection3D(TCartesian(), {})));

  QDPoint textPoint;
  ship->DrawOverlay(&scene, textPoint);
  const QImage shot = Grab();
  Save(shot, "spaceship-cockpit");
  EXPECT_EQ(textPoint.h, box.right + 5);
  EXPECT_EQ(textPoint.v, box.bottom);

  // The frame's sides in the read-out colour (grey 100; smoothed lines cover half of each of two
  // pixel columns).
  const QColor side = Brightest(shot, box.left + 5, centre.v + 60);
  EXPECT_GE(side.red(), 45);
  EXPECT_LE(side.red(), 105);
  EXPECT_NEAR(side.green() - side.red(), 2, 3);
  // The target's lines cross the box; the secondary's grey cross reaches outside it.
  EXPECT_TRUE(
      AnyLit(shot, box.left + 30, int(targetPoint.v) - 1, box.left + 40, int(targetPoint.v) + 2));
  EXPECT_TRUE(AnyLit(shot, int(targetPoint.h) - 1, box.bottom - 20, int(targetPoint.h) + 2,
                     box.bottom - 10));
  const QColor cross = Brightest(shot, int(otherPoint.h) + 60, int(otherPoint.v));
  EXPECT_GE(cross.red(), 22);
  EXPECT_LE(cross.red(), 52);
  // Help in the top-left corner, read-outs right of the box, both gauges below it.
  EXPECT_TRUE(AnyLit(shot, 10, 5, 200, 25));
  EXPECT_TRUE(AnyLit(shot, box.right + 5, box.bottom - 12, box.right + 150, box.bottom + 16));
  EXPECT_TRUE(AnyLit(shot, box.left + 2, box.bottom + 2, box.left + 30, box.bottom + 16));
  EXPECT_TRUE(AnyLit(shot, box.left + 2, box.bottom + 20, box.left + 30, box.bottom + 34));

  // Without the situation's cockpit display nothing is drawn.
  fDrawer.ClearToColour(FColour(0, 0, 0, 1));
  situation.GetOptions().fShowInstruments = false;
  ship->DrawOverlay(&scene, textPoint);
  const QImage hidden = Grab();
  EXPECT_FALSE(AnyLit(hidden, 0, 0, kWidth, kHeight));
  scene.SetSituation(nullptr);
}

}  // namespace
