// Tables: views whose image is a grid of cells addressed by row and column. The table keeps the
// grid's dimensions; a geometry places the cells, a selector keeps the selection and a storage
// the cells' data. The table owns the three companions.
#pragma once

#include "framework/win32/LTableGeometry.h"
#include "framework/win32/LTableSelector.h"
#include "framework/win32/LTableStorage.h"
#include "framework/win32/LView.h"
#include "framework/win32/STableCell.h"

class LTableView : public LView {
 public:
  // The view record alone; counts, companions, flags and text traits all start at 0.
  explicit LTableView(LStream* stream);
  // Built in code: inside the given view, or as the record's superview field says.
  LTableView(const SPaneRecord& pane, const SViewRecord& view);
  LTableView(const SPaneRecord& pane, const SViewRecord& view, LView* superView);
  // Deletes the geometry, the selector and the storage, then the view goes.
  ~LTableView() override;

  void GetTableSize(UInt32& rows, UInt32& cols) const {
    rows = fRows;
    cols = fCols;
  }
  bool IsValidRow(UInt32 row) const { return row >= 1 && row <= fRows; }
  bool IsValidCol(UInt32 col) const { return col >= 1 && col <= fCols; }
  bool IsValidCell(const STableCell& cell) const {
    return IsValidRow(cell.row) && IsValidCol(cell.col);
  }
  LTableGeometry* GetGeometry() const { return fGeometry; }
  LTableSelector* GetSelector() const { return fSelector; }
  LTableStorage* GetStorage() const { return fStorage; }
  // Clicks go to the selector's drag selection.
  void SetUseDragSelect(bool on) { fUseDragSelect = on ? 1 : 0; }
  // The selection is hilited cell by cell (HiliteCellActive, HiliteCellInactive).
  void SetCustomHilite(bool on) { fCustomHilite = on ? 1 : 0; }
  // While set, AdjustImageSize does nothing.
  void SetDeferAdjustment(bool on) { fDeferAdjustment = on ? 1 : 0; }
  void SetTextTraitsID(SInt16 id) { fTextTraitsID = id; }
  SInt16 GetTextTraitsID() const { return fTextTraitsID; }

  // LPane operations a table changes.
  void OnClick(const SMouseDownRecord& record) override;
  // Within the pane's distance and in one cell.
  bool IsSameClickSpot(QDPoint first, QDPoint second) override;
  void OnDraw() override;
  void OnActivated() override;
  void OnDeactivated() override;

  // Virtual operations of tables, in slot order.
  virtual void InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size,
                          bool refresh);
  virtual void InsertCols(UInt32 count, UInt32 afterCol, const void* data, UInt32 size,
                          bool refresh);
  virtual void RemoveRows(UInt32 count, UInt32 fromRow, bool refresh);
  virtual void RemoveAllRows(bool refresh);
  virtual void RemoveCols(UInt32 count, UInt32 fromCol, bool refresh);
  virtual void RemoveAllCols(bool refresh);
  virtual void AdjustImageSize(bool refresh);
  // Row-major numbering from 1; 0 for the null cell.
  virtual UInt32 CellToIndex(const STableCell& cell) const;
  virtual STableCell IndexToCell(UInt32 index) const;
  // The next cell in row-major order (the null cell steps to (1, 1)); false past the end.
  virtual bool NextCell(STableCell& cell) const;
  virtual STableCell GetFirstSelectedCell() const;
  virtual bool NextSelectedCell(STableCell& cell) const;
  virtual bool PreviousCell(STableCell& cell) const;
  virtual bool PreviousSelectedCell(STableCell& cell) const;
  virtual void ScrollCellIntoView(const STableCell& cell);
  virtual void SetGeometry(LTableGeometry* geometry) { fGeometry = geometry; }
  virtual void GetCellImageBounds(const STableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                                  SInt32& bottom) const;
  // False, with an all-zero rectangle, when the cell does not reach into the frame.
  virtual bool GetCellLocalRect(const STableCell& cell, QDRect& rect);
  // Row 0 above the image, row count + 1 below it; columns alike. True only inside.
  virtual bool CellAtImagePoint(const SPoint32& point, STableCell& cell) const;
  virtual UInt16 GetRowHeight(UInt32 row) const;
  virtual void SetRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow);
  virtual UInt16 GetColWidth(UInt32 col) const;
  virtual void SetColWidth(UInt16 width, UInt32 fromCol, UInt32 toCol);
  virtual void CellsInLocalRect(const QDRect& rect, STableCell& topLeft, STableCell& bottomRight);
  virtual void SetSelector(LTableSelector* selector) { fSelector = selector; }
  virtual bool IsCellSelected(const STableCell& cell) const;
  virtual void SelectCell(const STableCell& cell);
  virtual void SelectAllCells();
  virtual void UnselectCell(const STableCell& cell);
  virtual void UnselectAllCells();
  // True when the click goes on to OnCellClick.
  virtual bool ClickSelect(const STableCell& cell, const SMouseDownRecord& record);
  // Both forms invert: hiliting twice with the same flag restores the picture.
  virtual void HiliteSelection(bool active, bool on);
  virtual void HiliteCell(const STableCell& cell, bool on);
  virtual void OnSelectionChanged() {}
  // Takes the storage and its size as the table's rows and columns.
  virtual void SetStorage(LTableStorage* storage);
  virtual void SetCellData(const STableCell& cell, const void* data, UInt32 size);
  virtual void GetCellData(const STableCell& cell, void* buffer, UInt32& size) const;
  virtual bool FindCellData(STableCell& cell, const void* data, UInt32 size) const;
  virtual void RefreshCell(const STableCell& cell);
  virtual void RefreshCellRange(const STableCell& topLeft, const STableCell& bottomRight);
  // The local rectangles of the selected cells that show, united into the region.
  virtual void GetSelectionRegion(RgnHandle region);
  virtual void HiliteCellActive(const STableCell& cell, bool on);
  virtual void HiliteCellInactive(const STableCell& cell, bool on);
  virtual void OnCellClick(const STableCell& /*cell*/, const SMouseDownRecord& /*record*/) {}
  virtual void DrawCell(const STableCell& /*cell*/, const QDRect& /*localRect*/) {}

 protected:
  // The frame in image coordinates.
  void GetFrameImageRect(SInt32& left, SInt32& top, SInt32& right, SInt32& bottom) const;
  // The cell's local rectangle, whether or not it shows.
  QDRect CellLocalRect(const STableCell& cell) const;

  UInt32 fRows = 0;
  UInt32 fCols = 0;
  LTableGeometry* fGeometry = nullptr;
  LTableSelector* fSelector = nullptr;
  LTableStorage* fStorage = nullptr;
  UInt8 fUseDragSelect = 0;
  UInt8 fCustomHilite = 0;
  UInt8 fDeferAdjustment = 0;
  SInt16 fTextTraitsID = 0;

 private:
  void InitTable();
};
