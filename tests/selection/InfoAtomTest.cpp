// Information atoms: their values, titles, order and the vocabulary.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "selection/TInfoAtom.h"
#include "selection/UInfoAtomTypes.h"
#include "support/TestRootView.h"
#include "support/TestSelection.h"

namespace {

// Converts for comparison with std::string literals in the expectations.
std::string Text(const LString& s) {
  return s.ToStdString();
}

// A selection whose atom texts name its current magnitude.
class MagnitudeSelection : public TTestSelection {
 public:
  // Records every argument so the tests can check what a selection atom forwards; the text is "m"
  // and the magnitude truncated to an int, so magnitude 5 gives "m5".
  void GetInfoAtomText(AtomTypeT type, TSituation* situation, LString& text, TInfoAtom* atom,
                       bool formatted) override {
    text = ("m" + std::to_string(int(GetMagnitude(situation)))).c_str();
    lastType = type;
    lastSituation = situation;
    lastAtom = atom;
    lastFormatted = formatted;
  }
  AtomTypeT lastType = 0;
  TSituation* lastSituation = nullptr;
  TInfoAtom* lastAtom = nullptr;
  bool lastFormatted = false;
};

class TextScene : public TScene {
 public:
  // Echoes the requested type and the formatted flag, so a scene atom's text shows which type it
  // asked for and whether formatting was passed through.
  void GetInfoAtomText(SInt32 type, LString& text, bool formatted) override {
    text = (std::to_string(type) + (formatted ? " formatted" : " plain")).c_str();
  }
};

class InfoAtoms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resources are opened before any atom or scene reads them, and the scene gets the situation
    // that selection atoms pass on (checked as lastSituation).
    OpenTestResources();
    scene.SetSituation(&situation);
  }
  // Declared before the scene, so it is destroyed after it and the scene's pointer to it never
  // dangles while the scene is alive.
  TSituation situation{nullptr};
  TextScene scene;
};

TEST_F(InfoAtoms, StaticTextsStayWhileSelectionAtomsFollowTheirObject) {
  MagnitudeSelection star;
  star.SetMagnitude(2);
  // The static atom keeps the text it was given; the selection atom keeps only a pointer to the
  // star and reads it when asked.
  TStaticAtom fixed(kInfoMagnitude, kGroupPhysical, LStr255("Magnitude"), LStr255("m2"));
  TSelectionAtom live(kInfoMagnitude, kGroupPhysical, LStr255("Magnitude"), &star);
  // Changed after both atoms exist: the static atom still answers "m2" while the live one answers
  // "m5".
  star.SetMagnitude(5);
  LStr255 text;
  fixed.GetValueText(text, &scene, true);
  EXPECT_EQ(Text(text), "m2");
  live.GetValueText(text, &scene, false);
  EXPECT_EQ(Text(text), "m5");
  EXPECT_EQ(star.lastType, kInfoMagnitude);
  EXPECT_EQ(star.lastSituation, &situation);
  EXPECT_EQ(star.lastAtom, &live);
  EXPECT_FALSE(star.lastFormatted);
  EXPECT_TRUE(live.IsLive());
  EXPECT_FALSE(fixed.IsLive());

  // A scene atom asks the scene passed to GetValueText, passing the formatted flag through.
  TSceneAtom view(kInfoHorizontalField, kGroupView, LStr255("Field"));
  view.GetValueText(text, &scene, true);
  EXPECT_EQ(Text(text), "6410 formatted");
  EXPECT_TRUE(view.IsLive());

  // Kinds without a value leave the text as it was.
  TDescriptionAtom description(kInfoDescription, kGroupDescription, &star, LStr255("About"));
  TChooserAtom chooser(kInfoAzimuth, kGroupSkyPosition, LStr255("Azimuth"), true, true, 0);
  TInfoAtom plain(1, 0, LStr255("Plain"));
  for (TInfoAtom* atom :
       {static_cast<TInfoAtom*>(&description), static_cast<TInfoAtom*>(&chooser), &plain}) {
    // Reset before each call so any write by the atom would show.
    text = "kept";
    atom->GetValueText(text, &scene, true);
    EXPECT_EQ(Text(text), "kept");
    EXPECT_FALSE(atom->IsLive());
  }
  // The constructor takes type, group, selection and title in that order, and each getter returns
  // what was given.
  EXPECT_EQ(description.GetSelection(), &star);
  EXPECT_EQ(description.GetAtomType(), kInfoDescription);
  EXPECT_EQ(description.GetGroup(), kGroupDescription);
  description.GetTitle(text);
  EXPECT_EQ(Text(text), "About");
}

TEST_F(InfoAtoms, EveryKindAsksForHelpTheSameWay) {
  TTestSelection s;
  std::vector<std::unique_ptr<TInfoAtom>> atoms;
  // Each raw new is owned by its unique_ptr at once, so all seven kinds are deleted at the end of
  // the test.
  atoms.emplace_back(new TInfoAtom(1, 0, LStr255("a")));
  atoms.emplace_back(new TSelectionAtom(2, 0, LStr255("b"), &s));
  atoms.emplace_back(new TStaticAtom(3, 0, LStr255("c"), LStr255("t")));
  atoms.emplace_back(new TDescriptionAtom(4, 1, &s, LStr255("d")));
  atoms.emplace_back(new TSceneAtom(5, 7, LStr255("e")));
  atoms.emplace_back(new TLocationAtom(6, 9, LStr255("f"), nullptr));
  atoms.emplace_back(new TChooserAtom(7, 0, LStr255("g"), false, true, 0));
  for (const auto& atom : atoms) {
    std::string help;
    atom->GetHelpText(help);
    EXPECT_EQ(help, "fill me in!") << atom->GetAtomType();
    EXPECT_EQ(atom->fStatus, 0);
  }
}

TEST_F(InfoAtoms, ChooserAtomsKeepTheirSettings) {
  QDColour red;
  red.Set(0xFFFF, 0, 0);
  // Arguments after the title are two flags, the value and an optional colour pointer; here both
  // flags are false, the value is 7 and the red component of the colour is kept.
  TChooserAtom coloured(kInfoAltitude, 3, LStr255("Altitude"), false, false, 7, &red);
  EXPECT_FALSE(coloured.fChosen);
  EXPECT_FALSE(coloured.fEnabled);
  EXPECT_EQ(coloured.fValue, 7);
  EXPECT_EQ(coloured.fColour.red, 0xFFFF);
  // Without a colour pointer the chooser's colour matches a value-initialised QDColour.
  TChooserAtom plain(kInfoAltitude, 3, LStr255("Altitude"), true, true, 0);
  const QDColour standard{};
  EXPECT_EQ(plain.fColour.red, standard.red);
}

TEST_F(InfoAtoms, TitlesCompareIgnoringCaseShorterFirst) {
  // Builds two static atoms with the given titles and reduces the comparator's answer to its sign,
  // since only the sign is checked.
  auto compare = [](const char* a, const char* b) {
    TStaticAtom x(1, 0, LStr255(a), LStr255("")), y(2, 0, LStr255(b), LStr255(""));
    TInfoAtom* px = &x;
    TInfoAtom* py = &y;
    // The comparator receives pointers to the array items, which are themselves atom pointers,
    // hence the addresses of px and py.
    const SInt32 r = TInfoAtomTitleComparator::GetComparator()->CompareItems(&px, &py, 0, 0);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  };
  // Case is ignored, so "Azimuth" sorts after "altitude" ('z' after 'l'); a title that begins a
  // longer one sorts first; a byte above 0x7F sorts after 'z' because bytes compare unsigned.
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"Right Ascension", "RIGHT ascension", 0},
      {"Rise", "Rise Time", -1},  // the beginning of a longer title sorts first
      {"Rise Time", "Rise", 1},
      {"Azimuth", "altitude", 1},
      {"", "a", -1},
      {"\xE9t\xE9", "zone", 1},  // bytes as unsigned values
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(compare(c.a, c.b), c.order);
  }
}

TEST_F(InfoAtoms, ArraysSortByIdentifierAndAreDeletedWhole) {
  // Allocated with new because DeleteAtomArray deletes the array with its atoms and sets the
  // caller's pointer to null.
  auto* atoms = new TArray<TInfoAtom*>;
  for (AtomTypeT id : {2705, 100, 6760, 400}) atoms->Append(new TSceneAtom(id, 0, LStr255("")));
  // Orders the atoms by their type identifier.
  atoms->SetComparator(TInfoAtomComparator::GetComparator(), false);
  atoms->SortItems();
  std::vector<AtomTypeT> ids;
  // TArray indexes from 1 to GetCount inclusive.
  for (SInt32 i = 1; i <= atoms->GetCount(); ++i) ids.push_back(atoms->ItemAt(i)->GetAtomType());
  EXPECT_EQ(ids, (std::vector<AtomTypeT>{100, 400, 2705, 6760}));
  DeleteAtomArray(atoms);  // the sanitized build's leak check sees every atom go
  EXPECT_EQ(atoms, nullptr);
  DeleteAtomArray(atoms);  // a null pointer: nothing
  EXPECT_EQ(atoms, nullptr);
}

TEST_F(InfoAtoms, TheVocabularyAndTheEphemerisColumns) {
  struct Case {
    AtomTypeT id;
    SInt16 list, index;
    SInt32 group;
    FourCharCode column;
  } cases[] = {
      {140, 10084, 13, 0, 'Type'}, {511, 10007, 9, 3, 'AltA'},   {2705, 10007, 12, 6, 'pMag'},
      {5020, 10007, 80, 1, 0},     {6401, 0, 0, 7, 0},           {6705, 10172, 2, 8, 'LTim'},
      {7220, 10172, 9, 9, 0},      {1300, 10007, 70, 4, 'Dist'}, {2911, 10007, 85, 6, 'pIll'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each entry gives a title list, an index in it and a group; GetAtomColumnCode answers a
    // four-character code, or 0 for identifiers without an ephemeris column.
    const SAtomVocabularyEntry* entry = FindAtomVocabularyEntry(c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->titleList, c.list);
    EXPECT_EQ(entry->titleIndex, c.index);
    EXPECT_EQ(entry->group, c.group);
    EXPECT_EQ(GetAtomColumnCode(c.id), c.column);
  }
  EXPECT_EQ(FindAtomVocabularyEntry(210)->group, 0);  // the selection's export row comes first
  // An identifier not in the vocabulary gives null.
  EXPECT_EQ(FindAtomVocabularyEntry(12345), nullptr);

  TArray<TChooserAtom*> choosers;
  // The choosers are created with new for the caller, which deletes each one in the loop below.
  MakeDefaultEphemerisChoosers(choosers);
  std::vector<AtomTypeT> ids, chosen;
  for (SInt32 i = 1; i <= choosers.GetCount(); ++i) {
    TChooserAtom* c = choosers.ItemAt(i);
    ids.push_back(c->GetAtomType());
    if (c->fChosen) chosen.push_back(c->GetAtomType());
    EXPECT_TRUE(c->fEnabled);
    EXPECT_EQ(c->fValue, 0);
    delete c;
  }
  // The seven chosen ones keep their relative order but are not the first seven; every chooser is
  // enabled with value 0.
  EXPECT_EQ(ids, (std::vector<AtomTypeT>{6705, 6765, 6700, 6760, 510, 511, 620, 621, 140, 400, 300,
                                         305, 310, 2705, 1300, 2910, 2911}));
  EXPECT_EQ(chosen, (std::vector<AtomTypeT>{6705, 510, 511, 620, 621, 140, 400}));
}

}  // namespace
