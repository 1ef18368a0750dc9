// The data kept for each cell of a table.
#pragma once

#include "framework/win32/STableCell.h"

class LArray;
class LTableView;

class LTableStorage {
 public:
  explicit LTableStorage(LTableView* table) : fTable(table) {}
  virtual ~LTableStorage() = default;
  LTableStorage(const LTableStorage&) = delete;
  LTableStorage& operator=(const LTableStorage&) = delete;

  virtual void SetCellData(const STableCell& cell, const void* data, UInt32 size) = 0;
  // Copies up to `size` bytes and sets it to the number copied; without a buffer, sets it to
  // the size the cell holds.
  virtual void GetCellData(const STableCell& cell, void* buffer, UInt32& size) const = 0;
  virtual bool FindCellData(STableCell& cell, const void* data, UInt32 size) const = 0;
  // These run after the table changed its counts.
  virtual void InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size) = 0;
  virtual void InsertCols(UInt32 count, UInt32 afterCol, const void* data, UInt32 size) = 0;
  virtual void RemoveRows(UInt32 count, UInt32 fromRow) = 0;
  virtual void RemoveCols(UInt32 count, UInt32 fromCol) = 0;
  virtual void GetStorageSize(UInt32& rows, UInt32& cols) const = 0;

  LTableView* GetTable() const { return fTable; }

 protected:
  LTableView* fTable;
};

// One fixed-size item per cell, item number = the cell's index.
class LTableArrayStorage : public LTableStorage {
 public:
  // Item size 0 makes no array.
  LTableArrayStorage(LTableView* table, UInt32 itemSize);
  ~LTableArrayStorage() override;

  void SetCellData(const STableCell& cell, const void* data, UInt32 size) override;
  void GetCellData(const STableCell& cell, void* buffer, UInt32& size) const override;
  bool FindCellData(STableCell& cell, const void* data, UInt32 size) const override;
  void InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size) override;
  void InsertCols(UInt32 count, UInt32 afterCol, const void* data, UInt32 size) override;
  void RemoveRows(UInt32 count, UInt32 fromRow) override;
  void RemoveCols(UInt32 count, UInt32 fromCol) override;
  // Rows = number of items, columns 1 (0 when empty).
  void GetStorageSize(UInt32& rows, UInt32& cols) const override;

  LArray* GetArray() const { return fArray; }

 private:
  LArray* fArray = nullptr;
  UInt8 fOwnsArray = 1;
};
