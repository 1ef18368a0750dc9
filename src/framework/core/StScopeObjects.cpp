/*
 * Each constructor acquires a region, a resource, a memory block or a handle lock and raises
 * through RaiseError when it cannot, so a holder that was built always holds something valid
 * unless asked not to throw. Each destructor gives back only what the holder still owns: fOwns is
 * cleared by Release, ReleaseIt nulls fResource, and fLockedByMe is set only when this holder took
 * the lock.
 */
#include "framework/core/StScopeObjects.h"

#include <cstdlib>

#include "framework/core/LException.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"

StRegionHolder::StRegionHolder(RgnHandle region, bool copyRegion) {
  if (copyRegion || !region) {
    fRegion = NewRgn();
    if (!fRegion) RaiseError('nilP');
    if (region) {
      CopyRgn(region, fRegion);
      // A constructor that throws never reaches the destructor, so the new region is disposed here
      // before raising.
      if (OSErr err = QDError(); err != noErr) {
        DisposeRgn(fRegion);
        fRegion = nullptr;
        RaiseError(err);
      }
    }
  } else {
    // The adopted region is owned too: the destructor disposes of it unless Release is called
    // first.
    fRegion = region;
  }
}

StRegionHolder::StRegionHolder(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  fRegion = NewRgn();
  if (!fRegion) RaiseError('nilP');
  SetRectRgn(fRegion, left, top, right, bottom);
}

StRegionHolder::StRegionHolder(const Rect& rect) {
  fRegion = NewRgn();
  if (!fRegion) RaiseError('nilP');
  RectRgn(fRegion, &rect);
}

StRegionHolder::StRegionHolder() {
  fRegion = NewRgn();
  if (!fRegion) RaiseError('nilP');
}

StRegionHolder::~StRegionHolder() {
  if (fOwns && fRegion) DisposeRgn(fRegion);
}

StResourceLoader::StResourceLoader(ResType type, SInt16 id, bool throwIfMissing,
                                   bool currentFileOnly) {
  Load(type, id, throwIfMissing, currentFileOnly);
}

StResourceLoader::~StResourceLoader() { ReleaseIt(); }

void StResourceLoader::Load(ResType type, SInt16 id, bool throwIfMissing, bool currentFileOnly) {
  ReleaseIt();
  // Get1Resource looks only in the current resource file; GetResource searches the whole chain.
  fResource = currentFileOnly ? Get1Resource(type, id) : GetResource(type, id);
  if (!fResource && throwIfMissing) {
    OSErr err = ResError();
    // A missing resource with no reported error still raises, as resNotFound, so a caller never
    // catches noErr.
    RaiseError(err != noErr ? err : static_cast<OSErr>(resNotFound));
  }
}

void StResourceLoader::ReleaseIt() {
  if (!fResource) return;
  // A resource goes back to the resource layer; anything else is a plain handle.
  if (HGetState(fResource) & kHandleResourceBit)
    ReleaseResource(fResource);
  else
    DisposeHandle(fResource);
  // Nulled so a later Load or the destructor does not release the same handle twice.
  fResource = nullptr;
}

StMemoryBlock::StMemoryBlock(SInt32 size, bool throwIfFailed, bool clear) {
  // A size of 0 asks calloc for 1 byte, so a zero-size block is still non-null; a negative size
  // gives null and raises when throwIfFailed is set.
  if (clear)
    fBlock = size >= 0 ? std::calloc(size > 0 ? static_cast<size_t>(size) : 1, 1) : nullptr;
  else
    fBlock = TTavroOS::Allocate(size);
  // With throwIfFailed false a failed allocation leaves Get() returning null.
  if (!fBlock && throwIfFailed) RaiseError('nilP');
}

StMemoryBlock::~StMemoryBlock() {
  if (fOwns && fBlock) std::free(fBlock);
}

StHandlePin::StHandlePin(Handle handle) {
  // A null handle makes the pin do nothing.
  if (!handle) return;
  SInt8 state = HGetState(handle);
  if (OSErr err = MemError(); err != noErr) RaiseError(err);
  fHandle = handle;
  // An already locked handle stays locked at the end: only a lock taken here is undone, so an
  // inner pin does not unlock an outer one.
  if (!(state & kHandleLockedBit)) {
    HLock(handle);
    fLockedByMe = true;
  }
}

StHandlePin::~StHandlePin() {
  if (fHandle && fLockedByMe) HUnlock(fHandle);
}
