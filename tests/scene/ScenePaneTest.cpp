// The scene pane in a shown window: made from a layout record, drawing with OpenGL (the night
// sky and the sky's boundary), captured, ticked, resized, wheeled and found under a point.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/core/LDataStream.h"
#include "framework/core/URegistrar.h"
#include "graphics/QDColour.h"
#include "guides/TBackgroundLayer.h"
#include "guides/TGuideHandlers.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "platform/win32/WinFiles.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinWindows.h"
#include "scene/TScene.h"
#include "scene/UScenePanes.h"
#include "support/GLTestWindow.h"
#include "support/TestRootView.h"
#include "time/TFlowingTime.h"

namespace {

constexpr int kWidth = GLTest::kWindowWidth, kHeight = GLTest::kWindowHeight;

// Masks the sky outside the projection's widest field in black (order 2000, over the
// background).
class BoundaryHandler : public TLayerHandler {
 public:
  BoundaryHandler() : TLayerHandler(2000, 2000) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};
class BoundaryLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void Draw(TScene* scene, const FRect&, bool) override {
    scene->GetProjector()->DrawSkyBoundary(scene, QDColour{0, 0, 0});
  }
};

// The layout record of a scene pane: pane, view, highlight thickness and kind.
std::vector<char> SceneLayout(SInt16 width, SInt16 height, SInt32 thickness, SInt32 kind) {
  std::vector<char> bytes(256);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  SPaneRecord pane;
  pane.paneID = 'SkyV';
  pane.width = width;
  pane.height = height;
  pane.visible = pane.enabled = true;
  pane.bindLeft = pane.bindTop = pane.bindRight = pane.bindBottom = true;
  stream.WritePaneRecord(pane);
  SViewRecord view;
  view.scrollUnitH = view.scrollUnitV = 1;
  stream.WriteViewRecord(view);
  stream << thickness << kind;
  bytes.resize(size_t(stream.GetMarker()));
  return bytes;
}

class ScenePane : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window first: the platform's handle tables then outlive the application, whose
    // destructor still finds files.
    PlatformInitialize(0, nullptr);
    RegisterLViewClass();
    fWindow = CreateWindowExA(0, kLViewClassName, "Scene", WS_POPUP | WS_VISIBLE, 40, 40, kWidth,
                              kHeight, nullptr, nullptr, nullptr, nullptr);
    WIN32_FIND_DATAA found;
    if (HANDLE search = FindFirstFileA("/*", &found); search != INVALID_HANDLE_VALUE)
      FindClose(search);
    GLTest::Application();
    RegisterSceneClasses();
    fTop = std::make_unique<TestRootView>(fWindow, kWidth, kHeight, true);

    std::vector<char> layout = SceneLayout(kWidth, kHeight, 3, 0);
    LDataStream stream(layout.data(), SInt32(layout.size()));
    fObject = CreateRegisteredObject(kSceneClassId, &stream);
    fScene = dynamic_cast<TScene*>(fObject.AsPane());
    ASSERT_NE(fScene, nullptr);
    fScene->PutInside(fTop.get(), true);
    GLTest::SetFrame(*fScene, QDRect(0, 0, kWidth, kHeight));
    fScene->CalcRevealedRect();
    ASSERT_TRUE(fScene->IsShown());
    ASSERT_FALSE(fScene->GetRevealedRect().IsEmpty());

    fSituation = std::make_unique<TSituation>(nullptr);
    fSituation->GetLayers().Append(fBackground.CreateLayer(fSituation.get()));
    fSituation->GetLayers().Append(new BoundaryLayer(fSituation.get(), &fBoundary));
    fScene->OnHierarchyBuilt();  // the drawer is set up with the hierarchy
    fScene->SetUp(fSituation.get(), 0.5, 0, 0, 0);
    // The widest field across the height: the corners lie outside the projected sky.
    TProjector* projector = fScene->GetProjector();
    projector->SetScale(projector->ScaleForFieldOfView(kHeight, kMaxAzimuthalFieldOfView));
    GLTest::Settle();
  }
  void TearDown() override {
    if (fObject) fObject.Destroy();
    fSituation.reset();
    fTop.reset();
    GLTest::Settle();
  }

  // The captured frame as an image, saved for a look when screenshots are asked for.
  QImage Capture(const char* name) {
    std::unique_ptr<TScenePixels> pixels = fScene->CaptureFramePixels();
    if (!pixels) return QImage();
    QImage image(reinterpret_cast<const uchar*>(pixels->rgb.data()), pixels->width,
                 pixels->height, pixels->width * 3, QImage::Format_RGB888);
    QImage copy = image.copy();
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      copy.save(QString(dir) + "/" + name + ".png");
    return copy;
  }

  HWND fWindow = nullptr;
  std::unique_ptr<TestRootView> fTop;
  SStreamObject fObject;
  TScene* fScene = nullptr;
  TBackgroundLH fBackground;
  BoundaryHandler fBoundary;
  std::unique_ptr<TSituation> fSituation;
};

TEST_F(ScenePane, TheLayoutRecordGivesThicknessKindAndTheSkyViewId) {
  EXPECT_EQ(fScene->GetPaneID(), FourCharCode('SkyV'));
  EXPECT_EQ(fScene->GetHighlightThickness(), 3);
  EXPECT_EQ(fScene->GetSceneKind(), 0);
  EXPECT_EQ(fScene->GetViewFrameF().Width(), kWidth);
  EXPECT_EQ(fScene->GetChangeCount() % 2, 0);  // 10000 and two a frame
  ASSERT_NE(fScene->GetProjector(), nullptr);
  EXPECT_EQ(fScene->GetProjector()->GetProjectionId(), kStereographicProjection);
}

TEST_F(ScenePane, TheFirstFrameShowsTheNightSkyInsideTheSkyBoundary) {
  ASSERT_TRUE(fScene->IsOpenGLAvailable());
  const SInt32 before = fScene->GetChangeCount();
  fScene->DrawFrame();
  EXPECT_EQ(fScene->GetChangeCount(), before + 2);
  EXPECT_FALSE(fScene->IsRedrawRequested());

  const QImage shot = Capture("scene-first-frame");
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);
  const QColor sky(kNightSkyColour.red >> 8, kNightSkyColour.green >> 8,
                   kNightSkyColour.blue >> 8);
  EXPECT_EQ(shot.pixelColor(kWidth / 2, kHeight / 2), sky);
  // The widest field leaves the corners outside the projected sky: masked black.
  const double r = fScene->GetProjector()->GetSkyRadius();
  ASSERT_LT(r, kWidth / 2.0);
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(kWidth - 3, kHeight - 3), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(int(kWidth / 2 + r - 4), kHeight / 2), sky);

  // The same frame as a 24-bit bitmap.
  HBITMAP bitmap = fScene->CaptureFrameBitmap();
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, kWidth);
  EXPECT_EQ(info.bmHeight, kHeight);
  EXPECT_EQ(info.bmBitsPixel, 24);
  const UInt8* centre = static_cast<const UInt8*>(info.bmBits) +
                        size_t(kHeight / 2) * info.bmWidthBytes + size_t(kWidth / 2) * 3;
  EXPECT_EQ(centre[2], sky.red());  // blue, green, red
  EXPECT_EQ(centre[0], sky.blue());
  DeleteObject(bitmap);

  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    GLTest::Settle();
    POINT origin = {0, 0};
    ClientToScreen(fWindow, &origin);
    QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x, origin.y, kWidth, kHeight)
        .save(QString(dir) + "/scene-window.png");
  }
}

TEST_F(ScenePane, TheTickKeepsDrawingWhileTimeFlows) {
  TFlowingTime* time = fSituation->GetFlowingTime();
  ASSERT_NE(time, nullptr);
  time->SetStepSeconds(86400, true);  // a day a second
  const double start = time->GetJulianDate();
  const SInt32 frames = fScene->GetChangeCount();
  fScene->OnTick(SEventRecord{});
  GLTest::Settle();
  fScene->OnTick(SEventRecord{});
  EXPECT_EQ(fScene->GetChangeCount(), frames + 4);
  EXPECT_GT(time->GetJulianDate(), start);
  EXPECT_GT(fScene->GetLastRenderMilliseconds(), 0);
}

TEST_F(ScenePane, ResizingKeepsTheFieldsAndBroadcastsOnce) {
  struct Counter : LListener {
    void OnMessage(const TMessage& m) override { count += m.GetMessageNumber() == 10006; }
    int count = 0;
  } counter;
  fScene->Subscribe(&counter);
  GLTest::SetFrame(*fScene, QDRect(0, 0, 200, 150));
  counter.count = 0;
  double width = 0, height = 0;
  fScene->GetProjector()->SetFieldOfView(1.0, 0.75, true);
  fScene->GetProjector()->GetFieldOfView(width, height, false);
  const double scale = fScene->GetProjector()->GetScale();
  fScene->ResizeBy(100, 0, false);
  // The fields asked for are the ones the view had.
  double afterWidth = 0, afterHeight = 0;
  fScene->GetProjector()->GetRequestedFieldOfView(afterWidth, afterHeight);
  EXPECT_NEAR(afterWidth, width, 1e-9);
  EXPECT_NEAR(afterHeight, height, 1e-9);
  EXPECT_NE(fScene->GetProjector()->GetScale(), scale);
  EXPECT_EQ(counter.count, 1);

  // From nothing: neither the broadcast nor the fields.
  fScene->ResizeTo(0, 0, false);
  counter.count = 0;
  fScene->ResizeBy(300, 200, false);
  EXPECT_EQ(counter.count, 0);
}

// Hiding a toolbar, the side controls or the frame and showing it again, in one step or in a
// slide's many, gives the view back the field it had.
TEST_F(ScenePane, ResizeRoundTripsLeaveTheFieldAsItWas) {
  struct Case {
    const char* name;
    SInt16 dw, dh;
    int steps;
  } cases[] = {
      {"toolbar", 0, -33, 1},     {"toolbar sliding", 0, -33, 11}, {"side controls", -300, 0, 1},
      {"full screen", -60, -40, 1}, {"window resize", -120, -20, 1},
  };
  TProjector* projector = fScene->GetProjector();
  projector->SetFieldOfView(100 * M_PI / 180, 80 * M_PI / 180, true);
  double width = 0, height = 0;
  projector->GetFieldOfView(width, height);
  for (const Case& c : cases) {
    for (int sign : {1, -1})
      for (int i = 0; i < c.steps; ++i)
        fScene->ResizeBy(sign * c.dw / c.steps, sign * c.dh / c.steps, false);
    double w = 0, h = 0;
    projector->GetFieldOfView(w, h);
    EXPECT_NEAR(w, width, 1e-9) << c.name;
    EXPECT_NEAR(h, height, 1e-9) << c.name;
  }
}

class WheelCounting : public TScene {
 public:
  explicit WheelCounting(LStream* stream) : TScene(stream) {}
  void ChangeElevation(bool up, double) override { fElevations += up ? 1 : -1; }
  void ZoomAtPoint(const FPoint& point, bool zoomIn, double) override {
    fZooms += zoomIn ? 1 : -1;
    fPoint = point;
  }
  int fElevations = 0, fZooms = 0;
  FPoint fPoint;
};

TEST_F(ScenePane, AWheelTurnOverThePaneReachesTheScenesWheelAndTheSceneIsFoundUnderAPoint) {
  std::vector<char> layout = SceneLayout(100, 80, 2, 0);
  LDataStream stream(layout.data(), SInt32(layout.size()));
  auto* scene = new WheelCounting(&stream);
  scene->PutInside(fTop.get(), true);
  GLTest::SetFrame(*scene, QDRect(200, 100, 300, 180));
  GLTest::SetFrame(*fScene, QDRect(0, 0, 200, 240));
  // The window passes wheel turns to the pane under the point: with Control two elevation
  // steps per unit, else one zoom about the point.
  fTop->HandleMouseWheel(QDPoint(250, 120), 0x1000, 1, 3);
  EXPECT_EQ(scene->fElevations, 6);
  fTop->HandleMouseWheel(QDPoint(250, 120), 0, 1, -2);
  EXPECT_EQ(scene->fZooms, -2);
  EXPECT_EQ(scene->fPoint.h, 250);
  EXPECT_EQ(scene->fPoint.v, 120);

  // Found under a screen point, with the point in its local coordinates; the current scene
  // goes first.
  LCommander::SwitchDuty(&GLTest::Application());
  ASSERT_TRUE(GLTest::Application().IsTargetChainMember());
  POINT screen{210, 110};
  ClientToScreen(fWindow, &screen);
  QDPoint local;
  EXPECT_EQ(FindScenePaneAt(QDPoint(SInt16(screen.x), SInt16(screen.y)), local), scene);
  EXPECT_EQ(local.h, 10);
  EXPECT_EQ(local.v, 10);
  screen = POINT{20, 30};
  ClientToScreen(fWindow, &screen);
  EXPECT_EQ(FindScenePaneAt(QDPoint(SInt16(screen.x), SInt16(screen.y)), local), fScene);
  screen = POINT{250, 20};  // over neither
  ClientToScreen(fWindow, &screen);
  EXPECT_EQ(FindScenePaneAt(QDPoint(SInt16(screen.x), SInt16(screen.y)), local), nullptr);
  scene->PutInside(nullptr, false);
  delete scene;
}

}  // namespace
