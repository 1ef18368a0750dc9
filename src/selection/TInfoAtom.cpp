/*
 * Supplies the value texts of the atom kinds by asking the selection or the scene, or by giving a
 * fixed text. It also frees atom arrays and orders atoms by identifier or by title through shared
 * comparator instances.
 */
#include "selection/TInfoAtom.h"

#include <algorithm>

#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

// toupper of the C locale.
int UpperC(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
// Comparator items point at the array slots, which hold TInfoAtom pointers.
const TInfoAtom* AtomOf(const void* item) {
  return *static_cast<const TInfoAtom* const*>(item);
}
}  // namespace

void TInfoAtom::GetValueText(LStr255&, TScene*, bool) {}

void TInfoAtom::GetHelpText(std::string& out) const {
  out = "fill me in!";
}

void TSelectionAtom::GetValueText(LStr255& out, TScene* scene, bool formatted) {
  if (fSelection)
    fSelection->GetInfoAtomText(GetAtomType(), scene ? scene->GetSituation() : nullptr, out, this,
                                formatted);
}

void TStaticAtom::GetValueText(LStr255& out, TScene*, bool) {
  out = fText;
}

void TSceneAtom::GetValueText(LStr255& out, TScene* scene, bool formatted) {
  if (scene) scene->GetInfoAtomText(GetAtomType(), out, formatted);
}

// The location's atom texts come with the location kinds; the text stays unchanged.
void TLocationAtom::GetValueText(LStr255&, TScene*, bool) {}

void DeleteAtomArray(TArray<TInfoAtom*>*& atoms) {
  if (!atoms) return;
  // TArray indexes from 1.
  for (SInt32 i = 1; i <= atoms->GetCount(); ++i) delete atoms->ItemAt(i);
  delete atoms;
  atoms = nullptr;
}

SInt32 TInfoAtomComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                         SInt32) const {
  // Subtracting in 64 bits keeps identifiers at the SInt32 limits from overflowing.
  const SInt64 difference = SInt64(AtomOf(itemA)->GetAtomType()) - AtomOf(itemB)->GetAtomType();
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

TInfoAtomComparator* TInfoAtomComparator::GetComparator() {
  // One shared instance, built on first use.
  static TInfoAtomComparator comparator;
  return &comparator;
}

SInt32 TInfoAtomTitleComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                              SInt32) const {
  LStr255 a, b;
  AtomOf(itemA)->GetTitle(a);
  AtomOf(itemB)->GetTitle(b);
  // E.g. "mars" against "Mars2": the first four characters agree in upper case, so the shorter
  // title sorts first.
  const SInt32 common = std::min(a.GetLength(), b.GetLength());
  for (SInt32 i = 1; i <= common; ++i) {
    // Only ASCII letters are folded; other bytes compare as unsigned values.
    const int ca = UpperC(*a.CharAt(UInt16(i))), cb = UpperC(*b.CharAt(UInt16(i)));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.GetLength() < b.GetLength() ? -1 : (a.GetLength() > b.GetLength() ? 1 : 0);
}

TInfoAtomTitleComparator* TInfoAtomTitleComparator::GetComparator() {
  static TInfoAtomTitleComparator comparator;
  return &comparator;
}
