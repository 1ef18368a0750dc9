/*
 * Reads the grid and index of chunked catalogue files and hands each visible chunk's bytes to a
 * member-function callback. TChunkedDI checks the header against the file, keeps the flat index in
 * memory for format 1000, and precomputes the sine and cosine of every grid line. TMetaChunkedDI
 * keeps a table of blocks (two polar caps, then the middle grid) that are loaded on demand or
 * served from a read-only mapping of the whole file. Block states link the passes:
 * VisitLoadedChunks visits the ready blocks and marks the rest wanted, and VisitPendingChunks
 * later loads and visits those, with no ResetStates between them.
 */
#include "layers/TChunkedDI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "application/TProduct.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LException.h"
#include "framework/core/LFileStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/win32/WinFileMapping.h"
#include "platform/win32/WinFiles.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "stars/ChunkedHeader.h"
#include "stars/TChunkerBase.h"
#include "utilities/FGeometry.h"

namespace {

constexpr SInt32 kEndOfFileErr = -39;  // a table or block runs past the file's end
constexpr SInt32 kParamErr = -50;      // a header value the grid cannot have
// Index entries are 8 bytes. Block table entries are 16 bytes, with the offset in bytes 6–9 and
// the length in bytes 10–13.
constexpr SInt32 kIndexEntrySize = 8;
constexpr SInt32 kTableEntrySize = 16;
constexpr SInt16 kMessages = 10030, kNoMemoryIndex = 3, kQuitButtonIndex = 25;

// Shared by every interface: mapping stays usable until one mapping fails, and once
// SetPhysicalMemory is called its figure replaces the system's.
bool sMappingUsable = true;
bool sMemoryOverridden = false;
UInt64 sPhysicalMemory = 0;
bool sPhysicalMemoryKnown = false;

// Reads big-endian whatever the host order: bytes 01 02 03 04 give 0x01020304.
UInt32 BigEndian32(const UInt8* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

SInt16 BigEndian16(const UInt8* p) {
  return static_cast<SInt16>((UInt16(p[0]) << 8) | UInt16(p[1]));
}

// C++ % keeps the dividend's sign, so -1 % 360 is -1; this turns it into 359, wrapping columns
// past either edge.
SInt32 PositiveModulo(SInt32 value, SInt32 modulus) {
  const SInt32 r = value % modulus;
  return r < 0 ? r + modulus : r;
}

// The range must lie inside the file.
void RequireInFile(UInt64 offset, UInt64 length, UInt64 fileLength) {
  // A range ending exactly at fileLength passes.
  if (offset + length > fileLength) RaiseError(kEndOfFileErr);
}

}  // namespace

// TChunkedDI

TChunkedDI::TChunkedDI(LFileStream* file, const ChunkedHeader& header)
    : fFile(file), fFormat(header.fFormat), fRows(header.fRows), fColumns(header.fColumns) {
  if (!file) RaiseError('nilP');
  // Zero or negative counts would divide by zero in BuildTrigTables and in the block arithmetic.
  if (fRows <= 0 || fColumns <= 0) RaiseError(kParamErr);
  if (fFormat == kFlatIndexFormat) {
    // For example, 180 rows × 360 columns × 8 bytes gives 518400 bytes that the flat index must at
    // least hold.
    const UInt64 needed = UInt64(fRows) * UInt64(fColumns) * kIndexEntrySize;
    if (header.fIndexLength < needed) RaiseError(kEndOfFileErr);
    RequireInFile(header.fIndexOffset, header.fIndexLength, UInt64(file->GetLength()));
    fIndex = ReadBlock(file, header.fIndexLength, header.fIndexOffset);
    if (!fIndex) RaiseError('nilP');
    fIndexLength = header.fIndexLength;
  } else {
    // Only the other formats take the level range from the header; format 1000 keeps the defaults.
    fMinimumLevel = header.fMinimumLevel;
    fMaximumLevel = header.fMaximumLevel;
  }
  // Built last, once the grid has passed its checks.
  BuildTrigTables();
}

TChunkedDI::~TChunkedDI() {
  // fIndex comes from calloc in ReadBlock, so it is freed, not deleted; the file is owned and
  // deleted here.
  std::free(fIndex);
  delete fFile;
}

void TChunkedDI::BuildTrigTables() {
  try {
    // There is one more entry than there are cells, so index fColumns holds the closing angle 2π
    // and index fRows the south line π. A cell's far edge can then be read at i+1.
    fColumnCos.resize(fColumns + 1);
    fColumnSin.resize(fColumns + 1);
    fRowSin.resize(fRows + 1);
    fRowCos.resize(fRows + 1);
  } catch (const std::bad_alloc&) {
    ShowAlert(kMessages, LStr255(kMessages, kNoMemoryIndex), LStr255(), kQuitButtonIndex,
              kHideButton, kHideButton);
    ExitProgram(1);
  }
  // Columns step around a full circle and rows over a half circle. With 360 columns, i=90 gives
  // cos 0 and sin 1; with 180 rows, j=90 gives sin 1.
  const double columnStep = 2.0 * M_PI / fColumns;
  for (SInt32 i = 0; i <= fColumns; ++i) {
    fColumnCos[i] = std::cos(i * columnStep);
    fColumnSin[i] = std::sin(i * columnStep);
  }
  const double rowStep = M_PI / fRows;
  for (SInt32 j = 0; j <= fRows; ++j) {
    fRowSin[j] = std::sin(j * rowStep);
    fRowCos[j] = std::cos(j * rowStep);
  }
}

// The base frees nothing and leaves the budget as it is.
void TChunkedDI::ReleaseMemory(SInt32&, bool) {}

void TChunkedDI::AddViewMargin(TScene* scene, FRect& view) {
  if (!scene) return;
  // A chunk column's screen width is scale × 2π / fColumns. At scale 1000 with 360 columns that is
  // about 17.45; a tenth of it is 1.75, truncated to 1.
  const double margin = std::trunc(0.1 * scene->GetProjector()->GetScale() * 2.0 * M_PI / fColumns);
  view.top -= margin;
  view.left -= margin;
  view.bottom += margin;
  view.right += margin;
}

UInt8* TChunkedDI::ReadBlock(LFileStream* file, UInt32 length, UInt32 offset) {
  // Zeroed, so that a short read leaves nothing undefined behind it.
  auto* block = static_cast<UInt8*>(std::calloc(length ? length : 1, 1));
  if (!block) return nullptr;
  try {
    file->Seek(static_cast<SInt32>(offset), 1);
    // ReadUpTo may stop short; the unread tail stays zero.
    file->ReadUpTo(block, static_cast<SInt32>(length));
  } catch (...) {
    // The block is freed before rethrowing, so a failed read holds nothing.
    std::free(block);
    throw;
  }
  return block;
}

void TChunkedDI::GetIndexEntry(SInt32 column, SInt32 row, TChunkUser*, UInt32& offset,
                               SInt32& length, SInt16& level) {
  // Only format 1000 has an in-memory index; otherwise the outputs stay as the caller set them.
  if (fFormat != kFlatIndexFormat || !fIndex) return;
  if (column < 0 || column >= fColumns || row < 0 || row >= fRows) return;
  // Entries are column-major. With 180 rows, column 2 row 5 is entry 365, at bytes 2920–2927.
  const UInt64 entry = UInt64(column) * fRows + row;
  if ((entry + 1) * kIndexEntrySize > fIndexLength) return;
  DecodeIndexEntry(fFormat, fIndex + entry * kIndexEntrySize, offset, length, level);
}

void TChunkedDI::DecodeIndexEntry(SInt32 format, const UInt8* entry, UInt32& offset, SInt32& length,
                                  SInt16& level) {
  if (format == kFlatIndexFormat) {
    // Format 1000 stores a signed level in bytes 0–1 and a signed 16-bit length in bytes 2–3, so
    // lengths stop at 32767.
    level = BigEndian16(entry);
    length = BigEndian16(entry + 2);
    offset = BigEndian32(entry + 4);
  } else if (format == kPackedIndexFormat) {
    // The low 22 bits hold the length and the top 10 bits a level code in steps of 4 from -400:
    // code 150 gives 4×150−400 = 200.
    const UInt32 word = BigEndian32(entry);
    length = static_cast<SInt32>(word & 0x3FFFFF);
    level = static_cast<SInt16>(4 * SInt32(word >> 22) - 400);
    offset = BigEndian32(entry + 4);
  }
}

void TChunkedDI::GetTrigTables(const double*& columnCos, const double*& columnSin,
                               const double*& rowSin, const double*& rowCos) const {
  columnCos = fColumnCos.data();
  columnSin = fColumnSin.data();
  rowSin = fRowSin.data();
  rowCos = fRowCos.data();
}

void TChunkedDI::ProcessChunk(TChunkActionMixin* object, ChunkCallback callback, SInt32 column,
                              SInt32 row, const UInt8* blockData, UInt32 blockLength,
                              TChunkUser* user) {
  if (!blockData || !object || !callback) return;
  UInt32 offset = 0;
  SInt32 length = -1;  // stays negative when the entry is not there
  SInt16 level = 0;
  GetIndexEntry(column, row, user, offset, length, level);
  // A negative length means no entry. The sum is taken in 64 bits: with a 1000-byte block, offset
  // 900 and length 200 end at 1100 and are skipped.
  if (length < 0 || UInt64(offset) + UInt64(length) > blockLength) return;
  (object->*callback)(blockData + offset, length, user);
}

// TMetaChunkedDI

TMetaChunkedDI::TMetaChunkedDI(LFileStream* file, const MetaChunkedHeader& header)
    : TChunkedDI(file, header),
      fMetaRows(header.fMetaRows),
      fMetaColumns(header.fMetaColumns),
      fBlockRows(header.fBlockRows),
      fBlockColumns(header.fBlockColumns),
      fPolarRows(header.fPolarRows) {
  try {
    // Polar rows are counted at both ends, so twice their number must fit in the grid.
    if (fBlockRows <= 0 || fBlockColumns <= 0 || fMetaRows < 0 || fMetaColumns < 0 ||
        fPolarRows < 0 || 2 * fPolarRows > fRows)
      RaiseError(kParamErr);
    // The blocks must cover the grid, so that every chunk has a block in the table.
    const SInt32 middleRows = fRows - 2 * fPolarRows;
    // For example, 180 rows with 10 polar rows leaves 160 middle rows; with 20-row blocks, at
    // least 8 meta rows are needed.
    if (middleRows > 0 &&
        (fMetaRows * fBlockRows < middleRows || fMetaColumns * fBlockColumns < fColumns))
      RaiseError(kParamErr);
    // The table always holds the two cap entries before the middle ones. fBlockCount counts the
    // caps only when they exist, so it can be smaller than GetTableSize.
    const SInt32 entries = fMetaRows * fMetaColumns + 2;
    if (header.fBlockTableLength < UInt64(entries) * kTableEntrySize) RaiseError(kEndOfFileErr);
    RequireInFile(header.fBlockTableOffset, header.fBlockTableLength, UInt64(file->GetLength()));
    fBlockCount = fMetaRows * fMetaColumns + (fPolarRows > 0 ? 2 : 0);
    UInt8* table = ReadBlock(file, header.fBlockTableLength, header.fBlockTableOffset);
    if (!table) RaiseError('nilP');
    fBlocks.resize(entries);
    for (SInt32 i = 0; i < entries; ++i) {
      fBlocks[i].offset = BigEndian32(table + i * kTableEntrySize + 6);
      fBlocks[i].length = BigEndian32(table + i * kTableEntrySize + 10);
      fBlocks[i].state = kUnseen;
    }
    std::free(table);
  } catch (...) {
    // The caller keeps the file when the interface cannot be made.
    fFile = nullptr;
    throw;
  }
  // When mapping fails, blocks are read on demand instead.
  MapFile();
}

TMetaChunkedDI::~TMetaChunkedDI() {
  // A mapped file holds no block buffers, only the view.
  if (fMapped) {
    UnmapViewOfFile(fMappedData);
    return;
  }
  // Frees every loaded block; the base destructor then frees the index and deletes the file.
  for (SInt32 i = 0; i < GetTableSize(); ++i) ReleaseBlock(i);
}

bool TMetaChunkedDI::IsPhysicalMemoryKnown() {
  return sMemoryOverridden ? sPhysicalMemoryKnown : GetTotalPhysicalMemory() > 0;
}

bool TMetaChunkedDI::IsMappingUsable() {
  return sMappingUsable;
}

void TMetaChunkedDI::SetMappingUsable(bool usable) {
  sMappingUsable = usable;
}

void TMetaChunkedDI::SetPhysicalMemory(UInt64 bytes, bool known) {
  sMemoryOverridden = true;
  sPhysicalMemory = bytes;
  sPhysicalMemoryKnown = known;
}

void TMetaChunkedDI::MapFile() {
  // After one failure, no later file is tried.
  if (!sMappingUsable) return;
  std::string path;
  fFile->GetPath(path);
  // Opens the file again by path, for reading only and shared for reading. Both handles are closed
  // at once, while the view stays until UnmapViewOfFile.
  HANDLE file = path.empty() ? INVALID_HANDLE_VALUE
                             : CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
  HANDLE mapping = nullptr;
  const void* view = nullptr;
  DWORD size = 0;
  if (file != INVALID_HANDLE_VALUE) {
    DWORD high = 0;
    size = GetFileSize(file, &high);
    // Only files under 2 GB are mapped, so the size fits fMappedSize and offsets fit SInt32.
    if (size != INVALID_FILE_SIZE && high == 0 && size <= 0x7FFFFFFF)
      mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping) view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (mapping) CloseHandle(mapping);
    CloseHandle(file);
  }
  if (!view) {
    // Turns mapping off for every interface made afterwards too.
    sMappingUsable = false;
    return;
  }
  fMapped = true;
  fMappedData = static_cast<const UInt8*>(view);
  fMappedSize = static_cast<SInt32>(size);
}

SInt32 TMetaChunkedDI::BlockOfChunk(SInt32 column, SInt32 row) const {
  // North cap rows map to block 0 and south cap rows to block 1. With 10 polar rows, 20×30 blocks
  // and 12 meta columns, row 55 column 100 gives 2 + (45/20=2)×12 + 100/30=3 = 29.
  if (row < fPolarRows) return 0;
  if (row >= fRows - fPolarRows) return 1;
  // Without meta columns, -1 makes LoadBlock answer none.
  if (fMetaColumns <= 0) return -1;
  return 2 + ((row - fPolarRows) / fBlockRows) * fMetaColumns +
         PositiveModulo(column, fColumns) / fBlockColumns;
}

bool TMetaChunkedDI::HasSameFileLength(LFileStream* file) const {
  if (!file || !fFile) return false;
  const SInt64 difference = SInt64(file->GetLength()) - SInt64(fFile->GetLength());
  // Counts lengths that differ by at most one byte as the same.
  return difference > -2 && difference < 2;
}

const UInt8* TMetaChunkedDI::LoadBlock(SInt32 block, TChunkUser* user) {
  if (block < 0 || block >= GetTableSize()) return nullptr;
  SBlock& b = fBlocks[block];
  if (fMapped) {
    // When mapped, answers a pointer into the view once the block ends inside it; nothing is
    // copied or counted.
    if (UInt64(b.offset) + b.length > UInt64(fMappedSize)) return nullptr;
    return fMappedData + b.offset;
  }
  if (b.data) {
    // A block already in memory is counted as reused for the asking layer.
    if (user) ++user->fReusedBlocks;
    return b.data;
  }
  if (b.length == 0) return nullptr;
  try {
    // A failing length query also just means the block cannot be had.
    if (UInt64(b.offset) + b.length > UInt64(fFile->GetLength())) return nullptr;
  } catch (...) {
    return nullptr;
  }
  b.data = static_cast<UInt8*>(std::malloc(b.length));
  // Running out of memory raises, whereas a failed read frees the buffer and answers none.
  if (!b.data) RaiseError('nilP');
  try {
    fFile->Seek(static_cast<SInt32>(b.offset), 1);
    // Unlike ReadUpTo, ReadOrThrow fails on a short read, so a loaded block is whole.
    fFile->ReadOrThrow(b.data, static_cast<SInt32>(b.length));
  } catch (...) {
    ReleaseBlock(block);
    return nullptr;
  }
  return b.data;
}

UInt32 TMetaChunkedDI::ReleaseBlock(SInt32 block) {
  // Mapped or unloaded blocks answer 0, so they never count against a budget.
  if (fMapped || block < 0 || block >= GetTableSize()) return 0;
  SBlock& b = fBlocks[block];
  if (!b.data) return 0;
  std::free(b.data);
  b.data = nullptr;
  return b.length;
}

bool TMetaChunkedDI::IsReady(SInt32 block) const {
  if (fMapped) return true;
  const SBlock& b = fBlocks[block];
  // A loaded block is ready only when it holds at least 4 bytes and its first 32-bit word is
  // nonzero; with a mapping, every block is ready.
  return b.data && b.length >= 4 && BigEndian32(b.data) != 0;
}

bool TMetaChunkedDI::IsIdle(SInt32 block) const {
  const SBlock& b = fBlocks[block];
  // Idle means loaded but unused this frame (unseen or nothing visible); visited and wanted blocks
  // are kept.
  return b.data && (b.state == kUnseen || b.state == kNothingVisible);
}

void TMetaChunkedDI::GetIndexEntry(SInt32 column, SInt32 row, TChunkUser* user, UInt32& offset,
                                   SInt32& length, SInt16& level) {
  if (fFormat == kFlatIndexFormat) {
    TChunkedDI::GetIndexEntry(column, row, user, offset, length, level);
    return;
  }
  if (row < 0 || row >= fRows) return;
  // Wraps the column, so views crossing the seam reach the right entry.
  const SInt32 c = PositiveModulo(column, fColumns);
  SInt32 block, entry;
  if (row < fPolarRows) {
    block = 0;
    // Cap entries run column-major, fPolarRows per column, but the pole row 0 always uses column
    // 0's entry. With 10 polar rows, row 3 column 5 gives 3 + 50 = 53.
    entry = row + fPolarRows * (row == 0 ? 0 : c);
  } else if (row >= fRows - fPolarRows) {
    block = 1;
    // The south cap works the same way, counting from its first row; the last row always uses
    // column 0's entry.
    entry = (row - (fRows - fPolarRows)) + fPolarRows * (row == fRows - 1 ? 0 : c);
  } else {
    block = BlockOfChunk(c, row);
    // Column-major within the block. With 20-row and 30-column blocks, row 55 (local row 5) and
    // column 100 (local column 10) give 5 + 20×10 = 205.
    entry = (row - fPolarRows) % fBlockRows + fBlockRows * (c % fBlockColumns);
  }
  const UInt8* data = LoadBlock(block, user);
  if (!data) return;
  if ((UInt64(entry) + 1) * kIndexEntrySize > fBlocks[block].length) return;
  DecodeIndexEntry(fFormat, data + SInt64(entry) * kIndexEntrySize, offset, length, level);
}

bool TMetaChunkedDI::VisitBlock(TChunkActionMixin* object, ChunkCallback callback,
                                TChunkerBase* chunker, SInt32 block, const SCellRect& rect,
                                TChunkUser* user) {
  // A block is loaded only on its first visible cell, so a block with no visible cell is never
  // read.
  bool anyVisible = false;
  const UInt8* data = nullptr;
  for (SInt32 column = rect.left; column <= rect.right; ++column)
    for (SInt32 row = rect.top; row <= rect.bottom; ++row) {
      if (!chunker->IsCellVisible(column, row)) continue;
      // Tried once: if loading fails, later cells are skipped but still count as visible.
      if (!anyVisible) data = LoadBlock(block, user);
      anyVisible = true;
      if (data) ProcessChunk(object, callback, column, row, data, fBlocks[block].length, user);
    }
  return anyVisible;
}

TMetaChunkedDI::SCellRect TMetaChunkedDI::CapRect(SInt32 cap) const {
  // Cap 0 is the first fPolarRows rows and cap 1 the last; both span every column.
  if (cap == 0) return {0, 0, fPolarRows - 1, fColumns - 1};
  return {fRows - fPolarRows, 0, fRows - 1, fColumns - 1};
}

bool TMetaChunkedDI::CapOverlapsView(SInt32 cap, const TChunkerBase* chunker) const {
  if (fPolarRows <= 0) return false;
  const SCellRect rect = CapRect(cap);
  const SCellBox& box = chunker->GetVisibleBox();
  if (box.top > rect.bottom || box.bottom < rect.top) return false;
  // The visible box may reach up to 3×fColumns columns, so the cap is tried shifted by 0, 1 and 2
  // turns.
  for (SInt32 turn = 0; turn <= 2; ++turn) {
    const SInt32 left = rect.left + turn * fColumns, right = rect.right + turn * fColumns;
    if (box.left <= right && box.right >= left) return true;
  }
  return false;
}

void TMetaChunkedDI::GetMetaBox(const TChunkerBase* chunker,
                                std::vector<std::pair<SInt32, SCellRect>>& out) const {
  out.clear();
  if (fMetaRows <= 0 || fMetaColumns <= 0) return;
  const SCellBox& box = chunker->GetVisibleBox();
  // The box is clamped to the middle rows and to columns 0 through 3×fColumns.
  SInt32 top = std::max(box.top, fPolarRows), bottom = std::min(box.bottom, fRows - fPolarRows);
  const SInt32 left = std::max(box.left, 0), right = std::min(box.right, 3 * fColumns);
  if (top >= bottom || left >= right) return;
  top -= fPolarRows;
  bottom -= fPolarRows;
  // Meta rows are rounded outward. With 10 polar rows and 20-row blocks, box rows 35–80 become
  // local rows 25–70 and meta rows 1 up to 4, excluding 4.
  const SInt32 metaTop = top / fBlockRows, metaBottom = (bottom + fBlockRows - 1) / fBlockRows;
  const SInt32 metaLeft = left / fBlockColumns;
  const SInt32 metaRight = (right + fBlockColumns - 1) / fBlockColumns;
  for (SInt32 metaColumn = metaLeft; metaColumn < metaRight; ++metaColumn)
    for (SInt32 metaRow = metaTop; metaRow < metaBottom && metaRow < fMetaRows; ++metaRow) {
      // The meta column wraps (column 13 of 12 is block column 1). The rectangle keeps unwrapped
      // columns, matching the box that IsCellVisible tests.
      const SInt32 block = 2 + metaRow * fMetaColumns + metaColumn % fMetaColumns;
      const SInt32 firstRow = fPolarRows + metaRow * fBlockRows;
      const SInt32 firstColumn = metaColumn * fBlockColumns;
      out.push_back(
          {block,
           {firstRow, firstColumn, firstRow + fBlockRows - 1, firstColumn + fBlockColumns - 1}});
    }
}

void TMetaChunkedDI::ResetStates() {
  for (SBlock& b : fBlocks) b.state = kUnseen;
}

void TMetaChunkedDI::VisitSingleBlock(TChunkUser* user, ChunkCallback callback,
                                      TChunkActionMixin* object) {
  // A lone middle block is handed whole to ProcessChunk as chunk (0,0), without visibility tests.
  if (const UInt8* data = LoadBlock(2, user))
    ProcessChunk(object, callback, 0, 0, data, fBlocks[2].length, user);
}

SInt32 TMetaChunkedDI::VisitLoadedChunks(TChunkUser* user, TChunkerBase* chunker,
                                         ChunkCallback callback, TChunkActionMixin* object) {
  if (!callback || !object || !chunker) return 0;
  if (fBlockCount == 1) {
    VisitSingleBlock(user, callback, object);
    return 0;
  }
  // Clears last frame's states, so a block reached through several turns is handled only once.
  ResetStates();
  UInt64 wanted = 0;
  auto consider = [&](SInt32 block, const SCellRect& rect) {
    SBlock& b = fBlocks[block];
    if (b.state != kUnseen) return;
    if (IsReady(block)) {
      b.state =
          VisitBlock(object, callback, chunker, block, rect, user) ? kVisited : kNothingVisible;
    } else {
      // Only adds up the length of a block that is not ready; VisitPendingChunks loads it.
      wanted += b.length;
      b.state = kWanted;
    }
  };
  for (SInt32 cap = 0; cap <= 1; ++cap)
    if (CapOverlapsView(cap, chunker)) consider(cap, CapRect(cap));
  std::vector<std::pair<SInt32, SCellRect>> blocks;
  GetMetaBox(chunker, blocks);
  for (const auto& [block, rect] : blocks) consider(block, rect);
  // Clamped so the sum fits SInt32.
  return wanted > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<SInt32>(wanted);
}

void TMetaChunkedDI::VisitPendingChunks(TChunkUser* user, TChunkerBase* chunker,
                                        ChunkCallback callback, TChunkActionMixin* object) {
  if (!callback || !object || !chunker) return;
  if (fBlockCount == 1) {
    VisitSingleBlock(user, callback, object);
    return;
  }
  auto visit = [&](SInt32 block, const SCellRect& rect) {
    SBlock& b = fBlocks[block];
    // Skips blocks the first pass has already settled.
    if (b.state != kUnseen && b.state != kWanted) return;
    b.state = VisitBlock(object, callback, chunker, block, rect, user) ? kVisited : kNothingVisible;
  };
  for (SInt32 cap = 0; cap <= 1; ++cap)
    if (CapOverlapsView(cap, chunker)) visit(cap, CapRect(cap));
  std::vector<std::pair<SInt32, SCellRect>> blocks;
  GetMetaBox(chunker, blocks);
  for (const auto& [block, rect] : blocks) visit(block, rect);
}

void TMetaChunkedDI::VisitVisibleChunks(TChunkUser* user, TChunkerBase* chunker,
                                        ChunkCallback callback, TChunkActionMixin* object) {
  // One pass: after the reset, the pending pass loads and visits every needed block.
  ResetStates();
  VisitPendingChunks(user, chunker, callback, object);
}

void TMetaChunkedDI::ReleaseMemory(SInt32& budget, bool force) {
  if (fMapped) {
    // Nothing of a mapped file is held; the interfaces after this one release nothing.
    budget = -1;
    return;
  }
  // A budget of zero or less frees nothing here. Each freed block lowers the budget, and the loop
  // stops once it goes below zero. From 1500000 with 1000000-byte blocks, two are freed, leaving
  // -500000.
  if (budget > 0) {
    for (SInt32 i = 0; i < GetTableSize() && budget >= 0; ++i) {
      // Without force only idle blocks go; force frees visited and wanted blocks too.
      if (!force && !IsIdle(i)) continue;
      const UInt32 freed = ReleaseBlock(i);
      budget -= static_cast<SInt32>(std::min<UInt32>(freed, 0x7FFFFFFF));
    }
  }
  // Purging runs even when the budget freed nothing.
  PurgeChunks(force);
}

void TMetaChunkedDI::PurgeChunks(bool force) {
  const UInt64 memory = sMemoryOverridden ? sPhysicalMemory : GetTotalPhysicalMemory();
  const bool known = sMemoryOverridden ? sPhysicalMemoryKnown : memory > 0;
  if (!known) return;
  UInt64 idle = 0;
  for (SInt32 i = 0; i < GetTableSize(); ++i)
    if (IsIdle(i)) idle += fBlocks[i].length;
  // Idle bytes may reach 1/15 of physical memory, or 1/25 when forced. With 8000000000 bytes, that
  // is about 533 MB or 320 MB.
  if ((force && idle > memory / 25) || idle > memory / 15)
    for (SInt32 i = 0; i < GetTableSize(); ++i)
      if (IsIdle(i)) ReleaseBlock(i);
}
