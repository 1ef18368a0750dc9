/*
 * Drives TScene's frame drawing through stub layers that log into one shared vector, and checks
 * call order, change counts, blocked drawing, the timer tick, hover candidates and the mouse
 * wheel. SetUp clears gLog, installs LogPlanets as the scene's planet list drawer and sets a
 * 400x300 view, and TearDown removes the drawer again. AddLayers must run before DrawFrame so that
 * the scene's situation holds the layers. LoggingLayer records its prepare and draw calls, and its
 * order-7000 instance registers a LoggingPatch so that the patch's draw shows up in the same log.
 * WheelScene overrides the elevation and zoom hooks to count how OnMouseWheel dispatches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "scene/TNameList.h"
#include "scene/TRealEstateRegistry.h"
#include "scene/TScene.h"
#include "support/TestPaths.h"
#include "support/TestSelection.h"
#include "support/TestSupport.h"
#include "time/TFlowingTime.h"
#include "utilities/TTimer.h"

namespace {

// Shared by every test in this file; SetUp clears it, so each fixture test sees only its own
// entries.
std::vector<std::string> gLog;

// Passes the same order as both constructor arguments; CreateLayer returns null because AddLayers
// builds the layers directly.
class OrderHandler : public TLayerHandler {
 public:
  explicit OrderHandler(SInt32 order) : TLayerHandler(order, order) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};

// Logs its calls; the layer of order 7000 registers a string patch, the one of 10000 hands a
// label to the scene.
class LoggingLayer : public TLayer {
 public:
  LoggingLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}
  void PrepareDraw(TScene*, const FRect&, bool interactive) override {
    // The " i" suffix marks an interactive prepare, which the render-mode part of the first test
    // looks for on the first entry.
    gLog.push_back("prepare " + std::to_string(fOrder) + (interactive ? " i" : ""));
  }
  void Draw(TScene* scene, const FRect&, bool) override {
    gLog.push_back("draw " + std::to_string(fOrder));
    // Registers the patch only when the scene has a real-estate registry; the colliding rectangle
    // filled in by TryAdd is not inspected.
    if (fOrder == 7000 && scene->GetRealEstate()) {
      std::unique_ptr<TRealEstatePatch> patch = std::make_unique<LoggingPatch>();
      TRotatedRect colliding;
      scene->GetRealEstate()->TryAdd(patch, colliding);
    }
  }
  // A 10x10 patch at the origin that logs before calling its base Draw, so the log shows where in
  // the frame the scene draws registered patches.
  struct LoggingPatch : TRealEstatePatch {
    LoggingPatch() : TRealEstatePatch(TRotatedRect(FRect(0, 0, 10, 10))) {}
    void Draw(TScene* scene) override {
      gLog.push_back("patch");
      TRealEstatePatch::Draw(scene);
    }
  };
};

// Its log entry shows where in the layer sequence the scene draws the planet list.
void LogPlanets(TScene*, const FRect&, bool) {
  gLog.push_back("planets");
}

class FramePipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    // fRes is opened in the member initialiser, which runs before SetUp; -1 means the open failed.
    ASSERT_NE(fRes, -1);
    gLog.clear();
    // The drawer is static on TScene, so TearDown resets it to null to keep it out of other tests.
    TScene::SetPlanetListDrawer(&LogPlanets);
    fScene.SetViewFrameF(FRect(0, 0, 400, 300));
  }
  void TearDown() override {
    TScene::SetPlanetListDrawer(nullptr);
    // Closes only what was opened, matching the check in SetUp.
    if (fRes != -1) CloseResFile(fRes);
  }
  void AddLayers(std::vector<SInt32> orders) {
    for (SInt32 order : orders) {
      // fHandlers owns the handlers and keeps them alive while the layers, which are given raw
      // pointers to them, exist.
      fHandlers.push_back(std::make_unique<OrderHandler>(order));
      fSituation.GetLayers().Append(new LoggingLayer(&fSituation, fHandlers.back().get()));
    }
    // Called after every layer is appended, so the scene is given the full list.
    fScene.SetSituation(&fSituation);
  }
  SInt16 fRes =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  TSituation fSituation{nullptr};
  std::vector<std::unique_ptr<OrderHandler>> fHandlers;
  TScene fScene;
};

// Expects every prepare in order before any draw, the planets between orders 1000 and 3000, and
// the patch right after the layer of order 7000 that registered it.
TEST_F(FramePipeline, LayersPrepareThenDrawInOrderWithPlanetsAndPatchesSlottedIn) {
  AddLayers({1000, 3000, 7000, 10000});
  const SInt32 before = fScene.GetChangeCount();
  fScene.DrawFrame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"prepare 1000", "prepare 3000", "prepare 7000",
                                            "prepare 10000", "draw 1000", "planets", "draw 3000",
                                            "draw 7000", "patch", "draw 10000"}));
  // One DrawFrame is expected to raise the change count by exactly two.
  EXPECT_EQ(fScene.GetChangeCount(), before + 2);
  EXPECT_FALSE(fScene.IsFrameInProgress());

  // With OpenGL the planets layer draws the planets; interactive frames say so.
  gLog.clear();
  // With OpenGL on and render mode 2 the frame is expected to be interactive and LogPlanets is not
  // called at all.
  fScene.SetOpenGLAvailable(true);
  fScene.SetRenderMode(2);
  fScene.DrawFrame();
  EXPECT_EQ(gLog.front(), "prepare 1000 i");
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "planets"), 0);
}

// Per the expected log, the planet list is slotted in only when a layer of order 3000 is present;
// order 2200 does not count.
TEST_F(FramePipeline, WithoutALayerOfOrderThreeThousandNoPlanetList) {
  AddLayers({1000, 2200});
  fScene.DrawFrame();
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "planets"), 0);
}

// While drawing is blocked, DrawFrame logs nothing and leaves the change count alone, but flags a
// redraw as pending.
TEST_F(FramePipeline, ABlockedDrawDrawsNothingAndLeavesARedrawPending) {
  AddLayers({1000});
  const SInt32 before = fScene.GetChangeCount();
  fScene.SetDrawingBlocked(true);
  fScene.DrawFrame();
  EXPECT_TRUE(gLog.empty());
  EXPECT_TRUE(fScene.IsBlockedDrawPending());
  EXPECT_EQ(fScene.GetChangeCount(), before);
}

TEST_F(FramePipeline, TheTickDrawsWhileTimeFlowsAndWaitsUnderTheLimit) {
  AddLayers({1000});
  // 86400 simulated seconds per real second, so the 5 ms sleep moves the Julian date measurably.
  fSituation.GetFlowingTime()->SetStepSeconds(86400, true);  // a day a second
  const double start = fSituation.GetFlowingTime()->GetJulianDate();
  const SInt32 frames = fScene.GetChangeCount();
  fScene.OnTick(SEventRecord{});
  SleepMs(5);
  fScene.OnTick(SEventRecord{});
  // Two unthrottled ticks add 4 to the change count, two per tick, the same as one DrawFrame each.
  EXPECT_EQ(fScene.GetChangeCount(), frames + 4);
  EXPECT_GT(fSituation.GetFlowingTime()->GetJulianDate(), start);

  // Under the limit the next tick waits for the paced time.
  fScene.SetFrameRateLimit(true);
  // The first limited tick may draw; the second, right after it, is expected to find the paced
  // time not yet reached and leave the count unchanged.
  fScene.OnTick(SEventRecord{});
  const SInt32 limited = fScene.GetChangeCount();
  fScene.OnTick(SEventRecord{});
  EXPECT_EQ(fScene.GetChangeCount(), limited);
}

// OfferHoverCandidate takes every candidate, accepted or not, which is why rejected candidates are
// passed as bare new expressions.
TEST_F(FramePipeline, HoverCandidatesAreAlwaysTakenByTheScene) {
  AddLayers({1000});
  // Overlay inactive: the candidate is deleted (the sanitizer's leak check sees it otherwise).
  EXPECT_FALSE(fScene.OfferHoverCandidate(FPoint(10, 10), 1, new TTestSelection(1, 0, 9000, 1)));
  // Activating the location overlay lets candidates in; two hover records are expected, with the
  // nearest at index 0.
  fScene.SetLocationOverlay(true, FRect(0, 0, 100, 100), FRect(0, 0, 400, 300));
  auto* near = new TTestSelection(2, 0, 9000, 2);
  EXPECT_TRUE(fScene.OfferHoverCandidate(FPoint(10, 10), 5, near));
  EXPECT_EQ(fScene.GetHoverSelection(0), near);
  // At distance 7 the candidate goes to the second record while the one at distance 5 stays first.
  EXPECT_TRUE(fScene.OfferHoverCandidate(FPoint(10, 10), 7, new TTestSelection(3, 0, 9000, 3)));
  EXPECT_EQ(fScene.GetHoverSelection(0), near);  // the farther one went to the second record
  EXPECT_NE(fScene.GetHoverSelection(1), nullptr);
  // With both records filled, a farther candidate at distance 9 is refused.
  EXPECT_FALSE(fScene.OfferHoverCandidate(FPoint(10, 10), 9, new TTestSelection(4, 0, 9000, 4)));
}

}  // namespace

namespace {

// Counts elevation and zoom calls instead of moving the view, and keeps the last limit, point and
// factor it was given.
class WheelScene : public TScene {
 public:
  void ChangeElevation(bool up, double limit) override {
    fElevations += up ? 1 : -1;
    fLimit = limit;
  }
  void ZoomAtPoint(const FPoint& point, bool zoomIn, double factor) override {
    fZooms += zoomIn ? 1 : -1;
    fPoint = point;
    fFactor = factor;
  }
  int fElevations = 0, fZooms = 0;
  double fLimit = 0, fFactor = 0;
  FPoint fPoint;
};

TEST(SceneWheel, ElevationTwicePerUnitWithTheKeyBitElseOneZoomPerUnit) {
  WheelScene scene;
  // Key bit 0x1000 with the wheel flag set and 3 units gives 6 elevation steps up with limit 1e30
  // and no zoom.
  scene.OnMouseWheel(FPoint(50, 60), 0x1000, 1, 3);
  EXPECT_EQ(scene.fElevations, 6);
  EXPECT_EQ(scene.fLimit, 1e30);
  EXPECT_EQ(scene.fZooms, 0);
  // Without the key bit, -2 units give two zoom-out calls at the wheel point with factor 1.
  scene.OnMouseWheel(FPoint(50, 60), 0, 1, -2);
  EXPECT_EQ(scene.fZooms, -2);
  EXPECT_EQ(scene.fPoint.h, 50);
  EXPECT_EQ(scene.fFactor, 1.0);
  // Without the wheel flag, or with bit 0x200, the wheel moves the time instead.
  scene.OnMouseWheel(FPoint(50, 60), 0x200, 1, 1);
  // A third argument of 0 clears the wheel flag; neither this call nor the 0x200 one changes the
  // counters.
  scene.OnMouseWheel(FPoint(50, 60), 0, 0, 1);
  EXPECT_EQ(scene.fZooms, -2);
  EXPECT_EQ(scene.fElevations, 6);
}

}  // namespace
