/*
 * Exercises the layer options code through GoogleTest: fade states, state lists, options objects,
 * and their label and magnitude variants. The fixture registers two test options classes by class
 * id. It adds a layer handler numbered 9000 whose toggle, second and labels commands are 5200 to
 * 5202, and installs that handler list as the application's, so options bound to handler 9000 find
 * their name and commands. Tests drive the objects through streams, value lists, menus, commands
 * and the situation's undo. They check results through getters or a Counter listener that tallies
 * messages by number.
 */
#include <gtest/gtest.h>

#include <string>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LUndoer.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LMenuBar.h"
#include "layers/LayersTestSupport.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TMagnitudeOptions.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/TStateList.h"
#include "layers/UApplicationLHList.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TAgent.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"
#include "widgets/TNeoSlider.h"

namespace {

// Converts to std::string so EXPECT_EQ can compare the text and print it on failure.
std::string Text(const LString& s) {
  return s.ToStdString();
}

// Registered options classes of the tests: a plain one and label options.
class TestOptions : public TOptions {
 public:
  explicit TestOptions(LStream* stream) : TOptions(stream, kOptionsGroupOther) {}
  TestOptions() : TOptions(kOptionsGroupOther) {}
  // Must equal the id passed to RegisterClass in SetUp, or chunk lists cannot find this class when
  // reading.
  FourCharCode GetClassID() const override { return 'StOp'; }
};

class TestLabels : public TLabelOptions {
 public:
  explicit TestLabels(LStream* stream) : TLabelOptions(stream, kOptionsGroupStars) {}
  TestLabels() : TLabelOptions(kOptionsGroupStars) {}
  FourCharCode GetClassID() const override { return 'PlOp'; }
};

// Layer handler whose name and three command numbers are set directly; CreateLayer returns no
// layer, because these tests read only the name and commands.
class Handler : public TLayerHandler {
 public:
  // The same id is passed for both base constructor arguments.
  Handler(SInt32 id, const char* name, SInt32 toggle, SInt32 second, SInt32 labels)
      : TLayerHandler(id, id) {
    fName = LStr255(name);
    fToggleCommand = toggle;
    fSecondCommand = second;
    fThirdCommand = labels;
  }
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};

// Tallies received messages per message number; std::map value-initialises a missing count to 0,
// so reading a number never sent yields 0.
class Counter : public LListener {
 public:
  void OnMessage(const TMessage& m) override { ++counts[m.GetMessageNumber()]; }
  std::map<SInt32, int> counts;
};

class Options : public OrvaneTest::LayersFixture {
 protected:
  // Base setup runs first, then class registration, so any stream read in a test can build the
  // registered classes.
  void SetUp() override {
    LayersFixture::SetUp();
    RegisterClass<TestOptions>('StOp');
    RegisterClass<TestLabels>('PlOp');
    registry.AddHandler(new Handler(9000, "Stars", 5200, 5201, 5202));
    SetApplicationLHList(&registry);
  }
  // The global handler list is cleared before the base teardown, so it never points at the
  // registry member once the fixture is destroyed.
  void TearDown() override {
    SetApplicationLHList(nullptr);
    LayersFixture::TearDown();
  }
  // Tests flip application.fPreferences.fLayerOptionsSwitch to choose whether changes fade through
  // an agent or apply at once.
  TXApplication application;
  TLHList registry;
  TSituation situation{nullptr};
};

// A new fade state is off at level 0, and SetOnImmediately jumps straight to level 1.
TEST(FadeStates, SwitchingLevelsAndIdentifiers) {
  FadeState state;
  EXPECT_FALSE(state.IsVisible());
  EXPECT_EQ(state.GetLevel(), 0.0);
  state.SetOnImmediately(true);
  EXPECT_TRUE(state.IsVisible());
  EXPECT_EQ(state.GetLevel(), 1.0);
  // Same state: nothing, also mid-fade.
  state.SetLevel(0.4);
  // Asking for the state it already has leaves a mid-fade level of 0.4 untouched.
  state.SetOn(true, nullptr, nullptr);
  EXPECT_EQ(state.GetLevel(), 0.4);
  // Switched off at 0.4 with an agent to move it: visible until the level is 0.
  TXApplication application;
  TSituation situation(nullptr);
  // Switching off with a situation adds exactly one agent; the state stays visible until the level
  // reaches 0.
  state.SetOn(false, &situation, nullptr);
  EXPECT_FALSE(state.IsOn());
  EXPECT_TRUE(state.IsVisible());
  ASSERT_EQ(situation.GetAgents().size(), 1u);
  state.SetLevel(0.0);
  EXPECT_FALSE(state.IsVisible());
  // Without a situation the level jumps.
  state.SetOn(true, nullptr, nullptr);
  EXPECT_EQ(state.GetLevel(), 1.0);

  // Each construction takes the next identifier, and a copy gets its own identifier instead of
  // sharing the source's.
  FadeState a, b;
  EXPECT_EQ(b.GetIdentifier() - a.GetIdentifier(), 1);
  FadeState copy(a);
  EXPECT_NE(copy.GetIdentifier(), a.GetIdentifier());
}

// Checks the exact serialised bytes, then reads them back into a default state and expects the on
// flag, duration and fading flag to survive.
TEST(FadeStates, EighteenByteStreamForm) {
  FadeState state(true);
  state.SetDuration(1.5);
  state.SetFadingEnabled(false);
  TFastHandleStream stream(64);
  state.WriteToStream(stream);
  ASSERT_EQ(stream.GetLength(), 18);
  const unsigned char expected[18] = {1, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                                      0, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
  std::vector<unsigned char> bytes(18);
  stream.Seek(0, kStreamFromStart);
  stream.ReadOrThrow(bytes.data(), 18);
  EXPECT_EQ(0, memcmp(bytes.data(), expected, 18));
  stream.Seek(0, kStreamFromStart);
  FadeState read;
  read.ReadFromStream(stream);
  EXPECT_TRUE(read.IsOn());
  EXPECT_EQ(read.GetDuration(), 1.5);
  EXPECT_FALSE(read.IsFadingEnabled());
}

TEST(StateLists, ToggleModesStreamsAndValueLists) {
  TStateList list;
  list.Add(5, false);
  list.Add(3, false);
  // Starting from 5 and 3, toggling the unlisted 7 leaves 7 as the only value, so the count is 1.
  list.Toggle(7);  // unlisted in mode 2: the only one
  SInt32 value = 0;
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(list.GetValueAt(1, value));
  EXPECT_EQ(value, 7);
  // Toggling off the last remaining value switches the list to mode None.
  list.Toggle(7);  // the last value
  EXPECT_EQ(list.GetMode(), kStateListNone);
  TStateList all;
  all.Assign(list);
  TFastHandleStream raw(64);
  raw.WriteUInt32(0);
  raw.WriteUInt32(0);
  raw.Seek(0, kStreamFromStart);
  // Two zero words read as mode All, and toggling any value in mode All gives mode None.
  all.ReadFromStream(raw);
  EXPECT_EQ(all.GetMode(), kStateListAll);
  all.Toggle(9);
  EXPECT_EQ(all.GetMode(), kStateListNone);

  TFastHandleStream two(64);
  // With a count word of 2, the values 8 and 4 become the list; GetValueAt is 1-based, and index 1
  // holding 4 shows the values are sorted.
  for (UInt32 word : {0u, 2u, 8u, 4u}) two.WriteUInt32(word);
  two.Seek(0, kStreamFromStart);
  TStateList read;
  read.ReadFromStream(two);
  EXPECT_EQ(read.GetMode(), kStateListListed);
  EXPECT_TRUE(read.GetValueAt(1, value));
  EXPECT_EQ(value, 4);  // sorted

  TFastHandleStream huge(64);
  // A count of 0x7FFFFFFF with only one word behind it must throw LException rather than read on.
  for (UInt32 word : {2u, 0x7FFFFFFFu, 1u}) huge.WriteUInt32(word);
  huge.Seek(0, kStreamFromStart);
  EXPECT_THROW(read.ReadFromStream(huge), LException);

  // The base key K gives a count of 2, so K_1 and K_2 are read and K_4 is not, giving a count of
  // 2.
  TValueList values(1, 2);
  values.SetString(LStr255("K"), LStr255("2"), false);
  values.SetString(LStr255("K_1"), LStr255("10"), false);
  values.SetString(LStr255("K_2"), LStr255("20"), false);
  values.SetString(LStr255("K_4"), LStr255("40"), false);
  TStateList fromList;
  fromList.ReadFromValueList(values, LStr255("K"));
  EXPECT_EQ(fromList.GetCount(), 2);
}

TEST_F(Options, NewObjectsAreOffUntilFactoryDefaults) {
  TOptions byGroup(2000);
  TestOptions byStream(nullptr);
  // The casts give both pointers one type, so the braced initializer list can be deduced.
  for (TOptions* o : {static_cast<TOptions*>(&byGroup), static_cast<TOptions*>(&byStream)}) {
    EXPECT_FALSE(o->IsOn());
    EXPECT_EQ(o->GetEffectiveOpacity(), 0.0);
    Counter counter;
    o->Subscribe(&counter);
    o->SetFactoryDefaults();
    EXPECT_TRUE(o->IsOn());
    EXPECT_EQ(counter.counts[kMsgOptionsChanged], 1);
    o->Unsubscribe(&counter);
  }
}

TEST_F(Options, KeysAndValueListRoundTrip) {
  TOptions options;
  LStr255 key;
  // Without a handler the key is the plain indexed string; after a 250-character name is set, the
  // key is capped at 255 characters.
  options.MakeKey(kOptionsKeys, 5, key);
  EXPECT_EQ(Text(key), Text(LStr255(kOptionsKeys, 5)));
  options.SetHandlerAndName(9000, LStr255(std::string(250, 'n').c_str()));
  options.MakeKey(kOptionsKeys, 5, key);
  EXPECT_EQ(key.GetLength(), 255);

  // a and b share handler id and name, so the keys b reads are exactly those a wrote.
  TOptions a, b;
  a.SetHandlerAndName(1, LStr255("Stars"));
  b.SetHandlerAndName(1, LStr255("Stars"));
  a.SetOn(true);
  a.SetBrightness(0.25);
  a.GetVisibility().SetDuration(7.0);
  TValueList list(1, 2);
  a.WriteToValueList(list);
  b.ReadFromValueList(list);
  EXPECT_TRUE(b.IsOn());
  EXPECT_EQ(b.GetBrightness(), 0.25);
  // The brightness fade time was never set on a, so b comes back with 2.0.
  EXPECT_EQ(b.GetBrightnessFadeTime(), 2.0);
  EXPECT_EQ(b.GetVisibility().GetDuration(), 2.0);  // the fade duration is not written
  // A key built for the long-named options is not among the keys written for Stars.
  options.MakeKey(kOptionsKeys, 4, key);
  EXPECT_EQ(list.FindPair(key), nullptr);
}

TEST_F(Options, CommandsUndoTextsAndAssign) {
  TOptions options;
  options.SetHandlerAndName(9000, LStr255("Stars"));
  options.SetFactoryDefaults();
  // The toggle command comes from handler 9000 in the installed registry.
  EXPECT_EQ(options.GetToggleCommand(), 5200);
  // Without a situation: handled, nothing changes.
  EXPECT_TRUE(options.HandleCommand(nullptr, 5200));
  EXPECT_TRUE(options.IsOn());
  // The second command with no pane opens nothing.
  EXPECT_TRUE(options.HandleCommand(&situation, 5201));
  // 4000 is none of the handler's commands, so it is not handled; GetCommandState disables it and
  // leaves the mark at 7.
  EXPECT_FALSE(options.HandleCommand(&situation, 4000));
  bool enabled = false, usesMark = false;
  UInt16 mark = 7;
  options.GetCommandState(&situation, 4000, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(mark, 7);

  LStr255 undo, redo;
  // Both texts are built from the action word and the handler's name, as in "Undo Hide Stars".
  options.MakeUndoTexts(kUndoSwitchOff, undo, redo);
  EXPECT_EQ(Text(undo), "Undo Hide Stars");
  EXPECT_EQ(Text(redo), "Redo Hide Stars");
  // The toggle with a situation: off, undoable with the texts of index 29.
  EXPECT_TRUE(options.HandleCommand(&situation, 5200));
  EXPECT_FALSE(options.IsOn());
  // Undo goes through the situation, which restores the layer to on.
  situation.DispatchCommand(kCmdUndo, nullptr);
  EXPECT_TRUE(options.IsOn());

  // Assign: another brightness with fading off changes at once and starts no agent.
  application.fPreferences.fLayerOptionsSwitch = false;
  TOptions other;
  other.SetBrightness(0.5);
  options.Assign(&situation, other);
  EXPECT_EQ(options.GetBrightness(), 0.5);
  EXPECT_TRUE(situation.GetAgents().empty());
  // With the switch on, Assign starts one agent, and the brightness keeps 0.5 until that agent
  // runs.
  application.fPreferences.fLayerOptionsSwitch = true;
  other.SetBrightness(0.75);
  options.Assign(&situation, other);
  EXPECT_EQ(options.GetBrightness(), 0.5);
  ASSERT_EQ(situation.GetAgents().size(), 1u);
}

TEST_F(Options, MenuItemsLandInTheRoleMenusOfTheirGroup) {
  ResetMenuIdCounter();
  LMenuBar bar(0);
  // Menus 0-4 toggle (2000, 3000, 4000, 5000, other), 5 editor (2000), 6 editor other, 7 labels.
  std::vector<std::unique_ptr<LMenu>> menus;
  for (int i = 0; i < 8; ++i) {
    menus.push_back(std::make_unique<LMenu>(CreatePopupMenu(), nullptr, i));
    bar.InstallMenu(menus.back().get());
  }
  SRoleMenus roles;
  roles.fToggleSolarSystem = 0;
  roles.fToggleStars = 1;
  roles.fToggleDeepSpace = 2;
  roles.fToggleConstellations = 3;
  roles.fToggleOther = 4;
  roles.fEditorSolarSystem = 5;
  roles.fEditorOther = 6;
  roles.fLabels = 7;
  TProduct* product = TProduct::GetProduct(true);
  product->SetRoleMenus(roles);
  // Each case maps an options group to the menu that must receive its toggle item and the menu for
  // its editor item; group 1500 falls in the other menus 4 and 6.
  struct Case {
    SInt32 group;
    SInt16 toggleMenu;
    SInt16 editorMenu;  // 32767: dropped
  };
  for (const Case& c : {Case{2000, 0, 5}, Case{3000, 1, kNoRoleMenu}, Case{4000, 2, kNoRoleMenu},
                        Case{5000, 3, 6}, Case{1500, 4, 6}}) {
    for (auto& m : menus)
      while (m->GetItemCount() > 0) m->RemoveItemAt(1);
    TestLabels options;
    TOptions plain(c.group);
    plain.SetHandlerAndName(9000, LStr255("Stars"));
    EXPECT_TRUE(plain.AddMenuItems(c.group)) << c.group;
    // Asking for a different group adds nothing and returns false.
    EXPECT_FALSE(plain.AddMenuItems(c.group + 1));
    EXPECT_EQ(menus[c.toggleMenu]->IndexOfCommand(5200), 1) << c.group;
    if (c.editorMenu != kNoRoleMenu) {
      LStr255 text;
      menus[c.editorMenu]->GetItemText(menus[c.editorMenu]->IndexOfCommand(5201), text);
      EXPECT_EQ(Text(text), "Stars...") << c.group;
    } else {
      // Groups without an editor menu must not place the second command anywhere; IndexOfCommand
      // returns 0 when absent.
      for (auto& m : menus) EXPECT_EQ(m->IndexOfCommand(5201), 0) << c.group;
    }
    EXPECT_EQ(menus[7]->GetItemCount(), 0);  // base options have no labels command
  }
  // Restores the default role menus, and detaches the menus from the bar before their unique_ptrs
  // delete them.
  product->SetRoleMenus(SRoleMenus());
  for (auto& m : menus) bar.RemoveMenu(m.get());
}

TEST_F(Options, ChunkListsRestoreEveryElement) {
  // Two objects of one class id without handler ids, and label options.
  TestOptions first, second;
  TestLabels labels;
  TOptions unregistered;
  TOptionsList list;
  // Includes a plain TOptions, which has no registered class id, so reading must also step over
  // that element.
  for (TOptions* o : std::initializer_list<TOptions*>{&first, &second, &labels, &unregistered}) {
    o->SetFactoryDefaults();
    list.push_back(o);
  }
  first.SetBrightness(0.1);
  second.SetBrightness(0.2);
  second.SetOn(false);
  labels.SetLabelsOn(true);
  labels.GetFont()->SetSize(14);
  TFastHandleStream stream(256);
  // Version 33 writes a count word first, then a length word ahead of each chunk's class id.
  list.WriteChunks(stream, 33);
  // Every chunk carries its length: the bytes after its class id.
  stream.Seek(4, kStreamFromStart);
  const SInt32 length = stream.ReadInt32();
  EXPECT_EQ(length, 34);

  // With fading off, restored values apply at once, so the checks can read them directly.
  application.fPreferences.fLayerOptionsSwitch = false;
  first.SetBrightness(1);
  second.SetBrightness(1);
  second.SetOn(true);
  labels.SetLabelsOn(false);
  labels.GetFont()->SetSize(9);
  stream.Seek(0, kStreamFromStart);
  list.ReadChunks(stream, 33, nullptr);
  // The marker at the end shows every chunk was consumed, the unregistered one included.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_EQ(first.GetBrightness(), 0.1);
  EXPECT_EQ(second.GetBrightness(), 0.2);
  EXPECT_FALSE(second.IsOn());
  EXPECT_TRUE(labels.AreLabelsOn());
  EXPECT_EQ(labels.GetFont()->GetSize(), 14);
  // Reading records the list's version in the global stream version.
  EXPECT_EQ(gOptionsStreamVersion, 33);
  // As version 2 (no length words) the same bytes fail.
  stream.Seek(0, kStreamFromStart);
  EXPECT_THROW(list.ReadChunks(stream, 2, nullptr), LException);
}

TEST_F(Options, OldAndDamagedChunkLists) {
  TOptionsList none;
  // Writes each pair as a 4-byte or 1-byte word, reads the list with the given version and returns
  // where reading stopped.
  auto run = [&](SInt32 version, std::initializer_list<std::pair<int, UInt32>> words) {
    TFastHandleStream s(256);
    for (const auto& [size, word] : words) {
      if (size == 4)
        s.WriteUInt32(word);
      else
        s.WriteUInt8(static_cast<UInt8>(word));
    }
    s.Seek(0, kStreamFromStart);
    none.ReadChunks(s, version, nullptr);
    return s.GetMarker();
  };
  // Unregistered ids are skipped by their length.
  for (FourCharCode id : {'Opti', 'LOpt', 'EvOp', 'MpEO'})
    EXPECT_EQ(run(33, {{4, 1}, {4, 2}, {4, id}, {1, 0}, {1, 0}}), 14);
  // 'GaOp' takes 8 bytes in version 2 and 15 later whatever its length; 'SWOp' none.
  std::initializer_list<std::pair<int, UInt32>> pad = {};
  (void)pad;
  // Version 2 has no length words, so count, id and 8 body bytes end at 16.
  EXPECT_EQ(run(2, {{4, 1}, {4, 'GaOp'}, {4, 0}, {4, 0}}), 16);
  // In version 3 the length word 99 is ignored: 4 + 4 + 4 + 15 = 27.
  EXPECT_EQ(run(3, {{4, 1}, {4, 99}, {4, 'GaOp'}, {4, 0}, {4, 0}, {4, 0}, {4, 0}}), 27);
  // Two 'SWOp' chunks with no body stop after the count and two ids: 12.
  EXPECT_EQ(run(2, {{4, 2}, {4, 'SWOp'}, {4, 'SWOp'}}), 12);
  // An unknown id without lengths, a wrong length, a truncated list, a huge count or length.
  EXPECT_THROW(run(2, {{4, 1}, {4, 'Opti'}}), LException);
  // A registered class whose body does not match its stated length of 1 throws.
  EXPECT_THROW(run(33, {{4, 1}, {4, 1}, {4, 'StOp'}, {4, 0}}), LException);
  // A count of 2 with only one chunk present runs out of data and throws.
  EXPECT_THROW(run(33, {{4, 2}, {4, 0}, {4, 'Opti'}}), LException);
  EXPECT_THROW(run(33, {{4, 0x7FFFFFFF}, {4, 0}, {4, 'Opti'}}), LException);
  EXPECT_THROW(run(33, {{4, 1}, {4, 0x7FFFFFF0}, {4, 'Opti'}}), LException);
}

// Factory defaults switch the layer on, leave labels off, and set font kind 1, size 9, style 0 and
// the colours checked.
TEST_F(Options, LabelOptions) {
  TestLabels labels;
  labels.SetHandlerAndName(9000, LStr255("Stars"));
  labels.SetFactoryDefaults();
  EXPECT_TRUE(labels.IsOn());
  EXPECT_FALSE(labels.AreLabelsOn());
  EXPECT_EQ(labels.GetFont()->GetKind(), 1);
  EXPECT_EQ(labels.GetFont()->GetSize(), 9);
  EXPECT_EQ(labels.GetFont()->GetStyle(), 0);
  EXPECT_EQ(labels.GetLabelColour().red, 0xCCCC);
  EXPECT_EQ(labels.GetLabelColour().blue, 0xCCCC);
  EXPECT_EQ(labels.GetSecondColour().green, 0);
  Counter counter;
  labels.Subscribe(&counter);
  // Labels are already off, so this sends no kMsgLabelsChanged.
  labels.SetLabelsOn(false);
  EXPECT_EQ(counter.counts[kMsgLabelsChanged], 0);

  // Disabled while the layer is off; the command switches layer and labels in one step.
  labels.SetOn(false);
  bool enabled = true, usesMark = false;
  UInt16 mark = 0;
  // The labels command is disabled while the layer is off, but it still shows a mark.
  labels.GetCommandState(&situation, 5202, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(usesMark);
  EXPECT_TRUE(labels.HandleCommand(&situation, kCmdLabels));
  EXPECT_TRUE(labels.IsOn());
  EXPECT_TRUE(labels.AreLabelsOn());
  // One undo reverts both the layer and the labels, and one redo reapplies them.
  situation.DispatchCommand(kCmdUndo, nullptr);
  EXPECT_FALSE(labels.IsOn());
  EXPECT_FALSE(labels.AreLabelsOn());
  situation.DispatchCommand(kCmdRedo, nullptr);
  EXPECT_TRUE(labels.AreLabelsOn());
  // With labels on only the labels go off.
  EXPECT_TRUE(labels.HandleCommand(&situation, 5202));
  EXPECT_TRUE(labels.IsOn());
  EXPECT_FALSE(labels.AreLabelsOn());

  // Font kinds read from a list; the style pop-up.
  TValueList list(1, 2);
  LStr255 key;
  labels.MakeKey(kLabelOptionsKeys, 3, key);
  // A kind of 2 read alone leaves kind 1; kind 2 appears only once a font name is in the list.
  list.SetShort(key, 2, true);
  labels.ReadFromValueList(list);
  EXPECT_EQ(labels.GetFont()->GetKind(), 1);
  labels.MakeKey(kLabelOptionsKeys, 1, key);
  list.SetString(key, LStr255("Verdana"), true);
  labels.ReadFromValueList(list);
  EXPECT_EQ(labels.GetFont()->GetKind(), 2);
  EXPECT_EQ(Text(labels.GetFont()->GetName()), "Verdana");
  labels.GetFont()->SetStyle(2);
  // Pop-up item 7 maps to style 0, and item 4 to style 3.
  labels.OnMessage(TMessage(kLabelsStylePopup, 7));
  EXPECT_EQ(labels.GetFont()->GetStyle(), 0);
  labels.OnMessage(TMessage(kLabelsStylePopup, 4));
  EXPECT_EQ(labels.GetFont()->GetStyle(), 3);
  labels.Unsubscribe(&counter);
}

TEST_F(Options, MagnitudeLimitsChunksAndSliders) {
  TMagnitudeOptions m;
  SInt16 base = 0, lower = 0;
  struct Case {
    SInt32 offset;
    bool cap;
    SInt16 limit, lower;
  };
  SInt32 count = 0;
  // Base 650: offset 0 gives 650, -100 gives 550, +120 raises only the limit to 770, and the cap
  // caps both at 600.
  for (const Case& c : {Case{0, false, 650, 650}, Case{-100, false, 550, 550},
                        Case{120, false, 770, 650}, Case{120, true, 600, 600}}) {
    m.SetOffset(c.offset);
    m.SetCapOn(c.cap);
    // Each call passes a new count, so the limits are computed afresh.
    EXPECT_EQ(m.GetMagnitudeLimits(++count, 650, base, lower), c.limit) << c.offset;
    EXPECT_EQ(lower, c.lower) << c.offset;
    EXPECT_EQ(base, 650);
  }
  m.SetOffset(0);
  // Reusing the last count returns the cached 600 even though the offset changed.
  EXPECT_EQ(m.GetMagnitudeLimits(count, 650, base, lower), 600);  // cached

  // A version-20 chunk keeps the defaults; 21 carries the fields.
  m.SetOffset(50);
  m.SetCapOn(true);
  m.SetCap(450);
  // A version-20 chunk reads back offset 0, cap off and cap 600; version 21 carries 50, on and
  // 450; both read a low value of -200.
  for (SInt32 version : {20, 21}) {
    TFastHandleStream s(256);
    m.WriteToStream(s, version);
    s.Seek(4, kStreamFromStart);
    TMagnitudeOptions read;
    read.SetOffset(9);
    read.ReadFromStream(s, version);
    EXPECT_EQ(s.GetMarker(), s.GetLength());
    EXPECT_EQ(read.GetOffset(), version == 20 ? 0 : 50);
    EXPECT_EQ(read.IsCapOn(), version != 20);
    EXPECT_EQ(read.GetLowValue(), -200);
    EXPECT_EQ(read.GetCap(), version == 20 ? 600 : 450);
  }

  SPaneRecord pane;
  pane.paneID = 'OfSl';
  TNeoSlider slider(pane);
  // Only the offset control id is set, and it matches the slider's pane id, so the message below
  // moves the offset.
  m.SetControlIDs(-1, -1, 'OfSl');
  slider.SetHighValue(35.7);
  // With a high value of 35.7, holding shift gives an offset of 135, and without shift gives 35.
  PlatformSetKeyState(VK_SHIFT, true);
  m.OnMessage(TMessage('OfSl', 0, static_cast<LPane*>(&slider)));
  PlatformSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(m.GetOffset(), 135);
  m.OnMessage(TMessage('OfSl', 0, static_cast<LPane*>(&slider)));
  EXPECT_EQ(m.GetOffset(), 35);

  // The cap row's command is undoable.
  TMagnitudeCutItem cut(&m, &situation);
  m.SetCapOn(false);
  cut.SetCheckValue(true);
  EXPECT_TRUE(cut.GetCheckValue());
  situation.DispatchCommand(kCmdUndo, nullptr);
  EXPECT_FALSE(m.IsCapOn());
}

}  // namespace
