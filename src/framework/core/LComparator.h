// Comparators: small stateless objects that order or match the items of an array.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LComparator {
 public:
  LComparator() = default;
  virtual ~LComparator();

  // Negative when A sorts first. The base compares the bytes as unsigned values.
  virtual SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                              SInt32 sizeB) const;
  virtual bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA, SInt32 sizeB) const;
  // The base matches no key.
  virtual SInt32 CompareWithKey(const void* item, SInt32 size, const void* key) const;
  virtual bool MatchesKey(const void* item, SInt32 size, const void* key) const;
  virtual LComparator* Duplicate() const;
};

// Orders 32-bit signed integers by their (wrapping) difference.
class LLongComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                  SInt32 sizeB) const override;
  LComparator* Duplicate() const override;
};

// Orders pointer-size items as unsigned integers of that width.
class LPointerComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                  SInt32 sizeB) const override;
  LComparator* Duplicate() const override;
};

// Process-wide comparators, made on first use and never deleted.
LComparator* GetDefaultComparator();
LComparator* GetLongComparator();
LComparator* GetPointerComparator();
