// The options dialog on the test layout: its controls change the layers' options at once,
// Cancel puts back what was in force when it opened, OK keeps the changes as one undo step and
// saves the appearance file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "application/TXApplication.h"
#include "application/URegisterClasses.h"
#include "framework/core/LCommander.h"
#include "framework/core/LFile.h"
#include "framework/core/TMultiUndoer.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LWindow.h"
#include "layers/LayersTestSupport.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptionsDialog.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UApplicationLHList.h"
#include "layers/UOptions.h"
#include "layers/UStandardFolders.h"
#include "stars/TStarLH.h"
#include "support/GLTestWindow.h"

namespace {

// The test layout and the ids of its check boxes; the two switch handlers are bound to the first
// two.
constexpr SInt16 kTestLayout = 9470;
constexpr SInt32 kStarsControl = 9471, kPlanetsControl = 9472;
constexpr FourCharCode kInstrumentsControl = 'sHUD';

// Options with just the base switch, in the Other group; every SwitchOptions gets the same name,
// "Switch ", whatever its handler.
class SwitchOptions : public TOptions {
 public:
  // The fixture registers the class under this id, and GetClassID reports it.
  static constexpr FourCharCode kClassID = 'DsOp';
  explicit SwitchOptions(LStream* stream) : TOptions(stream, kOptionsGroupOther) {}
  SwitchOptions(SInt32 handlerID, SInt32 control) : TOptions(kOptionsGroupOther) {
    SetHandlerAndName(handlerID, LStr255("Switch "));
    SetControlID(control);
  }
  FourCharCode GetClassID() const override { return kClassID; }
};

class SwitchLayer : public TLayer {
 public:
  SwitchLayer(TSituation* situation, TLayerHandler* handler, SInt32 control)
      : TLayer(situation, handler) {
    // Fresh options for the layer, then a copy of the handler's current options, so each new layer
    // starts from the handler's state.
    fOptions = new SwitchOptions(handler->GetID(), control);
    fOptions->Assign(situation, *handler->GetCurrentOptions());
  }
  void Draw(TScene*, const FRect&, bool) override {}
};

// A handler whose layers have one switch, shown by a check box of the test layout.
class SwitchHandler : public TLayerHandler {
 public:
  // The id doubles as the order key, and current and default options start alike.
  SwitchHandler(SInt32 id, SInt32 control) : TLayerHandler(id, id), fControl(control) {
    fCurrentOptions = new SwitchOptions(id, control);
    fDefaultOptions = new SwitchOptions(id, control);
  }
  TLayer* CreateLayer(TSituation* situation) override {
    return new SwitchLayer(situation, this, fControl);
  }

 private:
  SInt32 fControl;
};

class OptionsDialog : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    ASSERT_TRUE(InitPreferencesFolder());
    // A function-local static is initialized once per process, so the classes are registered on
    // the first set-up only.
    static const bool registered = [] {
      RegisterFrameWindowClasses(nullptr);
      RegisterFrameworkClasses();
      RegisterApplicationClasses();
      RegisterClass<SwitchOptions>(SwitchOptions::kClassID);
      return true;
    }();
    (void)registered;
    registry.AddHandler(new TStarLH);
    registry.AddHandler(new SwitchHandler(9100, kStarsControl));
    registry.AddHandler(new SwitchHandler(9101, kPlanetsControl));
    SetApplicationLHList(&registry);
    // The options are made over the registry and published through gUOptions before the situation,
    // which is created last.
    options = std::make_unique<UOptions>(registry);
    gUOptions = options.get();
    situation = std::make_unique<TSituation>(nullptr);
  }
  void TearDown() override {
    // Torn down in reverse: the situation, then the options, then the application list.
    situation.reset();
    options.reset();
    SetApplicationLHList(nullptr);
    LayersFixture::TearDown();
  }

  TOptions& Layer(SInt32 handlerID) { return *situation->FindLayer(handlerID)->GetOptions(); }
  TSituationOptions& Own() { return situation->GetOptions(); }
  // The switches of the view: the two layers' (where their fades go), the instruments', the
  // nearby collection's.
  std::string Switches() {
    // One digit per switch: stars, planets, instruments, nearby collection.
    return std::string(Layer(9100).GetVisibility().IsOn() ? "1" : "0") +
           (Layer(9101).GetVisibility().IsOn() ? "1" : "0") +
           (Own().fShowInstruments ? "1" : "0") + (Own().fCollectNearby ? "1" : "0");
  }
  static LControl* Control(TOptionsDialog* dialog, FourCharCode id) {
    return dynamic_cast<LControl*>(dialog->FindPaneWithId(id));
  }
  // Turns every switch of the dialog over, as the user would with its check boxes.
  static void ClickEverySwitch(TOptionsDialog* dialog) {
    // The four check boxes include the instruments' and control 20150.
    for (FourCharCode id : {FourCharCode(kStarsControl), FourCharCode(kPlanetsControl),
                            kInstrumentsControl, FourCharCode(20150)}) {
      LControl* box = Control(dialog, id);
      // An ASSERT in this void helper ends only the helper, not the test.
      ASSERT_NE(box, nullptr) << id;
      box->SetNumericValue(box->GetNumericValue() ? 0 : 1);
    }
  }
  std::string AppearanceFile() {
    LStr255 name;
    // The appearance file's path, looked up in the user's edition folder.
    UOptions::GetOptionsFileName(name, false);
    LFile file;
    LocateUserEditionFile(name, file, false);
    std::string path;
    file.GetPath(path);
    return path;
  }

  TXApplication application;
  TLHList registry;
  std::unique_ptr<UOptions> options;
  std::unique_ptr<TSituation> situation;
};

TEST_F(OptionsDialog, ControlsShowAndChangeTheLayersOptionsAndCancelPutsThemBack) {
  // With planets off the view opens as 1011.
  Layer(9101).SetOn(false);
  const std::string opening = Switches();
  ASSERT_EQ(opening, "1011");
  TOptionsDialog* dialog = OpenOptionsDialog(kTestLayout, situation.get(), 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetSituation(), situation.get());
  // Each check box shows its option as the dialog opens.
  EXPECT_EQ(Control(dialog, kStarsControl)->GetNumericValue(), 1);
  EXPECT_EQ(Control(dialog, kPlanetsControl)->GetNumericValue(), 0);
  EXPECT_EQ(Control(dialog, kInstrumentsControl)->GetNumericValue(), 1);

  dialog->ShowPane();
  GLTest::Settle();
  if (const char* shot = std::getenv("ORVANE_OPTIONS_DIALOG_SHOT"))
    std::system((std::string("import -window root ") + shot).c_str());

  // Every switch flips at once to 0100; Cancel brings back 1011 and records no undo step.
  ClickEverySwitch(dialog);
  EXPECT_EQ(Switches(), "0100");  // at once, while the dialog is open
  const SInt32 steps = situation->GetUndoer()->GetCount();
  Control(dialog, kOptionsDialogCancel)->BroadcastValue();  // closes the dialog
  EXPECT_EQ(Switches(), opening);
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps);
}

TEST_F(OptionsDialog, OkKeepsTheChangesSavesTheAppearanceAndOneUndoStepRestoresThem) {
  // Removed first, so the existence check shows that OK wrote the file.
  std::filesystem::remove(AppearanceFile());
  TOptionsDialog* dialog = OpenOptionsDialog(kTestLayout, situation.get(), 0);
  ASSERT_NE(dialog, nullptr);
  ClickEverySwitch(dialog);
  const SInt32 steps = situation->GetUndoer()->GetCount();
  Control(dialog, kOptionsDialogOK)->BroadcastValue();
  // From 1111 every switch flips to 0000, kept by OK as one undo step that undo and redo move
  // across.
  EXPECT_EQ(Switches(), "0000");
  EXPECT_TRUE(std::filesystem::exists(AppearanceFile()));
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps + 1);

  situation->DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(Switches(), "1111");
  situation->DispatchCommand(kCmdRedo, nullptr);
  EXPECT_EQ(Switches(), "0000");
}

TEST_F(OptionsDialog, ALayoutOfAnotherWindowGivesNoDialog) {
  // A layout that is not an options dialog gives no dialog and leaves no situation marked as being
  // edited.
  EXPECT_EQ(OpenOptionsDialog(3091, situation.get(), 0), nullptr);  // the alert's layout
  EXPECT_EQ(gOptionsSituationBeingEdited, nullptr);
}

}  // namespace
