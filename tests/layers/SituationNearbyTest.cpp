/*
 * Tests how a situation collects nearby objects around a point, how it refracts directions seen
 * from a planet, and when it hides a selection behind the horizon. The fixture fills a registry
 * with the star handler and a planet handler whose layers have their options on. It installs that
 * registry as the application's handler list before the situation is built, and puts the saved
 * list back after the situation is destroyed. A test starts a collection at a point offset along x
 * from the observer's J2000 position, offers stars, planets or 3D objects, and compares Keys(),
 * the collected keys in list order, with what should be kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LayersTestSupport.h"
#include "guides/TGuideOptionsBase.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptions.h"
#include "layers/TSelectionList.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UApplicationLHList.h"
#include "planets/TPlanetLH.h"
#include "planets/TPlanetSelection.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "skylayers/T3dSelection.h"
#include "stars/THTSelection.h"
#include "stars/TStarLH.h"
#include "time/TLocation.h"
#include "time/TPlanetLocation.h"

namespace {

// One arc minute in radians, so refracted altitudes can be checked in arc minutes.
constexpr double kArcMinute = M_PI / 180 / 60;

// A planet layer whose options are on stands in for the planet handler's.
class PlanetLayer : public TLayer {
 public:
  PlanetLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {
    // Each layer gets its own options, switched on, so the situation sees the planet layer as on
    // until a test turns it off through FindLayer.
    fOptions = new TOptions;
    fOptions->SetOn(true);
  }
  // Nothing is drawn in these tests.
  void Draw(TScene*, const FRect&, bool) override {}
};
class PlanetHandler : public TLayerHandler {
 public:
  // The planet handler's id is used for both ids, so FindLayer(TPlanetLH::kID) reaches these
  // layers.
  PlanetHandler() : TLayerHandler(TPlanetLH::kID, TPlanetLH::kID) {}
  TLayer* CreateLayer(TSituation* situation) override { return new PlanetLayer(situation, this); }
};

// A registry of the star handler and a planet handler whose layer options are on.
class SituationNearby : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    // Both handlers are added before the registry is installed, so the situation created below is
    // built while both are in the application's list.
    registry.AddHandler(new TStarLH);
    registry.AddHandler(new PlanetHandler);
    savedRegistry = GetApplicationLHList();
    SetApplicationLHList(&registry);
    situation = std::make_unique<TSituation>(nullptr, true);
    // observer holds the location's position in the J2000 frame; every collection point is an
    // offset from it.
    situation->GetLocation()->GetPositionInFrame(kFrameJ2000, observer);
  }
  void TearDown() override {
    // The situation goes before the saved list is restored, so it is destroyed while the registry
    // it was built with is still installed.
    situation.reset();
    SetApplicationLHList(savedRegistry);
    LayersFixture::TearDown();
  }
  // A point the distance (AU) from the observer along x.
  void StartAt(double distance) {
    // Example: StartAt(500) starts a collection 500 AU from the observer along x.
    TCartesian point = observer;
    point.x += distance;
    situation->StartNearbyCollection(point, kFrameJ2000);
  }
  // A star the distance (light years) from the collection point, at the magnitude.
  void OfferStar(UInt32 number, double lightYears, double magnitude) {
    THTStarRecord star;
    star.number = number;
    // point4 must already hold the collection point in AU; the star is moved along y, at right
    // angles to the x offset, so its distance from that point is exactly lightYears.
    star.position = point4;
    star.position.y += lightYears * kAUPerLightYear;
    // Dividing by kAUPerParsec turns the AU position into parsecs for the star record.
    star.position.Scale(1 / kAUPerParsec);
    // Magnitudes are kept in hundredths, rounded: 2.5 becomes 250.
    star.magnitude100 = SInt16(std::lround(magnitude * 100));
    situation->OfferNearbyStar(star, LStr255("star"));
  }
  std::vector<UInt32> Keys() {
    std::vector<UInt32> keys;
    const TSelectionList* list = situation->GetNearbyObjects();
    // The list counts from 1; a null list, when nothing is being collected, gives no keys.
    for (SInt32 i = 1; list && i <= list->GetCount(); ++i)
      keys.push_back(list->At(i)->GetKey(situation.get()));
    return keys;
  }

  TLHList registry;
  TLHList* savedRegistry = nullptr;
  std::unique_ptr<TSituation> situation;
  TCartesian observer;
  TCartesian point4;
};

TEST_F(SituationNearby, ThePointsDistanceChoosesTheKindAndTheBand) {
  // At 500 AU the collection takes planets and keeps those whose observer distance is in a band:
  // 25.1 and 349.9 are in, 24.9 and 350.1 are out, and body 5 is refused whatever its distance.
  StartAt(500);
  ASSERT_NE(situation->GetNearbyObjects(), nullptr);
  struct Body {
    SInt32 number;
    double distance;
    bool kept;
  } bodies[] = {{2, 24.9, false}, {3, 25.1, true}, {4, 349.9, true}, {6, 350.1, false},
                {5, 100, false} /* not a body that is collected */};
  // Each dynamic body is built on a static planet, so the statics stay alive here; statics[2] is
  // reused below as a planet offered to a star collection.
  std::vector<std::unique_ptr<TStaticPlanet>> statics;
  std::vector<UInt32> expected;
  for (const Body& b : bodies) {
    statics.push_back(std::make_unique<TStaticPlanet>(b.number, 1, "body", 1000, 0, false));
    TDynamicPlanet body(statics.back().get());
    body.SetObserverDistance(b.distance);
    situation->OfferNearbyPlanet(body);
    if (b.kept) expected.push_back(UInt32(b.number));
  }
  // Kept bodies are listed in the order they were offered.
  EXPECT_EQ(Keys(), expected);
  THTStarRecord star;
  situation->OfferNearbyStar(star, LStr255("star"));  // not the kind being collected
  EXPECT_EQ(Keys(), expected);

  // 2000 light years away: stars between 100 and 1400 light years from the point.
  const double lightYears = 2000;
  // point4 follows the point so OfferStar measures from it: 99 and 1401 light years fall outside
  // the band, 101 and 1399 inside.
  TCartesian point = observer;
  point.x += lightYears * kAUPerLightYear;
  point4 = point;
  situation->StartNearbyCollection(point, kFrameJ2000);
  // A maximum of 10 is above the four stars offered, so only the band decides which are kept.
  situation->GetOptions().fNearbyMaximum = 10;
  OfferStar(1, 99, 1);
  OfferStar(2, 101, 1);
  OfferStar(3, 1399, 1);
  OfferStar(4, 1401, 1);
  // A planet offered while stars are collected is ignored whatever its distance.
  TDynamicPlanet earth(statics[2].get());
  earth.SetObserverDistance(1000);
  situation->OfferNearbyPlanet(earth);
  EXPECT_EQ(Keys(), (std::vector<UInt32>{2, 3}));

  // Beyond 400 million light years nothing is collected.
  point = observer;
  point.x += 5e8 * kAUPerLightYear;
  situation->StartNearbyCollection(point, kFrameJ2000);
  // StartNearbyCollection leaves no list at all, so GetNearbyObjects returns null rather than an
  // empty list.
  EXPECT_EQ(situation->GetNearbyObjects(), nullptr);
}

TEST_F(SituationNearby, OnlyTheBrightestStarsAreKept) {
  TCartesian point = observer;
  point.x += 2000 * kAUPerLightYear;
  point4 = point;
  // The maximum is set before starting and still holds for the restarted collection below.
  situation->GetOptions().fNearbyMaximum = 3;
  situation->StartNearbyCollection(point, kFrameJ2000);
  OfferStar(1, 500, 1.0);
  OfferStar(2, 500, 2.0);
  OfferStar(3, 500, 3.0);
  OfferStar(4, 500, 4.0);
  // With a maximum of 3 the faintest of four, magnitude 4.0, is dropped.
  EXPECT_EQ(Keys(), (std::vector<UInt32>{1, 2, 3}));
  OfferStar(5, 500, 3.5);  // fainter than the faintest kept: not considered
  EXPECT_EQ(Keys(), (std::vector<UInt32>{1, 2, 3}));

  // Two equal faintest stars pushing the list over its maximum both go.
  situation->StartNearbyCollection(point, kFrameJ2000);
  // Restarting empties the list; the three stars at 2.5 make four entries against a maximum of 3,
  // and all three are dropped, not just one.
  OfferStar(1, 500, 1.0);
  OfferStar(2, 500, 2.5);
  OfferStar(3, 500, 2.5);
  OfferStar(4, 500, 2.5);
  EXPECT_EQ(Keys(), (std::vector<UInt32>{1}));
  OfferStar(5, 500, 1.5);  // the faintest left is the limit now
  // After the drop the faintest kept is star 1 at 1.0, so star 5 at 1.5 is refused and star 6 at
  // 1.0, equal to the limit, is kept.
  OfferStar(6, 500, 1.0);
  EXPECT_EQ(Keys(), (std::vector<UInt32>{1, 6}));
}

TEST_F(SituationNearby, ThreeDimensionalObjectsKeepTheLowestValues) {
  // At 1e7 light years the collection takes 3D objects, whose positions are supergalactic and in
  // light years.
  const double lightYears = 1e7;
  TCartesian point = observer;
  point.x += lightYears * kAUPerLightYear;
  situation->GetOptions().fNearbyMaximum = 2;
  situation->StartNearbyCollection(point, kFrameJ2000);
  TCartesian point7;
  // The collection point is converted to the supergalactic frame so each object can be placed 5e6
  // light years from it along y.
  TLocalizer::ForSituation(situation.get()).Convert(kFrameJ2000, kFrameSupergalactic, point,
                                                    point7);
  for (SInt32 index : {1, 2, 3}) {
    T3dObjectRecord object;
    object.position[0] = float(point7.x / kAUPerLightYear);
    object.position[1] = float(point7.y / kAUPerLightYear + 5e6);
    object.position[2] = float(point7.z / kAUPerLightYear);
    // Values 1, 2 and 3 against a maximum of 2: the object with value 3 is dropped.
    object.value = float(index);
    situation->OfferNearby3dObject(object, 2500, index);
  }
  EXPECT_EQ(Keys(), (std::vector<UInt32>{1, 2}));
}

TEST_F(SituationNearby, TheCollectionNeedsAGuideThatIsOn) {
  StartAt(500);
  TGuideOptionsBase guide;
  // Pruning keeps the collection only while a guide option that is on is in the situation's
  // options list.
  situation->GetOptionsList()->push_back(&guide);
  guide.SetOn(true);
  situation->PruneNearbyCollection();
  EXPECT_NE(situation->GetNearbyObjects(), nullptr);
  // Switching fCollectNearby off makes the next prune drop the list.
  situation->GetOptions().fCollectNearby = false;
  situation->PruneNearbyCollection();
  EXPECT_EQ(situation->GetNearbyObjects(), nullptr);

  situation->GetOptions().fCollectNearby = true;
  // The collection is restarted because the prune above removed it.
  StartAt(500);
  guide.SetOn(false);
  situation->PruneNearbyCollection();
  EXPECT_EQ(situation->GetNearbyObjects(), nullptr);
  // The guide lives on the stack, so it is taken out of the options list before it goes out of
  // scope.
  situation->GetOptionsList()->pop_back();
}

// The altitude (radians) of a local direction refracted at the altitude (degrees).
double Refracted(TSituation& situation, double degrees) {
  // The second component is the altitude in radians and the length is 1; the altitude is read back
  // from the same component after refraction in the local frame.
  TCartesian spherical(0.3, degrees * M_PI / 180, 1), local;
  local.FromSpherical(spherical);
  situation.Refract(kFrameLocal, local);
  CartesianToSpherical(local, spherical);
  return spherical.y;
}

TEST_F(SituationNearby, RefractionLiftsLowDirectionsOnAPlanet) {
  auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(location, nullptr);
  location->SetElevation(0, false);
  // At elevation 0 a direction on the horizon is lifted by about 28.59 arc minutes.
  EXPECT_NEAR(Refracted(*situation, 0) / kArcMinute, 28.59, 0.02);
  EXPECT_NEAR(Refracted(*situation, 90), M_PI / 2, 1e-9);          // nil at the zenith
  // -0.6 degrees is -36 arc minutes, below the limit, so it comes back exactly unchanged.
  EXPECT_DOUBLE_EQ(Refracted(*situation, -0.6), -0.6 * M_PI / 180);  // below -35 arc minutes
  EXPECT_GT(Refracted(*situation, 45), 45 * M_PI / 180);

  // In another frame the direction comes back in that frame, lifted.
  TCartesian spherical(0.3, 0, 1), local, j2000;
  local.FromSpherical(spherical);
  const TLocalizer& localizer = TLocalizer::ForSituation(situation.get());
  // Refract takes the frame of its direction: converting to J2000, refracting there and converting
  // back gives the same lift as refracting in the local frame.
  localizer.Convert(kFrameLocal, kFrameJ2000, local, j2000);
  situation->Refract(kFrameJ2000, j2000);
  localizer.Convert(kFrameJ2000, kFrameLocal, j2000, local);
  CartesianToSpherical(local, spherical);
  EXPECT_NEAR(spherical.y / kArcMinute, 28.59, 0.02);

  location->SetElevation(50000, false);  // above the elevation range
  // With the elevation out of range no refraction is applied, so the horizon direction stays at
  // altitude 0.
  EXPECT_DOUBLE_EQ(Refracted(*situation, 0), 0);
}

TEST_F(SituationNearby, TheHorizonTestNeedsAGroundViewAndALargeBody) {
  THorizonOptions horizon;  // on, drawn opaque (mode 1)
  SetHorizonOptionsStandIn(&horizon);
  {
    TSituation& view = *situation;
    // A null selection is not hidden.
    EXPECT_FALSE(view.IsHiddenByHorizon(nullptr));
    TDynamicPlanet* body = view.GetLocation()->GetPlanet();
    ASSERT_NE(body, nullptr);
    const TLocalizer& localizer = TLocalizer::ForSituation(&view);
    // starAt turns a local direction into a J2000 star, so a negative z gives a star under the
    // horizon and a positive z one above it.
    auto starAt = [&](const TCartesian& local) {
      THTStarRecord star;
      localizer.Convert(kFrameLocal, kFrameJ2000, local, star.position);
      return THTSelection(star, LStr255("star"));
    };
    THTSelection below = starAt(TCartesian(0.1, 0, -1));
    THTSelection above = starAt(TCartesian(0.1, 0, 1));
    EXPECT_TRUE(view.IsHiddenByHorizon(&below));
    EXPECT_FALSE(view.IsHiddenByHorizon(&above));
    TPlanetSelection own(*body);
    EXPECT_FALSE(view.IsHiddenByHorizon(&own));  // the body the observer stands on

    // Each following case clears one condition and restores it before the next, so each check
    // tests that condition alone: spaceship mode, a body shown too small, a horizon that is not
    // opaque, draw mode 0, and the planet layer switched off.
    view.SetSpaceshipMode(true);
    EXPECT_FALSE(view.IsHiddenByHorizon(&below));
    view.SetSpaceshipMode(false);
    body->SetDisplayScale(4.9 / body->GetStaticPlanet()->GetRadius() * 6.68458712405579e-09);
    EXPECT_FALSE(view.IsHiddenByHorizon(&below));  // not larger than 5 km
    body->SetDisplayScale(1);
    body->SetOpaqueHorizon(false);
    EXPECT_FALSE(view.IsHiddenByHorizon(&below));
    body->SetOpaqueHorizon(true);
    horizon.drawMode = 0;
    EXPECT_FALSE(view.IsHiddenByHorizon(&below));
    horizon.drawMode = 1;
    view.FindLayer(TPlanetLH::kID)->GetOptions()->SetOn(false);
    EXPECT_FALSE(view.IsHiddenByHorizon(&below));
  }
  // horizon is a local, so it is unset before the test returns.
  SetHorizonOptionsStandIn(nullptr);
}

}  // namespace
