/*
 * Tests TSituation: how it picks its flowing time, how it registers in gSituationList, its undoer
 * and layer lookups, how it relays messages to subscribers, how it owns and copies its location,
 * how it finds its scene, its solar-system bodies, and how its construction fails. The Situations
 * fixture installs a layer-handler registry holding only the star handler before any situation is
 * built. TearDown restores the saved registry and resets each global the tests change, so no test
 * sees another's state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "LayersTestSupport.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LApplication.h"
#include "framework/core/LException.h"
#include "framework/core/TMultiUndoer.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TLHList.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UApplicationLHList.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TScene.h"
#include "stars/TStarLH.h"
#include "stars/TStarLayer.h"
#include "support/MessageLog.h"
#include "time/HomeLocation.h"
#include "time/TLocation.h"
#include "time/TPlanetLocation.h"

namespace {

using OrvaneTest::MessageLog;

// A registry holding only the star handler, whose layer draws nothing.
class Situations : public OrvaneTest::LayersFixture {
 protected:
  // The handler is added before the registry is installed, and the previous registry pointer is
  // kept so TearDown can put it back.
  void SetUp() override {
    LayersFixture::SetUp();
    fRegistry.AddHandler(new TStarLH);
    fSavedRegistry = GetApplicationLHList();
    SetApplicationLHList(&fRegistry);
  }
  // Clears the current scene and the global time link, and turns the static solar-system tree back
  // on, since BodiesAndTheFirstLocation turns it off.
  void TearDown() override {
    SetApplicationLHList(fSavedRegistry);
    gCurrentScene = nullptr;
    SetGlobalTimeLink(false);
    SetStaticSolarSystemTreeStandIn(true);
    LayersFixture::TearDown();
  }
  TLHList fRegistry;
  TLHList* fSavedRegistry = nullptr;
};

// Julian date of the current moment, used to check that a new situation's own time starts at now.
double Now() {
  TTime now;
  now.SetToNow(false);
  return now.GetJulianDate();
}

// A second situation is built after the first has moved to date 2440000.5. With the global time
// link and a current scene, it shares the flowing time and keeps that date. Without the link, it
// gets its own forward-flowing time set to now.
TEST_F(Situations, StartTime) {
  struct Case {
    const char* name;
    bool linked;
  } cases[] = {{"own time", false}, {"linked time with a scene", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSituation first(nullptr);
    TScene scene;
    scene.SetSituation(&first);
    gCurrentScene = &scene;
    first.GetTime()->SetJulianDate(2440000.5);
    SetGlobalTimeLink(c.linked);

    TSituation second(nullptr);
    if (c.linked) {
      EXPECT_EQ(second.GetFlowingTime(), GetSharedFlowingTime());
      EXPECT_EQ(second.GetTime()->GetJulianDate(), 2440000.5);  // not reset to now
      // Switching the shared time off hands the situation back its own flowing time.
      second.UseSharedTime(false);
      EXPECT_EQ(second.GetFlowingTime(), second.GetOwnFlowingTime());
    } else {
      EXPECT_EQ(second.GetFlowingTime(), second.GetOwnFlowingTime());
      // Julian dates count days, so 10.0 / 86400 allows ten seconds between construction and this
      // check.
      EXPECT_NEAR(second.GetTime()->GetJulianDate(), Now(), 10.0 / 86400);
      EXPECT_EQ(second.GetFlowingTime()->GetFlowMode(), kFlowForward);
    }
    // Reset inside the loop so the next case starts unlinked and without a scene, because scene
    // and first die at the end of this iteration.
    SetGlobalTimeLink(false);
    gCurrentScene = nullptr;
  }
}

// The global list is created by the first situation, holds situations in construction order, and
// goes back to null when the last one is destroyed. Passing true as the second constructor
// argument leaves the situation without an undoer.
TEST_F(Situations, ListUndoerLayersAndLookups) {
  ASSERT_EQ(gSituationList, nullptr);
  {
    TSituation withUndo(nullptr);
    TSituation withoutUndo(nullptr, true);
    ASSERT_NE(gSituationList, nullptr);
    EXPECT_EQ(*gSituationList, (std::vector<TSituation*>{&withUndo, &withoutUndo}));
    ASSERT_NE(withUndo.GetUndoer(), nullptr);
    EXPECT_TRUE(withUndo.HasAttachment(withUndo.GetUndoer()));
    EXPECT_EQ(withoutUndo.GetUndoer(), nullptr);

    // The star layer is found by id, by part of its handler's name and as the shortcut.
    TLayer* stars = withUndo.FindLayer(TStarLH::kID);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(withUndo.GetStarLayer(), stars);
    // The registry holds only the star handler, so ids 0 and 4242 match no layer.
    EXPECT_EQ(withUndo.FindLayer(0), nullptr);
    EXPECT_EQ(withUndo.FindLayer(4242), nullptr);
    LStr255 name;
    stars->GetLayerHandler()->GetName(name);
    EXPECT_EQ(withUndo.FindLayerByName(name), stars);
    EXPECT_EQ(withUndo.FindLayerByName(LStr255("no such layer")), nullptr);
    // Its own options come first in the options list.
    ASSERT_FALSE(withUndo.GetOptionsList()->empty());
    EXPECT_EQ(withUndo.GetOptionsList()->front(), &withUndo.GetOptions());
  }
  // Both situations are gone here, so the list is null again, and a new situation recreates it
  // with one entry.
  EXPECT_EQ(gSituationList, nullptr);
  TSituation again(nullptr);
  ASSERT_NE(gSituationList, nullptr);
  EXPECT_EQ(gSituationList->size(), 1u);
}

// The menu-update flag is raised only when the modified state actually changes. Going from false
// to true raises it, and setting true a second time does not.
TEST_F(Situations, ModifiedRefreshesMenusOnChangeOnly) {
  TSituation situation(nullptr);
  situation.SetModified(false);
  SetMenusNeedUpdate(false);
  situation.SetModified(true);
  EXPECT_TRUE(MenusNeedUpdate());
  SetMenusNeedUpdate(false);
  situation.SetModified(true);
  EXPECT_FALSE(MenusNeedUpdate());
  EXPECT_TRUE(situation.IsModified());
}

// Every listed message reaches both subscribers. Only 9600, 9601, 9602, 9700 and 10114 raise the
// update count by one. 4242, which is not in the list, is not relayed at all.
TEST_F(Situations, RelayedMessages) {
  TSituation situation(nullptr);
  MessageLog first, second;
  situation.Subscribe(&first);
  situation.Subscribe(&second);
  struct Case {
    SInt32 message;
    UInt32 countRaise;
  } cases[] = {{9600, 1}, {9601, 1}, {9602, 1},  {9700, 1},  {10114, 1},
               {9701, 0}, {9710, 0}, {10011, 0}, {10021, 0}, {10022, 0}};
  for (const Case& c : cases) {
    first.Clear();
    second.Clear();
    // Only the difference is checked, so whatever count earlier messages left does not matter.
    const UInt32 before = situation.GetUpdateCount();
    situation.OnMessage(TMessage(c.message, 0, nullptr));
    EXPECT_EQ(situation.GetUpdateCount() - before, c.countRaise) << c.message;
    EXPECT_EQ(first.numbers, std::vector<SInt32>{c.message});
    EXPECT_EQ(second.numbers, std::vector<SInt32>{c.message});
  }
  first.Clear();
  situation.OnMessage(TMessage(4242, 0, nullptr));
  EXPECT_TRUE(first.numbers.empty());
}

// Deleting the location from outside makes the situation drop its pointer. The reset that follows
// then runs the destructor with no location left to release.
TEST_F(Situations, LocationDeletedElsewhereIsForgotten) {
  auto situation = std::make_unique<TSituation>(nullptr);
  TPlanetLocation* place = CopyHomeLocation();
  situation->InstallLocation(place);
  EXPECT_EQ(situation->GetLocation(), place);
  // Deleted while current (9720): forgotten, and the situation's end releases nothing.
  delete place;
  EXPECT_EQ(situation->GetLocation(), nullptr);
  situation.reset();
}

// Copying gives the copy the source's date and its own location at the same place, owned by the
// copy. It marks the copy modified. It raises the update count twice and sends 9600 and 9501 once
// each to subscribers.
TEST_F(Situations, InstallAndCopyTimeAndLocation) {
  TSituation source(nullptr), copy(nullptr);
  MessageLog log;
  copy.Subscribe(&log);
  source.GetTime()->SetJulianDate(2451545.0);
  // Cleared first so the IsModified check below shows the copy itself set the flag.
  copy.SetModified(false);
  const UInt32 before = copy.GetUpdateCount();
  copy.CopyTimeAndLocation(source);
  EXPECT_EQ(copy.GetTime()->GetJulianDate(), 2451545.0);
  ASSERT_NE(copy.GetLocation(), nullptr);
  EXPECT_NE(copy.GetLocation(), source.GetLocation());
  EXPECT_TRUE(copy.GetLocation()->IsSamePlace(*source.GetLocation()));
  EXPECT_EQ(copy.GetLocation()->GetSituation(), &copy);
  EXPECT_TRUE(copy.IsModified());
  EXPECT_EQ(copy.GetUpdateCount(), before + 2);  // the new location, and the time's 9700
  EXPECT_EQ(log.Count(9600), 1);
  EXPECT_EQ(log.Count(9501), 1);
  // From itself: nothing.
  log.Clear();
  TLocation* location = copy.GetLocation();
  // Copying from itself keeps the same location object and sends no messages.
  copy.CopyTimeAndLocation(copy);
  EXPECT_EQ(copy.GetLocation(), location);
  EXPECT_TRUE(log.numbers.empty());
}

// FindScene returns null when no scene shows the situation. Otherwise it prefers gCurrentScene
// when that scene shows this situation, and falls back to the first scene set to it. A scene
// showing another situation is ignored.
TEST_F(Situations, FindScene) {
  TSituation situation(nullptr), other(nullptr);
  EXPECT_EQ(situation.FindScene(), nullptr);
  TScene first, second, elsewhere;
  first.SetSituation(&situation);
  second.SetSituation(&situation);
  elsewhere.SetSituation(&other);
  EXPECT_EQ(situation.FindScene(), &first);
  gCurrentScene = &second;
  EXPECT_EQ(situation.FindScene(), &second);
  gCurrentScene = &elsewhere;
  EXPECT_EQ(situation.FindScene(), &first);
  EXPECT_EQ(other.FindScene(), &elsewhere);
}

// With the solar-system tree, Earth is found, and CollectBodies returns a new vector, owned by the
// caller, with one entry per tree body. The first location is then a planet location.
TEST_F(Situations, BodiesAndTheFirstLocation) {
  {
    TSituation situation(nullptr);
    ASSERT_NE(situation.FindDynamicPlanet(kEarthIndex), nullptr);
    std::unique_ptr<std::vector<TDynamicPlanet*>> bodies(situation.CollectBodies());
    ASSERT_NE(bodies, nullptr);
    EXPECT_EQ(bodies->size(), TSolarSystemTree::Get().Bodies().size());
    EXPECT_EQ(situation.GetLocation()->GetKind(), static_cast<UInt32>(kLocationPlanet));
  }
  // Without the solar-system tree: no bodies, and a stationary first location.
  SetStaticSolarSystemTreeStandIn(false);
  TSituation situation(nullptr);
  EXPECT_FALSE(situation.HasPlanetTree());
  EXPECT_EQ(situation.FindDynamicPlanet(kEarthIndex), nullptr);
  EXPECT_EQ(situation.FindBodyByName("Earth", kAnyBodyClass), nullptr);
  // With no tree there is no vector, so nothing needs freeing.
  EXPECT_EQ(situation.CollectBodies(), nullptr);
  ASSERT_NE(situation.GetLocation(), nullptr);
  EXPECT_EQ(situation.GetLocation()->GetKind(), static_cast<UInt32>(kLocationStationary));
}

// With no home location the constructor throws an LException whose code equals the multi-character
// constant 'nilP'. The situation is then never listed.
TEST_F(Situations, HomeLocationMustBeAPlanetLocation) {
  TPlanetLocation* home = gHomeLocation;
  gHomeLocation = nullptr;
  try {
    TSituation situation(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), static_cast<SInt32>('nilP'));
  }
  // Restored before the list check so later tests have a home location again.
  gHomeLocation = home;
  // The failed situation left no trace in the list.
  EXPECT_EQ(gSituationList, nullptr);
}

// Without a star layer the program ends with code 1 after the alert, which names the edition's
// product and data folder when there is an edition.
TEST_F(Situations, WithoutAStarLayerTheProgramEnds) {
  // The product name and data folder are read in this process to build the expected regex for the
  // edition case. In the expected strings, \\( matches a literal parenthesis and .* spans the
  // alert's info text.
  LStr255 product;
  TProduct::GetProduct(false)->GetProductName(product);
  const std::string folder = TProduct::GetProduct(false)->GetDataFolderName().ToStdString();
  struct Case {
    const char* name;
    bool edition;
    std::string expected;
  } cases[] = {
      {"with an edition", true,
       "alert: " + product.ToStdString() + " cannot start because its data folder \\(" + folder +
           "\\).*button 25"},
      {"without an edition", false,
       "alert: Orvane cannot start because its data folder holds no star catalogue.*button 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_EXIT runs the block in a child process. The empty registry, with no star layer, and
    // the deleted product therefore never reach this process.
    EXPECT_EXIT(
        {
          TLHList empty;
          SetApplicationLHList(&empty);
          if (!c.edition) {
            // Deleting and nulling the product leaves the program with no edition.
            delete TProduct::sProduct;
            TProduct::sProduct = nullptr;
          }
          SetAlertTestHandler([](const SAlertRequest& request) {
            std::fprintf(stderr, "alert: %s|%s| button %d %d %d\n", request.message.c_str(),
                         request.info.c_str(), request.okIndex, request.cancelIndex,
                         request.otherIndex);
            return kAlertOK;
          });
          TSituation situation(nullptr);
        },
        ::testing::ExitedWithCode(1), c.expected);
  }
}

}  // namespace
