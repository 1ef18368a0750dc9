// All twelve editions, each made from an edition file: identity, layouts, dates, numbers and
// switches, every one answering its own column; and the answers that follow a rule.
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "EditionFixture.h"
#include "application/TAlvorProduct.h"
#include "application/TBrentaProduct.h"
#include "application/TCorvelProduct.h"
#include "application/TDusaneProduct.h"
#include "application/TElvarProduct.h"
#include "application/TFennickProduct.h"
#include "application/TGastelProduct.h"
#include "application/TLindorProduct.h"
#include "application/TMarwenProduct.h"
#include "application/TXApplication.h"
#include "framework/win32/LMenuBar.h"
#include "support/TestEdition.h"
#include "utilities/TValueList.h"

namespace {

// The editions in the order of the columns below.
const std::string kLetters = "asmidgoplkyt";

// One row per edition, in kLetters order; takesLevel says whether the edition reports the level
// written in its file or 0, and skyWindow is the id both out-values of GetSkyWindowIDs must hold
// even though the call answers false.
struct Identity {
  const char* className;
  bool takesLevel;
  SInt16 stringList, menuBar, aboutBox, preferences, skyWindow;
  double earliest, latest;
  SInt32 maxDocuments;
};
// Row e belongs to kLetters[e], so adding an edition means adding a letter, a row here and a value
// in every NumberRow and SwitchRow at the same place.
const Identity kIdentities[] = {
    {"TElvarProduct", false, 5023, 130, 3018, 4005, 1072, -34802846.5, 38245309.5, 1},
    {"TGastelProduct", false, 5014, 137, 3014, 4005, 1072, -34802846.5, 38245309.5, 1},
    {"TGastelHollinProduct", false, 5025, 137, 3038, 4009, 1072, -34802846.5, 38245309.5, 1},
    {"TLindorProduct", false, 5017, 134, 3016, 4005, 1064, -34802846.5, 38245309.5, 1},
    {"TFennickProduct", false, 5013, 131, 3013, 4005, 1071, -34802846.5, 38245309.5, 1},
    {"TFennickLiteProduct", false, 5018, 136, 3013, 4007, 1068, -34802846.5, 38245309.5, 1},
    {"TFennickHollinProduct", false, 5024, 136, 3019, 4009, 1068, -34802846.5, 38245309.5, 1},
    {"TCorvelProduct", true, 5012, 130, 3012, 4010, 1063, -34802846.5, 38245309.5, 10},
    {"TBrentaProduct", true, 5016, 132, 3015, 4025, 1067, -34802846.5, 38245309.5, 10},
    {"TAlvorProduct", true, 5010, 128, 3010, 4020, 1060, 0.0, 2816788.5, 1},
    {"TDusaneProduct", true, 5011, 129, 3011, 4000, 1061, 0.0, 5373484.5, 10},
    {"TMarwenProduct", true, 5015, 133, 3017, 4035, 1061, 0.0, 5373484.5, 10},
};

struct NumberRow {
  const char* name;
  double (*get)(const TProduct&);
  std::vector<double> values;  // a s m i d g o p l k y t
};
// Built once on first call; each getter converts its answer to double so whole numbers of any
// width share one vector, and values[e] is compared exactly with the answer of edition
// kLetters[e].
const std::vector<NumberRow>& NumberRows() {
  static const std::vector<NumberRow> rows = {
      {"GetAboutBoxID",
       [](const TProduct& p) { return double(p.GetAboutBoxID()); },
       {3018, 3014, 3038, 3016, 3013, 3013, 3019, 3012, 3015, 3010, 3011, 3017}},
      {"GetPreferencesDialogID",
       [](const TProduct& p) { return double(p.GetPreferencesDialogID()); },
       {4005, 4005, 4009, 4005, 4005, 4007, 4009, 4010, 4025, 4020, 4000, 4035}},
      {"GetHorizonOptionsPaneID",
       [](const TProduct& p) { return double(p.GetHorizonOptionsPaneID()); },
       {1116, 1116, 1116, 1116, 1116, 1116, 1116, 1116, 1116, 1123, 1115, 1115}},
      {"GetPlanetWindowID",
       [](const TProduct& p) { return double(p.GetPlanetWindowID()); },
       {937, 937, 937, 937, 936, 936, 936, 936, 936, 937, 937, 937}},
      {"GetInfoOptionsPaneID",
       [](const TProduct& p) { return double(p.GetInfoOptionsPaneID()); },
       {1130, 1130, 1130, 1130, 1131, 1131, 1130, 1130, 1130, 1130, 1130, 1130}},
      {"GetEventsPanelPaneID",
       [](const TProduct& p) { return double(p.GetEventsPanelPaneID()); },
       {951, 951, 951, 951, 951, 951, 951, 951, 951, 957, 951, 951}},
      {"GetTimeFieldWidthAdjust",
       [](const TProduct& p) { return double(p.GetTimeFieldWidthAdjust()); },
       {5, 5, 5, 5, 3, 3, 3, 5, 5, 5, 5, 5}},
      {"GetDisplayFieldPadding",
       [](const TProduct& p) { return double(p.GetDisplayFieldPadding()); },
       {10, 10, 10, 10, 6, 6, 6, 10, 10, 10, 10, 10}},
      {"GetMaxOpenDocuments",
       [](const TProduct& p) { return double(p.GetMaxOpenDocuments()); },
       {1, 1, 1, 1, 1, 1, 1, 10, 10, 1, 10, 10}},
      {"GetResourceID80",
       [](const TProduct& p) { return double(p.GetResourceID80()); },
       {2314, 2314, 2314, 2314, 2314, 2314, 2314, 2314, 2314, 2314, 2314, 2316}},
      {"GetResourceID81",
       [](const TProduct& p) { return double(p.GetResourceID81()); },
       {2315, 2315, 2315, 2315, 2315, 2315, 2315, 2315, 2315, 2315, 2315, 2317}},
      {"GetResourceID82",
       [](const TProduct& p) { return double(p.GetResourceID82()); },
       {260, 260, 260, 260, 260, 260, 260, 260, 260, 260, 260, 261}},
      {"Get3dFadeStartDistance",
       [](const TProduct& p) { return double(p.Get3dFadeStartDistance()); },
       {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 0}},
      {"GetLocationDialogID",
       [](const TProduct& p) { return double(p.GetLocationDialogID()); },
       {2002, 2002, 2002, 2002, 2002, 2002, 2002, 2002, 2002, 2000, 2001, 2001}},
      {"GetFactoryDefault145",
       [](const TProduct& p) { return double(p.GetFactoryDefault145()); },
       {1, 1, 1, 3, 1, 1, 1, 3, 3, 3, 3, 3}},
      {"GetFactoryDefault147",
       [](const TProduct& p) { return double(p.GetFactoryDefault147()); },
       {20, 20, 20, 20, 20, 20, 20, 20, 20, 10, 10, 10}},
  };
  return rows;
}

// base is the answer TBareProduct must give, values holds one T or F per column of kLetters, and
// get points to the const member called on each product.
struct SwitchRow {
  const char* name;
  bool (TProduct::*get)() const;
  const char* base;
  const char* values;  // T or F for a s m i d g o p l k y t
};
// Built once on first call; each values string must stay twelve characters long, since values[e]
// is read for every e in kLetters without a length check.
const std::vector<SwitchRow>& SwitchRows() {
  static const std::vector<SwitchRow> rows = {
      {"IsDomeEdition", &TProduct::IsDomeEdition, "F", "FTTFTTTFFFFF"},
      {"IsRenderEdition", &TProduct::IsRenderEdition, "F", "FTTFFFFFFFFF"},
      {"IsShowEdition", &TProduct::IsShowEdition, "F", "FFFFTTTFFFFF"},
      {"IsLiteShowEdition", &TProduct::IsLiteShowEdition, "F", "FFFFFTTFFFFF"},
      {"ShowsTimePopupItemsA", &TProduct::ShowsTimePopupItemsA, "F", "FFFTFFFTTFFF"},
      {"ShowsTimePopupItemsB", &TProduct::ShowsTimePopupItemsB, "F", "FFFFFFFTTFFF"},
      {"OpensCustomDataFiles", &TProduct::OpensCustomDataFiles, "F", "TTTTTTTTTTFF"},
      {"ShowsTimePopupItemsC", &TProduct::ShowsTimePopupItemsC, "F", "FFFTFFFTTFFF"},
      {"Allows3dSelectionActions", &TProduct::Allows3dSelectionActions, "T", "TTTTTTTTTTTT"},
      {"AllowsSceneAutoAction", &TProduct::AllowsSceneAutoAction, "T", "TTTTTTTTTTTT"},
      {"FeatureSwitch87", &TProduct::FeatureSwitch87, "F", "FFFFFFFFFFFF"},
      {"FeatureSwitch88", &TProduct::FeatureSwitch88, "F", "FFFFFFFFFFFF"},
      {"FeatureSwitch89", &TProduct::FeatureSwitch89, "F", "FFFFFFFFFFFF"},
      {"ShowsSelectionMenuItem5", &TProduct::ShowsSelectionMenuItem5, "T", "TTTTTTTTTTTF"},
      {"PrintsDomeFrame", &TProduct::PrintsDomeFrame, "T", "TTTTTTTTTFTT"},
      {"AllowsSceneFeature92", &TProduct::AllowsSceneFeature92, "F", "TTTTTTTTTFFF"},
      {"ShowsFindPanelExtras", &TProduct::ShowsFindPanelExtras, "F", "TTTTTTTTTFTF"},
      {"ShowsSceneFeature95", &TProduct::ShowsSceneFeature95, "T", "TTTFTFFTTFTF"},
      {"FeatureSwitch96", &TProduct::FeatureSwitch96, "F", "FFFFFFFFFFFF"},
      {"FeatureSwitch98", &TProduct::FeatureSwitch98, "T", "TTTTTTTTTTTF"},
      {"HasAdvancedInfo", &TProduct::HasAdvancedInfo, "F", "TTTTTTTTTFFF"},
      {"ShowsPlanetMenuItem68", &TProduct::ShowsPlanetMenuItem68, "F", "FFFFTFFTTFFF"},
      {"ShowsSelectionMenuItemsA", &TProduct::ShowsSelectionMenuItemsA, "F", "FFFFFFFTTFFF"},
      {"ShowsPlanetSurfaceItems", &TProduct::ShowsPlanetSurfaceItems, "F", "FFFFTTTTTFTF"},
      {"HasDistanceSpheres", &TProduct::HasDistanceSpheres, "T", "TTTTTTTTTFTT"},
      {"ShowsEventBrowserExtras", &TProduct::ShowsEventBrowserExtras, "T", "TTTTTFFTTTTT"},
      {"FeatureSwitch105", &TProduct::FeatureSwitch105, "T", "TTTTTTTTTTTT"},
      {"HasWebFeatures", &TProduct::HasWebFeatures, "F", "FFFFFFFTTFFF"},
      {"ShowsSelectionMenuItemsB", &TProduct::ShowsSelectionMenuItemsB, "F", "TTTTTFTTTFTF"},
      {"ShowsPlanetMenuItem8", &TProduct::ShowsPlanetMenuItem8, "F", "TTTFTTTTTFFF"},
      {"ShowsPlanetMenuItem7", &TProduct::ShowsPlanetMenuItem7, "F", "TTTTTTTTTFTF"},
      {"FeatureSwitch110", &TProduct::FeatureSwitch110, "F", "TTTTTTTTTFFF"},
      {"HasAllSkyImages", &TProduct::HasAllSkyImages, "F", "FTTFTTFFTFFF"},
      {"HasContinentOutlines", &TProduct::HasContinentOutlines, "F", "FTFFTTTFFFFF"},
      {"FeatureSwitch113", &TProduct::FeatureSwitch113, "T", "TTTTTTTTTTTT"},
      {"FeatureSwitch114", &TProduct::FeatureSwitch114, "F", "FFFFFFFFFFFF"},
      {"Shows3dLayerFeature", &TProduct::Shows3dLayerFeature, "T", "TTTTTTTTTTTT"},
      {"AllowsProjectorOption", &TProduct::AllowsProjectorOption, "T", "TTTTTTTTTFTF"},
      {"FeatureSwitch119", &TProduct::FeatureSwitch119, "F", "FFFFFFFFFFFF"},
      {"ShowsLocationPopupExtras", &TProduct::ShowsLocationPopupExtras, "T", "TTTTTTTTTFTT"},
      {"HidesHorizonBeforeCentering", &TProduct::HidesHorizonBeforeCentering, "F", "TTTTTTTTTFFF"},
      {"LoadsSceneryPictures", &TProduct::LoadsSceneryPictures, "F", "TTFFTTTTTFFF"},
      {"ShowsFieldPopupExtras", &TProduct::ShowsFieldPopupExtras, "F", "TTFTTTFTTFFF"},
      {"ShowsInfoGroup125", &TProduct::ShowsInfoGroup125, "F", "TTFTTTTTTFFF"},
      {"ShowsImageMenuItems", &TProduct::ShowsImageMenuItems, "F", "TTFFTFFTTFFF"},
      {"FeatureSwitch127", &TProduct::FeatureSwitch127, "F", "TTFFTTTTTFFF"},
      {"GetInternetCheckSetting", &TProduct::GetInternetCheckSetting, "T", "TTTTTTTTTTTF"},
      {"AllowsInternetUpdate", &TProduct::AllowsInternetUpdate, "T", "TFTTFTTTTTTT"},
      {"BringsLocationWindowForward", &TProduct::BringsLocationWindowForward, "T", "TFFTTTTTTTTF"},
  };
  return rows;
}

// The base class with only its pure operations filled in.
class TBareProduct : public TProduct {
 public:
  // Every pure operation gets a fixed answer, so any switch, id or setting not overridden here
  // shows TProduct's own default.
  TBareProduct() : TProduct(0) {}
  LMenuBar* MakeMenuBar() override { return nullptr; }
  SInt16 GetEditionStringListID() const override { return 5012; }
  bool GetSkyWindowIDs(SInt16&, SInt16&) const override { return false; }
  char GetEditionLetter() const override { return 'p'; }
  double GetEarliestJulianDay() const override { return 0; }
  double GetLatestJulianDay() const override { return 0; }
};

// The menus of a bar, each as its item count, top-level and nested in their order.
std::string Shape(LMenuBar* bar) {
  std::string shape;
  // The walk starts from a null menu, and NextMenu moves on, nested menus included, until it
  // answers false: a bar with menus of 5 and 3 items gives "5 3 ", and an empty bar gives an empty
  // string.
  LMenu* menu = nullptr;
  while (bar->NextMenu(menu)) shape += std::to_string(menu->GetItemCount()) + " ";
  return shape;
}

std::string MenusOf(TProduct* product) {
  // The bar the product makes is deleted here once its shape is taken.
  LMenuBar* bar = product->MakeMenuBar();
  const std::string shape = Shape(bar);
  delete bar;
  return shape;
}

std::string MenusOfResource(SInt16 id) {
  // A bar built straight from the menu bar resource id, the reference each edition's own bar is
  // compared against.
  auto* bar = new LMenuBar(id);
  const std::string shape = Shape(bar);
  delete bar;
  return shape;
}

using Editions = EditionTest;

TEST_F(Editions, EachEditionFileMakesItsEditionAnsweringItsColumn) {
  // e indexes kLetters, kIdentities and every row's values together.
  for (size_t e = 0; e < kLetters.size(); ++e) {
    const char letter = kLetters[e];
    const Identity& id = kIdentities[e];
    SCOPED_TRACE(std::string("edition ") + letter);
    // Level 2 is written for every edition, so those with takesLevel report 2 and the rest report
    // 0.
    TProduct* product = FromFile(letter, 2);
    ASSERT_NE(product, nullptr);
    // typeid names are implementation-defined and often mangled, so the class name is looked for
    // inside them rather than compared whole; no name in kIdentities lies inside another, so a
    // match picks one class.
    const std::string name = typeid(*product).name();
    EXPECT_NE(name.find(id.className), std::string::npos) << name;
    EXPECT_EQ(product->GetEditionLetter(), letter);
    EXPECT_EQ(product->GetLevel(), id.takesLevel ? 2 : 0);
    EXPECT_EQ(product->GetEditionStringListID(), id.stringList);
    EXPECT_EQ(MenusOf(product), MenusOfResource(id.menuBar));
    EXPECT_EQ(product->GetAboutBoxID(), id.aboutBox);
    EXPECT_EQ(product->GetPreferencesDialogID(), id.preferences);
    SInt16 first = 0, second = 0;
    // The call answers false, yet both out-values must have been set to the edition's sky window
    // id, replacing the zeros they start with.
    EXPECT_FALSE(product->GetSkyWindowIDs(first, second));
    EXPECT_EQ(first, id.skyWindow);
    EXPECT_EQ(second, id.skyWindow);
    EXPECT_EQ(product->GetEarliestJulianDay(), id.earliest);
    EXPECT_EQ(product->GetLatestJulianDay(), id.latest);
    EXPECT_EQ(product->GetMaxOpenDocuments(), id.maxDocuments);
    // The row name is added to a failure so that a wrong cell in the table can be found.
    for (const NumberRow& row : NumberRows())
      EXPECT_EQ(row.get(*product), row.values[e]) << row.name;
    for (const SwitchRow& row : SwitchRows())
      EXPECT_EQ((product->*row.get)(), row.values[e] == 'T') << row.name;
  }
  // Bars 133 and 134 do not exist: those editions have an empty bar.
  EXPECT_EQ(MenusOf(FromFile('t', 0)), "");
  EXPECT_EQ(MenusOf(FromFile('i', 0)), "");
  // A bar that does exist gives a non-empty shape, so the empty answers above come from the
  // missing resources rather than from Shape.
  EXPECT_NE(MenusOf(FromFile('p', 0)), "");
}

TEST_F(Editions, TheBaseAnswersAndTheColoursOfTheOneEditionWithItsOwn) {
  TBareProduct bare;
  // The base's switches are checked against each row's base column rather than any edition's.
  for (const SwitchRow& row : SwitchRows())
    EXPECT_EQ((bare.*row.get)(), row.base[0] == 'T') << row.name;
  EXPECT_EQ(bare.GetAboutBoxID(), 32767);
  EXPECT_EQ(bare.GetLocationDialogID(), 32767);
  // The stored setting: a list without its key leaves it; it goes out and comes back.
  bare.ReadPreferences(TValueList());
  EXPECT_EQ(bare.GetStoredSetting(), 1);
  TValueList preferences;
  // The setting is read from the long stored under KeyAt(10108, 41); 7 differs from the starting
  // 1, so a change shows.
  preferences.SetLong(TValueList::KeyAt(10108, 41), SInt32(7), false);
  bare.ReadPreferences(preferences);
  EXPECT_EQ(bare.GetStoredSetting(), 7);
  TValueList written;
  bare.WritePreferences(written);
  TBareProduct other;
  // A second product reading what the first wrote gets 7, so writing stores the setting under the
  // same key that reading uses.
  other.ReadPreferences(written);
  EXPECT_EQ(other.GetStoredSetting(), 7);
  bare.EnableCalendarTab();  // no Calendar panel: nothing happens
  EXPECT_EQ(bare.GetSuspendFlag(), 0);
  // The version number is static and checked without any edition object.
  EXPECT_EQ(TProduct::GetVersionNumber(), 639);

  // Renders a colour as its three components in decimal, red first, so a wrong channel shows in
  // the failure message.
  auto rgb = [](const QDColour& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
  };
  // Made directly rather than from an edition file; only their colour answers are checked.
  TMarwenProduct marwen(0);
  TCorvelProduct corvel(0);
  EXPECT_EQ(rgb(marwen.GetPaletteColour1()), "0,0,13107");
  EXPECT_EQ(rgb(marwen.GetTableRowColour()), "10280,20817,37265");
  EXPECT_EQ(rgb(marwen.GetTabTextColour()), "19275,35723,56540");
  EXPECT_EQ(rgb(marwen.GetPaletteColour7()), "53456,53199,771");
  EXPECT_EQ(rgb(marwen.GetPaletteColour10()), "52428,52428,52428");
  EXPECT_EQ(rgb(marwen.GetPaletteColour11()), "65535,65535,65535");  // the base's
  EXPECT_EQ(rgb(corvel.GetPaletteColour1()), "1028,1028,1028");
  EXPECT_EQ(rgb(corvel.GetTableRowColour()), "52428,52428,43690");
  EXPECT_EQ(rgb(corvel.GetTabTextColour()), "0,0,0");
  EXPECT_EQ(rgb(corvel.GetDefaultLabelColour()), "10023,42148,65535");
}

TEST_F(Editions, RuleAnswersFollowTheApplication) {
  TBareProduct bare;
  TAlvorProduct alvor(0);
  // The base answers are checked within a tolerance and the Alvor answers exactly; the Alvor
  // edition gives one value whether the argument is true or false.
  EXPECT_NEAR(bare.GetZoomLimit(true), 0.001745329, 1e-9);
  EXPECT_NEAR(bare.GetZoomLimit(false), 0.0000145444, 1e-10);
  EXPECT_EQ(alvor.GetZoomLimit(true), 0.0349065850398866);
  EXPECT_EQ(alvor.GetZoomLimit(false), 0.0349065850398866);

  // Observers may stand 5000 AU from their body in 't', anywhere in the others.
  EXPECT_EQ(TMarwenProduct(0).GetMaxElevation(), 5000 * 149597870660.0);
  // Every other edition is made current by UseEdition and then read back through
  // GetProduct(false).
  for (char letter : kLetters)
    if (letter != 't') {
      OrvaneTest::UseEdition(letter);
      EXPECT_EQ(TProduct::GetProduct(false)->GetMaxElevation(), 1e30) << letter;
    }

  TGastelProduct gastel;
  TGastelHollinProduct hollin;
  TFennickProduct fennick;
  TFennickLiteProduct lite;
  TFennickHollinProduct fennickHollin;
  TCorvelProduct corvel(0);
  // No application exists yet, so these first dome link answers are the ones given without one: 1
  // for Gastel, 0 for Corvel, and the link inactive.
  EXPECT_EQ(TXApplication::GetApplication(), nullptr);
  EXPECT_EQ(gastel.GetDomeLinkSetting(), 1);
  EXPECT_EQ(corvel.GetDomeLinkSetting(), 0);
  EXPECT_FALSE(fennick.IsDomeLinkActive());
  EXPECT_FALSE(gastel.UsesDomeProjection());
  {
    // While this application lives, the dome link answers come from its preferences and flags; it
    // is destroyed at the closing brace.
    TXApplication application;
    EXPECT_EQ(gastel.GetDomeLinkSetting(), 56896);
    EXPECT_EQ(hollin.GetDomeLinkSetting(), 56896);
    EXPECT_EQ(corvel.GetDomeLinkSetting(), 56895);
    // Different values in the two settings show which one each edition reads: the Elvar edition
    // the render setting, the Fennick edition the other.
    application.fPreferences.fDomeLinkSetting = 4000;
    application.fPreferences.fDomeLinkRenderSetting = 4001;
    EXPECT_EQ(TElvarProduct().GetDomeLinkSetting(), 4001);
    EXPECT_EQ(fennick.GetDomeLinkSetting(), 4000);

    EXPECT_FALSE(fennick.IsDomeLinkActive());
    // Only the three Fennick editions follow the application's flag; Gastel and Corvel stay
    // inactive with it set.
    application.fDomeLinkActive = true;
    EXPECT_TRUE(fennick.IsDomeLinkActive());
    EXPECT_TRUE(lite.IsDomeLinkActive());
    EXPECT_TRUE(fennickHollin.IsDomeLinkActive());
    EXPECT_FALSE(gastel.IsDomeLinkActive());
    EXPECT_FALSE(corvel.IsDomeLinkActive());

    // The dome projection: the preference in 's', 'd' and 'g'; never in the Hollin editions.
    application.fPreferences.fEditionSwitch87 = true;
    for (const TProduct* p : std::vector<const TProduct*>{&gastel, &fennick, &lite})
      EXPECT_TRUE(p->UsesDomeProjection() && p->ScenesUseDomeProjection()) << p->GetEditionLetter();
    for (const TProduct* p : std::vector<const TProduct*>{&hollin, &fennickHollin, &corvel})
      EXPECT_FALSE(p->UsesDomeProjection() || p->ScenesUseDomeProjection())
          << p->GetEditionLetter();
    EXPECT_FALSE(TElvarProduct().ScenesUseDomeProjection());
  }
  // After the application is destroyed, the Fennick edition answers inactive again, though the
  // flag was set while the application lived.
  EXPECT_FALSE(fennick.IsDomeLinkActive());
}

}  // namespace
