// Which cells of a table are selected, and how clicks change that.
#pragma once

#include <vector>

#include "framework/win32/STableCell.h"

class LTableView;
struct SMouseDownRecord;

// Modifier bits the selectors read from the event record.
enum : UInt16 {
  kTableCommandModifier = 0x0100,
  kTableShiftModifier = 0x0200,
};

class LTableSelector {
 public:
  explicit LTableSelector(LTableView* table) : fTable(table) {}
  virtual ~LTableSelector() = default;
  LTableSelector(const LTableSelector&) = delete;
  LTableSelector& operator=(const LTableSelector&) = delete;

  virtual bool IsCellSelected(const STableCell& cell) const = 0;
  virtual STableCell GetFirstSelectedCell() const = 0;
  virtual UInt32 GetFirstSelectedRow() const = 0;
  virtual void SelectCell(const STableCell& cell) = 0;
  virtual void SelectAllCells() = 0;
  virtual void UnselectCell(const STableCell& cell) = 0;
  virtual void UnselectAllCells() = 0;
  virtual void ClickSelect(const STableCell& cell, const SMouseDownRecord& record) = 0;
  // Follows the mouse until the button is released; true when it never left the first cell.
  virtual bool DragSelect(const STableCell& cell, const SMouseDownRecord& record);
  virtual void InsertRows(UInt32 count, UInt32 afterRow) = 0;
  virtual void InsertCols(UInt32 count, UInt32 afterCol) = 0;
  virtual void RemoveRows(UInt32 count, UInt32 fromRow) = 0;
  virtual void RemoveCols(UInt32 count, UInt32 fromCol) = 0;

  LTableView* GetTable() const { return fTable; }

 protected:
  // What a drag selects when the mouse reaches another valid cell.
  virtual void DragTo(const STableCell& cell) = 0;
  // The first step of a drag; false when the drag ends there.
  virtual bool BeginDrag(const STableCell& cell, const SMouseDownRecord& record) = 0;

  LTableView* fTable;
};

// At most one selected cell.
class LTableSingleSelector : public LTableSelector {
 public:
  explicit LTableSingleSelector(LTableView* table) : LTableSelector(table) {}

  bool IsCellSelected(const STableCell& cell) const override;
  STableCell GetFirstSelectedCell() const override { return fSelectedCell; }
  UInt32 GetFirstSelectedRow() const override { return fSelectedCell.row; }
  void SelectCell(const STableCell& cell) override;
  void SelectAllCells() override {}
  void UnselectCell(const STableCell& cell) override;
  void UnselectAllCells() override;
  void ClickSelect(const STableCell& cell, const SMouseDownRecord& record) override;
  void InsertRows(UInt32 count, UInt32 afterRow) override;
  void InsertCols(UInt32 count, UInt32 afterCol) override;
  void RemoveRows(UInt32 count, UInt32 fromRow) override;
  void RemoveCols(UInt32 count, UInt32 fromCol) override;

 protected:
  void DragTo(const STableCell& cell) override { SelectCell(cell); }
  bool BeginDrag(const STableCell& cell, const SMouseDownRecord& record) override;

 private:
  STableCell fSelectedCell;
};

// A set of cells as disjoint blocks, each [left, right) columns by [top, bottom) rows.
class TTableCellSet {
 public:
  struct Block {
    UInt32 left, top, right, bottom;
  };

  bool IsEmpty() const { return fBlocks.empty(); }
  bool Contains(const STableCell& cell) const;
  void Clear() { fBlocks.clear(); }
  void SetBlock(const Block& block);
  void Add(const Block& block);
  void Remove(const Block& block);
  // The smallest top row of the set; 0 when empty.
  UInt32 TopRow() const;
  // Rows (or columns, when `columns`) beyond `after` move on by count.
  void Insert(bool columns, UInt32 count, UInt32 after);
  // Rows (columns) from .. from + count - 1 go and those beyond move back; true when any of
  // the removed cells was in the set.
  bool Delete(bool columns, UInt32 count, UInt32 from);
  const std::vector<Block>& Blocks() const { return fBlocks; }

 private:
  std::vector<Block> fBlocks;
};

// Any set of cells, with an anchor for extending blocks.
class LTableMultiSelector : public LTableSelector {
 public:
  explicit LTableMultiSelector(LTableView* table) : LTableSelector(table) {}

  bool IsCellSelected(const STableCell& cell) const override;
  STableCell GetFirstSelectedCell() const override;
  UInt32 GetFirstSelectedRow() const override { return fSelection.TopRow(); }
  void SelectCell(const STableCell& cell) override;
  void SelectAllCells() override;
  void UnselectCell(const STableCell& cell) override;
  void UnselectAllCells() override { UnselectAll(true); }
  void ClickSelect(const STableCell& cell, const SMouseDownRecord& record) override;
  void InsertRows(UInt32 count, UInt32 afterRow) override;
  void InsertCols(UInt32 count, UInt32 afterCol) override;
  void RemoveRows(UInt32 count, UInt32 fromRow) override;
  void RemoveCols(UInt32 count, UInt32 fromCol) override;

  virtual void UnselectAll(bool notify);
  // The block between the two cells.
  virtual void SelectBlock(const STableCell& a, const STableCell& b);

  STableCell GetAnchorCell() const { return fAnchorCell; }

 protected:
  void DragTo(const STableCell& cell) override;
  bool BeginDrag(const STableCell& cell, const SMouseDownRecord& record) override;

 private:
  TTableCellSet fSelection;
  STableCell fAnchorCell;
};
