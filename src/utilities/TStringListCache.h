// The string lists of the resource file, kept in memory once read: one cache per 'STR#' list,
// gathered in a sorted program-wide array that string loading reads through.
#pragma once

#include <vector>

#include "framework/core/LComparator.h"
#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

class LString;

class TStringListCache {
 public:
  // With `load` the list is read at once; a missing list leaves the cache empty.
  TStringListCache(SInt16 listID, bool load);
  virtual ~TStringListCache();
  TStringListCache(const TStringListCache&) = delete;
  TStringListCache& operator=(const TStringListCache&) = delete;

  SInt32 GetListID() const { return fListID; }
  SInt32 GetCount() const { return SInt32(fItems.size()); }
  // Item `index` (from 1); empty for an index outside the list and for an item not read.
  void GetString(SInt32 index, LString& out) const;
  // A list that was missing is read again once another resource file has opened.
  void ReloadIfMissing();

 private:
  void Load();

  SInt32 fListID;
  std::vector<unsigned char*> fItems;  // counted strings (new[]); null for an item not read
  bool fFound = false;
  UInt32 fOpensAtLoad = 0;  // resource files opened when the list was last looked for
};

// Orders caches by list id; compared with a key, the key is a pointer to an SInt32 list id.
class TStringListCacheComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA, SInt32 sizeB) const override;
  SInt32 CompareWithKey(const void* item, SInt32 size, const void* key) const override;
  bool MatchesKey(const void* item, SInt32 size, const void* key) const override;
  LComparator* Duplicate() const override;

  // The shared instance.
  static TStringListCacheComparator* GetComparator();
};

// Owns its caches; lists are read on first use and kept until the array goes.
class TStringListCacheArray : public TArray<TStringListCache*> {
 public:
  TStringListCacheArray();
  ~TStringListCacheArray() override;
  TStringListCacheArray(const TStringListCacheArray&) = delete;
  TStringListCacheArray& operator=(const TStringListCacheArray&) = delete;

  // Item `index` of list `listID`; empty when either is missing. A missing list is looked for
  // again after a resource file opens, so strings asked for early do not stay empty.
  void GetString(LString& out, SInt16 listID, SInt32 index);
};

// The program-wide array, destroyed at exit.
TStringListCacheArray& GetStringListCacheArray();
