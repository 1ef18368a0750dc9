// The selection base: its defaults and copies, its going away, names, geometry, picking, keys
// and finding objects by name through the layers of a situation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/core/LBroadcaster.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/UApplicationLHList.h"
#include "scene/TScene.h"
#include "search/TSearchQuery.h"
#include "search/UTypeCodes.h"
#include "support/TestProjector.h"
#include "support/TestRootView.h"
#include "support/TestSelection.h"

namespace {

// One arc minute in radians: π / 10800 ≈ 2.909e-4.
constexpr double kArcMinute = M_PI / (180.0 * 60.0);

std::string Text(const LString& s) {
  return s.ToStdString();
}

// Looks along +x: the window point is the centre plus scale times (y, -z) / x.
class FlatProjector : public TTestProjector {
 public:
  explicit FlatProjector(double scale) : TTestProjector(scale) {}
  bool ViewVectorToWindow(const TCartesian& d, FPoint& out) const override {
    // A direction with x ≤ 0 points behind the viewer. It gives no window point, and the output is
    // zeroed.
    if (d.x <= 0) {
      out = FPoint();
      return false;
    }
    // The frame's centre is (200, 150). For example, (1, 0.5, 0) maps to h = 200 + 100·0.5 = 250
    // and v = 150.
    out = FPoint(float(200 + GetScale() * d.y / d.x), float(150 - GetScale() * d.z / d.x));
    return true;
  }
};

// Records the messages it hears; it may delete what it hears about.
class Listener : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    numbers.push_back(message.GetMessageNumber());
    // Only the destroyed message is decoded. Its first value is the selection and its second is
    // the situation.
    if (message.GetMessageNumber() == kMsgSelectionDestroyed) {
      const auto& m = static_cast<const TSelectionMessage&>(message);
      sender = static_cast<TSelection*>(m.GetFirst());
      situation = m.GetSecond();
      // The selection is still whole while it announces its end.
      LStr255 name;
      // Reading the name inside the handler checks that the selection's data is still valid while
      // it broadcasts.
      sender->GetName(name, nullptr);
      nameSeen = Text(name);
    }
  }
  std::vector<SInt32> numbers;
  TSelection* sender = nullptr;
  // Starts as a non-null marker, so the test can see that the message set it to null.
  void* situation = reinterpret_cast<void*>(1);
  std::string nameSeen;
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    scene.SetSituation(&situation);
    scene.SetProjector(&projector);
    scene.SetViewFrameF(FRect(0, 0, 400, 300));
  }
  // The scene is declared before the projector and outlives it, so the projector is detached
  // first.
  void TearDown() override { scene.SetProjector(nullptr); }

  TSituation situation{nullptr};
  TScene scene;
  FlatProjector projector{100};  // 100 pixels per radian near the centre
};

using SelectionBase = SceneFixture;

TEST_F(SelectionBase, ADefaultSelectionAnswersTheSentinels) {
  TTestSelection s;
  LStr255 text("x");
  double scale = 0;
  // These sentinel values are what a base selection reports when nothing is known about the
  // object.
  EXPECT_EQ(s.fPickDistance, -999999.9);
  EXPECT_EQ(s.GetMagnitude(&situation), -9999);
  EXPECT_EQ(s.GetAngularSize(&situation), -999);
  EXPECT_EQ(s.GetDistance(&situation), -1);
  EXPECT_EQ(s.GetObjectType(), FourCharCode('xxxx'));
  EXPECT_EQ(s.GetCatalogueNumber(), 0);
  s.GetCatalogueName(text, &situation);
  EXPECT_EQ(text.GetLength(), 0);
  text = "x";
  s.GetLabel(text);
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_FALSE(s.GetScale(&situation, scale));
  // GetScale returns false and still sets the scale to 1.
  EXPECT_EQ(scale, 1.0);
  EXPECT_TRUE(s.IsFixedObject());
  EXPECT_TRUE(s.CanBeCentred());
  EXPECT_TRUE(s.fImagesAllowed);
  EXPECT_FALSE(s.fFade.IsOn());
  EXPECT_EQ(s.fFade.GetLevel(), 0);
  EXPECT_EQ(s.GetClassID(), FourCharCode('Sele'));
  bool known = true, extended = true;
  s.GetMagnitudeWithFlags(&situation, known, extended);
  EXPECT_FALSE(known);
  EXPECT_FALSE(extended);
}

TEST_F(SelectionBase, ACopyKeepsIdentityAndFadeButNotSceneFlagsOrDescription) {
  // The arguments set the object id, sub id, layer id and order key. The copy checks below read
  // these back.
  TTestSelection s(5, 2002, 6000, 6000);
  s.SetName(LStr255("Orion"));
  s.fImagesAllowed = false;
  s.fPickDistance = 0.25;
  s.fFade.SetOnImmediately(true);
  s.fFade.SetLevel(0.4);
  s.fCentreFlag = true;
  s.fLockMode = 2;
  s.fSceneFlag = true;
  const UInt16 text[] = {'A', 'b'};
  s.AppendDescription(text, 2, nullptr, 0);
  ASSERT_EQ(s.GetDescriptionLength(), 2);

  std::unique_ptr<TSelection> copy(s.Clone());
  LStr255 name;
  copy->GetName(name, nullptr);
  EXPECT_EQ(Text(name), "Orion");
  EXPECT_EQ(copy->GetLayerID(), 6000);
  EXPECT_EQ(copy->GetSubID(), 2002);
  EXPECT_EQ(copy->GetOrderKey(), 6000);
  EXPECT_FALSE(copy->fImagesAllowed);
  EXPECT_EQ(copy->fPickDistance, 0.25);
  EXPECT_TRUE(copy->fFade.IsOn());
  // Fade state comes across as on or off only; the level is not copied.
  EXPECT_EQ(copy->fFade.GetLevel(), 1.0);  // a copy starts fully on
  EXPECT_FALSE(copy->fCentreFlag);
  EXPECT_EQ(copy->fLockMode, 0);
  EXPECT_FALSE(copy->fSceneFlag);
  EXPECT_EQ(copy->GetDescriptionText(), nullptr);
  EXPECT_EQ(copy->GetDescriptionLength(), 0);
  EXPECT_TRUE(copy->HasStoredDescription());
  EXPECT_FALSE(copy->IsDescriptionLookedUp());
  // The flags and description are not carried over, yet the copy still compares as the same
  // selection.
  EXPECT_TRUE(copy->IsSameAs(s));

  // A copy of a selection that is off starts fully off, and the names are separate copies.
  s.fFade.SetOnImmediately(false);
  s.SetName(LStr255("Lyra"));
  std::unique_ptr<TSelection> second(s.Clone());
  EXPECT_EQ(second->fFade.GetLevel(), 0.0);
  copy->GetName(name, nullptr);
  EXPECT_EQ(Text(name), "Orion");
}

TEST_F(SelectionBase, DestroyingTellsTheListenersFirst) {
  Listener listener;
  auto* s = new TTestSelection(3);
  s->SetName(LStr255("Vega"));
  s->Subscribe(&listener);
  delete s;
  ASSERT_FALSE(listener.numbers.empty());
  EXPECT_EQ(listener.numbers.front(), kMsgSelectionDestroyed);
  // Only the address is compared; the selection has already been freed here.
  EXPECT_EQ(listener.sender, s);
  EXPECT_EQ(listener.situation, nullptr);
  EXPECT_EQ(listener.nameSeen, "Vega");
  // No broadcasters remain, so going away also unsubscribes every listener.
  EXPECT_EQ(listener.CountBroadcasters(), 0);
}

TEST_F(SelectionBase, NamesAndDescriptions) {
  TTestSelection s;
  LStr255 name("stale");
  s.GetName(name, nullptr);
  EXPECT_EQ(name.GetLength(), 0);  // no name reads as empty
  s.SetName(LStr255("Deneb"));
  s.GetDisplayName(name, &situation, false);
  EXPECT_EQ(Text(name), "Deneb");
  // Setting a null name clears the name rather than keeping "Deneb".
  s.SetName(static_cast<const unsigned char*>(nullptr));
  s.GetNameFor(name, &situation);
  EXPECT_EQ(name.GetLength(), 0);

  const UInt16 first[] = {'a', 'b', 'c'}, prefix[] = {'-', '-'}, more[] = {'d'};
  s.AppendDescription(first, 3, nullptr, 0);
  // The prefix is inserted before the appended text, so "abc" then "--" and "d" gives "abc--d".
  s.AppendDescription(more, 1, prefix, 2);
  ASSERT_EQ(s.GetDescriptionLength(), 6);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(s.GetDescriptionText()), 6),
            u"abc--d");
}

TEST_F(SelectionBase, DirectionsArePositionsOfLengthOne) {
  TTestSelection s;
  struct Case {
    TCartesian position, direction;
  } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 3, 4}, {0, 0.6, 0.8}}, {{-2, 0, 0}, {-1, 0, 0}}};
  for (const Case& c : cases) {
    s.fPosition = c.position;
    TCartesian d{9, 9, 9};
    // The position is scaled to length 1. For example, (0, 3, 4) has length 5 and gives (0, 0.6,
    // 0.8). A zero position stays zero instead of dividing by zero.
    s.GetDirection(d, &situation);
    EXPECT_NEAR(d.x, c.direction.x, 1e-15);
    EXPECT_NEAR(d.y, c.direction.y, 1e-15);
    EXPECT_NEAR(d.z, c.direction.z, 1e-15);
  }
  TCartesian spherical;
  s.fPosition = {0, 2, 0};
  // The result is spherical: (0, 2, 0) gives longitude π/2, latitude 0 and radius 2.
  s.GetPositionInFrame(&situation, 4, spherical);
  EXPECT_NEAR(spherical.x, M_PI / 2, 1e-12);  // longitude
  EXPECT_NEAR(spherical.y, 0, 1e-12);
  EXPECT_NEAR(spherical.z, 2, 1e-12);
  EXPECT_EQ(s.GetConstellation(&situation), 100);  // no constellation data
}

TEST_F(SelectionBase, ZoomFieldsFollowTheMagnitude) {
  projector.SetFieldOfView(0.5, 0.3, false);
  // The limit is 100 degrees across the larger (400-pixel) side, and the test projector's
  // fields grow with the window side: wider than the view, so the view field is the limit.
  const double limit = 100 * M_PI / 180, limitSecond = limit * 300 / 400;
  struct Case {
    const char* what;
    bool hasMagnitude;
    double magnitude, first, second;
  } cases[] = {
      {"magnitude 0", true, 0, 1, 1},
      {"magnitude 15", true, 15, 6 * kArcMinute, 6 * kArcMinute},
      {"magnitude 20", true, 20, 6 * kArcMinute, 6 * kArcMinute},
      {"magnitude 3.75", true, 3.75, 0.25, 0.25},
      {"negative magnitude", true, -1.5, limit, limitSecond},
      {"unknown magnitude", false, 0, limit, limitSecond},
  };
  // Magnitude 0 gives 1 radian and 3.75 gives 0.25. Magnitude 15 and fainter stay at 6 arc
  // minutes. Negative or unknown magnitudes take the view limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestSelection s;
    if (c.hasMagnitude) s.SetMagnitude(c.magnitude);
    double first = 0, second = 0;
    s.GetZoomField(&scene, first, second);
    EXPECT_NEAR(first, c.first, 1e-12);
    EXPECT_NEAR(second, c.second, 1e-12);
  }
  // A view wider than the limit keeps its own angles; without a scene (1, 1).
  projector.SetFieldOfView(2.0, 1.5, false);
  TTestSelection unknown;
  double first = 0, second = 0;
  unknown.GetZoomField(&scene, first, second);
  EXPECT_EQ(first, 2.0);
  EXPECT_EQ(second, 1.5);
  unknown.GetZoomField(nullptr, first, second);
  EXPECT_EQ(first, 1.0);
  EXPECT_EQ(second, 1.0);
}

TEST_F(SelectionBase, WindowAndScreenPointsAndTheView) {
  TTestSelection s;
  struct Case {
    const char* what;
    TCartesian position;
    bool window, screen;
  } cases[] = {
      {"centre", {1, 0, 0}, true, true},
      {"behind", {-1, 0, 0}, false, false},
      {"right of the frame, within a label's room", {1, 5, 0}, false, true},  // h = 700
      {"far right", {1, 12.5, 0}, false, false},                              // h = 1450
      {"below, within the room", {1, 0, -4}, false, true},                    // v = 550
      {"far below", {1, 0, -5}, false, false},                                // v = 650
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.fPosition = c.position;
    FPoint point;
    bool inFront = false;
    // The window test uses the 400x300 frame itself. The screen test allows extra room: h = 700
    // and v = 550 still count, while h = 1450 and v = 650 do not.
    EXPECT_EQ(s.GetWindowPoint(&scene, point, inFront), c.window);
    double radius = 9;
    EXPECT_EQ(s.GetScreenPoint(&scene, point, radius), c.screen);
    // A selection with no angular size reports a radius of 0.
    EXPECT_EQ(radius, 0);
  }
  // An extended object just outside the frame is in view while its disc reaches in.
  s.fPosition = {1, 2.08, 0};  // h = 408
  FPoint point;
  EXPECT_FALSE(s.IsInView(&scene, point));
  // At 100 pixels per radian, 0.1 radians is a 10-pixel disc. The point at h = 408 is 8 pixels
  // past the right edge, so it now counts as in view.
  s.SetAngularSize(0.1);  // radius 5 pixels, the frame grown by 10
  EXPECT_TRUE(s.IsInView(&scene, point));
  EXPECT_FLOAT_EQ(point.h, 408);
  s.fPosition = {-1, 0, 0};
  EXPECT_FALSE(s.IsInView(&scene, point));

  // The label data: name, point and the magnitude in hundredths.
  s.fPosition = {1, 0.5, 0};
  s.SetMagnitude(1.234);
  s.SetName(LStr255("Altair"));
  LStr255 name;
  bool symbol = true;
  double radius = 1;
  SInt32 magnitude = 0;
  // At 100 pixels per radian, (1, 0.5, 0) lands at h = 250. Magnitude 1.234 becomes 123
  // hundredths.
  EXPECT_TRUE(s.GetLabelData(&scene, name, point, symbol, radius, magnitude));
  EXPECT_EQ(Text(name), "Altair");
  EXPECT_FALSE(symbol);
  EXPECT_FLOAT_EQ(point.h, 250);
  EXPECT_EQ(magnitude, 123);
}

TEST_F(SelectionBase, PicksPreferCloserBrighterAndPointLikeObjects) {
  // One pixel's angle at the centre, 1/100 radian, is used as the unit for the distance cases.
  const double pixel = projector.GetInverseScale();
  struct Case {
    const char* what;
    double bestDistance, candidateDistance;
    double bestMagnitude, candidateMagnitude;
    FourCharCode bestType, candidateType;
    bool better;
  } cases[] = {
      {"1 pixel closer, same magnitude", 0.1, 0.1 - pixel, 5, 5, 'Sxxx', 'Sxxx', false},
      {"1 pixel closer, 0.5 brighter", 0.1, 0.1 - pixel, 5, 4.5, 'Sxxx', 'Sxxx', true},
      {"1 pixel farther, 0.5 brighter", 0.1, 0.1 + pixel, 5, 4.5, 'Sxxx', 'Sxxx', true},
      {"3 pixels closer, fainter", 0.1, 0.1 - 3 * pixel, 5, 8, 'Sxxx', 'Sxxx', true},
      {"2 pixels farther, brighter", 0.1, 0.1 + 2 * pixel, 5, 1, 'Sxxx', 'Sxxx', false},
      {"extended best, point-like within 2 pixels", 0.1, 0.1 + 1.5 * pixel, 5, 8, 'GSxx', 'Sxxx',
       true},
      {"point-like best, extended candidate", 0.1, 0.1 - pixel, 5, 8, 'Sxxx', 'Nxxx', false},
      {"no best yet (distance at least 1)", 1.0, 0.9, 5, 9, 'Sxxx', 'Sxxx', true},
      {"unpicked best", -999999.9, 0.01, 5, 5, 'Sxxx', 'Sxxx', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestSelection best, candidate;
    best.fPickDistance = c.bestDistance;
    candidate.fPickDistance = c.candidateDistance;
    best.SetMagnitude(c.bestMagnitude);
    candidate.SetMagnitude(c.candidateMagnitude);
    best.fType = c.bestType;
    candidate.fType = c.candidateType;
    EXPECT_EQ(IsBetterPick(&best, &candidate, &situation), c.better);
    // IsBetterPickCandidate takes no types, so it is checked only where both types match.
    if (c.bestType == c.candidateType) {
      EXPECT_EQ(IsBetterPickCandidate(c.bestDistance, c.bestMagnitude, c.candidateDistance,
                                      c.candidateMagnitude, &projector),
                c.better);
    }
  }
  // Unknown magnitudes never count as brighter for the selections.
  TTestSelection best, candidate;
  best.fPickDistance = 0.1;
  candidate.fPickDistance = 0.1 - pixel;
  candidate.SetMagnitude(1);
  // The best pick has no magnitude set, and the candidate, though brighter and 1 pixel closer,
  // still does not win.
  EXPECT_FALSE(IsBetterPick(&best, &candidate, &situation));
}

TEST(PositionKeys, HighHalvesOfXAndY) {
  struct Case {
    TCartesian v;
    UInt32 key;
  } cases[] = {
      {{1, 0, 0}, 0x7FFF0000u},
      {{0, -1, 0}, 0x00008000u},
      {{0, -1, 0.9}, 0x00008000u},  // z never changes the key
      {{1, 0, -5}, 0x7FFF0000u},
      {{0.5, 0.5, 0}, 0x3FFF3FFFu},
      {{3, -3, 0}, PositionKey({1, -1, 0})},  // a point in space: limited to the range
      {{-1e300, 1e300, 0}, PositionKey({-1, 1, 0})},
  };
  // x fills the high 16 bits and y the low 16, and z is ignored. Coordinates beyond ±1 are clamped
  // first, so (3, -3) keys like (1, -1).
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
    EXPECT_EQ(PositionKey(c.v), c.key);
  }
  EXPECT_EQ(PositionKey({1, -1, 0}), 0x7FFF8000u);
}

// A searchable layer that finds test selections by their whole name.
class NamedLayer : public TLayer {
 public:
  NamedLayer(TSituation* situation, TLayerHandler* handler, const char* name, bool searchable,
             bool onlyInFallback = false)
      : TLayer(situation, handler),
        fName(name),
        fSearchable(searchable),
        fOnlyInFallback(onlyInFallback) {
    // Label options are given to the layer so that selections on it can read their label font from
    // it.
    fOptions = new TLabelOptions;
  }
  void Draw(TScene*, const FRect&, bool) override {}
  bool IsSearchable() override { return fSearchable; }
  void Search(const TSearchQuery& query, TSelectionList& results) override {
    ++searches;
    lastQuery = std::make_unique<TSearchQuery>(query);
    // A fallback-only layer finds nothing in the normal pass and answers only through
    // SearchFallback.
    if (!fOnlyInFallback) Find(query, results);
  }
  void SearchFallback(const TSearchQuery& query, TSelectionList& results) override {
    ++fallbacks;
    Find(query, results);
  }
  void Find(const TSearchQuery& query, TSelectionList& results) {
    if (query.GetText().ToStdString() != fName) return;
    for (int i = 0; i < 2; ++i) {
      // Each layer makes two selections with object ids layer id·10 and layer id·10 + 1. Layer 3,
      // for example, gives 30 and 31.
      auto* s = new TTestSelection(GetID() * 10 + i, 0, GetID(), 0);
      s->fType = 'Sxxx';
      // The type is checked before anything is added, so a query type that does not match yields
      // no results from this layer.
      if (!MatchTypeCode(query.GetTypeCode(), s->GetObjectType(), false)) {
        delete s;
        return;
      }
      s->SetName(LStr255(fName.c_str()));
      results.Add(s);
    }
  }
  std::string fName;
  bool fSearchable, fOnlyInFallback;
  int searches = 0, fallbacks = 0;
  std::unique_ptr<TSearchQuery> lastQuery;
};

class Handler : public TLayerHandler {
 public:
  Handler(SInt32 id, const char* name) : TLayerHandler(id, id) { fName = LStr255(name); }
  // Layers are appended by the fixture directly, so the handler never creates one.
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};

class Layers : public SceneFixture {
 protected:
  NamedLayer* AddLayer(SInt32 id, const char* name, bool searchable, bool fallback = false) {
    auto* handler = new Handler(id, "Handler");
    // The handler is registered so that a layer id can be resolved to its handler, its name and
    // its layer.
    registry.AddHandler(handler);
    auto* layer = new NamedLayer(&situation, handler, name, searchable, fallback);
    situation.GetLayers().Append(layer);
    return layer;
  }
  TLHList registry;
};

TEST_F(Layers, FindingByNameTakesTheFirstObjectOfTheFirstLayerThatFindsAny) {
  NamedLayer* hidden = AddLayer(1, "Sirius", false);
  NamedLayer* other = AddLayer(2, "Vega", true);
  NamedLayer* fallback = AddLayer(3, "Sirius", true, true);
  NamedLayer* later = AddLayer(4, "Sirius", true);

  // Each searchable layer in turn gets Search and then SearchFallback, and the walk stops at the
  // first layer that returns anything. Layer 2 is tried both ways and finds nothing, layer 3 finds
  // id 30 in its fallback, and layer 4 is never reached.
  std::unique_ptr<TSelection> found(FindObjectByName(LStr255("Sirius"), &situation, 'xxxx'));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(static_cast<TTestSelection*>(found.get())->GetObjectID(), 30);
  EXPECT_EQ(hidden->searches, 0);
  EXPECT_EQ(other->searches, 1);
  EXPECT_EQ(other->fallbacks, 1);
  EXPECT_EQ(fallback->fallbacks, 1);
  EXPECT_EQ(later->searches, 0);
  ASSERT_NE(other->lastQuery, nullptr);
  EXPECT_EQ(other->lastQuery->GetMatchMode(), 2);
  EXPECT_EQ(other->lastQuery->GetScope(), 1000);
  EXPECT_EQ(other->lastQuery->GetLimit(), 25);

  // The layers only make 'Sxxx' objects, so a 'Gxxx' query finds none. A null situation finds
  // nothing.
  EXPECT_EQ(FindObjectByName(LStr255("Sirius"), &situation, 'Gxxx'), nullptr);
  EXPECT_EQ(FindObjectByName(LStr255("Rigel"), &situation, 'xxxx'), nullptr);
  EXPECT_EQ(FindObjectByName(LStr255("Sirius"), nullptr, 'xxxx'), nullptr);
}

TEST_F(Layers, TheObjectsLayerGivesFontHandlerNameAndItsSwitch) {
  NamedLayer* layer = AddLayer(9000, "Stars", true);
  auto* labels = static_cast<TLabelOptions*>(layer->GetOptions());
  labels->GetFont()->SetName(LStr255("Verdana"));
  labels->GetFont()->SetSize(14);
  // Selections resolve their layer through this global list. It is reset to null at the end so no
  // later test sees the fixture's registry.
  SetApplicationLHList(&registry);

  TTestSelection star(1, 0, 9000, 9000), lost(2, 0, 4242, 0);
  EXPECT_EQ(Text(star.GetLabelFont(&scene).GetName()), "Verdana");
  EXPECT_EQ(star.GetLabelFont(&scene).GetSize(), 14);
  const TFontFace standard;
  // A layer id with no registered layer falls back to a default TFontFace, and so does a null
  // scene.
  EXPECT_EQ(lost.GetLabelFont(&scene).GetSize(), standard.GetSize());
  EXPECT_EQ(Text(lost.GetLabelFont(nullptr).GetName()), Text(standard.GetName()));

  LStr255 name("unchanged");
  star.GetHandlerName(name);
  EXPECT_EQ(Text(name), "Handler");
  name = "unchanged";
  lost.GetHandlerName(name);
  // A missing handler leaves the output string untouched.
  EXPECT_EQ(Text(name), "unchanged");

  // The selection switches the options of the layer whose id matches its own layer id.
  star.SetLayerOn(&situation, false);
  EXPECT_FALSE(layer->GetOptions()->IsOn());
  star.SetLayerOn(&situation, true);
  EXPECT_TRUE(layer->GetOptions()->IsOn());
  lost.SetLayerOn(&situation, false);  // no such layer: nothing
  SetApplicationLHList(nullptr);
}

}  // namespace
