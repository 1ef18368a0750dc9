/*
 * Checks the planetarium's undoable actions (location, scroll, zoom, time step, time, options,
 * document snapshot, value lists and image placement) as toggles between two states of one
 * situation. The fixture fixes the date, step, options registry and projector, and State renders
 * the whole view as one line of text. Each case submits an action, edits the before text into the
 * expected after text, then undoes and redoes it through the situation's commands. The smaller
 * tests cover date clamping, the last action code, actions made already done, value list swapping,
 * failures that leave the state alone, and what the dome link is sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "application/UHookAnswers.h"
#include "framework/core/LException.h"
#include "framework/core/TMultiUndoer.h"
#include "application/TSkyActions.h"
#include "layers/TLHList.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UOptions.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "support/TestEdition.h"
#include "support/TestSelection.h"
#include "time/TPlanetLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// A place on the Earth at a longitude, latitude (radians) and elevation (metres).
TPlanetLocation* MakePlace(double longitude, double latitude, double elevation) {
  // The caller gets a new location; each use here hands it straight to an action or a situation.
  auto* location = new TPlanetLocation(4);
  location->SetLongitude(longitude, false, false, false);
  location->SetLatitude(latitude, false, false);
  location->StoreElevation(elevation, false);
  return location;
}

// Pascal-style strings: the leading byte counts the four letters that follow. Every action here
// gets them as its redo and undo strings.
const unsigned char kRedo[] = "\x04Redo";
const unsigned char kUndo[] = "\x04Undo";

// Prints at the stream's default six significant digits, so the gaze {0.5, 1, 1} reads "0.5,1,1".
std::string Text(const TCartesian& v) {
  std::ostringstream s;
  s << v.x << "," << v.y << "," << v.z;
  return s.str();
}

// The planetarium's own actions, run with the application's answers installed: undoing one
// reaches the current scene's situation through them.
struct Toggles : ::testing::Test {
  void SetUp() override {
    InstallHookAnswers();
    // The scene shows this situation and becomes the current scene, so the installed answers find
    // it; TearDown clears the global because the scene dies with the fixture.
    scene.SetSituation(&situation);
    gCurrentScene = &scene;
    // A situation starts now in real time; the cases start from a fixed date and step.
    situation.GetFlowingTime()->SetFlowMode(kFlowStopped);
    // State prints this start date as "jd 2451545", the text the time and document cases replace.
    situation.GetTime()->SetJulianDate(2451545);
    // One step of 1/1440 day, which State prints at twelve digits as "1x0.000694444444444".
    TTimeStep minute;
    minute.SetCount(1);
    minute.SetValue(1.0 / 1440);
    situation.GetFlowingTime()->SetTimeStep(minute);
    // The limits are wide enough that no case's date is clamped; the clamp test narrows them. The
    // dome link stays off except in the test that reads its log.
    OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
    OrvaneTest::TestEdition().SetDomeLinkActive(false);
    // The registry holds the situation's own pair (no handlers here): the options the toggles
    // swap.
    options = std::make_unique<UOptions>(handlers);
    // The global registry points at the fixture's options until TearDown resets them.
    gUOptions = options.get();
    // The scene's projector looks at longitude 1 on the horizon at 500 pixels per radian.
    scene.GetProjector()->SetGazeDirection(kFrameLocal, {1, 0, 1}, false);
    scene.GetProjector()->SetScale(500);
  }
  // The fields the projector shows at a scale, as the state text gives them.
  std::string Fields(double scale) {
    // Asks the projector which fields a scale would show without changing it, so the zoom case
    // never hard-codes them.
    double h = 0, v = 0;
    scene.GetProjector()->FieldOfViewForScale(scale, h, v);
    std::ostringstream s;
    s << "fov " << h << "," << v;
    return s.str();
  }
  void TearDown() override {
    gCurrentScene = nullptr;
    options.reset();
  }
  // The view's and the registry's current nearby maximum: the option the cases change.
  SInt32& ViewOption() { return situation.GetOptions().fNearbyMaximum; }
  // Returns a reference into the registry's current options, so a case can assign to it directly.
  SInt32& CurrentOption() {
    TSituationOptions* current = nullptr;
    TSituationOptions* defaults = nullptr;
    GetSituationOptionsPair(current, defaults);
    return current->fNearbyMaximum;
  }

  // Both go through the situation's command dispatch, as a menu command would, not through the
  // action objects.
  void Undo() { situation.DispatchCommand(kCmdUndo, nullptr); }
  void Redo() { situation.DispatchCommand(kCmdRedo, nullptr); }

  // The view's state as text: location, gaze, field of view, selections, time, step, options.
  std::string State() {
    std::ostringstream s;
    // The location is printed as its surface x, y and its elevation: MakePlace(1, 2, 3) shows as
    // "loc 1,2,3".
    const auto* l = dynamic_cast<const TPlanetLocation*>(situation.GetLocation());
    TCartesian surface;
    l->GetSurfaceCoordinates(surface);
    s << "loc " << surface.x << "," << surface.y << "," << l->GetElevation();
    TCartesian gaze;  // longitude, latitude, 1
    scene.GetProjector()->GetLocalGaze(gaze);
    double h = 0, v = 0;
    scene.GetProjector()->GetFieldOfView(h, v);
    s << " gaze " << Text(gaze) << " fov " << h << "," << v;
    // 0 stands for no selection; otherwise the test selection's ID is printed.
    s << " sel "
      << (scene.GetSelection()
              ? static_cast<const TTestSelection*>(scene.GetSelection())->GetObjectID()
              : 0);
    s << " list";
    // The selection list is indexed from 1 to its count.
    for (SInt32 i = 1; i <= situation.GetSelectionList().GetCount(); ++i)
      s << " "
        << static_cast<const TTestSelection*>(situation.GetSelectionList().At(i))->GetObjectID();
    // Twelve digits apply to everything printed after this point. At the default six, 2460000.5
    // would print as 2.46e+06 and the time case could not tell it apart.
    s.precision(12);
    s << " jd " << situation.GetTime()->GetJulianDate();
    TTimeStep step;
    situation.GetFlowingTime()->GetTimeStep(step);
    s << " step " << step.GetCount() << "x" << step.GetValue() << " opts";
    s << " " << ViewOption() << " global " << CurrentOption();
    s << " orient " << situation.GetLocalizer().GetOrientation();
    // The image's fifth placement vector and its flag; only the image case changes them.
    s << " img " << Text(image.Placement().fVectors[4]) << "/" << int(image.Placement().fFlag);
    return s.str();
  }

  // A snapshot of the registry's options in the undo format, with the nearby maximum set.
  TFastHandleStream* OptionsStream(SInt32 maximum) {
    // The registry's value is set only while the chunks are written, then restored. The stream
    // carries the new maximum, but the live state changes only when the action is applied.
    const SInt32 saved = CurrentOption();
    CurrentOption() = maximum;
    auto* stream = new TFastHandleStream(100);
    gUOptions->WriteCurrentChunks(*stream, 33);
    CurrentOption() = saved;
    return stream;
  }

  // Declared before the document, which is built from its address, so the situation is constructed
  // first.
  TSituation situation{nullptr};
  TLHList handlers;
  std::unique_ptr<UOptions> options;
  TScene scene;
  // The document case's snapshot action is applied to this document and so to the fixture's
  // situation.
  TOrvaneDoc document{&situation};
  TImageObject image;
};

TEST_F(Toggles, EachKindUndoneAndRedoneReturnsTheStateItSwapped) {
  struct Case {
    const char* name;
    std::function<LAction*()> make;
    std::function<void(std::string&)> expect;  // edits the state text into the one after
  };
  // Builds an edit that replaces the first occurrence. A failed ASSERT returns from the lambda
  // only, so the text stays unedited and the later comparison fails as well.
  const auto replace = [](const std::string& from, const std::string& to) {
    return [from, to](std::string& s) {
      const size_t at = s.find(from);
      ASSERT_NE(at, std::string::npos) << from << " in " << s;
      s.replace(at, from.size(), to);
    };
  };
  // Raw pointers, so the [=] lambdas copy the pointers and not the fixture objects.
  TSituation* sit = &situation;
  TScene* sc = &scene;
  const Case cases[] = {
      {"location",
       [=] { return new TLocationAction(sit, MakePlace(1, 2, 3), kRedo, kUndo, false); },
       replace("loc 0,0,3", "loc 1,2,3")},
      {"scroll to a selection",
       [=] {
         return new TScrollAction(sc, {0, 1, 0}, new TTestSelection(7), kRedo, kUndo, false);
       },
       replace("sel 0", "sel 7")},  // the gaze is left to the selection
      {"scroll to a gaze",
       [=] {
         return new TScrollAction(sc, {0, 0, 1}, nullptr, kRedo, kUndo, false);
       },
       replace("gaze 1,0,1", "gaze 0,0,1")},
      {"scroll and select",
       [=] {
         // The two selections 4 and 5 turn " list" into " list 4 5".
         auto* list = new TSelectionList;
         list->Add(new TTestSelection(4));
         list->Add(new TTestSelection(5));
         return new TScrollSelectAction(sc, {0, 0, 1}, nullptr, list, kRedo, kUndo, false);
       },
       [](std::string& s) {
         // The counts are the lengths of the texts replaced: 10 for "gaze 1,0,1" and 5 for "
         // list".
         s.replace(s.find("gaze 1,0,1"), 10, "gaze 0,0,1");
         s.replace(s.find(" list"), 5, " list 4 5");
       }},
      {"zoom",
       [=] {
         double h = 0, v = 0;
         // The fields at scale 1000, twice the fixture's 500; the expected text prints both scales
         // through Fields.
         sc->GetProjector()->FieldOfViewForScale(1000, h, v);
         return new TZoomAction(sc, {0.5, 1, 1}, nullptr, h, v, kRedo, kUndo, false);
       },
       [this](std::string& s) {
         const std::string before = "gaze 1,0,1 " + Fields(500);
         s.replace(s.find(before), before.size(), "gaze 0.5,1,1 " + Fields(1000));
       }},
      {"time step",
       [=] {
         TTimeStep step;
         step.SetCount(3);
         step.SetValue(2);
         return new TTimeStepAction(sit, step, kRedo, kUndo, false);
       },
       replace("step 1x0.000694444444444", "step 3x2")},
      {"time", [=] { return new TTimeAction(sit, 2460000.5, kRedo, kUndo, false); },
       replace("jd 2451545", "jd 2460000.5")},
      {"options",
       [=, this] {
         // With the situation given, both the view's value and the registry's value change to 20.
         return new TOptionsAction(sit, OptionsStream(20), kRedo, kUndo, false);
       },
       replace("opts 3 global 3", "opts 20 global 20")},
      {"application options",
       [=, this] {
         // With no situation, only the registry changes to 9 and the view's value stays at 3.
         return new TOptionsAction(nullptr, OptionsStream(9), kRedo, kUndo, false);
       },
       replace("global 3", "global 9")},
      {"document",
       [this] {
         // The other situation, scene and document live only inside this lambda; the stream keeps
         // their snapshot after they are gone.
         TSituation other(nullptr);
         TScene otherScene;
         otherScene.SetSituation(&other);
         other.GetTime()->SetJulianDate(2440000.5);
         other.SetLocation(MakePlace(0.5, 0.25, 100), false, false);
         other.GetOptions().fNearbyMaximum = 4;
         TOrvaneDoc otherDoc(&other);
         auto* state = new TFastHandleStream(100);
         otherDoc.WriteDocumentSnapshot(*state, 33);
         return new TUberAction(&document, state, kRedo, kUndo, false);
       },
       [](std::string& s) {
         // The counts are the lengths of the old texts: 9, 10, 24 and 15 characters.
         s.replace(s.find("loc 0,0,3"), 9, "loc 0.5,0.25,100");
         s.replace(s.find("jd 2451545"), 10, "jd 2440000.5");
         s.replace(s.find("step 1x0.000694444444444"), 24, "step 1x1");  // the other's time
         s.replace(s.find("opts 3 global 3"), 15, "opts 4 global 4");
       }},
      {"value lists",  // this process has no resource file: the lists' keys are the
                       // situation record's cases
       [=] {
         // Two empty lists leave the printed state unchanged.
         return new TValueListAction(sit, new TValueList, new TValueList, kRedo, kUndo, false);
       },
       [](std::string&) {}},
      {"image placement",
       [this] {
         TImagePlacement placement;
         placement.fVectors[4] = {1, 2, 3};
         placement.fFlag = 1;
         // Marked cached so that the check after the toggle shows the placement edit dropped the
         // textures.
         image.MarkTexturesCached();
         return new TImageEditAction(nullptr, &image, placement, kRedo, kUndo, false);
       },
       replace("img 0,0,0/0", "img 1,2,3/1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with the view and the registry at 3, the value its expected text names.
    ViewOption() = 3;
    CurrentOption() = 3;
    const std::string before = State();
    // Made-done is false, so submitting applies the change and records the action.
    situation.SubmitAction(c.make());
    std::string after = before;
    c.expect(after);
    EXPECT_EQ(State(), after);
    EXPECT_FALSE(image.HasCachedTextures());  // dropped by every image toggle
    Undo();
    EXPECT_EQ(State(), before);
    Redo();
    EXPECT_EQ(State(), after);
    // The last undo plus the cleared history leave the before state with nothing to redo for the
    // next case.
    Undo();
    situation.DispatchCommand(kCmdClearUndoHistory, nullptr);
  }
}

TEST_F(Toggles, DatesOutsideTheRangeComeBackClamped) {
  OrvaneTest::TestEdition().SetDateLimits(2400000.5, 2500000.5);
  situation.GetTime()->SetJulianDate(2451545.25);
  // 1e9 lies beyond the upper limit, so the date becomes 2500000.5.
  situation.SubmitAction(new TTimeAction(&situation, 1e9, kRedo, kUndo, false));
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2500000.5);
  Undo();
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2451545.25);  // exact inside the range

  // A live date outside the range is stored by the toggle and clamped when it comes back.
  situation.GetTime()->SetJulianDate(100.0);
  // The live date 100 lies below the lower limit; the toggle keeps it, and undo restores it
  // clamped to 2400000.5.
  situation.SubmitAction(new TTimeAction(&situation, 2451545.0, kRedo, kUndo, false));
  Undo();
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2400000.5);
}

TEST_F(Toggles, UndoClearsTheLastActionCodeSoTheNextZoomIsANewStep) {
  situation.SubmitAction(
      new TZoomAction(&scene, {0, 1, 0}, nullptr, 0.5, 0.5, kRedo, kUndo, false));
  // Set after the submit, so only the undo below can be what clears it.
  situation.SetLastActionCode('ZOOM');
  Redo();  // nothing to redo: the code stays
  EXPECT_EQ(situation.GetLastActionCode(), FourCharCode('ZOOM'));
  Undo();
  EXPECT_EQ(situation.GetLastActionCode(), FourCharCode('    '));
}

TEST_F(Toggles, AnActionMadeDoneTogglesFirstOnUndo) {
  situation.GetTime()->SetJulianDate(2455000.5);  // the change was made by its creator
  // Made-done true: submitting records the action without applying it, so the date stays at
  // 2455000.5.
  situation.SubmitAction(new TTimeAction(&situation, 2451545.0, kRedo, kUndo, true));
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2455000.5);
  Undo();
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2451545.0);
}

TEST_F(Toggles, ValueListsAlternateAndComeBackToTheirPlaces) {
  auto* next = new TValueList(1, 2);
  auto* after = new TValueList(1, 2);
  TValueListAction action(&situation, next, after, kRedo, kUndo, false);
  // Toggled directly, not through the situation; each toggle swaps which list comes next.
  action.Toggle();
  EXPECT_EQ(next->GetAttribute(), 0);  // cleared before it was applied
  EXPECT_EQ(action.GetNextList(), after);
  action.Toggle();
  EXPECT_EQ(action.GetNextList(), next);
  EXPECT_EQ(action.GetAfterList(), after);

  // With both lists null the action makes its own, so both getters return lists.
  TValueListAction empty(&situation, nullptr, nullptr, 128, 1, false);
  ASSERT_TRUE(empty.GetNextList() && empty.GetAfterList());
  EXPECT_EQ(empty.GetAfterList()->GetAttribute(), 1);
  EXPECT_EQ(empty.GetAfterList()->GetVersion(), 2);
}

TEST_F(Toggles, FailuresPassToTheCallerAndLeaveTheStateAlone) {
  // A corrupt options stream: nothing of the situation changes.
  ViewOption() = 10;
  auto* bad = new TFastHandleStream(100);
  bad->WriteInt32(1000);  // a count the stream cannot hold
  // The exception leaves SubmitAction, and the view's value is still 10 afterwards.
  EXPECT_THROW(situation.SubmitAction(new TOptionsAction(&situation, bad, kRedo, kUndo, false)),
               LException);
  EXPECT_EQ(ViewOption(), 10);

  // An empty document snapshot: the read fails before anything changes.
  const std::string before = State();
  EXPECT_THROW(situation.SubmitAction(
                   new TUberAction(&document, new TFastHandleStream(100), kRedo, kUndo, false)),
               LException);
  EXPECT_EQ(State(), before);
}

TEST_F(Toggles, DomeLinkGetsTheOptionsAndTheDocument) {
  OrvaneTest::TestEdition().SetDomeLinkActive(true);
  // Cleared so the log holds only the two messages these actions send.
  DomePeerLog().clear();
  situation.SubmitAction(new TOptionsAction(&situation, OptionsStream(5), kRedo, kUndo, false));
  TValueList sent;
  // Written after the options action, so the count matches the options that were sent.
  situation.WriteOptionsToValueList(sent);
  auto* state = new TFastHandleStream(100);
  document.WriteDocumentSnapshot(*state, 33);
  situation.SubmitAction(new TUberAction(&document, state, kRedo, kUndo, false));
  EXPECT_EQ(DomePeerLog(), (std::vector<std::string>{"list of " + std::to_string(sent.GetCount()),
                                                      "document with setting 0"}));
}

}  // namespace
