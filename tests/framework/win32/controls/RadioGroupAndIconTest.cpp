// Radio groups that are not panes, and icon panes.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "framework/core/LHandleStream.h"
#include "framework/win32/LIconPane.h"
#include "framework/win32/LRadioGroup.h"
#include "framework/win32/LTextButton.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinQtBridge.h"

namespace {

// The value message every button built by MakeButton broadcasts with, so tests can tell value
// changes from group messages.
constexpr SInt32 kValueMessage = 1404;

// The stream is laid out as a button record: pane (with superView 0, so no superview is taken from
// the record), control record (message, value, minimum 0, maximum 1), title, then two zero fields.
// It is rewound before the constructor reads it.
LTextButton* MakeButton(LView* into, FourCharCode id, SInt16 left, SInt32 value) {
  SPaneRecord pane = PaneRecord(id, left, 10, 80, 20);
  pane.superView = 0;
  LHandleStream stream;
  stream.WritePaneRecord(pane);
  stream.WriteControlRecord(SControlRecord{kValueMessage, value, 0, 1});
  stream.WritePString(LStr255("Text"));
  stream.WriteInt32(0);
  stream.WriteInt16(0);
  stream.Seek(0, kStreamFromStart);
  auto* button = new LTextButton(&stream);
  button->PutInside(into);
  return button;
}

// A group record naming the panes.
LRadioGroup* GroupFromRecord(LView* view, std::initializer_list<FourCharCode> ids) {
  // A count followed by one pane id per button; SetDefaultView gives the view in which the ids are
  // looked up, and 'none' matches no pane there.
  LHandleStream stream;
  stream.WriteInt16(SInt16(ids.size()));
  for (FourCharCode id : ids) stream.WriteUInt32(id);
  stream.Seek(0, kStreamFromStart);
  SetDefaultView(view);
  return new LRadioGroup(&stream);
}

// Sets the caller's flag when destroyed, so a test can see the moment the group deletes itself.
class WatchedGroup : public LRadioGroup {
 public:
  explicit WatchedGroup(bool* gone) : fGone(gone) {}
  ~WatchedGroup() override { *fGone = true; }

 private:
  bool* fGone;
};

TEST(RadioGroup, TheFirstButtonIsOnFirstAndALaterOneThatIsOnTakesOver) {
  ControlRoot root;
  LTextButton* first = MakeButton(&root, 'one ', 0, 0);
  LTextButton* second = MakeButton(&root, 'two ', 90, 1);
  LTextButton* third = MakeButton(&root, 'thre', 180, 0);
  Recorder heardFirst;
  first->Subscribe(&heardFirst);
  LRadioGroup* group = GroupFromRecord(&root, {'one ', 'none', 'two ', 'thre'});
  // The first was turned on and became current, then the second took over and turned it off.
  ASSERT_EQ(heardFirst.heard.size(), 3u);
  EXPECT_EQ(heardFirst.heard[0].number, kValueMessage);
  EXPECT_EQ(heardFirst.heard[0].param, 1);
  EXPECT_EQ(heardFirst.heard[1].number, kMsgRadioTurnedOn);
  EXPECT_EQ(heardFirst.heard[2].param, 0);
  EXPECT_EQ(group->GetCurrentButtonId(), FourCharCode('two '));
  EXPECT_EQ(first->GetNumericValue(), 0);
  EXPECT_EQ(third->GetNumericValue(), 0);

  third->SetNumericValue(1);
  EXPECT_EQ(group->GetCurrentButtonId(), FourCharCode('thre'));
  EXPECT_EQ(second->GetNumericValue(), 0);
  // A null pane and a pane that is not a control are ignored, and the current button does not
  // change.
  group->AddButton(nullptr);
  group->AddButton(&root);  // not a control
  EXPECT_EQ(group->GetCurrentButtonId(), FourCharCode('thre'));
  // The root deletes the buttons and the group goes with the last one.
}

TEST(RadioGroup, TheGroupGoesWithItsLastButtonAndForgetsACurrentOneThatGoes) {
  ControlRoot root;
  LTextButton* first = MakeButton(&root, 'one ', 0, 0);
  LTextButton* second = MakeButton(&root, 'two ', 90, 0);
  LTextButton* third = MakeButton(&root, 'thre', 180, 0);
  bool gone = false;
  auto* group = new WatchedGroup(&gone);
  group->AddButton(first);
  group->AddButton(second);
  group->AddButton(third);
  ASSERT_EQ(group->GetCurrentButtonId(), FourCharCode('one '));
  // Deleting the current button leaves the group with no current button (id 0) but with the two
  // that remain.
  delete first;  // the current one
  EXPECT_FALSE(gone);
  EXPECT_EQ(group->GetCurrentButtonId(), 0u);
  // Turning on a remaining button makes it current; the deleted one is not touched.
  second->SetNumericValue(1);  // no button left behind is touched
  EXPECT_EQ(group->GetCurrentButtonId(), FourCharCode('two '));
  delete second;
  EXPECT_FALSE(gone);
  delete third;
  EXPECT_TRUE(gone);
}

// Each pass builds a new root, once with the grey constant and once with 0, so the two results can
// be compared.
TEST(IconPane, TheGreyConstantSetsTheForegroundAndTheIconIsDrawn) {
  OpenTestResources();
  for (SInt32 userCon : {kGreyIconPane, 0}) {
    ControlRoot root;
    SPaneRecord record = PaneRecord('icon', 20, 20, 24, 24);
    record.userCon = userCon;
    auto* icon = new LIconPane(record, &root, 9402);  // the ringed planet
    root.FinishHierarchy();
    root.DrawAll();
    // PrepareDrawing must succeed before OnDraw is called directly, outside DrawAll.
    ASSERT_TRUE(icon->PrepareDrawing(icon));
    // The foreground is set to red first, so the test can see whether OnDraw changes it: grey
    // replaces it, 0 leaves it red.
    gGDI.SetForeColour(QDColour(0xFFFF, 0, 0));
    icon->OnDraw();
    QDColour after;
    gGDI.GetForeColour(after);
    if (userCon == kGreyIconPane)
      EXPECT_EQ(after, QDColour(51881, 51881, 51881));
    else
      EXPECT_EQ(after, QDColour(0xFFFF, 0, 0));
    PlatformPresent(root.Window(), nullptr);
    // The pane spans 20..44, so (32, 32) is its centre in the presented buffer.
    const QColor centre = root.Buffer().pixelColor(32, 32);  // the planet's body
    EXPECT_GT(centre.red(), 200) << userCon;
    EXPECT_LT(centre.blue(), 160) << userCon;
  }
}

}  // namespace
