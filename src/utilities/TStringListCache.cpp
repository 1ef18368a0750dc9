/*
 * Reads one 'STR#' resource into owned copies of its counted strings and serves items by index
 * from 1. The array keeps one cache per list id, kept sorted by a shared comparator so lookups by
 * key work. GetString finds or creates the cache. A list that was missing is looked for again once
 * the count of opened resource files has changed. The array owns every cache and deletes them when
 * it is destroyed.
 */
#include "utilities/TStringListCache.h"

#include <cstring>

#include "framework/core/LString.h"
#include "framework/core/StScopeObjects.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"

TStringListCache::TStringListCache(SInt16 listID, bool load) : fListID(listID) {
  if (load) Load();
}

TStringListCache::~TStringListCache() {
  for (unsigned char* item : fItems) delete[] item;
}

void TStringListCache::Load() {
  // The count is taken before looking, so ReloadIfMissing compares against the state in which the
  // list was missed.
  fOpensAtLoad = CountResFileOpens();
  StResourceLoader list(kStringListType, SInt16(fListID), false);
  // A missing list leaves fFound false and fItems unchanged.
  if (!list.IsValid()) return;
  fFound = true;
  const UInt8* bytes = reinterpret_cast<const UInt8*>(*list.Get());
  const SInt32 size = GetHandleSize(list.Get());
  const SInt16 count = CountStringListItems(bytes, size);
  // Every slot starts null, so an item that fails to read stays null and reads back as empty.
  fItems.assign(count, nullptr);
  for (SInt16 n = 1; n <= count; ++n) {
    Str255 text;
    if (!GetStringListItem(bytes, size, n, text)) continue;  // cut off: not read
    // Copies the length byte plus the text: "abc" takes 4 bytes.
    fItems[n - 1] = new unsigned char[1 + text[0]];
    std::memcpy(fItems[n - 1], text, 1 + text[0]);
  }
}

void TStringListCache::ReloadIfMissing() {
  if (!fFound && fOpensAtLoad != CountResFileOpens()) Load();
}

void TStringListCache::GetString(SInt32 index, LString& out) const {
  // Cleared first so every early return yields an empty string.
  out.AssignBytes(nullptr, 0);
  if (index < 1 || index > GetCount() || !fItems[index - 1]) return;
  out.AssignPString(fItems[index - 1]);
}

namespace {

SInt32 ListIDOf(const void* item) {
  // The array passes a pointer to its stored element, which is itself a pointer to the cache;
  // hence the double indirection.
  return (*static_cast<TStringListCache* const*>(item))->GetListID();
}

SInt32 Order(SInt32 a, SInt32 b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

SInt32 TStringListCacheComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                                SInt32) const {
  return Order(ListIDOf(itemA), ListIDOf(itemB));
}

bool TStringListCacheComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32,
                                            SInt32) const {
  return ListIDOf(itemA) == ListIDOf(itemB);
}

SInt32 TStringListCacheComparator::CompareWithKey(const void* item, SInt32, const void* key) const {
  return Order(ListIDOf(item), *static_cast<const SInt32*>(key));
}

bool TStringListCacheComparator::MatchesKey(const void* item, SInt32, const void* key) const {
  return ListIDOf(item) == *static_cast<const SInt32*>(key);
}

LComparator* TStringListCacheComparator::Duplicate() const {
  return new TStringListCacheComparator(*this);
}

TStringListCacheComparator* TStringListCacheComparator::GetComparator() {
  // Allocated on the first call and never deleted, so it stays valid for the static array,
  // including during exit.
  static TStringListCacheComparator* sShared = new TStringListCacheComparator;
  return sShared;
}

TStringListCacheArray::TStringListCacheArray() {
  SetComparator(TStringListCacheComparator::GetComparator(), false);
  SetKeepSorted(true);
}

TStringListCacheArray::~TStringListCacheArray() {
  TStringListCache* cache = nullptr;
  while (PopLast(cache)) delete cache;
}

void TStringListCacheArray::GetString(LString& out, SInt16 listID, SInt32 index) {
  out.AssignBytes(nullptr, 0);
  const SInt32 key = listID;
  TStringListCache* cache = nullptr;
  // IndexOfKey answers 0 when no cache has this id; found positions start at 1.
  if (const SInt32 at = IndexOfKey(&key)) {
    cache = ItemAt(at);
    cache->ReloadIfMissing();
  } else {
    // A missing list is kept too, so its resource is asked for only once a resource file.
    cache = new TStringListCache(listID, true);
    if (!Append(cache)) {
      // The array did not take the cache, so it is freed here.
      delete cache;
      return;
    }
  }
  cache->GetString(index, out);
}

TStringListCacheArray& GetStringListCacheArray() {
  // Made on first use, so strings built by other start-up initialisers find it.
  static TStringListCacheArray sArray;
  return sArray;
}
