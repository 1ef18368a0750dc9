/*
 * Keeps one fixed-size item per table cell in an LArray, numbered by the table's row-major
 * CellToIndex. Every method asks the table for its current size and indexes, so the table must
 * already have changed its row and column counts before an insert or remove arrives here;
 * LTableView does so for both. Without an array (item size 0), reads report 0 bytes, finds fail
 * and changes are ignored.
 */
#include "framework/win32/LTableStorage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/core/LArray.h"
#include "framework/win32/LTableView.h"

namespace {

// One whole item: the data, cut to the item size, padded with zeros (also for no data).
std::vector<char> ItemFrom(const void* data, UInt32 size, SInt32 itemSize) {
  // Example: with item size 8, 3 bytes of data give those 3 bytes followed by 5 zeros, and 12
  // bytes of data keep only the first 8.
  std::vector<char> item(static_cast<size_t>(itemSize), 0);
  if (data) std::memcpy(item.data(), data, std::min<size_t>(size, item.size()));
  return item;
}

SInt32 Index(const LTableView* table, UInt32 row, UInt32 col) {
  return static_cast<SInt32>(table->CellToIndex(STableCell(row, col)));
}

}  // namespace

LTableArrayStorage::LTableArrayStorage(LTableView* table, UInt32 itemSize) : LTableStorage(table) {
  if (itemSize > 0) fArray = new LArray(static_cast<SInt32>(itemSize));
}

LTableArrayStorage::~LTableArrayStorage() {
  if (fOwnsArray) delete fArray;
}

void LTableArrayStorage::SetCellData(const STableCell& cell, const void* data, UInt32 size) {
  if (!fArray || !data || !fTable->IsValidCell(cell)) return;
  fArray->AssignRange(1, Index(fTable, cell.row, cell.col), data, static_cast<SInt32>(size));
}

void LTableArrayStorage::GetCellData(const STableCell& cell, void* buffer, UInt32& size) const {
  if (!fArray) {
    size = 0;
    return;
  }
  if (!buffer) {
    size = static_cast<UInt32>(fArray->ItemSize());
    return;
  }
  // The request is capped at 0x7FFFFFFF so the cast to SInt32 stays positive. An invalid cell or a
  // failed copy reports 0 bytes.
  SInt32 copied = static_cast<SInt32>(std::min<UInt32>(size, 0x7FFFFFFF));
  if (!fTable->IsValidCell(cell) ||
      !fArray->CopyItemOut(Index(fTable, cell.row, cell.col), buffer, copied))
    copied = 0;
  size = static_cast<UInt32>(copied);
}

bool LTableArrayStorage::FindCellData(STableCell& cell, const void* data, UInt32 size) const {
  if (!fArray) return false;
  const SInt32 index = fArray->IndexOfData(data, static_cast<SInt32>(size));
  // Index 0 is taken as no match, because item numbers start at 1.
  if (index == 0) return false;
  cell = fTable->IndexToCell(static_cast<UInt32>(index));
  return true;
}

void LTableArrayStorage::InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size) {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  // With no columns the new rows hold no cells, so nothing is stored.
  if (!fArray || count == 0 || cols == 0) return;
  const std::vector<char> item = ItemFrom(data, size, fArray->ItemSize());
  // count * cols items go in before the first cell of row afterRow + 1. Example: with 4 columns,
  // inserting 2 rows after row 3 puts 8 items at index 3 * 4 + 1 = 13.
  fArray->InsertAt(static_cast<SInt32>(count * cols), Index(fTable, afterRow + 1, 1), item.data(),
                   fArray->ItemSize());
}

void LTableArrayStorage::InsertCols(UInt32 count, UInt32 afterCol, const void* data, UInt32 size) {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  if (!fArray || count == 0) return;
  const std::vector<char> item = ItemFrom(data, size, fArray->ItemSize());
  // Row by row from the top: the rows above are whole already, so each index is right.
  for (UInt32 row = 1; row <= rows; ++row)
    fArray->InsertAt(static_cast<SInt32>(count), Index(fTable, row, afterCol + 1), item.data(),
                     fArray->ItemSize());
}

void LTableArrayStorage::RemoveRows(UInt32 count, UInt32 fromRow) {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  if (!fArray || count == 0 || cols == 0) return;
  fArray->RemoveAt(static_cast<SInt32>(count * cols), Index(fTable, fromRow, 1));
}

void LTableArrayStorage::RemoveCols(UInt32 count, UInt32 fromCol) {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  if (!fArray || count == 0) return;
  // This goes row by row like InsertCols. Once earlier rows have lost their count items, each
  // later row starts where the reduced column count places it.
  for (UInt32 row = 1; row <= rows; ++row)
    fArray->RemoveAt(static_cast<SInt32>(count), Index(fTable, row, fromCol));
}

void LTableArrayStorage::GetStorageSize(UInt32& rows, UInt32& cols) const {
  rows = fArray ? static_cast<UInt32>(fArray->GetCount()) : 0;
  cols = rows > 0 ? 1 : 0;
}
