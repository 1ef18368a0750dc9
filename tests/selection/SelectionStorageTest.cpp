// Saved selections: numbered keys, the base stream and value-list forms, rebuilding through the
// class registry, and the spot, zoom and 3-D spot selections.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "application/TOrvaneDoc.h"
#include "framework/core/URegistrar.h"
#include "layers/TSituation.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "selection/USelectionStorage.h"
#include "support/TestProjector.h"
#include "support/TestRootView.h"
#include "time/TLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// Builds the value-list key for one field of one saved entry. The key is a prefix, the entry
// number, then the item text. Entry 0 and entries from 10000 up use their own prefixes.
std::string Key(SInt16 item, SInt32 entry) {
  return NumberedKey(item, entry).ToStdString();
}

// Returns the text of one item of the selection key list. The expected keys are assembled from
// these texts.
std::string Item(SInt16 item) {
  return LStr255(kSelectionKeyList, item).ToStdString();
}

// Sets the document version being read while it lives.
struct ReadVersion {
  // Scoped setter: the constructor sets the version that readers see. The destructor restores the
  // current version, even when an ASSERT leaves the test early, so later reads are not affected.
  explicit ReadVersion(SInt32 version) { SetDocumentReadVersion(version); }
  ~ReadVersion() { SetDocumentReadVersion(kCurrentDocumentStreamVersion); }
};

class SelectionStorage : public ::testing::Test {
 protected:
  // Registering the point selection classes lets saved ids be turned back into spot, zoom and 3-D
  // spot objects.
  void SetUp() override {
    OpenTestResources();
    RegisterPointSelectionClasses();
  }
};

TEST_F(SelectionStorage, NumberedKeysByEntry) {
  const std::string prefix = Item(kSelKeyPrefix), item = Item(kSelKeyClassID);
  struct Case {
    SInt32 entry;
    std::string key;
  } cases[] = {
      {0, Item(kSelKeyZeroPrefix) + item},
      {12, prefix + "12" + item},
      {10003, Item(kSelKeyGraphPrefix) + "3" + item},
      {-9999, prefix + "-9999" + item},
  };
  // Entry 12 gives prefix + "12" + item. Entry 10003 switches to the graph prefix and writes only
  // 3. A negative entry keeps its sign after the normal prefix.
  for (const Case& c : cases) EXPECT_EQ(Key(kSelKeyClassID, c.entry), c.key) << c.entry;
  // Prefixes and items are distinct texts, so that entries never share a key.
  EXPECT_NE(Item(kSelKeyPrefix), Item(kSelKeyZeroPrefix));
  EXPECT_NE(Key(kSelKeyFirstField, 1), Key(kSelKeySecondField, 1));
  // Entry 1 and entry 10001 differ only because 10001 takes the graph prefix and writes 1.
  EXPECT_NE(Key(kSelKeyClassID, 1), Key(kSelKeyClassID, 10001));
}

TEST_F(SelectionStorage, SpotEntryRoundTrip) {
  TSpotSelection spot(TCartesian(1.25, -0.5, 1), kFrameGalactic, 12.5, 7.5);
  spot.SetCentring(true);
  spot.SetName(LStr255("Here"));
  spot.fCentreFlag = true;
  TValueList list;
  spot.WriteToValueList(list, 5);
  SInt32 id = 0;
  // The class id is stored as a long under the entry's own key. The reader dispatches on that
  // number.
  ASSERT_TRUE(list.GetLong(NumberedKey(kSelKeyClassID, 5), id));
  EXPECT_EQ(id, 1399870309);

  TSelection* read = ReadSelectionFromValueList(list, 5);
  ASSERT_NE(read, nullptr);
  auto* back = dynamic_cast<TSpotSelection*>(read);
  ASSERT_NE(back, nullptr);
  // The three values given to the constructor come back through the value list within rounding.
  EXPECT_NEAR(back->GetSpherical().x, 1.25, 1e-14);
  EXPECT_NEAR(back->GetSpherical().y, -0.5, 1e-14);
  EXPECT_NEAR(back->GetSpherical().z, 1, 1e-14);
  EXPECT_EQ(back->GetFrameType(), kFrameGalactic);
  EXPECT_EQ(back->GetFirstField(), 12.5);
  EXPECT_EQ(back->GetSecondField(), 7.5);
  EXPECT_TRUE(back->GetCentring());
  EXPECT_TRUE(back->fCentreFlag);
  LStr255 name;
  back->GetName(name, nullptr);
  EXPECT_EQ(name.ToStdString(), "Here");
  // Once a read finishes, the shared entry list and number are reset to null and 0, so no reading
  // state is left behind.
  EXPECT_EQ(GetSelectionEntryList(), nullptr);
  EXPECT_EQ(GetSelectionEntryNumber(), 0);
  delete read;
  // Another entry of the same list holds nothing.
  EXPECT_EQ(ReadSelectionFromValueList(list, 4), nullptr);
}

TEST_F(SelectionStorage, SpotEntryDefaults) {
  TValueList list;
  // Only the class id is written, so every other field is read with its default.
  list.SetLong(NumberedKey(kSelKeyClassID, 2), static_cast<SInt32>('SpSe'), false);
  TSelection* read = ReadSelectionFromValueList(list, 2);
  auto* spot = dynamic_cast<TSpotSelection*>(read);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->GetFrameType(), kFrameJ2000);
  EXPECT_EQ(spot->GetFirstField(), -1);
  EXPECT_EQ(spot->GetSecondField(), -1);
  EXPECT_FALSE(spot->GetCentring());
  EXPECT_NEAR(spot->GetSpherical().y, M_PI / 2, 1e-15);  // the default (0, 0, 1)
  // An entry that stores no layer id gives layer 0.
  EXPECT_EQ(read->GetLayerID(), 0);
  delete read;
}

TEST_F(SelectionStorage, ZoomAndPointInSpaceEntries) {
  TValueList list;
  TZoomSelection(12.5, 7.5).WriteToValueList(list, 1);
  TSpotSelection3D(TCartesian(1, 2, 3), TCartesian(-4, 5, -6)).WriteToValueList(list, 3);

  TSelection* zoomRead = ReadSelectionFromValueList(list, 1);
  auto* zoom = dynamic_cast<TZoomSelection*>(zoomRead);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->GetFirstField(), 12.5);
  EXPECT_EQ(zoom->GetSecondField(), 7.5);
  delete zoomRead;

  // Writing a 3-D spot stores its offset under its own numbered key, next to the position.
  EXPECT_TRUE(list.FindPair(NumberedKey(kSelKeyOffset, 3)));
  TSelection* spaceRead = ReadSelectionFromValueList(list, 3);
  auto* space = dynamic_cast<TSpotSelection3D*>(spaceRead);
  ASSERT_NE(space, nullptr);
  TCartesian offset;
  space->GetOffset(offset);
  EXPECT_EQ(offset, TCartesian(-4, 5, -6));
  EXPECT_EQ(space->GetPosition(), TCartesian(1, 2, 3));
  delete spaceRead;

  // Without item 48 the offset is (0, 0, 0).
  TValueList bare;
  bare.SetLong(NumberedKey(kSelKeyClassID, 3), static_cast<SInt32>('Sp3D'), false);
  TSelection* bareRead = ReadSelectionFromValueList(bare, 3);
  ASSERT_NE(bareRead, nullptr);
  static_cast<TSpotSelection3D*>(bareRead)->GetOffset(offset);
  EXPECT_EQ(offset, TCartesian(0, 0, 0));
  // The position defaults to (0, 0, 1) as well.
  EXPECT_EQ(static_cast<TSpotSelection3D*>(bareRead)->GetPosition(), TCartesian(0, 0, 1));
  delete bareRead;
}

// Reads the stream form of a selection the way a container does: the class id first.
TSelection* ReadStreamForm(LStream& stream) {
  // Writing leaves the position at the end of the stream, so it must be moved back to the start
  // before the id can be read.
  stream.Seek(0, kStreamFromStart);
  const FourCharCode id = stream.ReadUInt32();
  // The creator is given the stream positioned just past the id, and reads the rest of the record.
  return static_cast<TSelection*>(CreateRegisteredObject(id, &stream).object);
}

TEST_F(SelectionStorage, StreamBaseByDocumentVersion) {
  TZoomSelection zoom(3, 4);
  TFastHandleStream written(64);
  zoom.WriteToStream(written);
  // The current form is a 4-byte class id, a 4-byte layer id and two 8-byte doubles: 24 bytes.
  EXPECT_EQ(written.GetLength(), 4 + 4 + 16);

  // The same record with the words of old documents before the layer id.
  struct Case {
    SInt32 version;
    SInt32 words;
  } cases[] = {{21, 0}, {33, 0}, {20, 1}, {6, 1}, {5, 2}};
  for (const Case& c : cases) {
    TFastHandleStream stream(64);
    stream.WriteUInt32('ZoSe');
    for (SInt32 i = 0; i < c.words; ++i) stream.WriteInt16(-1);
    stream.WriteInt32(17);
    stream.WriteDouble(3);
    stream.WriteDouble(4);
    // The version is set only for this iteration's read. It is restored when the iteration ends.
    ReadVersion version(c.version);
    TSelection* read = ReadStreamForm(stream);
    ASSERT_NE(read, nullptr) << c.version;
    EXPECT_EQ(read->GetLayerID(), 17) << c.version;
    EXPECT_EQ(static_cast<TZoomSelection*>(read)->GetSecondField(), 4) << c.version;
    // No bytes left shows that the reader skipped exactly the words belonging to that version.
    EXPECT_EQ(stream.BytesLeft(), 0) << c.version;
    delete read;
  }
}

TEST_F(SelectionStorage, StreamRoundTripOfEachKind) {
  TSpotSelection spot(TCartesian(0.5, 0.25, 2), kFrameEclipticOfDate, 10, 20);
  spot.SetCentring(true);
  TZoomSelection zoom(-5, 3);
  TSpotSelection3D space(TCartesian(1, 2, 3), TCartesian(4, 5, 6));
  for (TSelection* original : std::initializer_list<TSelection*>{&spot, &zoom, &space}) {
    TFastHandleStream stream(64);
    original->WriteToStream(stream);
    TSelection* read = ReadStreamForm(stream);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(*original));
    EXPECT_EQ(stream.BytesLeft(), 0);
    if (original == &spot) {
      // Unlike a copy, the stream form keeps the centring flag.
      EXPECT_TRUE(static_cast<TSpotSelection*>(read)->GetCentring());
    }
    delete read;
  }
}

// A kind whose creator fails half-way.
class TFailingSelection : public TSpotSelection {
 public:
  // The spot base reads from the stream first, and then the constructor throws. This checks that a
  // creator failing part-way gives no selection rather than an exception.
  explicit TFailingSelection(LStream* stream) : TSpotSelection(stream) {
    throw std::runtime_error("damaged");
  }
};

TEST_F(SelectionStorage, UnknownNonSelectionAndFailingKindsGiveNoSelection) {
  TValueList list;
  list.SetLong(NumberedKey(kSelKeyClassID, 1), static_cast<SInt32>('HOSe'), false);
  // A registered class that is no selection (a view) is never built from a saved selection.
  RegisterClassCreator('NoSl', [](LStream*) -> void* { throw std::logic_error("built"); });
  list.SetLong(NumberedKey(kSelKeyClassID, 2), static_cast<SInt32>('NoSl'), false);
  RegisterSelectionClass<TFailingSelection>('FaSe');
  list.SetLong(NumberedKey(kSelKeyClassID, 3), static_cast<SInt32>('FaSe'), false);
  // A copy is taken before any read so the pair count can be compared afterwards.
  TValueList copy(list);
  // Entry 1 carries an unregistered id, 2 a registered non-selection class, 3 the throwing kind,
  // and 4 has no entry at all. Each must give nullptr and leave the entry state reset.
  for (SInt32 entry : {1, 2, 3, 4}) {
    EXPECT_EQ(ReadSelectionFromValueList(list, entry), nullptr) << entry;
    EXPECT_EQ(GetSelectionEntryList(), nullptr);
    EXPECT_EQ(GetSelectionEntryNumber(), 0);
  }
  // A read adds no pairs to the list, even when it fails.
  EXPECT_EQ(list.GetCount(), copy.GetCount());
}

TEST_F(SelectionStorage, NoSelectionFlag) {
  TValueList list;
  EXPECT_FALSE(HasNoSelectionFlag(list));
  // The flag is a boolean stored at its item of the selection key list.
  list.SetBoolAt(kSelectionKeyList, kSelKeyNoSelection, true, false);
  EXPECT_TRUE(HasNoSelectionFlag(list));
}

class PointSelections : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    RegisterPointSelectionClasses();
    scene.SetSituation(&situation);
    scene.SetProjector(&projector);
    scene.SetViewFrameF(FRect(0, 0, 400, 300));
  }
  // The projector is declared after the scene, so it is destroyed first. Detaching it here means
  // the scene holds no pointer to it at that point.
  void TearDown() override { scene.SetProjector(nullptr); }

  TSituation situation{nullptr};
  TScene scene;
  TTestProjector projector{100};
};

TEST_F(PointSelections, SpotFieldsNeedBothAngles) {
  double limitFirst = 0, limitSecond = 0;
  // Fills the projector's limit angles, which a spot without usable field angles falls back to.
  projector.IsAtMaxFieldOfView(limitFirst, limitSecond);
  // Both a missing field (-1, -1) and a zero second angle give the projector's limits with a
  // scene, and (1, 1) without one.
  for (auto [first, second] : {std::pair{-1.0, -1.0}, std::pair{10.0, 0.0}}) {
    TSpotSelection spot(TCartesian(0, 0, 1), kFrameJ2000, first, second);
    double a = 0, b = 0;
    spot.GetZoomField(&scene, a, b);
    EXPECT_EQ(a, limitFirst) << first << " " << second;
    EXPECT_EQ(b, limitSecond);
    spot.GetZoomField(nullptr, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
  }
  TSpotSelection given(TCartesian(0, 0, 1), kFrameJ2000, 10, 5);
  double a = 0, b = 0;
  given.GetZoomField(&scene, a, b);
  // Field angles are stored in degrees and returned in radians. For example, 10 degrees gives
  // 10·π/180 ≈ 0.1745.
  EXPECT_DOUBLE_EQ(a, 10 * M_PI / 180);
  EXPECT_DOUBLE_EQ(b, 5 * M_PI / 180);
}

TEST_F(PointSelections, CopiesClearTheCentringFlagButSavedFormsKeepIt) {
  TSpotSelection spot(TCartesian(1, 0.5, 1), kFrameJ2000, -1, -1);
  spot.SetCentring(true);
  EXPECT_TRUE(spot.CanBeCentred());
  // Clone drops the centring flag, while the value-list form written below keeps it.
  TSelection* copy = spot.Clone();
  EXPECT_FALSE(copy->CanBeCentred());
  EXPECT_TRUE(copy->IsSameAs(spot));
  delete copy;
  TValueList list;
  spot.WriteToValueList(list, 0);
  TSelection* read = ReadSelectionFromValueList(list, 0);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->CanBeCentred());
  delete read;
}

TEST_F(PointSelections, ZoomStoresNegativeAnglesAsMinusOne) {
  TZoomSelection zoom(-5, 3);
  // Any negative angle is stored as -1, so (-5, 3) and (-1, 3) compare as the same selection.
  EXPECT_EQ(zoom.GetFirstField(), -1);
  EXPECT_EQ(zoom.GetSecondField(), 3);
  EXPECT_EQ(zoom.GetKey(nullptr), 29999u);
  EXPECT_FALSE(zoom.CanBeCentred());
  EXPECT_TRUE(zoom.IsSameAs(TZoomSelection(-1, 3)));
  EXPECT_FALSE(zoom.IsSameAs(TZoomSelection(-1, 3.5)));
}

TEST_F(PointSelections, SamenessNeedsTheSameKindAndFrame) {
  const TCartesian at(0.3, 0.2, 1);
  TSpotSelection equatorial(at, kFrameJ2000, 5, 5), galactic(at, kFrameGalactic, 5, 5);
  EXPECT_FALSE(equatorial.IsSameAs(galactic));
  EXPECT_TRUE(equatorial.IsSameAs(TSpotSelection(at, kFrameJ2000, 5, 5)));
  EXPECT_FALSE(equatorial.IsSameAs(TZoomSelection(5, 5)));
  TSpotSelection3D space(TCartesian(1, 2, 3), TCartesian());
  // An offset that differs by only 1e-9 already makes the two 3-D spots different.
  EXPECT_FALSE(space.IsSameAs(TSpotSelection3D(TCartesian(1, 2, 3), TCartesian(0, 0, 1e-9))));
  // The spot answers its own frame's position directly.
  TCartesian out;
  // In its own frame, the spot returns its stored position unchanged.
  galactic.GetPositionInFrame(&situation, kFrameGalactic, out);
  EXPECT_EQ(out, at);
}

TEST_F(PointSelections, PointInSpaceAtTheObserver) {
  TCartesian observer;
  situation.GetLocation()->GetPositionInFrame(kFrameJ2000, observer);
  TSpotSelection3D here(observer, TCartesian(1, 1, 1));
  // A point at the observer is at distance 0. Its direction is (0, 0, 1) rather than a zero
  // vector, whatever the offset is.
  EXPECT_EQ(here.GetDistance(&situation), 0);
  TCartesian direction;
  here.GetPositionVector(&situation, direction);
  EXPECT_EQ(direction, TCartesian(0, 0, 1));

  TCartesian far = observer;
  far.x += 2;
  TSpotSelection3D there(far, TCartesian());
  // A point two units from the observer along x is reported at twice the factor shown, so
  // distances are scaled by that factor.
  EXPECT_NEAR(there.GetDistance(&situation), 2 * 149597870660.0, 1e-3);
  there.GetPositionVector(&situation, direction);
  EXPECT_NEAR(direction.x, 1, 1e-15);
  TCartesian own;
  EXPECT_TRUE(there.GetOwnPosition(own, &situation));
  EXPECT_EQ(own, far);
}

}  // namespace

namespace {

TEST_F(SelectionStorage, LinksOnlyWhileASceneIsSaved) {
  TSituation situation(nullptr);
  TScene scene;
  scene.SetSituation(&situation);
  TCartesian observer;
  situation.GetLocation()->GetPositionInFrame(kFrameJ2000, observer);
  TCartesian at = observer;
  at.y += 1;  // straight along +y: right ascension 90 degrees, declination 0
  TSpotSelection3D space(at, TCartesian());
  space.SetName(LStr255("My spot"));

  // Without a scene being saved: neither link.
  TValueList plain;
  // Writing to a value list on its own adds no link entries. Links come only from
  // WriteSelectionLinks with a scene.
  space.WriteToValueList(plain, 4);
  EXPECT_FALSE(plain.FindPair(NumberedKey(kSelKeyLink, 4)));
  EXPECT_FALSE(plain.FindPair(NumberedKey(kSelKeyLinkText, 4)));

  TValueList list;
  // The template is stored percent-encoded. The placeholders @1 and @2 are replaced when the link
  // text is built.
  list.SetString(NumberedKey(kSelKeyLinkTemplate, 4), LStr255("See%20@1%20for%20@2"), false);
  WriteSelectionLinks(space, list, 4, &scene);
  std::string link, text;
  ASSERT_TRUE(list.GetStdString(NumberedKey(kSelKeyLink, 4), link));
  EXPECT_EQ(link.find("_k_"), std::string::npos);
  EXPECT_EQ(link.find("_t_"), std::string::npos);
  EXPECT_NE(link.find("name=My%20spot"), std::string::npos) << link;
  // Degrees with six decimals (the direction seen from the observer, aberration included).
  auto number = [&link](const char* token) {
    const auto at = link.find(token);
    // Parses the number that follows a token. An absent token gives -999, so the checks below fail
    // and print the link.
    return at == std::string::npos ? -999.0 : std::stod(link.substr(at + std::strlen(token)));
  };
  EXPECT_NEAR(number("ra="), 90, 0.01) << link;
  EXPECT_NEAR(number("dec="), 0, 0.01) << link;
  EXPECT_NE(link.find("type=xxxx"), std::string::npos) << link;
  ASSERT_TRUE(list.GetStdString(NumberedKey(kSelKeyLinkText, 4), text));
  // The template decoded, its placeholders filled with encoded texts (the link's own percent
  // signs encoded once more).
  EXPECT_EQ(text.rfind("See ", 0), 0u) << text;
  EXPECT_NE(text.find("My%20spot"), std::string::npos) << text;
  // "%2520" is the link's own "%20" encoded once more when it is placed in the text.
  EXPECT_NE(text.find("%2520"), std::string::npos) << text;
  EXPECT_EQ(text.find("@1"), std::string::npos);

  // Without item 34 only the link is written.
  TValueList bare;
  WriteSelectionLinks(space, bare, 4, &scene);
  EXPECT_TRUE(bare.FindPair(NumberedKey(kSelKeyLink, 4)));
  EXPECT_FALSE(bare.FindPair(NumberedKey(kSelKeyLinkText, 4)));
  scene.SetSituation(nullptr);
}

}  // namespace
