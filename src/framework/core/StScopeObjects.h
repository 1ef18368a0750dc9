// Scope-bound owners of a region, a resource, a memory block or a handle's lock, and a byte set
// for a scope: each gives back what it holds when its scope ends, also when an exception passes.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTRegions.h"

class StRegionHolder {
 public:
  // With copyRegion set or no region given, makes a new region (a copy of the given one);
  // otherwise adopts the region.
  StRegionHolder(RgnHandle region, bool copyRegion);
  StRegionHolder(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
  explicit StRegionHolder(const Rect& rect);
  StRegionHolder();
  ~StRegionHolder();
  StRegionHolder(const StRegionHolder&) = delete;
  StRegionHolder& operator=(const StRegionHolder&) = delete;

  RgnHandle Get() const { return fRegion; }
  operator RgnHandle() const { return fRegion; }
  // Gives up ownership; the caller disposes of the region.
  RgnHandle Release() {
    fOwns = false;
    return fRegion;
  }

 private:
  RgnHandle fRegion = nullptr;
  bool fOwns = true;
};

class StResourceLoader {
 public:
  StResourceLoader(ResType type, SInt16 id, bool throwIfMissing = true,
                   bool currentFileOnly = false);
  ~StResourceLoader();
  StResourceLoader(const StResourceLoader&) = delete;
  StResourceLoader& operator=(const StResourceLoader&) = delete;

  // Releases what it holds and loads another resource.
  void Load(ResType type, SInt16 id, bool throwIfMissing = true, bool currentFileOnly = false);
  Handle Get() const { return fResource; }
  operator Handle() const { return fResource; }
  bool IsValid() const { return fResource != nullptr; }

 private:
  void ReleaseIt();
  Handle fResource = nullptr;
};

class StMemoryBlock {
 public:
  explicit StMemoryBlock(SInt32 size, bool throwIfFailed = true, bool clear = false);
  ~StMemoryBlock();
  StMemoryBlock(const StMemoryBlock&) = delete;
  StMemoryBlock& operator=(const StMemoryBlock&) = delete;

  void* Get() const { return fBlock; }
  operator void*() const { return fBlock; }
  // Gives up ownership; the caller frees the block with std::free.
  void* Release() {
    fOwns = false;
    return fBlock;
  }

 private:
  void* fBlock = nullptr;
  bool fOwns = true;
};

class StHandlePin {
 public:
  explicit StHandlePin(Handle handle);
  ~StHandlePin();
  StHandlePin(const StHandlePin&) = delete;
  StHandlePin& operator=(const StHandlePin&) = delete;

 private:
  Handle fHandle = nullptr;
  bool fLockedByMe = false;
};

// Sets a byte to 1 for the scope and puts its old value back at the end.
class StByteChanger {
 public:
  explicit StByteChanger(UInt8& byte) : fByte(byte), fOld(byte) { fByte = 1; }
  ~StByteChanger() { fByte = fOld; }
  StByteChanger(const StByteChanger&) = delete;
  StByteChanger& operator=(const StByteChanger&) = delete;

 private:
  UInt8& fByte;
  UInt8 fOld;
};
