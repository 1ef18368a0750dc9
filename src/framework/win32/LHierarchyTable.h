// A table whose rows are the visible nodes of an outline, with a disclosure triangle in each
// collapsable row. The storage is addressed by full index, so hidden nodes keep their data.
#pragma once

#include "framework/win32/LCollapsableTree.h"
#include "framework/win32/LTableView.h"

class LHierarchyTable : public LTableView {
 public:
  // The table's record, and an empty outline.
  explicit LHierarchyTable(LStream* stream);
  LHierarchyTable(const SPaneRecord& pane, const SViewRecord& view);
  LHierarchyTable(const SPaneRecord& pane, const SViewRecord& view, LView* superView);
  // Deletes the outline, then the table goes.
  ~LHierarchyTable() override;

  LCollapsableTree* GetTree() const { return fTree; }
  // Relative to a cell's top-left corner.
  void SetTriangleRect(const QDRect& rect) { fTriangleRect = rect; }

  // Operations of tables a hierarchy changes. Rows are inserted as siblings; a removal takes
  // one node (its full index) with its descendants.
  void InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size,
                  bool refresh) override;
  void RemoveRows(UInt32 count, UInt32 fromRow, bool refresh) override;
  void RemoveAllRows(bool refresh) override;
  void OnClick(const SMouseDownRecord& record) override;

  // Virtual operations of hierarchies, in slot order.
  virtual void SetTree(LCollapsableTree* tree);
  virtual UInt32 InsertSiblingRows(UInt32 count, UInt32 afterIndex, const void* data, UInt32 size,
                                   bool collapsable, bool refresh);
  // Answers the full index of the first child (parent + 1); 0 for an invalid parent.
  virtual UInt32 InsertChildRows(UInt32 count, UInt32 parentIndex, const void* data, UInt32 size,
                                 bool collapsable, bool refresh);
  virtual UInt32 AppendChildRow(UInt32 parentIndex, const void* data, UInt32 size, bool collapsable,
                                bool refresh);
  virtual void CollapseRow(UInt32 index);
  virtual void CollapseRowDeep(UInt32 index);
  virtual void ExpandRow(UInt32 index);
  virtual void ExpandRowDeep(UInt32 index);
  // Expands the ancestors of a hidden node; answers its visible index.
  virtual UInt32 RevealRow(UInt32 index);
  virtual void OnAllRowsRemoved() = 0;
  virtual void RefreshFromRow(UInt32 index);
  virtual void RefreshBelowRow(UInt32 index);
  virtual void OnRowsHidden(UInt32 count, UInt32 index);
  virtual void OnRowsShown(UInt32 count, UInt32 index);
  virtual QDRect GetTriangleRect(const STableCell& cell);
  virtual void DrawTriangle(const STableCell& cell, UInt32 index);

 protected:
  // Refreshes every cell from the visible row down.
  void RefreshFromVisibleRow(UInt32 row);

  LCollapsableTree* fTree;
  QDRect fTriangleRect;
};
