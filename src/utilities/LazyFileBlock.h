// A block of a file's data fork, read into memory on first use.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LFile;

class LazyFileBlock {
 public:
  LazyFileBlock(LFile* file, SInt32 offset, SInt32 size);
  ~LazyFileBlock();
  LazyFileBlock(const LazyFileBlock&) = delete;
  LazyFileBlock& operator=(const LazyFileBlock&) = delete;

  // wasLoaded first receives the loaded flag. A block that still holds its bytes is left as it
  // is; otherwise size bytes are read from the file's open data fork at the offset. Errors are
  // thrown, and the block is then disposed of. On success wasLoaded becomes true.
  void Load(bool& wasLoaded);

  Handle GetBlock() const { return fBlock; }
  bool IsLoaded() const { return fLoaded; }

 private:
  Handle fBlock = nullptr;
  LFile* fFile;
  SInt32 fOffset;
  SInt32 fSize;
  bool fLoaded = false;
};
