/*
 * Tests TSituationOptions, the options record a situation keeps: the text form of time spans,
 * copies through a value list, a stream and Assign, the feet command with its fade, the options
 * pane, the application's current and default pair, and the completion that stores the view as the
 * default preferences. The command and pane tests drive the record through a situation or a pane,
 * then check the situation's messages and agents or the scene's redraw flag. Tests that change
 * global state (preferences, the current scene, the tool) set it back at their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayersTestSupport.h"
#include "application/TPreferences.h"
#include "application/TXApplication.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"
#include "layers/TDefaultViewOptionsCompletion.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "time/TLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"
#include "widgets/TTools.h"

namespace {

TEST(SituationOptions, SpanTexts) {
  struct Written {
    double days;
    const char* text;
  } written[] = {{-3, "-3.0000000d"}, {1, "24.0000000h"},          {731, "731.0000000d"},
                 {732, "2.0054795y"}, {1.0 / 1440, "60.0000000s"}, {0.01, "14.4000000m"},
                 {10, "10.0000000d"}};
  // Examples of the chosen unit: 1 day is written as 24 hours, 1/1440 day as 60 seconds, 0.01 day
  // as 14.4 minutes, 731 days stays in days, and 732 days is 732 / 365 = 2.0054795 years.
  for (const Written& w : written) {
    EXPECT_EQ(SpanToText(w.days), w.text) << w.days;
    double back = 0;
    SpanFromText(SpanToText(w.days), back);
    // The text keeps seven decimals, so reading it back must agree to 1e-7, scaled by the value
    // when it is above 1.
    EXPECT_NEAR(back, w.days, 1e-7 * std::max(1.0, std::abs(w.days))) << w.text;
  }
  struct Read {
    const char* text;
    double days;
  } read[] = {{"1.5*", 1.5 * 0.9972695601851852}, {"2x", 2}, {"12h", 0.5}, {"2y", 730}};
  // A suffix picks the unit: 12h is half a day, 2y is 365 days times 2, 2x is plain days, and *
  // multiplies by the factor shown.
  for (const Read& r : read) {
    double days = 0;
    SpanFromText(r.text, days);
    EXPECT_DOUBLE_EQ(days, r.days) << r.text;
  }
  // Text with no number leaves the value untouched, so it stays 7.
  for (const char* unchanged : {"", "d", "nand"}) {
    double days = 7;
    SpanFromText(unchanged, days);
    EXPECT_EQ(days, 7) << unchanged;
  }
}

class SituationOptionsRecord : public OrvaneTest::LayersFixture {
 protected:
  // Every field away from its factory value.
  static void Change(TSituationOptions& o) {
    // Every field gets a value other than its factory one, so any field a copy loses shows up.
    o.fTimeLimitMode = 3;
    o.fTimeLimitInterval = 0.25;
    o.fTimeLimitSpan = -3;
    o.fTimeLimitFlag = true;
    o.fFeet.SetOnImmediately(true);
    o.fShowInstruments = false;
    o.fNegativeSky = true;
    o.fInvertFrame = true;
    o.fCollectNearby = false;
    o.fNearbyMaximum = 9;
  }
  static void ExpectSame(const TSituationOptions& a, const TSituationOptions& b, bool frame) {
    EXPECT_EQ(a.fTimeLimitMode, b.fTimeLimitMode);
    EXPECT_NEAR(a.fTimeLimitInterval, b.fTimeLimitInterval, 1e-15);
    // The span is compared to 1e-7 because it travels as seven-decimal text.
    EXPECT_NEAR(a.fTimeLimitSpan, b.fTimeLimitSpan, 1e-7);
    EXPECT_EQ(a.fTimeLimitFlag, b.fTimeLimitFlag);
    EXPECT_EQ(a.fFeet.IsOn(), b.fFeet.IsOn());
    EXPECT_EQ(a.fShowInstruments, b.fShowInstruments);
    EXPECT_EQ(a.fNegativeSky, b.fNegativeSky);
    if (frame) {
      EXPECT_EQ(a.fInvertFrame, b.fInvertFrame);  // not in the value list
    }
    EXPECT_EQ(a.fCollectNearby, b.fCollectNearby);
    EXPECT_EQ(a.fNearbyMaximum, b.fNearbyMaximum);
  }
};

TEST_F(SituationOptionsRecord, ValueListAndStreamRoundTrips) {
  TSituationOptions factory;
  // The factory record reports handler id -9000 and class 'SiOp'.
  EXPECT_EQ(factory.GetHandlerID(), -9000);
  EXPECT_EQ(factory.GetClassID(), FourCharCode('SiOp'));
  TValueList defaults;
  factory.WriteToValueList(defaults);
  std::string minutes;
  // The factory record writes key 8 of table 10087 as 1 with eighteen decimals.
  ASSERT_TRUE(defaults.GetStdString(LStr255(10087, 8), minutes));
  EXPECT_EQ(minutes, "1.000000000000000000");

  TSituationOptions changed;
  Change(changed);
  TValueList list;
  changed.WriteToValueList(list);
  std::string span;
  ASSERT_TRUE(list.GetStdString(LStr255(10087, 7), span));
  // Key 7 holds the span in the text SpanToText gives for -3 days.
  EXPECT_EQ(span, "-3.0000000d");
  TSituationOptions read;
  read.ReadFromValueList(list);
  // false, because the value list does not carry fInvertFrame.
  ExpectSame(read, changed, false);

  TFastHandleStream stream(256);
  changed.WriteToStream(stream, 1);
  stream.Seek(0, kStreamFromStart);
  // WriteToStream writes the class id first, but ReadFromStream starts after it, so the id is read
  // off here.
  EXPECT_EQ(stream.ReadUInt32(), FourCharCode('SiOp'));  // the class registry reads the id
  TSituationOptions fromStream;
  fromStream.ReadFromStream(stream, 1);
  ExpectSame(fromStream, changed, true);

  TSituationOptions assigned;
  // Assign copies every field, fInvertFrame included; SetFactoryDefaults then brings back every
  // factory value.
  assigned.Assign(nullptr, changed);
  ExpectSame(assigned, changed, true);
  assigned.SetFactoryDefaults();
  ExpectSame(assigned, factory, true);
}

class ChangeCount : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    // Counts only situation-changed messages.
    count += message.GetMessageNumber() == kMsgSituationChanged;
  }
  int count = 0;
};

TEST_F(SituationOptionsRecord, FeetCommandFadesAndBroadcastsOnce) {
  TXApplication application;
  TSituation situation(nullptr);
  TSituationOptions options;
  ChangeCount log;
  // log goes out of scope before situation, so it is unsubscribed at the end.
  situation.Subscribe(&log);
  bool enabled = false, usesMark = false;
  UInt16 mark = 1;
  // mark starts at 1, so the check for 0 shows that GetCommandState wrote it.
  options.GetCommandState(&situation, 6005, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled && usesMark);
  EXPECT_EQ(mark, 0);
  // Handling 6005 switches the feet on with a fade: one change message, level 0, and one agent
  // running the fade.
  EXPECT_TRUE(options.HandleCommand(&situation, 6005));
  EXPECT_EQ(log.count, 1);
  EXPECT_TRUE(options.fFeet.IsOn());
  EXPECT_EQ(options.fFeet.GetLevel(), 0.0);  // fading in, not switched at once
  EXPECT_EQ(situation.GetAgents().size(), 1u);
  options.GetCommandState(&situation, 6005, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, 18);
  // 6006 is not handled by these options.
  EXPECT_FALSE(options.HandleCommand(&situation, 6006));
  // Finishing the agents completes the fade to level 1.
  situation.FinishAllAgents();
  EXPECT_EQ(options.fFeet.GetLevel(), 1.0);
  situation.Unsubscribe(&log);
}

TEST_F(SituationOptionsRecord, FeetCommandNeedsALowPlanetLocationWhenTheHeightIsLimited) {
  TXApplication application;
  TSituation situation(nullptr);
  TSituationOptions options;
  struct Case {
    bool limited;
    double metres;
    bool enabled;
  } cases[] = {{false, 121000, true}, {true, 119000, true}, {true, 121000, false}};
  for (const Case& c : cases) {
    // With fShowViewerLocationImage set, the command is enabled at 119000 m but not at 121000 m;
    // with it unset, it is enabled even at 121000 m.
    CurrentPreferences().fShowViewerLocationImage = c.limited;
    situation.GetLocation()->SetElevation(c.metres, false);
    // enabled starts opposite to the expected value, so a pass shows that GetCommandState wrote
    // it.
    bool enabled = !c.enabled, usesMark = false;
    UInt16 mark = 0;
    options.GetCommandState(&situation, 6005, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(enabled, c.enabled) << c.limited << " " << c.metres;
  }
  // The preference is put back for later tests.
  CurrentPreferences().fShowViewerLocationImage = 0;
}

// A pane with the options' controls, in a view that stands for the options pane.
struct OptionsPane {
  // Only the pane id is set; the options find each control by it.
  static SPaneRecord Record(FourCharCode id) {
    SPaneRecord record;
    record.paneID = id;
    return record;
  }
  // view is declared first, so it exists when each control is built inside it.
  LView view{Record('view'), SViewRecord()};
  LControl width{Record('si_w'), &view, 0, 0, 0, 100000};
  LControl height{Record('si_h'), &view, 0, 0, 0, 100000};
  LControl instruments{Record('sHUD'), &view, 'sHUD', 0, 0, 1};
  LControl collect{Record(20150), &view, 20150, 0, 0, 1};
  LControl maximum{Record(20151), &view, 20151, 0, 0, 1000};
};

TEST_F(SituationOptionsRecord, PaneShowsTheFrameAndTheFieldsAndItsControlsSetThem) {
  TScene scene;
  scene.SetViewFrameF(FRect{0, 0, 640, 480});
  TSituationOptions options;
  options.SetScene(&scene);
  options.fCollectNearby = false;
  options.fNearbyMaximum = 7;
  options.fShowInstruments = true;
  OptionsPane pane;
  // LinkToPane connects the controls; UpdatePane then fills them from the fields and from the
  // scene's view frame.
  options.LinkToPane(&pane.view);
  options.UpdatePane(&pane.view);
  EXPECT_EQ(pane.width.GetNumericValue(), 640);
  EXPECT_EQ(pane.height.GetNumericValue(), 480);
  EXPECT_EQ(pane.instruments.GetNumericValue(), 1);
  EXPECT_EQ(pane.collect.GetNumericValue(), 0);
  EXPECT_EQ(pane.maximum.GetNumericValue(), 7);
  // The maximum control is disabled while collection is off.
  EXPECT_EQ(pane.maximum.GetEnabledState(), kTriStateOff);

  // Each control sets its field and asks for a redraw.
  struct Change {
    LControl* control;
    SInt32 value;
  } changes[] = {{&pane.collect, 1}, {&pane.maximum, 12}, {&pane.instruments, 0}};
  for (const Change& c : changes) {
    // FrameDrawn clears any pending redraw, so each check sees only the redraw its own control
    // asked for.
    scene.FrameDrawn(0);
    c.control->SetNumericValue(c.value);
    EXPECT_TRUE(scene.IsRedrawPending()) << c.control->GetPaneID();
  }
  EXPECT_TRUE(options.fCollectNearby);
  // Turning collection on enabled the maximum control.
  EXPECT_NE(pane.maximum.GetEnabledState(), kTriStateOff);
  EXPECT_EQ(options.fNearbyMaximum, 12);
  EXPECT_FALSE(options.fShowInstruments);

  // A pane without the controls is skipped.
  LView empty{OptionsPane::Record('empt'), SViewRecord()};
  // A pane without the named controls is linked and updated without touching any fields.
  options.LinkToPane(&empty);
  options.UpdatePane(&empty);
  // The scene is unset before it goes out of scope.
  options.SetScene(nullptr);
}

TEST_F(SituationOptionsRecord, CurrentAndDefaultPair) {
  TXApplication application;
  // The pair is made before it is read; current and defaults are separate records.
  CreateSituationOptionsPair();
  TSituationOptions *current = nullptr, *defaults = nullptr;
  GetSituationOptionsPair(current, defaults);
  ASSERT_TRUE(current && defaults);
  EXPECT_NE(current, defaults);
  TSituation situation(nullptr);
  situation.GetOptions().fNearbyMaximum = 9;
  situation.GetOptions().fFeet.SetOnImmediately(true);
  // Storing copies the situation's options into the current record and switches
  // fLayerOptionsSwitch on.
  StoreSituationOptionsInCurrent(&situation);
  EXPECT_EQ(current->fNearbyMaximum, 9);
  EXPECT_EQ(current->fFeet.GetLevel(), 1.0);  // at once: fading is off meanwhile
  EXPECT_TRUE(application.fPreferences.fLayerOptionsSwitch);

  current->fNearbyMaximum = 4;
  current->fFeet.SetOnImmediately(false);
  // Resetting copies the current record back into the situation; the feet switch off with a fade,
  // so one agent runs until it is finished.
  ResetSituationOptionsFromCurrent(&situation);
  EXPECT_EQ(situation.GetOptions().fNearbyMaximum, 4);
  EXPECT_FALSE(situation.GetOptions().fFeet.IsOn());
  EXPECT_EQ(situation.GetAgents().size(), 1u);  // the feet fade out
  situation.FinishAllAgents();

  EXPECT_TRUE(IsClassRegistered('SiOp'));
}

class CountedCompletion : public TDefaultViewOptionsCompletion {
 public:
  CountedCompletion(TSituation* situation, int& deleted)
      : TDefaultViewOptionsCompletion(situation), fDeleted(deleted) {}
  ~CountedCompletion() override { ++fDeleted; }

 private:
  // A reference to the test's counter, so the count outlives the deleted object.
  int& fDeleted;
};

TEST_F(SituationOptionsRecord, DefaultViewCompletion) {
  TXApplication application;
  TSituation situation(nullptr);
  TScene scene;
  scene.SetSituation(&situation);
  gCurrentScene = &scene;
  TTimeStep step;
  // Each setting here differs from the factory preferences, so a stored value can be told apart.
  step.SetCount(5);
  step.SetValue(1.0 / 24);
  situation.GetFlowingTime()->SetTimeStep(step);
  situation.GetFlowingTime()->SetFlowMode(kFlowBackward);
  situation.GetLocalizer().SetOrientation(4807);
  scene.GetProjector()->SetFlip(kFlipHorizontal);
  GetTools()->SetTool(3);

  struct Case {
    FourCharCode answer;
    bool stores;
  } cases[] = {{'not!', false}, {'othr', false}, {'ok  ', true}};
  for (const Case& c : cases) {
    const TPreferences factory;
    // Preferences go back to factory values for every case, so only this case's answer can store
    // the settings.
    CurrentPreferences() = factory;
    int deleted = 0;
    auto* completion = new CountedCompletion(&situation, deleted);
    // Every answer is handled and the completion deletes itself; only 'ok  ' stores the step,
    // flow, orientation, flip and tool into the preferences.
    EXPECT_TRUE(completion->HandleCommand(c.answer, nullptr));
    EXPECT_EQ(deleted, 1);
    const TPreferences& p = CurrentPreferences();
    TTimeStep stored;
    stored = p.fDefaultTimeStep;
    EXPECT_EQ(stored.GetCount() == 5 && stored.GetValue() == 1.0 / 24, c.stores);
    EXPECT_EQ(p.fTimeFlowSetting == kFlowBackward, c.stores);
    EXPECT_EQ(p.fLocalizerSetting == 4807, c.stores);
    EXPECT_EQ(p.fSceneSetting38 == kFlipHorizontal, c.stores);
    EXPECT_EQ(p.fDefaultSceneMode == 3, c.stores);
  }
  // Not an answer: not its command, and it stays.
  int deleted = 0;
  auto completion = std::make_unique<CountedCompletion>(&situation, deleted);
  // An unknown command is not handled and the completion stays alive, so the unique_ptr deletes
  // it.
  EXPECT_FALSE(completion->HandleCommand(4242, nullptr));
  EXPECT_EQ(deleted, 0);
  completion.reset();
  // Global preferences, tool and current scene are put back for later tests.
  CurrentPreferences() = TPreferences();
  GetTools()->SetTool(0);
  gCurrentScene = nullptr;
}

}  // namespace
