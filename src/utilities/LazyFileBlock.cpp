/*
 * Holds a file region as a Memory Manager handle filled on demand: Load allocates or regrows the
 * handle, reads from the file's data fork and records success, and the destructor disposes of the
 * handle.
 */
#include "utilities/LazyFileBlock.h"

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "platform/quicktime/QTFiles.h"
#include "platform/quicktime/QTMemory.h"

LazyFileBlock::LazyFileBlock(LFile* file, SInt32 offset, SInt32 size)
    : fFile(file), fOffset(offset), fSize(size) {}

LazyFileBlock::~LazyFileBlock() {
  if (fBlock) DisposeHandle(fBlock);
}

void LazyFileBlock::Load(bool& wasLoaded) {
  wasLoaded = fLoaded;
  // A handle whose master pointer is non-null still holds its bytes, so nothing is read and
  // wasLoaded keeps the earlier flag.
  if (fBlock && *fBlock) return;
  try {
    if (fBlock) {  // purged: give it its size again
      SetHandleSize(fBlock, fSize);
      if (const OSErr err = MemError()) RaiseError(err);
    } else {
      fBlock = NewHandle(fSize);
      if (!fBlock) RaiseError('nilP');
    }
    // Locked so the block cannot move while FSRead writes into it; it stays locked after success.
    HLock(fBlock);
    const SInt16 ref = fFile ? fFile->GetDataForkRef() : SInt16(-1);
    if (const OSErr err = SetFPos(ref, fsFromStart, fOffset)) RaiseError(err);
    SInt32 count = fSize;
    // FSRead takes the count by pointer and may lower it to the number of bytes actually read.
    if (const OSErr err = FSRead(ref, &count, *fBlock)) RaiseError(err);
  } catch (...) {
    if (fBlock) DisposeHandle(fBlock);
    fBlock = nullptr;
    throw;
  }
  fLoaded = true;
  wasLoaded = true;
}
