/*
 * Checks how a TLHList orders, finds and walks its handlers, how dynamic handlers draw command
 * numbers from a shared counter, how folder names are built and cut, and how options pass between
 * a handler's default and current options and a layer's own. TestHandler builds TestLayer objects
 * and counts RegisterObjectTypes calls, and ChangeCounter counts option-change messages from
 * options it subscribes to. The fixture resets the dynamic command counter before each test, so
 * numbers always start from kFirstDynamicCommand. It also holds a TXApplication, whose fading
 * preference the option tests set and read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/TXApplication.h"
#include "framework/core/LBroadcaster.h"
#include "framework/core/LString.h"
#include "layers/LayersTestSupport.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/UApplicationLHList.h"
#include "scene/TAgent.h"
#include "selection/UObjectTypes.h"
#include "skylayers/TDataSetHandlers.h"
#include "skylayers/TDebugFloater.h"
#include "stars/TStarLH.h"

namespace {

// A layer whose options are built in the constructor: label options with labels turned on when
// labels is true, plain options otherwise, set to factory defaults and tied to the handler's id,
// or to 0 without a handler.
class TestLayer : public TLayer {
 public:
  TestLayer(TSituation* situation, TLayerHandler* handler, bool labels)
      : TLayer(situation, handler) {
    auto* options = labels ? new TLabelOptions : new TOptions;
    options->SetHandlerAndName(handler ? handler->GetID() : 0, LStr255());
    options->SetFactoryDefaults();
    // The cast is taken only on the branch where the object was made as TLabelOptions.
    if (labels) static_cast<TLabelOptions*>(options)->SetLabelsOn(true);
    fOptions = options;
  }
  void Draw(TScene*, const FRect&, bool) override {}
};

// Always has current options, but default options only when withDefaults is true; it takes no
// dynamic commands unless SetCommands gives it numbers directly.
class TestHandler : public TLayerHandler {
 public:
  TestHandler(SInt32 id, SInt32 order, bool withDefaults = true, const char* name = nullptr)
      : TLayerHandler(id, order) {
    fCurrentOptions = new TOptions;
    if (withDefaults) fDefaultOptions = new TOptions;
    if (name) fName = LStr255(name);
  }
  TLayer* CreateLayer(TSituation* situation) override {
    return new TestLayer(situation, this, false);
  }
  // Only counts calls, so a test can see which handlers a registry walk reached.
  void RegisterObjectTypes() override { ++fRegistered; }
  void SetCommands(SInt32 toggle, SInt32 second) {
    fToggleCommand = toggle;
    fSecondCommand = second;
  }
  int fRegistered = 0;
};

// Counts the option-change messages it hears.
class ChangeCounter : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    if (message.GetMessageNumber() == kMsgOptionsChanged) ++fChanges;
  }
  int fChanges = 0;
};

class LayerHandlers : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    // The counter is shared by every handler; without this reset the numbers expected below would
    // depend on earlier tests.
    TLayerHandler::SetDynamicCommandCounter(kFirstDynamicCommand);
  }
  TXApplication fApplication;
};

// Handler 2 has the lowest order key, 100, so its layer comes first; handlers 1 and 3 share 500
// and keep the order they were added in, giving 2, 1, 3, while the null and the repeated add make
// no layer.
TEST_F(LayerHandlers, LayersComeInOrderKeyEqualKeysInRegistrationOrder) {
  TLHList registry;
  auto* late = new TestHandler(1, 500);
  auto* first = new TestHandler(2, 100);
  auto* second = new TestHandler(3, 500);
  registry.AddHandler(late);
  registry.AddHandler(first);
  registry.AddHandler(second);
  registry.AddHandler(nullptr);
  registry.AddHandler(first);  // once only
  TSituation situation(nullptr);
  registry.CreateLayersForSituation(&situation);
  std::vector<SInt32> ids;
  for (TLayer* layer : situation.GetLayers().Get()) {
    ids.push_back(layer->GetID());
    // Each layer takes its order key from the handler that made it.
    EXPECT_EQ(layer->GetOrder(), layer->GetLayerHandler()->GetOrder());
  }
  EXPECT_EQ(ids, (std::vector<SInt32>{2, 1, 3}));

  // The cursor walk gives the handlers in the layers' order, then nullptr.
  registry.ResetCursor();
  EXPECT_EQ(registry.NextHandler(), first);
  EXPECT_EQ(registry.NextHandler(), late);
  EXPECT_EQ(registry.NextHandler(), second);
  EXPECT_EQ(registry.NextHandler(), nullptr);
}

TEST_F(LayerHandlers, TheLaterOfOneIdIsFoundWhileTheWalksVisitBoth) {
  TLHList registry;
  auto* earlier = new TestHandler(42, 10);
  auto* later = new TestHandler(42, 20);
  registry.AddHandler(earlier);
  registry.AddHandler(later);
  // Of the two handlers with id 42, the one added later is found, yet RegisterObjectTypes and
  // GetHandlersInOrder still reach both.
  EXPECT_EQ(registry.FindHandler(42), later);
  EXPECT_EQ(registry.FindHandler(43), nullptr);
  registry.RegisterObjectTypes();
  EXPECT_EQ(earlier->fRegistered, 1);
  EXPECT_EQ(later->fRegistered, 1);
  EXPECT_EQ(registry.GetHandlersInOrder().size(), 2u);
  // Both are deleted with the registry (the leak checker of the sanitized build sees it).
}

TEST_F(LayerHandlers, DynamicHandlersTakeThreeCommandsEach) {
  TImageLH a(static_cast<LFileStream*>(nullptr));
  TImageLH b(static_cast<LFileStream*>(nullptr));
  T3dLayerHandler c(nullptr);
  // Each of these handlers takes three consecutive numbers: the first image handler 5220 to 5222,
  // the second 5223 to 5225, the 3d handler from 5226, which leaves the counter at 5229.
  EXPECT_EQ(a.GetToggleCommand(), 5220);
  EXPECT_EQ(a.GetSecondCommand(), 5221);
  EXPECT_EQ(a.GetThirdCommand(), 5222);
  EXPECT_EQ(b.GetToggleCommand(), 5223);
  EXPECT_EQ(b.GetThirdCommand(), 5225);
  EXPECT_EQ(c.GetToggleCommand(), 5226);
  EXPECT_EQ(TLayerHandler::GetDynamicCommandCounter(), 5229);
  EXPECT_EQ(c.GetID(), 2500);
  // A handler that takes no dynamic commands keeps toggle 0, and one without a name reports Layer.
  TestHandler builtIn(1, 1);
  EXPECT_EQ(builtIn.GetToggleCommand(), 0);
  LStr255 name;
  builtIn.GetName(name);
  EXPECT_EQ(name.ToStdString(), "Layer");
}

// A name keeps at most 26 letters, so with the six of " Files" the result has at most 32: the
// 41-letter name is cut to "A name that is much too lo", and a name of exactly 26 stays whole.
TEST_F(LayerHandlers, FolderNamesAreCutTo32Characters) {
  struct Case {
    const char* name;
    std::string folder;
  } cases[] = {
      {"Messier", "Messier Files"},
      {"A name that is much too long for a folder", "A name that is much too lo Files"},
      {"Exactly twenty-six letters", "Exactly twenty-six letters Files"},
  };
  for (const Case& c : cases) {
    TestHandler handler(1, 1, true, c.name);
    LStr255 folder;
    handler.GetFolderName(folder);
    EXPECT_EQ(folder.ToStdString(), c.folder);
    EXPECT_LE(folder.GetLength(), 32);
  }
  // A template without a star is copied as it is, beyond 32 letters too, and the name is not used.
  const LStr255 noStar("Data of all layers, and more than thirty-two letters");
  LStr255 folder;
  TLayerHandler::MakeFolderName(noStar, LStr255("Messier"), folder);
  EXPECT_EQ(folder.ToStdString(), noStar.ToStdString());
  // The rest of this template already has 37 letters, so none of the name takes the star's place
  // and nothing is cut.
  TLayerHandler::MakeFolderName(LStr255("* of a template longer than 32 letters"),
                                LStr255("Messier"), folder);
  EXPECT_EQ(folder.ToStdString(), " of a template longer than 32 letters");
}

TEST_F(LayerHandlers, OptionTransfers) {
  ChangeCounter counter;
  // Without default options reverting changes nothing and says nothing.
  TestHandler bare(1, 1, false);
  bare.GetCurrentOptions()->Subscribe(&counter);
  bare.GetCurrentOptions()->SetBrightness(2.0);
  for (bool fading : {true, false}) {
    fApplication.fPreferences.fLayerOptionsSwitch = fading;
    bare.RevertOptions();
    EXPECT_EQ(bare.GetCurrentOptions()->GetBrightness(), 2.0);
    EXPECT_EQ(counter.fChanges, 0);
    EXPECT_EQ(fApplication.fPreferences.fLayerOptionsSwitch, fading);
  }

  // With them: 13000 follows, no fade starts, and the setting is back afterwards.
  fApplication.fPreferences.fLayerOptionsSwitch = true;
  TestHandler handler(2, 2);
  handler.GetCurrentOptions()->Subscribe(&counter);
  handler.GetCurrentOptions()->SetBrightness(1.5);
  handler.RevertOptions();
  // The default options' brightness of 1.0 comes back, with one change message.
  EXPECT_EQ(handler.GetCurrentOptions()->GetBrightness(), 1.0);
  EXPECT_EQ(counter.fChanges, 1);
  EXPECT_TRUE(fApplication.fPreferences.fLayerOptionsSwitch);

  TSituation situation(nullptr);
  TestLayer layer(&situation, &handler, false);
  layer.GetOptions()->SetBrightness(3.0);
  // Copies the layer's 3.0 into the handler's current options: a second message, and no agent in
  // the situation.
  layer.StoreOptionsInHandler(&situation);
  EXPECT_EQ(handler.GetCurrentOptions()->GetBrightness(), 3.0);
  EXPECT_TRUE(situation.GetAgents().empty());
  EXPECT_EQ(counter.fChanges, 2);
  EXPECT_TRUE(fApplication.fPreferences.fLayerOptionsSwitch);

  layer.GetOptions()->SetBrightness(0.5);
  // With fading on, the layer stays at 0.5 for now while one brightness agent aimed at 3.0 works
  // on the layer's own options.
  layer.ResetOptionsFromHandler(&situation, false);
  // With fading on the brightness moves there through an agent of the situation.
  EXPECT_EQ(layer.GetOptions()->GetBrightness(), 0.5);
  ASSERT_EQ(situation.GetAgents().size(), 1u);
  const auto* agent = dynamic_cast<TLayerBrightnessAgent*>(situation.GetAgents()[0].get());
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->GetTarget(), 3.0);
  EXPECT_EQ(agent->GetOptions(), layer.GetOptions());

  // The current options, still at 3.0, become the defaults.
  handler.SaveOptionsAsDefault();
  EXPECT_EQ(handler.GetDefaultOptions()->GetBrightness(), 3.0);
}

TEST_F(LayerHandlers, LayersForwardCommandsToTheirOptions) {
  TLHList registry;
  auto* registered = new TestHandler(1, 1);
  registered->SetCommands(5220, 5221);
  registry.AddHandler(registered);
  registry.AddHandler(new TStarLH);  // a situation without a star layer ends the program
  // The application-wide list points at this registry until the end of the test; registry is
  // declared first, so the layers are destroyed before it deletes its handlers.
  SetApplicationLHList(&registry);
  TestHandler& handler = *registered;
  TSituation situation(nullptr);
  TestLayer layer(&situation, &handler, false);
  bool enabled = false, usesMark = false;
  UInt16 mark = 0;
  // Asking about the toggle, 5220, while the layer is visible enables it and gives mark 18.
  layer.GetCommandState(5220, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, 18);
  EXPECT_TRUE(layer.IsVisible(false));
  // The toggle turns the layer off; 4000, a command the layer does not know, is not handled.
  EXPECT_TRUE(layer.HandleCommand(5220));
  EXPECT_FALSE(layer.IsVisible(false));
  EXPECT_FALSE(layer.HandleCommand(4000));
  EXPECT_EQ(layer.GetLabelFont(), nullptr);
  layer.ApplyLabelFont(1.0);  // nothing to apply
  TestLayer labelled(&situation, &handler, true);
  EXPECT_NE(labelled.GetLabelFont(), nullptr);
  SetApplicationLHList(nullptr);
}

TEST_F(LayerHandlers, TheDeveloperFloaterRows) {
  TestHandler handler(1, 1, true, "Stars");
  TSituation situation(nullptr);
  TestLayer layer(&situation, &handler, true);
  layer.FillDebugFloater();  // no floater: nothing happens
  TDebugFloater floater;
  // Once a TDebugFloater exists the same call fills it: a title with the handler's name, the total
  // time under a rule, the fade level and the labels setting.
  layer.FillDebugFloater();
  const auto& rows = floater.GetRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].title);
  EXPECT_EQ(rows[0].label, "Stars");
  EXPECT_EQ(rows[1].label, "Total time (ms)");
  EXPECT_EQ(rows[1].value, "0");
  EXPECT_TRUE(rows[1].ruleAbove);
  EXPECT_EQ(rows[2].label, "Fade Level");
  EXPECT_EQ(rows[2].value, "1.00000");
  EXPECT_EQ(rows[3].label, "Labels");
  EXPECT_EQ(rows[3].value, "Yes 1.00000");
  layer.GetOptions()->SetOn(false);
  // Filling again still gives four rows, so a fill replaces the rows rather than adding to them.
  layer.FillDebugFloater();
  EXPECT_EQ(floater.GetRows().size(), 4u);
}

TEST(UniqueLayerIds, MicrosecondsAboveSeconds) {
  // 1904-01-01 00:00:00 is second 0; one 365-day year later 31536000 (0x1E13380).
  EXPECT_EQ(MakeUniqueLayerId(0x12345, 1904, 1, 1, 0, 0, 0), 0x23450000);
  EXPECT_EQ(MakeUniqueLayerId(0, 1905, 1, 1, 0, 0, 0), 0x3380);
  EXPECT_EQ(MakeUniqueLayerId(1, 1904, 2, 3, 4, 5, 6),
            (1 << 16) | ((2592000 + 2 * 86400 + 4 * 3600 + 5 * 60 + 6) & 0xFFFF));
  // Equal low bits give equal ids; nothing checks for it.
  EXPECT_EQ(MakeUniqueLayerId(0x10001, 1904, 1, 1, 0, 0, 0),
            MakeUniqueLayerId(0x00001, 1904, 1, 1, 0, 0, 0));
}

TEST(ObjectTypes, TheBaseMarksItsPlaceholderType) {
  TestHandler handler(1, 1);
  // Calls the base version past the counting override and expects the 'xxxx' type marked once.
  handler.TLayerHandler::RegisterObjectTypes();
  EXPECT_EQ(UsedObjectTypes().count('xxxx'), 1u);
}

}  // namespace
