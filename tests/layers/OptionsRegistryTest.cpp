// The options registry with a view of two switch layers: the options dialog on the test layout
// (its controls change the layers' options at once, Cancel puts back what was in force when it
// opened, OK keeps the changes as one undo step and saves the appearance file), the Presets menu
// and loading presets through the view's commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/TXApplication.h"
#include "application/URegisterClasses.h"
#include "framework/core/LCommander.h"
#include "framework/core/LFile.h"
#include "framework/core/TMultiUndoer.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "application/TProduct.h"
#include "layers/LayersTestSupport.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLabelOptions.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptionsDialog.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UApplicationLHList.h"
#include "layers/UOptions.h"
#include "layers/UStandardFolders.h"
#include "stars/TStarLH.h"
#include "support/GLTestWindow.h"
#include "support/TestEdition.h"

namespace {

// The test layout and its check box ids; the two switch handlers are bound to the first two
// controls.
constexpr SInt16 kTestLayout = 9470;
constexpr SInt32 kStarsControl = 9471, kPlanetsControl = 9472;
constexpr FourCharCode kInstrumentsControl = 'sHUD';

class SwitchOptions : public TOptions {
 public:
  // Registered under this id in the fixture and reported by GetClassID.
  static constexpr FourCharCode kClassID = 'DsOp';
  explicit SwitchOptions(LStream* stream) : TOptions(stream, kOptionsGroupOther) {}
  // Named after the control, so that each writes keys of its own.
  SwitchOptions(SInt32 handlerID, SInt32 control) : TOptions(kOptionsGroupOther) {
    LStr255 name("Switch ");
    // The control id goes after "Switch " and a space follows, so the two handlers' names differ.
    name += control;
    name += LStr255(" ");
    SetHandlerAndName(handlerID, name);
    SetControlID(control);
  }
  FourCharCode GetClassID() const override { return kClassID; }
};

class SwitchLayer : public TLayer {
 public:
  SwitchLayer(TSituation* situation, TLayerHandler* handler, SInt32 control)
      : TLayer(situation, handler) {
    // Starts from a copy of the handler's current options in the layer's own object.
    fOptions = new SwitchOptions(handler->GetID(), control);
    fOptions->Assign(situation, *handler->GetCurrentOptions());
  }
  void Draw(TScene*, const FRect&, bool) override {}
};

// A handler whose layers have one switch, shown by a check box of the test layout.
class SwitchHandler : public TLayerHandler {
 public:
  // The id is also the order key; the name is what an editor's caption begins with.
  SwitchHandler(SInt32 id, SInt32 control, const char* name)
      : TLayerHandler(id, id), fControl(control) {
    fName = LStr255(name);
    fCurrentOptions = new SwitchOptions(id, control);
    fDefaultOptions = new SwitchOptions(id, control);
  }
  TLayer* CreateLayer(TSituation* situation) override {
    return new SwitchLayer(situation, this, fControl);
  }

 private:
  SInt32 fControl;
};

class OptionsRegistry : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    ASSERT_TRUE(InitPreferencesFolder());
    // Done once per process through a function-local static.
    static const bool registered = [] {
      RegisterFrameWindowClasses(nullptr);
      RegisterFrameworkClasses();
      RegisterApplicationClasses();
      RegisterClass<SwitchOptions>(SwitchOptions::kClassID);
      return true;
    }();
    (void)registered;
    // The star handler first, then the two switch handlers with their own controls.
    registry.AddHandler(new TStarLH);
    registry.AddHandler(new SwitchHandler(9100, kStarsControl, "Test Stars"));
    registry.AddHandler(new SwitchHandler(9101, kPlanetsControl, "Test Planets"));
    SetApplicationLHList(&registry);
    // gUOptions points at these options until TearDown resets them.
    options = std::make_unique<UOptions>(registry);
    gUOptions = options.get();
    situation = std::make_unique<TSituation>(nullptr);
  }
  void TearDown() override {
    // Reverse order of set-up: situation, options, application list.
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
    // Four digits: stars, planets, instruments, nearby collection.
    return std::string(Layer(9100).GetVisibility().IsOn() ? "1" : "0") +
           (Layer(9101).GetVisibility().IsOn() ? "1" : "0") +
           (Own().fShowInstruments ? "1" : "0") + (Own().fCollectNearby ? "1" : "0");
  }
  static LControl* Control(TOptionsDialog* dialog, FourCharCode id) {
    return dynamic_cast<LControl*>(dialog->FindPaneWithId(id));
  }
  // Turns every switch of the dialog over, as the user would with its check boxes.
  static void ClickEverySwitch(TOptionsDialog* dialog) {
    for (FourCharCode id : {FourCharCode(kStarsControl), FourCharCode(kPlanetsControl),
                            kInstrumentsControl, FourCharCode(20150)}) {
      LControl* box = Control(dialog, id);
      // An ASSERT here returns from the helper only.
      ASSERT_NE(box, nullptr) << id;
      box->SetNumericValue(box->GetNumericValue() ? 0 : 1);
    }
  }
  // The appearance file's or the view-defaults file's path.
  static std::string OptionsFile(bool viewDefaults) {
    LFile file;
    UOptions::LocateOptionsFile(viewDefaults, file, false);
    std::string path;
    file.GetPath(path);
    return path;
  }

  TXApplication application;
  TLHList registry;
  std::unique_ptr<UOptions> options;
  std::unique_ptr<TSituation> situation;
};

TEST_F(OptionsRegistry, DialogControlsShowAndChangeTheLayersOptionsAndCancelPutsThemBack) {
  Layer(9101).SetOn(false);
  const std::string opening = Switches();
  // Planets off gives 1011 at the start, the state Cancel must bring back.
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

  ClickEverySwitch(dialog);
  // The flips take effect before any button is pressed.
  EXPECT_EQ(Switches(), "0100");  // at once, while the dialog is open
  const SInt32 steps = situation->GetUndoer()->GetCount();
  Control(dialog, kOptionsDialogCancel)->BroadcastValue();  // closes the dialog
  EXPECT_EQ(Switches(), opening);
  // Cancel adds no undo step.
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps);
}

TEST_F(OptionsRegistry, DialogOkKeepsTheChangesSavesTheAppearanceAndOneUndoStepRestoresThem) {
  // Removed first, so the check after OK shows the file was written.
  std::filesystem::remove(OptionsFile(false));
  TOptionsDialog* dialog = OpenOptionsDialog(kTestLayout, situation.get(), 0);
  ASSERT_NE(dialog, nullptr);
  ClickEverySwitch(dialog);
  const SInt32 steps = situation->GetUndoer()->GetCount();
  Control(dialog, kOptionsDialogOK)->BroadcastValue();
  EXPECT_EQ(Switches(), "0000");
  // OK keeps 0000, writes the appearance file and adds one undo step; undo gives back 1111 and
  // redo 0000.
  EXPECT_TRUE(std::filesystem::exists(OptionsFile(false)));
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps + 1);

  situation->DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(Switches(), "1111");
  situation->DispatchCommand(kCmdRedo, nullptr);
  EXPECT_EQ(Switches(), "0000");
}

TEST_F(OptionsRegistry, ALayoutOfAnotherWindowGivesNoDialog) {
  // 3091 is not an options layout: no dialog, and no situation left as the one being edited.
  EXPECT_EQ(OpenOptionsDialog(3091, situation.get(), 0), nullptr);  // the alert's layout
  EXPECT_EQ(gOptionsSituationBeingEdited, nullptr);
}

TEST_F(OptionsRegistry, AnOptionsEditorIsTheDialogCaptionedWithItsName) {
  // Opens an options editor for handler 9100's layer on the test layout.
  Layer(9100).OpenEditor(situation.get(), kTestLayout);
  EXPECT_EQ(TOptions::GetEditedOptions(), nullptr);  // only while it opens
  // The editor is the newest window, the last in a list whose items count from 1.
  auto* dialog = dynamic_cast<TOptionsDialog*>(GetWindowList().ItemAt(GetWindowList().GetCount()));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShown());
  LStr255 caption;
  dialog->GetTitleText(caption);
  // The caption is the handler's name followed by Options.
  EXPECT_EQ(caption.ToStdString(), "Test Stars Options");
  // Cancel closes the editor.
  Control(dialog, kOptionsDialogCancel)->BroadcastValue();
}

TEST_F(OptionsRegistry, SavingAsDefaultAsksFirstThenWritesTheViewDefaults) {
  const std::string path = OptionsFile(true);
  Layer(9100).SetOn(false);
  // First refused, then accepted: the same question comes each time, and the view-defaults file,
  // absent from the fresh user folder, exists only after OK.
  for (const FourCharCode answer : {kAlertNot, kAlertOK}) {
    std::string question;
    SetAlertTestHandler([&](const SAlertRequest& r) {
      question = r.message;
      return answer;
    });
    // The command counts as handled whatever the answer.
    ASSERT_TRUE(situation->HandleCommand(kCmdSaveOptionsAsDefault, nullptr));
    OrvaneTest::AnswerAlertsOK();
    EXPECT_EQ(question, "Use the current options for new views?");
    EXPECT_EQ(std::filesystem::exists(path), answer == kAlertOK);
  }
  // The view's options are the handlers' now, and their defaults.
  EXPECT_FALSE(registry.FindHandler(9100)->GetCurrentOptions()->GetVisibility().IsOn());
  EXPECT_FALSE(registry.FindHandler(9100)->GetDefaultOptions()->GetVisibility().IsOn());
}

// Presets ------------------------------------------------------------------------------------

class Presets : public OptionsRegistry {
 protected:
  void SetUp() override {
    OptionsRegistry::SetUp();
    // Menu ids start over for the bar and the menu made next.
    ResetMenuIdCounter();
    bar = std::make_unique<LMenuBar>(0);
    menu = new LMenu(CreatePopupMenu(), nullptr, 0);
    // The bar owns the menu once installed, so TearDown deletes it through bar.
    bar->InstallMenu(menu);  // the bar's from now on
    fSavedMenuID = gPresetsMenuID;
    // Presets are built into this menu during the test; the former id is put back in TearDown.
    gPresetsMenuID = menu->GetMenuID();
    LFile folder;
    ASSERT_TRUE(FindFileByStringID(kPreferencesFolder, 5001, 6, true, folder));
    folder.GetPath(fUserPresets);
    // Presets come from two places: the user's folder found from the preferences folder, and
    // Presets under the data folder.
    fDataPresets = fData + "/Presets";
  }
  void TearDown() override {
    gPresetsMenuID = fSavedMenuID;
    // Deleting the bar deletes the menu, so menu is not used afterwards.
    bar.reset();
    OptionsRegistry::TearDown();
  }
  // Makes the menu hold these items (text, command; "-" a separator), builds the presets and
  // gives the items back the same way.
  std::vector<std::string> Build(const std::vector<std::pair<std::string, SInt32>>& items) {
    while (menu->GetItemCount() > 0) menu->RemoveItemAt(1);
    // Item 1 is removed until none remain; a "-" entry goes in with the text "-(" and, with
    // command 0 and no text, reads back as "-".
    for (const auto& [text, command] : items)
      menu->InsertItem(LStr255(text == "-" ? "-(" : text.c_str()), command, 32760);
    // Rebuilds the presets part of the menu from both folders.
    UOptions::BuildOptionsMenu();
    return Items();
  }
  std::vector<std::string> Items() {
    std::vector<std::string> out;
    for (SInt16 i = 1; i <= menu->GetItemCount(); ++i) {
      LStr255 text;
      menu->GetItemText(i, text);
      const SInt32 command = menu->CommandAtIndex(i);
      // A separator shows as an item with command 0 and no text.
      out.push_back(command == 0 && text.GetLength() == 0 ? "-"
                                                        : text.ToStdString() + " " +
                                                              std::to_string(command));
    }
    return out;
  }
  // A preset file with the two layers' switches as given, written as Save Preset writes it.
  void WritePreset(const std::string& path, bool stars, bool planets) {
    TLayerHandler* a = registry.FindHandler(9100);
    TLayerHandler* b = registry.FindHandler(9101);
    // The handlers' switches are saved, set for the file and put back, so writing a preset leaves
    // the handlers as they were.
    const bool savedA = a->GetCurrentOptions()->GetVisibility().IsOn();
    const bool savedB = b->GetCurrentOptions()->GetVisibility().IsOn();
    a->GetCurrentOptions()->SetOn(stars);
    b->GetCurrentOptions()->SetOn(planets);
    ASSERT_EQ(gUOptions->WriteOptionsFile(LFile(path), kBothOptionsFiles), 0);
    a->GetCurrentOptions()->SetOn(savedA);
    b->GetCurrentOptions()->SetOn(savedB);
  }
  void MakePresets(const std::vector<std::string>& data, const std::vector<std::string>& user) {
    std::filesystem::create_directories(fDataPresets);
    // Data presets have both layers off and user presets stars off, planets on, which tells the
    // two apart after loading.
    for (const std::string& name : data) WritePreset(fDataPresets + "/" + name, false, false);
    for (const std::string& name : user) WritePreset(fUserPresets + "/" + name, false, true);
  }

  std::unique_ptr<LMenuBar> bar;
  LMenu* menu = nullptr;
  SInt16 fSavedMenuID = kNoRoleMenu;
  std::string fUserPresets, fDataPresets;
};

TEST_F(Presets, TheMenuListsTheDataFoldersPresetsThenTheUsersAfterDefault) {
  // Notes.txt is not listed: only the .qxo files become presets.
  MakePresets({"Beta.qxo", "Alpha.qxo", "Notes.txt"}, {"Mine.qxo"});
  // Everything after Default is replaced by the presets, the data folder's sorted by name and then
  // the user's, so Old disappears; when Default is not first a separator follows the first item,
  // but none is added when one is already there.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, SInt32>> items;
    std::vector<std::string> expected;
  } cases[] = {
      {"Default first",
       {{"Default", 4501}, {"Old", 4701}},
       {"Default 4501", "Alpha 4701", "Beta 4702", "Mine 4703"}},
      {"Default second: a separator after the first item",
       {{"Open", 4506}, {"Default", 4501}},
       {"Open 4506", "-", "Default 4501", "Alpha 4702", "Beta 4703", "Mine 4704"}},
      {"built again: the same menu",
       {{"Open", 4506}, {"-", 0}, {"Default", 4501}, {"Alpha", 4703}},
       {"Open 4506", "-", "Default 4501", "Alpha 4703", "Beta 4704", "Mine 4705"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Build(c.items), c.expected);
  }
}

TEST_F(Presets, WithoutTheDataFoldersPresetsFolderNoneAreListed) {
  // A user preset alone is not listed when the data folder has no Presets folder: only Default
  // remains.
  WritePreset(fUserPresets + "/Mine.qxo", true, true);
  EXPECT_EQ(Build({{"Default", 4501}}), std::vector<std::string>{"Default 4501"});
}

TEST_F(Presets, AtMostFortyNineAreListed) {
  std::vector<std::string> names;
  // Three-digit numbers make name order and number order agree: of 60 presets P100 to P148 are
  // listed, with commands 4701 to 4749, 50 items counting Default.
  for (int i = 0; i < 60; ++i) names.push_back("P" + std::to_string(100 + i) + ".qxo");
  MakePresets(names, {});
  const std::vector<std::string> items = Build({{"Default", 4501}});
  ASSERT_EQ(items.size(), 50u);
  EXPECT_EQ(items[1], "P100 4701");
  EXPECT_EQ(items.back(), "P148 4749");
}

TEST_F(Presets, DefaultGoesBackToTheSavedDefaultsAsOneUndoStep) {
  // The view starts at 0101, stars and instruments off.
  Layer(9100).SetOn(false);
  Own().fShowInstruments = false;
  const SInt32 steps = situation->GetUndoer()->GetCount();
  // Default goes back to 1111 as one undo step, and undo returns to 0101.
  ASSERT_TRUE(situation->HandleCommand(kCmdDefaultPreset, nullptr));
  EXPECT_EQ(Switches(), "1111");
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps + 1);
  situation->DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(Switches(), "0101");
}

TEST_F(Presets, APresetLoadsAsOneUndoStepAndAMissingOneChangesNothing) {
  MakePresets({"Dark.qxo"}, {"Mine.qxo"});
  Build({{"Default", 4501}});  // Dark 4701, Mine 4702
  const SInt32 steps = situation->GetUndoer()->GetCount();
  // 4702 is the user's Mine, written with stars off and planets on; it loads as one step and undo
  // gives back 1111.
  ASSERT_TRUE(situation->HandleCommand(4702, nullptr));
  EXPECT_EQ(Switches(), "0111");  // the user's preset: stars off, planets on
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps + 1);
  situation->DispatchCommand(kCmdUndo, nullptr);
  EXPECT_EQ(Switches(), "1111");

  // A preset found in neither folder loads nothing and makes no undo step.
  std::filesystem::remove(fDataPresets + "/Dark.qxo");
  // LoadPreset reports false for a file gone from its folder; the command is still handled but
  // changes nothing and adds no step.
  EXPECT_FALSE(gUOptions->LoadPreset(4701));
  ASSERT_TRUE(situation->HandleCommand(4701, nullptr));
  EXPECT_EQ(Switches(), "1111");
  EXPECT_EQ(situation->GetUndoer()->GetCount(), steps + 1);
  // Commands beyond the presets' are not presets.
  EXPECT_FALSE(gUOptions->LoadPreset(4750));
}

}  // namespace

// Option menus -------------------------------------------------------------------------------

class LabelsHandler : public TLayerHandler {
 public:
  // A handler with label options of the given group and a toggle and labels command given
  // directly, 0 for none; it makes no layers.
  LabelsHandler(SInt32 id, SInt32 group, SInt32 toggle, SInt32 labels) : TLayerHandler(id, id) {
    fName = LStr255("Labels");
    fToggleCommand = toggle;
    fThirdCommand = labels;
    fCurrentOptions = new TLabelOptions(group);
    fDefaultOptions = new TLabelOptions(group);
    fCurrentOptions->SetHandlerAndName(id, LStr255("Labels "));
    fDefaultOptions->SetHandlerAndName(id, LStr255("Labels "));
  }
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};

class OptionMenus : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    ASSERT_TRUE(InitPreferencesFolder());
    ResetMenuIdCounter();
    bar = std::make_unique<LMenuBar>(0);
    // Two popup menus owned by the bar once installed: menus[0] for labels, menus[1] for the view.
    for (LMenu*& menu : menus) {
      menu = new LMenu(CreatePopupMenu(), nullptr, 0);
      bar->InstallMenu(menu);  // the bar's from now on
    }
    // The global menu ids and role menus are saved here and put back in TearDown.
    saved = {gLabelsMenuID, gViewMenuID};
    gLabelsMenuID = menus[0]->GetMenuID();
    gViewMenuID = menus[1]->GetMenuID();
    savedRoles = TProduct::GetRoleMenus();
    // Labels go to the labels menu, and both the stars' and the solar system's toggles to the view
    // menu.
    roles.fLabels = gLabelsMenuID;
    roles.fToggleStars = gViewMenuID;
    roles.fToggleSolarSystem = gViewMenuID;
    TProduct::SetRoleMenus(roles);
    // The stars' handler has toggle 5300 and labels command 5302; the solar system's has toggle
    // 5310 and no labels command.
    registry.AddHandler(new LabelsHandler(9200, kOptionsGroupStars, 5300, 5302));
    registry.AddHandler(new LabelsHandler(9201, kOptionsGroupSolarSystem, 5310, 0));
    SetApplicationLHList(&registry);
  }
  void TearDown() override {
    SetApplicationLHList(nullptr);
    TProduct::SetRoleMenus(savedRoles);
    gLabelsMenuID = saved.first;
    gViewMenuID = saved.second;
    bar.reset();
    LayersFixture::TearDown();
  }
  std::vector<SInt32> Commands(LMenu* menu) {
    std::vector<SInt32> out;
    for (SInt16 i = 1; i <= menu->GetItemCount(); ++i) out.push_back(menu->CommandAtIndex(i));
    return out;
  }

  TLHList registry;
  std::unique_ptr<LMenuBar> bar;
  LMenu* menus[2] = {};
  std::pair<SInt16, SInt16> saved;
  SRoleMenus savedRoles;
  SRoleMenus roles;
};

TEST_F(OptionMenus, EachGroupThatAddsItemsEndsWithASeparatorInTheWatchedMenus) {
  {
    // The items are added while UOptions is made; its block ends before the second one is made.
    UOptions options(registry);
    // The solar system's group comes before the stars'; a separator (no command) follows each.
    EXPECT_EQ(Commands(menus[1]), (std::vector<SInt32>{5310, 0, 5300, 0}));
    // The solar system's handler has no labels command, so only the stars' group adds an item and
    // a separator here.
    EXPECT_EQ(Commands(menus[0]), (std::vector<SInt32>{5302, 0}));
  }
  // The menus are emptied so that the second count starts from nothing.
  for (LMenu* menu : menus)
    while (menu->GetItemCount() > 0) menu->RemoveItemAt(1);
  // The edition without option menus adds none.
  OrvaneTest::ScopedEdition edition('k');
  // The role menus are set again under the other edition before the second UOptions is made.
  TProduct::SetRoleMenus(roles);
  UOptions options(registry);
  EXPECT_EQ(menus[0]->GetItemCount() + menus[1]->GetItemCount(), 0);
}
