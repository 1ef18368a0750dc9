/*
 * Implements handles as a heap record whose first field points to the bytes. The handle given out
 * is that field's address, and BlockOf turns it back into the record. Every call stores its result
 * in a per-thread error that MemError reports, so callers check MemError after void calls such as
 * SetHandleSize. The bytes live in malloc memory and may move on resize, while the locked bit
 * forbids growing.
 */
#include "platform/quicktime/QTMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The master-pointer record: the handle is the address of `bytes`.
struct HandleBlock {
  // Must stay the first member, because BlockOf relies on the handle and the record having the
  // same address.
  char* bytes;
  SInt32 size;
  SInt8 state;
};

// Per thread, so one thread's failure never shows in another thread's MemError.
thread_local OSErr tMemError = noErr;

HandleBlock* BlockOf(Handle h) { return reinterpret_cast<HandleBlock*>(h); }

OSErr Fail(OSErr err) {
  tMemError = err;
  return err;
}

}  // namespace

OSErr MemError() { return tMemError; }

Handle NewHandle(SInt32 size) {
  // The comma form records the error and still returns null.
  if (size < 0) return Fail(paramErr), nullptr;
  auto* block = new (std::nothrow) HandleBlock{nullptr, size, 0};
  if (!block) return Fail(memFullErr), nullptr;
  // Size 0 still gets one byte, so the master pointer of a live handle is never null; callers that
  // test *h rely on that.
  block->bytes = static_cast<char*>(std::malloc(size > 0 ? size : 1));
  if (!block->bytes) {
    delete block;
    return Fail(memFullErr), nullptr;
  }
  tMemError = noErr;
  return &block->bytes;
}

Handle NewHandleClear(SInt32 size) {
  Handle h = NewHandle(size);
  if (h && size > 0) std::memset(*h, 0, size);
  return h;
}

void DisposeHandle(Handle h) {
  if (!h) return void(Fail(nilHandleErr));
  HandleBlock* block = BlockOf(h);
  std::free(block->bytes);
  delete block;
  tMemError = noErr;
}

SInt32 GetHandleSize(Handle h) {
  if (!h) return Fail(nilHandleErr), 0;
  tMemError = noErr;
  return BlockOf(h)->size;
}

void SetHandleSize(Handle h, SInt32 newSize) {
  if (!h) return void(Fail(nilHandleErr));
  if (newSize < 0) return void(Fail(paramErr));
  HandleBlock* block = BlockOf(h);
  // An unchanged size returns without touching the bytes, even on a locked handle.
  if (newSize == block->size) return void(tMemError = noErr);
  // A locked block cannot move; it may only shrink in place.
  if ((block->state & kHandleLockedBit) && newSize > block->size) return void(Fail(memFullErr));
  // realloc may move the bytes, so any saved *h is stale afterwards. On failure the old bytes and
  // size stay.
  char* moved = static_cast<char*>(std::realloc(block->bytes, newSize > 0 ? newSize : 1));
  if (!moved) return void(Fail(memFullErr));
  block->bytes = moved;
  block->size = newSize;
  tMemError = noErr;
}

void HLock(Handle h) {
  if (!h) return void(Fail(nilHandleErr));
  BlockOf(h)->state |= kHandleLockedBit;
  tMemError = noErr;
}

void HUnlock(Handle h) {
  if (!h) return void(Fail(nilHandleErr));
  BlockOf(h)->state &= ~kHandleLockedBit;
  tMemError = noErr;
}

SInt8 HGetState(Handle h) {
  if (!h) return Fail(nilHandleErr), 0;
  tMemError = noErr;
  return BlockOf(h)->state;
}

void HSetState(Handle h, SInt8 state) {
  if (!h) return void(Fail(nilHandleErr));
  BlockOf(h)->state = state;
  tMemError = noErr;
}

void HSetRBit(Handle h) {
  if (!h) return void(Fail(nilHandleErr));
  BlockOf(h)->state |= kHandleResourceBit;
  tMemError = noErr;
}

void HClrRBit(Handle h) {
  if (!h) return void(Fail(nilHandleErr));
  BlockOf(h)->state &= ~kHandleResourceBit;
  tMemError = noErr;
}

// Shrinks to size 0 through SetHandleSize, which keeps one byte allocated so the master pointer
// stays non-null.
void EmptyHandle(Handle h) { SetHandleSize(h, 0); }

OSErr PtrToHand(const void* src, Handle* dst, SInt32 size) {
  *dst = NewHandle(size);
  if (!*dst) return MemError();
  if (size > 0) std::memcpy(**dst, src, size);
  return noErr;
}

OSErr HandToHand(Handle* h) {
  if (!h || !*h) return Fail(nilHandleErr);
  Handle copy = nullptr;
  // On success *h is replaced by the copy, and the original handle is left alive, still for the
  // caller to dispose of.
  OSErr err = PtrToHand(**h, &copy, GetHandleSize(*h));
  if (err == noErr) *h = copy;
  return err;
}

OSErr PtrAndHand(const void* src, Handle h, SInt32 size) {
  if (!h) return Fail(nilHandleErr);
  const SInt32 old = GetHandleSize(h);
  // Grows first and copies after, since the bytes may have moved. A locked handle cannot grow and
  // gives memFullErr, with nothing appended.
  SetHandleSize(h, old + size);
  if (MemError() != noErr) return MemError();
  if (size > 0) std::memcpy(*h + old, src, size);
  return noErr;
}

void BlockMoveData(const void* src, void* dst, SInt32 size) {
  if (size > 0) std::memmove(dst, src, size);
}
