/*
 * Keeps the info-atom vocabulary in one constant table and answers lookups on it by linear search.
 * A second table lists the default ephemeris columns in display order and marks which start
 * chosen. MakeDefaultEphemerisChoosers joins the two, so each chooser takes its group and title
 * from the vocabulary row with its id.
 */
#include "selection/UInfoAtomTypes.h"

#include "framework/core/LString.h"
#include "selection/TInfoAtom.h"

namespace {

// Each row holds the id, title string list, title index, group, kind and column code. Order
// matters: a lookup returns the first row with an id. So id 210, listed among the selection rows
// and again among the scene rows, always resolves to the earlier, group 0 row.
constexpr SAtomVocabularyEntry kVocabulary[] = {
    // Supplied by every selection.
    {100, 10084, 24, 0, kStaticKind, 0},
    {135, 10084, 12, 0, kStaticKind, 0},
    {140, 10084, 13, 0, kStaticKind, 'Type'},
    {200, 10036, 34, 0, kStaticKind, 0},
    {203, 10036, 30, 0, kSelectionKind, 0},
    {205, 10036, 35, 0, kStaticKind, 0},
    {210, 10036, 37, 0, kStaticKind, 0},
    {300, 10007, 6, 0, kSelectionKind, 'pRis'},
    {305, 10007, 7, 0, kSelectionKind, 'pTra'},
    {310, 10007, 8, 0, kSelectionKind, 'pSet'},
    {400, 10007, 3, 3, kSelectionKind, 'pCon'},
    {405, 10007, 83, 3, kSelectionKind, 0},
    {410, 10007, 84, 3, kSelectionKind, 0},
    {510, 10007, 10, 3, kSelectionKind, 'pAzi'},
    {511, 10007, 9, 3, kSelectionKind, 'AltA'},
    {512, 10007, 87, 3, kSelectionKind, 0},
    {620, 10007, 76, 3, kSelectionKind, 'pRAc'},
    {621, 10007, 77, 3, kSelectionKind, 'pDec'},
    {630, 10007, 78, 3, kSelectionKind, 0},
    {631, 10007, 79, 3, kSelectionKind, 0},
    {740, 10084, 4, 3, kSelectionKind, 0},
    {741, 10084, 3, 3, kSelectionKind, 0},
    {850, 10084, 6, 3, kSelectionKind, 0},
    {851, 10084, 5, 3, kSelectionKind, 0},
    {2705, 10007, 12, 6, kSelectionKind, 'pMag'},
    {2910, 10007, 59, 6, kSelectionKind, 'pSiz'},
    {5020, 10007, 80, 1, kDescriptionKind, 0},
    // Supplied by other selections, with a column code.
    {1300, 10007, 70, 4, kSelectionKind, 'Dist'},
    {2911, 10007, 85, 6, kSelectionKind, 'pIll'},
    // Supplied by the scene, the time and the location.
    {210, 10036, 37, 7, kStaticKind, 0},
    {6400, 10100, 5, 7, kSceneKind, 0},
    {6401, 0, 0, 7, kSceneKind, 0},
    {6402, 0, 0, 7, kSceneKind, 0},
    {6403, 0, 0, 7, kSceneKind, 0},
    {6410, 10100, 8, 7, kSceneKind, 0},
    {6411, 0, 0, 7, kSceneKind, 0},
    {6450, 10100, 11, 7, kSceneKind, 0},
    {6500, 10036, 40, 7, kStaticKind, 0},
    {6700, 10100, 4, 8, kSceneKind, 'UTim'},
    {6705, 10172, 2, 8, kLocationKind, 'LTim'},
    {6760, 10100, 1, 8, kSceneKind, 'JDay'},
    {6765, 10172, 3, 8, kLocationKind, 'STim'},
    {6770, 10100, 2, 8, kSceneKind, 0},
    {7000, 10172, 1, 9, kLocationKind, 0},
    {7001, 10172, 10, 9, kLocationKind, 0},
    {7002, 10172, 11, 9, kLocationKind, 0},
    {7100, 10172, 4, 9, kLocationKind, 0},
    {7110, 10172, 5, 9, kLocationKind, 0},
    {7120, 10172, 6, 9, kLocationKind, 0},
    {7200, 10172, 7, 9, kLocationKind, 0},
    {7210, 10172, 8, 9, kLocationKind, 0},
    {7220, 10172, 9, 9, kLocationKind, 0},
};

// One default ephemeris column: its atom id and whether it starts chosen.
struct SChooser {
  AtomTypeT id;
  bool chosen;
};

// Every id here has a vocabulary row, so each chooser gets a real group and title. The chooser
// list follows this order exactly, with local time first.
constexpr SChooser kEphemerisChoosers[] = {
    {6705, true}, {6765, false}, {6700, false}, {6760, false}, {510, true},   {511, true},
    {620, true},  {621, true},   {140, true},   {400, true},   {300, false},  {305, false},
    {310, false}, {2705, false}, {1300, false}, {2910, false}, {2911, false},
};

}  // namespace

const SAtomVocabularyEntry* GetAtomVocabulary(SInt32& count) {
  // The count comes from the array's size, so adding a row needs no other change.
  count = SInt32(sizeof kVocabulary / sizeof kVocabulary[0]);
  return kVocabulary;
}

const SAtomVocabularyEntry* FindAtomVocabularyEntry(AtomTypeT id) {
  // Stops at the first match, which is what makes duplicate ids resolve to the selection-side row.
  for (const SAtomVocabularyEntry& entry : kVocabulary)
    if (entry.id == id) return &entry;
  return nullptr;
}

FourCharCode GetAtomColumnCode(AtomTypeT id) {
  const SAtomVocabularyEntry* entry = FindAtomVocabularyEntry(id);
  // An unknown id and an id whose row has no column code both give 0.
  return entry ? entry->columnCode : 0;
}

void MakeDefaultEphemerisChoosers(TArray<TChooserAtom*>& choosers) {
  for (const SChooser& chooser : kEphemerisChoosers) {
    const SAtomVocabularyEntry* entry = FindAtomVocabularyEntry(chooser.id);
    LStr255 title;
    // A row with title list 0, such as a continuation row, leaves the title empty. An id without a
    // row also leaves it empty and gets group 0.
    if (entry && entry->titleList) title.LoadFromResource(entry->titleList, entry->titleIndex);
    choosers.Append(
        new TChooserAtom(chooser.id, entry ? entry->group : 0, title, chooser.chosen, true, 0));
  }
}
