/*
 * Tests how a situation writes and reads its selections, location, time and orientation, in value
 * lists and in stream snapshots. It also covers how those changes are undone, which messages
 * selection changes send, and how TSelectionList owns its items. TSavedSelection is a small
 * registered selection whose identity is its layer id, so Objects() can compare a selection list
 * as plain numbers. The fixture stops the flowing time at a fixed Julian date, so a record read
 * back can be checked for the exact date it was written with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LayersTestSupport.h"
#include "SituationOldSnapshot.h"
#include "application/TOrvaneDoc.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/TMultiUndoer.h"
#include "application/TSkyActions.h"
#include "layers/TSelectionList.h"
#include "layers/TSituation.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "selection/USelectionStorage.h"
#include "support/MessageLog.h"
#include "support/TestSelection.h"
#include "time/TLocation.h"
#include "time/TPlanetLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

using OrvaneTest::MessageLog;

// A selection saved in both forms; the object is named by its layer id.
class TSavedSelection : public TSelection {
 public:
  static constexpr FourCharCode kClassID = 'TsSv';
  // The object number is passed as the layer id, which GetKey, IsSameAs and Objects() all read
  // back.
  explicit TSavedSelection(SInt32 object) : TSelection(0, object, 0) {}
  explicit TSavedSelection(LStream* stream) : TSelection(stream) {}
  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new TSavedSelection(*this); }
  void GetPositionVector(TSituation*, TCartesian& out) override { out = {1, 0, 0}; }
  UInt32 GetKey(TSituation*) override { return UInt32(GetLayerID()); }
  // Two selections match only when both are TSavedSelection and their layer ids are equal.
  bool IsSameAs(const TSelection& other) const override {
    return dynamic_cast<const TSavedSelection*>(&other) && other.GetLayerID() == GetLayerID();
  }
  bool CanBeCentred() const override { return fCentrable; }
  // Cleared in one test to make a selection that cannot be centred; SelectObject then sends no
  // messages for it.
  bool fCentrable = true;

 protected:
  // The copy constructor is protected, so copies are made through Clone.
  TSavedSelection(const TSavedSelection&) = default;
};

LStr255 Key(SInt16 index) {
  // Keys of the situation's record, by index into kSituationKeys; the tests use index 4 for the
  // selection count, 14 for the remove flag and 16 for the clear flag.
  return LStr255(kSituationKeys, index);
}

std::vector<SInt32> Objects(const TSituation& situation) {
  // Layer ids in list order; the list counts from 1.
  std::vector<SInt32> objects;
  for (SInt32 i = 1; i <= situation.GetSelectionCount(); ++i)
    objects.push_back(situation.GetSelectionList().At(i)->GetLayerID());
  return objects;
}

std::vector<UInt8> Bytes(LStream& stream) {
  // The whole stream is copied from its start; ReadOrThrow throws if fewer bytes are there.
  std::vector<UInt8> bytes(size_t(stream.GetLength()));
  stream.Seek(0, kStreamFromStart);
  stream.ReadOrThrow(bytes.data(), SInt32(bytes.size()));
  return bytes;
}

std::string Text(TValueList& list) {
  TFastHandleStream stream(1000);
  // The text form of a value list, so two records can be compared as strings.
  list.WriteText(stream, 0, 0);
  const std::vector<UInt8> bytes = Bytes(stream);
  return std::string(bytes.begin(), bytes.end());
}

class SituationRecord : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    RegisterSelectionClass<TSavedSelection>(TSavedSelection::kClassID);
    situation = std::make_unique<TSituation>(nullptr);
    // The time is stopped at a fixed date, so records read back can be compared with that exact
    // date.
    situation->GetFlowingTime()->SetFlowMode(kFlowStopped);
    situation->GetTime()->SetJulianDate(2451545.0);
  }
  void TearDown() override {
    situation.reset();
    LayersFixture::TearDown();
  }
  void Select(std::vector<SInt32> objects) {
    // Clears first and then appends each object, so Select({7, 8, 9}) leaves the list as 7, 8, 9.
    situation->SelectObject(nullptr);
    for (SInt32 object : objects) situation->AddToSelection(TSavedSelection(object), false, true);
  }
  void Undo() { situation->DispatchCommand(kCmdUndo, nullptr); }
  void Redo() { situation->DispatchCommand(kCmdRedo, nullptr); }

  std::unique_ptr<TSituation> situation;
};

TEST_F(SituationRecord, SelectionsAreNumberedDownAndComeBackReversed) {
  Select({7, 8, 9});
  TValueList record;
  situation->WriteToValueList(record);
  SInt32 count = 0, classID = 0;
  // Entries are numbered from the back: with 7, 8, 9 selected, entry 3 is 7 and entry 1 is 9.
  EXPECT_TRUE(record.GetLong(Key(4), count));
  EXPECT_EQ(count, 3);
  SInt32 first = 0;
  EXPECT_TRUE(record.GetLong(NumberedKey(kSelKeyLayerID, 3), first));  // the list's first
  EXPECT_EQ(first, 7);
  EXPECT_TRUE(record.GetLong(NumberedKey(kSelKeyClassID, 1), classID));

  // Read back, entry 1 comes first, so the selection returns reversed: 9, 8, 7.
  situation->ReadFromValueList(record, false);
  EXPECT_EQ(Objects(*situation), (std::vector<SInt32>{9, 8, 7}));

  // Written, read and written again: the same record.
  Select({7, 8, 9});
  TValueList again;
  situation->WriteToValueList(again);
  situation->ReadFromValueList(again, false);
  situation->ReadFromValueList(again, false);
  Select({7, 8, 9});
  TValueList third;
  situation->WriteToValueList(third);
  // After reading the same record twice and selecting again, the next record has the same text, so
  // reading adds or changes nothing that is written.
  EXPECT_EQ(Text(third), Text(again));
}

TEST_F(SituationRecord, ClearAndDeselectFlagsAndBoundedCounts) {
  struct Case {
    const char* name;
    bool clear, remove;
    SInt32 count;
    std::vector<SInt32> entries;  // entry i names object entries[i - 1]
    std::vector<SInt32> expected;
  } cases[] = {
      {"adds at the front", false, false, 2, {3, 4}, {3, 4, 1, 2}},
      {"clears first", true, false, 1, {3}, {3}},
      {"removes", false, true, 2, {2, 9}, {1}},
      {"negative count reads nothing", false, false, -5, {3}, {1, 2}},
      {"a huge count reads what is there", false, false, 2000000000, {3}, {3, 1, 2}},
  };
  // Worked case: with 1 and 2 selected, reading entries 2 and 9 with the remove flag deselects 2
  // and ignores 9, which was not selected, leaving 1; a count of 2000000000 reads only the one
  // entry there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select({1, 2});
    TValueList change(1, 2);
    change.SetBool(Key(16), c.clear, false);
    change.SetBool(Key(14), c.remove, false);
    change.SetLong(Key(4), c.count, false);
    for (size_t i = 0; i < c.entries.size(); ++i)
      TSavedSelection(c.entries[i]).WriteToValueList(change, SInt32(i + 1));
    situation->ReadFromValueList(change, false);
    EXPECT_EQ(Objects(*situation), c.expected);
  }
}

TEST_F(SituationRecord, ClearingUndoesThroughTheDocumentSnapshot) {
  Select({5, 6});
  {
    // Without a document: applied, but no undo step.
    situation->PostSelectionChange(nullptr, false, true);
    // Without a document the clear is applied, but nothing is recorded for undo.
    EXPECT_EQ(situation->GetSelectionCount(), 0);
    EXPECT_EQ(situation->GetUndoer()->GetCount(), 0);
  }
  Select({5, 6});
  TOrvaneDoc document(situation.get());
  // With a document the same clear becomes one undo step, a TUberAction.
  situation->PostSelectionChange(nullptr, false, true);
  EXPECT_EQ(situation->GetSelectionCount(), 0);
  ASSERT_EQ(situation->GetUndoer()->GetCount(), 1);
  EXPECT_NE(dynamic_cast<TUberAction*>(situation->GetUndoer()->ActionAt(1)), nullptr);
  // Undo reads the document's snapshot, whose entries are numbered from the back, so 5, 6 returns
  // as 6, 5.
  Undo();
  EXPECT_EQ(Objects(*situation), (std::vector<SInt32>{6, 5}));  // read back at the front
  Redo();
  EXPECT_EQ(situation->GetSelectionCount(), 0);
}

TEST_F(SituationRecord, ValueListUndoHoldsOnlyTheKeysOfTheChange) {
  const LStr255 kOrientationKey(kSituationKeys, kOrientationKeyIndex);
  situation->GetLocalizer().SetOrientation(4805);
  auto* change = new TValueList(1, 2);
  change->SetLong(kOrientationKey, SInt32(4806), false);
  // DoValueListCommand takes the list and sets the caller's pointer to null.
  situation->DoValueListCommand(change, 11000, kOrientationUndoIndex, false, false, nullptr);
  EXPECT_EQ(change, nullptr);  // taken
  EXPECT_EQ(situation->GetLocalizer().GetOrientation(), 4806);
  ASSERT_EQ(situation->GetUndoer()->GetCount(), 1);
  const auto* action = dynamic_cast<TValueListAction*>(situation->GetUndoer()->ActionAt(1));
  ASSERT_NE(action, nullptr);
  // The action holds only the old values of the keys the change named, not a whole record.
  const TValueList* previous = action->GetNextList();  // what the first undo applies
  EXPECT_EQ(previous->GetCount(), change ? 0 : 2);     // the format version and the orientation
  SInt32 before = 0;
  EXPECT_TRUE(previous->GetLong(kOrientationKey, before));
  EXPECT_EQ(before, 4805);
  // Undo, redo and undo again alternate between 4805 and 4806.
  Undo();
  EXPECT_EQ(situation->GetLocalizer().GetOrientation(), 4805);
  Redo();
  EXPECT_EQ(situation->GetLocalizer().GetOrientation(), 4806);
  Undo();
  EXPECT_EQ(situation->GetLocalizer().GetOrientation(), 4805);
}

TEST_F(SituationRecord, OrientationCommandOfTheLocalizerIsOneUndoStep) {
  situation->GetLocalizer().SetOrientation(4805);
  // Message 4807 to the localizer sets that orientation and records one undo step in the
  // situation.
  situation->GetLocalizer().OnMessage(TMessage(4807));
  EXPECT_EQ(situation->GetLocalizer().GetOrientation(), 4807);
  EXPECT_EQ(situation->GetUndoer()->GetCount(), 1);
  Undo();
  EXPECT_EQ(situation->GetLocalizer().GetOrientation(), 4805);
}

TEST_F(SituationRecord, AnotherLocationKindMakesANewLocation) {
  TLocation* old = situation->GetLocation();
  ASSERT_TRUE(old->HasPlanetKind());
  // Retained so the old location outlives the situation's release of it.
  old->Retain();
  TValueList record;
  old->WriteToValueList(record);
  // A copy of the record from before the kind is changed, for the check at the end.
  TValueList before(record);
  // The value at key 1 of the location table is set to string 2 of that table, which the checks
  // below show to be the stationary kind.
  record.SetStringAt(kLocationKeyList, 1, LStr255(kLocationKeyList, 2), false);  // stationary
  situation->ReadFromValueList(record, false);
  EXPECT_NE(situation->GetLocation(), old);
  EXPECT_EQ(situation->GetLocation()->GetKind(), UInt32(kLocationStationary));
  EXPECT_EQ(old->GetRetainCount(), 1);  // released by the situation
  TValueList after(before);
  // Writing the old location over a copy of the earlier record gives the same text, so reading the
  // new kind left the old location as it was.
  old->WriteToValueList(after);
  EXPECT_EQ(Text(after), Text(before));  // not modified
  old->Release();
}

TEST_F(SituationRecord, StreamSnapshotRoundTripAndOldVersions) {
  struct Case {
    SInt32 version;
    std::vector<SInt32> selected;  // old layouts of selections are their own readers' matter
    SInt32 orientation;
  } cases[] = {{33, {3, 4}, 4806}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Select(c.selected);
    situation->GetLocalizer().SetOrientation(4806);
    TFastHandleStream stream(2000);
    situation->WriteSituationToStream(stream, c.version);
    stream.Seek(0, kStreamFromStart);
    // The selection and the date are changed after writing, so the read has to restore them.
    situation->SelectObject(nullptr);
    situation->GetTime()->SetJulianDate(2440000.5);
    situation->ReadSituationFromStream(stream, c.version);
    // Selections come back reversed, as they do from value lists.
    EXPECT_EQ(Objects(*situation), std::vector<SInt32>(c.selected.rbegin(), c.selected.rend()));
    EXPECT_EQ(situation->GetTime()->GetJulianDate(), 2451545.0);
    EXPECT_EQ(situation->GetLocalizer().GetOrientation(), c.orientation);
  }
}

TEST_F(SituationRecord, OldSnapshotsReadTheirOwnLayout) {
  // The flowing time writes only the current layout, so old snapshots are laid out here.
  for (SInt32 version : {3, 4, 20}) {
    SCOPED_TRACE(version);
    situation->GetLocalizer().SetOrientation(kOrientEquatorial);
    TFastHandleStream stream(2000);
    // Written in the layout of that version.
    OrvaneTest::WriteOldSituationSnapshot(*situation, stream, version);
    stream.Seek(0, kStreamFromStart);
    // The orientation and date are changed, so the read has to set them.
    situation->GetLocalizer().SetOrientation(kOrientEcliptic);
    situation->GetTime()->SetJulianDate(2440000.5);
    situation->ReadSituationFromStream(stream, version);
    // The reader consumed exactly the bytes written.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_EQ(situation->GetTime()->GetJulianDate(), 2451545.0);
    // Before version 4 the record holds no orientation: the local one.
    EXPECT_EQ(situation->GetLocalizer().GetOrientation(),
              version < 4 ? kOrientLocal : kOrientEquatorial);
  }
}

TEST_F(SituationRecord, HostileSnapshotsStopWithAReadError) {
  TFastHandleStream good(2000);
  situation->WriteSituationToStream(good, 33);
  const std::vector<UInt8> image = Bytes(good);
  TFastHandleStream time(100);
  situation->GetTime()->WriteToStream(time, 33);
  // The time is written alone to find where the location's class id starts in the full snapshot.
  const size_t locationAt = size_t(time.GetLength());  // the location's class id follows

  TLocation* location = situation->GetLocation();
  {
    std::vector<UInt8> bad = image;
    // Only the first byte of the class id is changed.
    bad[locationAt] = 'X';  // a location class nobody knows
    TFastHandleStream stream(bad.size());
    stream.WriteBuffer(bad.data(), SInt32(bad.size()));
    stream.Seek(0, kStreamFromStart);
    // The read throws LException with readErr, and the situation keeps its location.
    try {
      situation->ReadSituationFromStream(stream, 33);
      ADD_FAILURE() << "no error";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), readErr);
    }
    EXPECT_EQ(situation->GetLocation(), location);
  }
  {
    // A selection count of two thousand million with nothing behind it: read at once.
    TFastHandleStream stream(2000);
    situation->GetTime()->WriteToStream(stream, 33);
    location->WriteToStream(stream, 33);
    // After the time and location come the orientation, then the selection count, then one class
    // id and nothing more.
    stream.WriteInt32(4805);
    stream.WriteInt32(2000000000);
    stream.WriteUInt32(TSavedSelection::kClassID);
    stream.Seek(0, kStreamFromStart);
    // The read may throw when the bytes run out; either way it must not create entries the stream
    // does not hold.
    try {
      situation->ReadSituationFromStream(stream, 33);
    } catch (const LException&) {
    }
    EXPECT_LE(situation->GetSelectionCount(), 1);  // no more entries than the bytes hold
  }
}

TEST(SelectionList, OwnsItsItemsAndTellsOfEveryInsertionAndRemoval) {
  MessageLog destroyed;
  auto make = [&](SInt32 object) {
    auto* selection = new TTestSelection(object);
    // Each selection reports its destruction to destroyed.
    selection->Subscribe(&destroyed);
    return selection;
  };
  auto list = std::make_unique<TSelectionList>();
  MessageLog log;
  list->Subscribe(&log);
  list->Add(make(1));
  // Insert counts from 1: position 1 puts object 2 at the front.
  list->Insert(1, make(2));
  list->Insert(99, make(3));  // beyond the end: appended
  EXPECT_EQ(log.numbers, std::vector<SInt32>(3, kMsgSelectionListInserted));
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(static_cast<TTestSelection*>(list->At(1))->GetObjectID(), 2);
  EXPECT_EQ(static_cast<TTestSelection*>(list->At(3))->GetObjectID(), 3);
  // At past the end gives null.
  EXPECT_EQ(list->At(4), nullptr);

  log.Clear();
  // TakeAt hands the item to the caller, here taken, which deletes it at the end of the test.
  std::unique_ptr<TSelection> taken(list->TakeAt(1));
  EXPECT_EQ(log.numbers, std::vector<SInt32>{kMsgSelectionListRemoved});
  EXPECT_EQ(destroyed.Count(kMsgSelectionDestroyed), 0);  // handed over, not deleted
  // Positions count from 1, so 0 gives null.
  EXPECT_EQ(list->TakeAt(0), nullptr);

  {
    const TSelectionList copy(*list);  // clones, in order; the listeners stay with the original
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.At(1), list->At(1));
    EXPECT_TRUE(copy.At(1)->IsSameAs(*list->At(1)));
  }
  // Messages from the copy's clones are cleared, so only the list's own items are counted.
  destroyed.Clear();
  list.reset();
  EXPECT_EQ(destroyed.Count(kMsgSelectionDestroyed), 2);  // the items went with the list
}

TEST_F(SituationRecord, SelectionOperationsSendTheirMessages) {
  MessageLog log;
  situation->Subscribe(&log);
  TSavedSelection one(1);
  TSavedSelection zoom(2);
  // A selection that cannot be centred.
  zoom.fCentrable = false;
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<SInt32> messages;
    SInt32 updates;
  } cases[] = {
      {"clear an empty selection",
       [&] { situation->SelectObject(nullptr); },
       {10202, 10600, 10601},
       1},
      {"a zoom selection", [&] { situation->SelectObject(&zoom); }, {}, 0},
      {"select one", [&] { situation->SelectObject(&one); }, {10202, 10203, 10600, 10601}, 1},
      {"select it again",
       [&] { situation->SelectObject(&one); },
       {10204, 10202, 10203, 10600, 10601},
       1},
      {"add quietly at the front",
       [&] { situation->AddToSelection(TSavedSelection(3), true, true); },
       {10600, 10601},
       1},
      {"add one already selected", [&] { situation->AddToSelection(one, true, false); }, {}, 0},
      {"deselect one not selected", [&] { situation->Deselect(TSavedSelection(4), false); }, {}, 0},
      {"deselect", [&] { situation->Deselect(one, false); }, {10204, 10202, 10601}, 1},
  };
  // Selecting an object already selected sends 10204 first; adding quietly at the front sends only
  // 10600 and 10601; adds and deselects with no effect send nothing and cause no update.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Update counts are taken as differences, so earlier cases do not affect later ones.
    const UInt32 before = situation->GetUpdateCount();
    c.run();
    std::vector<SInt32> selectionMessages;
    // Only numbers from 10202 to 10601 are compared, so other messages do not matter.
    for (SInt32 n : log.numbers)
      if (n >= 10202 && n <= 10601) selectionMessages.push_back(n);
    EXPECT_EQ(selectionMessages, c.messages);
    EXPECT_EQ(situation->GetUpdateCount() - before, UInt32(c.updates));
  }
  // The first clone of the object selected twice is fading out with the others.
  EXPECT_EQ(Objects(*situation), (std::vector<SInt32>{3}));
  EXPECT_EQ(situation->CountFadingOutSelections(), 2);
  // log is a local, so it is unsubscribed before it goes out of scope.
  situation->Unsubscribe(&log);
}

TEST_F(SituationRecord, ClearingEverywhereSparesPrivateSituations) {
  TSituation graph(nullptr, true);
  // This situation opts out of being cleared with the others.
  graph.fClearWithOthers = false;
  const TSavedSelection one(1);
  graph.SelectObject(&one);
  Select({2});
  // Only situations that clear with the others lose their selection.
  ClearSelectionsEverywhere();
  EXPECT_EQ(situation->GetSelectionCount(), 0);
  EXPECT_EQ(graph.GetSelectionCount(), 1);
}

}  // namespace
