// Reading of chunked catalogue files: the sky cut into rows (north to south) and columns of
// chunks, each chunk's bytes found through an index. TChunkedDI knows the grid, decodes index
// entries and keeps the trigonometric tables of the grid; TMetaChunkedDI reads files whose
// chunks lie in blocks, keeping in memory (or mapped) only the blocks the views need.
//
// Nothing read from a file is trusted: a header or table that does not fit the grid or the
// file raises the read error at construction, and an index entry, block or chunk that points
// outside what was read is skipped.
#pragma once

#include <vector>

#include "platform/quicktime/MacTypes.h"

class LFileStream;
class TChunkerBase;
class TScene;
struct ChunkedHeader;
struct FRect;
struct MetaChunkedHeader;

// Objects that act chunk by chunk: the data interfaces and the chunked layers.
class TChunkActionMixin {
 public:
  virtual ~TChunkActionMixin() = default;
};

// What the passes are given by the layer that asks: it counts the blocks found already loaded.
class TChunkUser {
 public:
  virtual ~TChunkUser() = default;
  SInt32 fReusedBlocks = 0;  // "Meta (reused)"
};

// A data interface's per-chunk routine: (chunk bytes, length in bytes, user).
typedef void (TChunkActionMixin::*ChunkCallback)(const UInt8* data, SInt32 length,
                                                 TChunkUser* user);

// Index formats.
enum : SInt32 { kFlatIndexFormat = 1000, kPackedIndexFormat = 2000 };

class TChunkedDI : public TChunkActionMixin {
 public:
  // Takes the open file (owned). Reads the grid from the header; format 1000 also reads the
  // whole index. Raises the read error for a grid or index the file cannot hold.
  TChunkedDI(LFileStream* file, const ChunkedHeader& header);
  ~TChunkedDI() override;
  TChunkedDI(const TChunkedDI&) = delete;
  TChunkedDI& operator=(const TChunkedDI&) = delete;

  // One pass calling the callback for every visible chunk.
  virtual void VisitVisibleChunks(TChunkUser* user, TChunkerBase* chunker, ChunkCallback callback,
                                  TChunkActionMixin* object) = 0;
  // Frees loaded data within a budget of bytes; nothing in the base.
  virtual void ReleaseMemory(SInt32& budget, bool force);
  virtual void BeginChunkPass() {}
  virtual void EndChunkPass() {}
  // Grows the rectangle by a tenth of a chunk column's width on the screen.
  virtual void AddViewMargin(TScene* scene, FRect& view);
  // The callbacks a derived interface offers (picking, device drawing, its own, screen).
  virtual ChunkCallback GetPickCallback() { return nullptr; }
  virtual ChunkCallback GetDeviceDrawCallback() { return nullptr; }
  virtual ChunkCallback GetOwnCallback() { return nullptr; }
  virtual ChunkCallback GetDrawCallback() { return nullptr; }
  // A new block of `length` bytes read from the offset, or none when it cannot be allocated;
  // stream errors are passed on (the block freed).
  virtual UInt8* ReadBlock(LFileStream* file, UInt32 length, UInt32 offset);
  // The index entry of a chunk (format 1000: the in-memory index); outputs are left as they
  // are when the entry is not there.
  virtual void GetIndexEntry(SInt32 column, SInt32 row, TChunkUser* user, UInt32& offset,
                             SInt32& length, SInt16& level);

  // Decodes an 8-byte index entry of a format; another format leaves the outputs.
  static void DecodeIndexEntry(SInt32 format, const UInt8* entry, UInt32& offset, SInt32& length,
                               SInt16& level);

  void GetTrigTables(const double*& columnCos, const double*& columnSin, const double*& rowSin,
                     const double*& rowCos) const;
  SInt32 GetRowCount() const { return fRows; }
  SInt32 GetColumnCount() const { return fColumns; }
  SInt16 GetMinimumLevel() const { return fMinimumLevel; }
  SInt16 GetMaximumLevel() const { return fMaximumLevel; }
  SInt32 GetFormat() const { return fFormat; }
  LFileStream* GetFile() const { return fFile; }

  // Calls the callback with the chunk's bytes inside the block, when the block is there and the
  // chunk lies inside it.
  void ProcessChunk(TChunkActionMixin* object, ChunkCallback callback, SInt32 column, SInt32 row,
                    const UInt8* blockData, UInt32 blockLength, TChunkUser* user);

 protected:
  void BuildTrigTables();

  std::vector<double> fColumnCos, fColumnSin, fRowSin, fRowCos;
  SInt16 fMinimumLevel = -9999;
  SInt16 fMaximumLevel = 32767;
  UInt8* fIndex = nullptr;
  UInt32 fIndexLength = 0;
  LFileStream* fFile;
  SInt32 fFormat;
  SInt32 fRows;
  SInt32 fColumns;
};

class TMetaChunkedDI : public TChunkedDI {
 public:
  // Visit states of a block during one frame.
  enum : SInt16 { kVisited = 0, kNothingVisible = 1, kUnseen = 2, kWanted = 3 };

  struct SBlock {
    UInt8* data = nullptr;
    UInt32 offset = 0;
    UInt32 length = 0;
    SInt16 state = kUnseen;
  };

  // Reads the block table and maps the whole file when mapping is usable.
  TMetaChunkedDI(LFileStream* file, const MetaChunkedHeader& header);
  ~TMetaChunkedDI() override;

  void VisitVisibleChunks(TChunkUser* user, TChunkerBase* chunker, ChunkCallback callback,
                          TChunkActionMixin* object) override;
  void ReleaseMemory(SInt32& budget, bool force) override;
  void GetIndexEntry(SInt32 column, SInt32 row, TChunkUser* user, UInt32& offset, SInt32& length,
                     SInt16& level) override;
  // The first pass: visits the blocks ready in memory; answers the bytes still wanted.
  virtual SInt32 VisitLoadedChunks(TChunkUser* user, TChunkerBase* chunker, ChunkCallback callback,
                                   TChunkActionMixin* object);
  // The second pass: loads and visits what the first left.
  virtual void VisitPendingChunks(TChunkUser* user, TChunkerBase* chunker, ChunkCallback callback,
                                  TChunkActionMixin* object);
  // Frees every idle block when they take too large a share of physical memory.
  virtual void PurgeChunks(bool force);

  // The block's bytes (mapped or loaded), or none when it cannot be had.
  const UInt8* LoadBlock(SInt32 block, TChunkUser* user);
  // Frees a loaded block; answers the bytes freed.
  UInt32 ReleaseBlock(SInt32 block);
  SInt32 BlockOfChunk(SInt32 column, SInt32 row) const;
  bool HasSameFileLength(LFileStream* file) const;

  bool IsMapped() const { return fMapped; }
  SInt32 GetBlockCount() const { return fBlockCount; }
  SInt32 GetTableSize() const { return static_cast<SInt32>(fBlocks.size()); }
  const SBlock& GetBlock(SInt32 block) const { return fBlocks[block]; }

  // Application-wide: whether files may be mapped (cleared for good when one fails), and the
  // physical memory the purge measures against (the start-up's value unless set).
  static bool IsMappingUsable();
  static void SetMappingUsable(bool usable);
  static void SetPhysicalMemory(UInt64 bytes, bool known);
  static bool IsPhysicalMemoryKnown();

 private:
  struct SCellRect {
    SInt32 top, left, bottom, right;  // inclusive
  };

  void MapFile();
  bool IsReady(SInt32 block) const;
  bool IsIdle(SInt32 block) const;
  bool VisitBlock(TChunkActionMixin* object, ChunkCallback callback, TChunkerBase* chunker,
                  SInt32 block, const SCellRect& rect, TChunkUser* user);
  SCellRect CapRect(SInt32 cap) const;
  bool CapOverlapsView(SInt32 cap, const TChunkerBase* chunker) const;
  // The middle blocks of the view with their rectangles, in visiting order.
  void GetMetaBox(const TChunkerBase* chunker,
                  std::vector<std::pair<SInt32, SCellRect>>& out) const;
  void VisitSingleBlock(TChunkUser* user, ChunkCallback callback, TChunkActionMixin* object);
  void ResetStates();

  SInt32 fBlockCount = 0;
  std::vector<SBlock> fBlocks;
  SInt32 fMetaRows = 0, fMetaColumns = 0;
  SInt32 fBlockRows = 0, fBlockColumns = 0;
  SInt32 fPolarRows = 0;
  bool fMapped = false;
  const UInt8* fMappedData = nullptr;
  SInt32 fMappedSize = 0;
};
