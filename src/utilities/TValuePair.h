// One entry of a value list: a key of at most 255 characters and a value of any length, with
// the two comparators that order entries by key.
#pragma once

#include "framework/core/LComparator.h"
#include "platform/quicktime/MacTypes.h"

class LString;

class TValuePair {
 public:
  // Copies the key (a counted string) and the value bytes.
  TValuePair(const unsigned char* key, const void* bytes, SInt32 length, bool isBinary);
  ~TValuePair();
  TValuePair(const TValuePair&) = delete;
  TValuePair& operator=(const TValuePair&) = delete;

  // The key as a counted string (length byte first).
  const unsigned char* GetKey() const { return fKey; }
  UInt8 GetKeyLength() const { return fKey[0]; }
  void SetKey(const LString& key);

  const UInt8* GetData() const { return fData; }
  UInt8* GetData() { return fData; }
  SInt32 GetLength() const { return fLength; }
  bool IsBinary() const { return fIsBinary; }
  void SetBinary(bool isBinary) { fIsBinary = isBinary; }

  // Replaces the value with a copy of the bytes (no bytes: an empty value).
  void SetValue(const void* bytes, SInt32 length);
  // Replaces the value with a block from std::malloc that the pair then owns.
  void AdoptValue(void* block, SInt32 length);
  // Key and value through the 'TrAn' 129 table; every CR of the value becomes LF.
  void ConvertCharacterSet();

 private:
  bool fIsBinary;
  unsigned char* fKey;     // new[], length byte first
  UInt8* fData = nullptr;  // std::malloc, no terminator; null when empty
  SInt32 fLength = 0;
};

// Items are TValuePair pointers; keys are counted strings.

// Key bytes as unsigned values, the shorter key first on a common prefix.
class TFastValuePairComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  SInt32 CompareWithKey(const void* item, SInt32 size, const void* key) const override;
  LComparator* Duplicate() const override;
};

// The system locale's collation of the keys; a failed comparison sorts after.
class TValuePairComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  SInt32 CompareWithKey(const void* item, SInt32 size, const void* key) const override;
  LComparator* Duplicate() const override;
};

// The shared instances, made on first use and never deleted.
LComparator* GetFastValuePairComparator();
LComparator* GetValuePairComparator();
