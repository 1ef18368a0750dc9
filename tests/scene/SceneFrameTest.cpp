// The scene's frame outside a window: drawn into its own buffer, captured, switched between
// projections in dome editions, printed through a device context, and the joystick edition's
// step.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "application/TPreferences.h"
#include "framework/win32/TJoystick.h"
#include "graphics/TTavroGDI.h"
#include "guides/TBackgroundLayer.h"
#include "guides/TGuideHandlers.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/winmm/JoystickStream.h"
#include "platform/winmm/MMJoystick.h"
#include "scene/TScene.h"
#include "support/GLTestWindow.h"
#include "support/TestEdition.h"
#include "support/TestSupport.h"
#include "time/TSpaceShipLocation.h"

namespace {

// Each test gets a background layer in its situation, a 64 by 48 view frame and the scene bound to
// that situation. TearDown clears fRenderSwitch90, which the dome tests set.
class SceneFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    fSituation.GetLayers().Append(fBackground.CreateLayer(&fSituation));
    fScene.SetViewFrameF(FRect(0, 0, 64, 48));
    fScene.SetSituation(&fSituation);
  }
  void TearDown() override { CurrentPreferences().fRenderSwitch90 = false; }
  // The application comes first: a commander made later would go under the situation.
  struct ApplicationFirst {
    // Declared before fSituation and fScene, so this constructor runs first, because members are
    // built in declaration order.
    ApplicationFirst() { GLTest::Application(); }
  } fApplicationFirst;
  TSituation fSituation{nullptr};
  TBackgroundLH fBackground;
  TScene fScene;
};

// One captured frame adds two to the change count. The buffer is RGB, 3 bytes a pixel, so (24 * 64
// + 32) * 3 is row 24, column 32: the middle of 64 by 48. Each byte is compared with the high byte
// of a colour component.
TEST_F(SceneFrame, OutsideAWindowTheFrameIsDrawnIntoTheScenesBufferAndCaptured) {
  const SInt32 before = fScene.GetChangeCount();
  std::unique_ptr<TScenePixels> pixels = fScene.CaptureFramePixels();
  EXPECT_EQ(fScene.GetChangeCount(), before + 2);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width, 64);
  ASSERT_EQ(pixels->height, 48);
  const UInt8* centre = &pixels->rgb[(24 * 64 + 32) * 3];
  EXPECT_EQ(centre[0], kNightSkyColour.red >> 8);
  EXPECT_EQ(centre[1], kNightSkyColour.green >> 8);
  EXPECT_EQ(centre[2], kNightSkyColour.blue >> 8);
  EXPECT_FALSE(fScene.IsCapturing());

  // Without a frame to draw into nothing is drawn and nothing is captured.
  fScene.SetViewFrameF(FRect(0, 0, 0, 0));
  const SInt32 empty = fScene.GetChangeCount();
  EXPECT_EQ(fScene.CaptureFramePixels(), nullptr);
  EXPECT_EQ(fScene.GetChangeCount(), empty);
}

// Once the location is a TSpaceShipLocation, the 'h' key is handled and toggles fShowInstruments.
TEST_F(SceneFrame, InASpaceshipTheSceneGivesItsKeysToTheCockpit) {
  fSituation.SetLocation(new TSpaceShipLocation(), false, false);
  const bool instruments = fSituation.GetOptions().fShowInstruments;
  SEventRecord key;
  key.what = kKeyDownEvent;
  key.message = 'h';
  EXPECT_TRUE(fScene.HandleKey(key));
  EXPECT_NE(fSituation.GetOptions().fShowInstruments, instruments);
  // Other keys are not the cockpit's and go nowhere else.
  key.message = 'x';
  EXPECT_FALSE(fScene.HandleKey(key));
  // A frame draws the cockpit's overlay after the layers without harm.
  EXPECT_NE(fScene.CaptureFramePixels(), nullptr);
}

// The Probe layer records, during its draw, whether the scene reports printing and whether the GDI
// has an OpenGL drawer. DrawContent must draw it once, printing and without OpenGL, and clear the
// printing state afterwards.
TEST_F(SceneFrame, APrintedFrameDrawsThroughTheDeviceContextWithoutOpenGL) {
  // A layer that records what it was drawn with.
  struct Probe : TLayer {
    using TLayer::TLayer;
    void Draw(TScene* scene, const FRect&, bool) override {
      printing = scene->IsPrintingToDevice();
      openGL = gGDI.GetOpenGLDrawer() != nullptr;
      ++draws;
    }
    bool printing = false, openGL = true;
    int draws = 0;
  };
  TBackgroundLH handler;
  auto* probe = new Probe(&fSituation, &handler);
  fSituation.GetLayers().Append(probe);
  fScene.DrawContent(SPanelSpec{});
  EXPECT_EQ(probe->draws, 1);
  EXPECT_TRUE(probe->printing);
  EXPECT_FALSE(probe->openGL);
  EXPECT_FALSE(fScene.IsPrintingToDevice());  // only during the printing path
}

// Under this edition the scene starts stereographic. A frame drawn with fRenderSwitch90 set swaps
// in the fisheye projection, with the old fields as its request and the latitude and longitude
// exactly kept. A frame drawn with the preference cleared swaps back.
TEST_F(SceneFrame, DomeEditionsSwitchTheProjectionAtTheFrameEndKeepingGazeAndField) {
  OrvaneTest::ScopedEdition dome('d');
  fScene.SetUp(&fSituation, 0.7, 1.2, 1.0, 0.75);
  ASSERT_EQ(fScene.GetProjector()->GetProjectionId(), kStereographicProjection);
  double width = 0, height = 0;
  fScene.GetProjector()->GetFieldOfView(width, height);
  const double latitude = fScene.GetProjector()->GetLatitude();
  const double longitude = fScene.GetProjector()->GetLongitude();

  CurrentPreferences().fRenderSwitch90 = true;
  fScene.DrawFrame();
  ASSERT_EQ(fScene.GetProjector()->GetProjectionId(), kFisheyeProjection);
  // The new projection is asked for the same fields.
  double afterWidth = 0, afterHeight = 0;
  fScene.GetProjector()->GetRequestedFieldOfView(afterWidth, afterHeight);
  EXPECT_NEAR(afterWidth, width, 1e-6);
  EXPECT_NEAR(afterHeight, height, 1e-6);
  EXPECT_DOUBLE_EQ(fScene.GetProjector()->GetLatitude(), latitude);
  EXPECT_DOUBLE_EQ(fScene.GetProjector()->GetLongitude(), longitude);

  CurrentPreferences().fRenderSwitch90 = false;
  fScene.DrawFrame();
  EXPECT_EQ(fScene.GetProjector()->GetProjectionId(), kStereographicProjection);
}

// Without the scoped edition, SetUp already picks fisheye while the preference is set, and
// clearing it does not switch the projection back.
TEST_F(SceneFrame, OtherEditionsKeepTheirProjection) {
  CurrentPreferences().fRenderSwitch90 = true;
  fScene.SetUp(&fSituation, 0, 0, 1.0, 0.75);
  ASSERT_EQ(fScene.GetProjector()->GetProjectionId(), kFisheyeProjection);  // set up as asked
  CurrentPreferences().fRenderSwitch90 = false;
  fScene.DrawFrame();
  EXPECT_EQ(fScene.GetProjector()->GetProjectionId(), kFisheyeProjection);
}

// The view changes the joystick asks for.
class JoystickScene : public TScene {
 public:
  // Records the direction and percent instead of scrolling, so the test can read what StepJoystick
  // asked for.
  void ScrollStepWithUndo(SInt32 direction, double percent) override {
    steps.push_back(direction);
    lastPercent = percent;
  }
  // Records the drag endpoints instead of turning the view.
  void TrackballDrag(const FPoint& from, const FPoint& to) override {
    drags.push_back({from, to});
  }
  std::vector<SInt32> steps;
  double lastPercent = 0;
  std::vector<std::pair<FPoint, FPoint>> drags;
};

// The joystick reads a device file js0 in a temporary folder, and each deflect call appends one
// axis event to it. StepJoystick does nothing outside the joystick edition. Inside it, each
// deflected axis adds a scroll step, or, with Shift held, one trackball drag from the window
// middle replaces the steps.
TEST(SceneJoystick, ShiftDragsTheTrackballElseEachDeflectedAxisTakesAScrollStep) {
  GLTest::Application();
  const std::string folder = OrvaneTest::MakeTempDir("joy");
  PlatformSetJoystickFolder(folder);
  const std::string device = folder + "/js0";
  OrvaneTest::WriteFile(device, JoystickStream::Initial(2, 0));
  JoystickScene scene;
  scene.SetViewFrameF(FRect(0, 0, 400, 300));
  // Only the joystick edition steps.
  EXPECT_FALSE(scene.StepJoystick());
  OrvaneTest::ScopedEdition joystickEdition('i');
  scene.GetJoystick().SetUp(0.2);
  ASSERT_TRUE(scene.GetJoystick().IsPresent());
  const auto deflect = [&](uint8_t axis, int16_t value) {
    std::ofstream(device, std::ios::app | std::ios::binary) << JoystickStream::Axis(axis, value);
  };
  deflect(1, 32767);  // vertical axis down: half a unit
  const double vertical = scene.GetJoystick().GetAxis(TJoystick::kAxisY);
  ASSERT_GT(vertical, 0.4);
  EXPECT_TRUE(scene.StepJoystick());
  // A vertical deflection alone gives one step, at 1.25 percent.
  EXPECT_EQ(scene.steps, (std::vector<SInt32>{6107}));
  EXPECT_EQ(scene.lastPercent, 1.25);
  deflect(0, -32767);  // and left
  scene.StepJoystick();
  // With both axes deflected, one call adds a vertical step and then a horizontal one.
  EXPECT_EQ(scene.steps, (std::vector<SInt32>{6107, 6107, 6110}));

  PlatformSetKeyState(VK_SHIFT, true);
  scene.StepJoystick();
  PlatformSetKeyState(VK_SHIFT, false);
  ASSERT_EQ(scene.drags.size(), 1u);
  const double horizontal = scene.GetJoystick().GetAxis(TJoystick::kAxisX);
  EXPECT_EQ(scene.drags[0].first.h, 200);
  EXPECT_EQ(scene.drags[0].first.v, 150);
  // The drag goes from (200, 150) to the middle minus 20 times each axis value.
  EXPECT_FLOAT_EQ(scene.drags[0].second.v, float(150 - 20 * vertical));
  EXPECT_FLOAT_EQ(scene.drags[0].second.h, float(200 - 20 * horizontal));
  EXPECT_EQ(scene.steps.size(), 3u);  // no scroll steps with Shift
  // The folder is pointed elsewhere so that later tests do not find this device.
  PlatformSetJoystickFolder("/nonexistent");
}

}  // namespace
