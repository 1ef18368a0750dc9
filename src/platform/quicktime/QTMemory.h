// Relocatable memory blocks of the media layer. A handle points at a master pointer, which
// points at the block's bytes; the bytes may move when the block is resized unless locked.
#pragma once

#include <cstddef>

#include "platform/quicktime/MacTypes.h"

// Handle state bits as HGetState reports them.
enum : SInt8 {
  kHandleLockedBit = static_cast<SInt8>(0x80),
  kHandlePurgeableBit = 0x40,
  kHandleResourceBit = 0x20,
};

Handle NewHandle(SInt32 size);
Handle NewHandleClear(SInt32 size);
void DisposeHandle(Handle h);
SInt32 GetHandleSize(Handle h);
void SetHandleSize(Handle h, SInt32 newSize);
void HLock(Handle h);
void HUnlock(Handle h);
SInt8 HGetState(Handle h);
void HSetState(Handle h, SInt8 state);
void HSetRBit(Handle h);
void HClrRBit(Handle h);
void EmptyHandle(Handle h);
OSErr PtrToHand(const void* src, Handle* dst, SInt32 size);
OSErr HandToHand(Handle* h);
OSErr PtrAndHand(const void* src, Handle h, SInt32 size);
void BlockMoveData(const void* src, void* dst, SInt32 size);

// The result of the last memory call on this thread.
OSErr MemError();
