/*
 * Holds a key as a counted string in new[] storage and a value as a std::malloc block, and orders
 * such pairs for LComparator-driven lists. The key and value setters build the replacement before
 * releasing the old storage, so a failed allocation leaves the pair as it was. The comparators get
 * item storage that holds a TValuePair pointer, read it out with PairOf, and compare keys either
 * byte by byte or by the system locale's collation. The two getters hand out one shared instance
 * of each comparator.
 */
#include "utilities/TValuePair.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/core/LString.h"
#include "framework/core/UPStrings.h"
#include "platform/win32/WinText.h"

namespace {

// Lays out the length byte and then the bytes. A length of 0 gives a one-byte key holding just 0,
// which is what a null key becomes in the constructor.
unsigned char* NewCountedCopy(const unsigned char* bytes, UInt8 length) {
  auto* key = new unsigned char[length + 1];
  key[0] = length;
  if (length > 0) std::memcpy(key + 1, bytes, length);
  return key;
}

UInt8* NewBlockCopy(const void* bytes, SInt32 length) {
  // Null bytes, or a length of 0 or less, give no block; callers treat that as an empty value.
  if (!bytes || length <= 0) return nullptr;
  auto* block = static_cast<UInt8*>(std::malloc(static_cast<size_t>(length)));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, bytes, static_cast<size_t>(length));
  return block;
}

const TValuePair* PairOf(const void* item) {
  const TValuePair* pair;
  // The item is storage holding a pointer. Copying it out byte by byte works whatever the
  // storage's alignment.
  std::memcpy(&pair, item, sizeof pair);
  return pair;
}

SInt32 CompareBytes(const unsigned char* a, const unsigned char* b) {
  // Skips each length byte and passes both lengths separately.
  return CompareStringBytes(a + 1, b + 1, a[0], b[0]);
}

SInt32 CompareLocale(const unsigned char* a, const unsigned char* b) {
  const int result = CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, reinterpret_cast<LPCSTR>(a + 1), a[0],
                                    reinterpret_cast<LPCSTR>(b + 1), b[0]);
  // CompareStringA answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, or 0 on failure; both
  // the greater case and failure map to 1.
  if (result == CSTR_LESS_THAN) return -1;
  if (result == CSTR_EQUAL) return 0;
  return 1;
}

}  // namespace

TValuePair::TValuePair(const unsigned char* key, const void* bytes, SInt32 length, bool isBinary)
    : fIsBinary(isBinary), fKey(NewCountedCopy(key ? key + 1 : nullptr, key ? key[0] : 0)) {
  // fKey is already allocated, and a throw out of SetValue means the destructor never runs, so the
  // key is freed here before rethrowing.
  try {
    SetValue(bytes, length);
  } catch (...) {
    delete[] fKey;
    throw;
  }
}

TValuePair::~TValuePair() {
  delete[] fKey;
  std::free(fData);
}

void TValuePair::SetKey(const LString& key) {
  // The new key is built before the old one is deleted, so a failed allocation leaves the old key
  // in place.
  unsigned char* fresh = NewCountedCopy(key.GetCharsPtr(), key.GetLength());
  delete[] fKey;
  fKey = fresh;
}

void TValuePair::SetValue(const void* bytes, SInt32 length) {
  UInt8* fresh = NewBlockCopy(bytes, length);
  std::free(fData);
  fData = fresh;
  // A null block (no bytes, or a length of 0 or less) records a length of 0, which keeps fData and
  // fLength in step.
  fLength = fresh ? length : 0;
}

void TValuePair::AdoptValue(void* block, SInt32 length) {
  // Adopting the block that is already held must not free it.
  if (block != fData) std::free(fData);
  fData = static_cast<UInt8*>(block);
  fLength = length;
  // A null block or a non-positive length is released, and the pair is left empty, just as
  // SetValue would leave it.
  if (!fData || fLength <= 0) {
    std::free(fData);
    fData = nullptr;
    fLength = 0;
  }
}

void TValuePair::ConvertCharacterSet() {
  // Only the characters after the length byte are translated; the length byte stays as it is.
  TranslateBufferWithTable129(fKey + 1, fKey[0]);
  TranslateBufferWithTable129(fData, fLength);
  ConvertCRToLF(fData, fLength);
}

SInt32 TFastValuePairComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                              SInt32) const {
  return CompareBytes(PairOf(itemA)->GetKey(), PairOf(itemB)->GetKey());
}

SInt32 TFastValuePairComparator::CompareWithKey(const void* item, SInt32, const void* key) const {
  return CompareBytes(PairOf(item)->GetKey(), static_cast<const unsigned char*>(key));
}

LComparator* TFastValuePairComparator::Duplicate() const {
  return new TFastValuePairComparator;
}

SInt32 TValuePairComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                          SInt32) const {
  return CompareLocale(PairOf(itemA)->GetKey(), PairOf(itemB)->GetKey());
}

SInt32 TValuePairComparator::CompareWithKey(const void* item, SInt32, const void* key) const {
  return CompareLocale(PairOf(item)->GetKey(), static_cast<const unsigned char*>(key));
}

LComparator* TValuePairComparator::Duplicate() const {
  return new TValuePairComparator;
}

LComparator* GetFastValuePairComparator() {
  // Built once, on the first call (a function-local static is initialised only once, even across
  // threads), and never freed, so the pointer stays valid for the program's life.
  static TFastValuePairComparator* const sShared = new TFastValuePairComparator;
  return sShared;
}

LComparator* GetValuePairComparator() {
  static TValuePairComparator* const sShared = new TValuePairComparator;
  return sShared;
}
