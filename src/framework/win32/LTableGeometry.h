// Where the cells of a table lie in its image.
#pragma once

#include "framework/win32/STableCell.h"

class LTableView;
struct SPoint32;

class LTableGeometry {
 public:
  explicit LTableGeometry(LTableView* table) : fTable(table) {}
  virtual ~LTableGeometry() = default;
  LTableGeometry(const LTableGeometry&) = delete;
  LTableGeometry& operator=(const LTableGeometry&) = delete;

  virtual void GetCellImageBounds(const STableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                                  SInt32& bottom) const = 0;
  virtual UInt32 RowAtImagePoint(const SPoint32& point) const = 0;
  virtual UInt32 ColAtImagePoint(const SPoint32& point) const = 0;
  virtual void GetTableExtent(UInt32& width, UInt32& height) const = 0;
  virtual UInt16 GetRowHeight(UInt32 row) const = 0;
  virtual void SetRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow) = 0;
  virtual UInt16 GetColWidth(UInt32 col) const = 0;
  virtual void SetColWidth(UInt16 width, UInt32 fromCol, UInt32 toCol) = 0;
  virtual void InsertRows(UInt32 /*count*/, UInt32 /*afterRow*/) {}
  virtual void InsertCols(UInt32 /*count*/, UInt32 /*afterCol*/) {}
  virtual void RemoveRows(UInt32 /*count*/, UInt32 /*fromRow*/) {}
  virtual void RemoveCols(UInt32 /*count*/, UInt32 /*fromCol*/) {}

  LTableView* GetTable() const { return fTable; }

 protected:
  LTableView* fTable;
};

// Every cell of one size.
class LTableMonoGeometry : public LTableGeometry {
 public:
  LTableMonoGeometry(LTableView* table, UInt16 colWidth, UInt16 rowHeight);

  // All four 0 for a cell that is not in the table.
  void GetCellImageBounds(const STableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                          SInt32& bottom) const override;
  UInt32 RowAtImagePoint(const SPoint32& point) const override;
  UInt32 ColAtImagePoint(const SPoint32& point) const override;
  void GetTableExtent(UInt32& width, UInt32& height) const override;
  UInt16 GetRowHeight(UInt32) const override { return fRowHeight; }
  // A new size becomes the view's scroll unit and redraws the frame; the range is ignored.
  void SetRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow) override;
  UInt16 GetColWidth(UInt32) const override { return fColWidth; }
  void SetColWidth(UInt16 width, UInt32 fromCol, UInt32 toCol) override;

 private:
  UInt16 fColWidth;
  UInt16 fRowHeight;
};
