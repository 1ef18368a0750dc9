/*
 * Builds, on first use, a table of named object-type codes with two sorted indexes, plus a type
 * menu, and answers lookups by code, name and menu command. Table() owns every TObjectType. The
 * code index and name index hold pointers into it, sorted by their comparators so the arrays' key
 * search works. The menu is built from the leading rows of the same code list and owned by
 * MenuItems(). Its TArray of pointers carries each entry's used flag between ClearObjectTypesUsed,
 * MarkObjectTypeUsed and UsedObjectTypes.
 */
#include "selection/UObjectTypes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// toupper of the C locale.
int UpperC(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

struct STableRow {
  FourCharCode code;
  SInt16 nameIndex;
};

// In building order: the codes named by list 10200, then the second names from list 10201.
constexpr STableRow kNamedCodes[] = {
    {'xxxx', 77}, {'Cxxx', 1},  {'CAxx', 4},  {'CCxx', 2},  {'CSxx', 3},  {'sxxx', 6},
    {'sSxx', 12}, {'sPxx', 7},  {'sCxx', 8},  {'sAxx', 9},  {'sMxx', 10}, {'ssxx', 11},
    {'sOxx', 13}, {'sDxx', 14}, {'Sxxx', 16}, {'SMxx', 17}, {'SM2x', 18}, {'SM3x', 19},
    {'SxxV', 20}, {'SMxV', 21}, {'SxEV', 22}, {'Gxxx', 24}, {'GCxx', 25}, {'GExx', 26},
    {'GEe-', 27}, {'GEe0', 28}, {'GEe+', 29}, {'GES-', 30}, {'GLS0', 31}, {'GLS+', 32},
    {'GTS0', 33}, {'GBxx', 80}, {'GBax', 81}, {'GBab', 82}, {'GBbx', 83}, {'GBbc', 84},
    {'GBcx', 85}, {'GBcd', 86}, {'GBdx', 87}, {'GBmx', 88}, {'GSxx', 34}, {'GSSa', 35},
    {'GSSA', 36}, {'GSSb', 37}, {'GSSB', 38}, {'GSSc', 39}, {'GSSC', 40}, {'GSSd', 41},
    {'GIxx', 42}, {'GISd', 43}, {'GISm', 44}, {'GImx', 45}, {'GI0x', 46}, {'Nxxx', 50},
    {'NDxx', 51}, {'Ndxx', 52}, {'NPxx', 53}, {'NRxx', 54}, {'Kxxx', 55}, {'KGxx', 56},
    {'KOxx', 57}, {'KNxx', 78}, {'Oxxx', 58}, {'OGxx', 59}, {'OHxx', 60}, {'OQxx', 61},
    {'ORxx', 62}, {'ONxx', 63}, {'OBxx', 64}, {'Xxxx', 67}, {'Mxxx', 71}, {'MSxx', 72},
    {'MSGx', 73}, {'MSAx', 74}, {'MPxx', 75}, {'MMxx', 76}, {'Zxxx', 79},
};
// These go only into the name index. A search by a second name therefore finds its code, while
// GetObjectTypeName, which uses the code index, still gives the first name.
constexpr STableRow kSecondNames[] = {{'Xxxx', 1}, {'SxEV', 2}, {'Gxxx', 3}, {'Sxxx', 4}};

constexpr SInt16 kUnknownTypeName = 77;
constexpr SInt16 kAnyTypeMenuName = 2;
// The menu takes the first 76 of the 77 rows of kNamedCodes, so 'Zxxx' gets no menu entry. Row 0,
// 'xxxx', becomes the any-type entry.
constexpr SInt32 kTypeMenuEntries = 76;

SInt32 Sign(SInt64 difference) {
  // Reduces a difference to -1, 0 or 1. The callers widen to 64 bits first, so the sign is never
  // lost to overflow.
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Example: "star" against "STARS" matches on all 4 shared characters, then lengths 4 and 5 give
// -1. "Star" against "STAR" gives 0.
SInt32 CompareUpper(const LString& a, const LString& b) {
  const SInt32 common = std::min(a.GetLength(), b.GetLength());
  // LString characters are indexed from 1, so the loop runs from 1 to the shorter length
  // inclusive.
  for (SInt32 i = 1; i <= common; ++i) {
    const int ca = UpperC(*a.CharAt(UInt16(i))), cb = UpperC(*b.CharAt(UInt16(i)));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return Sign(SInt64(a.GetLength()) - b.GetLength());
}

const TObjectType* Entry(const void* item) {
  // The item is read as a pointer to a stored TObjectType*, hence the double dereference.
  return *static_cast<const TObjectType* const*>(item);
}

struct STable {
  // The unique_ptrs keep each TObjectType at a fixed address while the vector grows, so the
  // pointers held by both indexes stay valid.
  std::vector<std::unique_ptr<TObjectType>> entries;
  TArray<TObjectType*> byCode;
  TArray<TObjectType*> byName;
};

STable& Table() {
  static STable table;
  return table;
}

std::vector<std::unique_ptr<TTypeMenuItem>>& MenuItems() {
  static std::vector<std::unique_ptr<TTypeMenuItem>> items;
  return items;
}

}  // namespace

SInt32 TObjectTypeIDComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                             SInt32) const {
  // Codes compare as signed 32-bit values. Their difference is taken in 64 bits because, for
  // example, 0x7FFFFFFF minus -0x80000000 does not fit in 32.
  return Sign(SInt64(SInt32(Entry(itemA)->fCode)) - SInt32(Entry(itemB)->fCode));
}

SInt32 TObjectTypeIDComparator::CompareWithKey(const void* item, SInt32, const void* key) const {
  return Sign(SInt64(SInt32(Entry(item)->fCode)) - SInt32(*static_cast<const FourCharCode*>(key)));
}

SInt32 TObjectTypeNameComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                               SInt32) const {
  return CompareUpper(Entry(itemA)->fName, Entry(itemB)->fName);
}

SInt32 TObjectTypeNameComparator::CompareWithKey(const void* item, SInt32, const void* key) const {
  return CompareUpper(Entry(item)->fName, *static_cast<const LString*>(key));
}

TArray<TObjectType*>* BuildObjectTypeTable() {
  STable& table = Table();
  // A non-empty owner means the table is already built. Each later call returns the same name
  // index without adding rows again.
  if (!table.entries.empty()) return &table.byName;
  auto add = [&](const STableRow& row, SInt16 list, bool inCodeIndex) {
    table.entries.push_back(
        std::make_unique<TObjectType>(TObjectType{row.code, LStr255(list, row.nameIndex)}));
    TObjectType* entry = table.entries.back().get();
    if (inCodeIndex) table.byCode.Append(entry);
    table.byName.Append(entry);
  };
  // Named codes go into both indexes, and second names only into the name index.
  for (const STableRow& row : kNamedCodes) add(row, kObjectTypeNames, true);
  for (const STableRow& row : kSecondNames) add(row, kObjectTypeSecondNames, false);
  // Comparators are set before sorting because both the sort and the later IndexOfKey searches use
  // them.
  table.byCode.SetComparator(new TObjectTypeIDComparator);
  table.byName.SetComparator(new TObjectTypeNameComparator);
  table.byCode.SortItems();
  table.byName.SortItems();
  return &table.byName;
}

TArray<TObjectType*>* GetObjectTypeCodeIndex() {
  BuildObjectTypeTable();
  return &Table().byCode;
}

void GetObjectTypeName(FourCharCode code, LString& out) {
  TArray<TObjectType*>* byCode = GetObjectTypeCodeIndex();
  const SInt32 index = byCode->IndexOfKey(&code);
  TObjectType* entry = nullptr;
  // An index of 0 or less is taken as not found, and the unknown-type name (10200, 77) is used.
  if (index > 0 && byCode->GetItemAt(index, entry))
    out = entry->fName;
  else
    out.LoadFromResource(kObjectTypeNames, kUnknownTypeName);
}

FourCharCode GetObjectTypeFromName(const LString& name) {
  // An empty text returns before the table is built or searched.
  if (name.GetLength() == 0) return 'xxxx';
  TArray<TObjectType*>* byName = BuildObjectTypeTable();
  // The key is built as an LStr255 because the name comparator reads its key as an LString.
  const LStr255 key(name);
  const SInt32 index = byName->IndexOfKey(&key);
  TObjectType* entry = nullptr;
  return index > 0 && byName->GetItemAt(index, entry) ? entry->fCode : 'xxxx';
}

TArray<TTypeMenuItem*>* BuildTypeMenu() {
  static TArray<TTypeMenuItem*> menu;
  // A non-empty menu means it was already built.
  if (menu.GetCount() > 0) return &menu;
  SInt32 command = kFirstTypeMenuCommand;
  for (SInt32 i = 0; i < kTypeMenuEntries; ++i) {
    const STableRow& row = kNamedCodes[i];
    auto item = std::make_unique<TTypeMenuItem>();
    // The first row, 'xxxx', is titled from the find texts instead of the type names.
    if (i == 0)
      item->fName.LoadFromResource(kFindTexts, kAnyTypeMenuName);
    else
      item->fName.LoadFromResource(kObjectTypeNames, row.nameIndex);
    item->fCode = row.code;
    // Commands are consecutive, so entry i gets 8500 + i. TypeCodeFromMenuCommand(8500) gives
    // 'xxxx', and the last entry gets 8575.
    item->fCommand = command++;
    // The menu holds raw pointers. MenuItems() keeps ownership so the items live as long as the
    // menu.
    menu.Append(item.get());
    MenuItems().push_back(std::move(item));
  }
  return &menu;
}

TTypeMenuItem* FindTypeMenuItem(FourCharCode code) {
  TArray<TTypeMenuItem*>* menu = BuildTypeMenu();
  // Linear search over the 1-based array; for a repeated code, the first entry wins.
  for (SInt32 i = 1; i <= menu->GetCount(); ++i)
    if (menu->ItemAt(i)->fCode == code) return menu->ItemAt(i);
  return nullptr;
}

TTypeMenuItem* MarkObjectTypeUsed(FourCharCode code) {
  TTypeMenuItem* item = FindTypeMenuItem(code);
  if (item) item->fUsed = true;
  return item;
}

void ClearObjectTypesUsed() {
  TArray<TTypeMenuItem*>* menu = BuildTypeMenu();
  for (SInt32 i = 1; i <= menu->GetCount(); ++i) menu->ItemAt(i)->fUsed = false;
}

std::set<FourCharCode> UsedObjectTypes() {
  std::set<FourCharCode> used;
  TArray<TTypeMenuItem*>* menu = BuildTypeMenu();
  for (SInt32 i = 1; i <= menu->GetCount(); ++i)
    if (menu->ItemAt(i)->fUsed) used.insert(menu->ItemAt(i)->fCode);
  return used;
}

FourCharCode TypeCodeFromMenuCommand(SInt32 command) {
  TArray<TTypeMenuItem*>* menu = BuildTypeMenu();
  for (SInt32 i = 1; i <= menu->GetCount(); ++i)
    if (menu->ItemAt(i)->fCommand == command) return menu->ItemAt(i)->fCode;
  return 'xxxx';
}

void TypeCodeToText(FourCharCode code, LString& out) {
  // When the text cannot hold more than 4 characters it is left unchanged.
  if (out.GetMaxLength() <= 4) return;
  out.AssignFourCharCode(code);
}
