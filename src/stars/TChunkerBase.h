// The visible-cell tracker of one chunked data interface for one chunked layer: which chunks
// of the grid the view shows, and the box around them.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TChunkedDI;
class TScene;
struct FRect;

// The visible cells' box: rows top .. bottom and columns left .. right, the ends exclusive;
// the right end may run up to one turn past the last column.
struct SCellBox {
  SInt32 top = 0;
  SInt32 left = 0;
  SInt32 bottom = 0;
  SInt32 right = 0;
};

class TChunkerBase {
 public:
  TChunkerBase(SInt32 columns, SInt32 rows, TChunkedDI* dataInterface)
      : fDataInterface(dataInterface), fColumns(columns), fRows(rows) {}
  virtual ~TChunkerBase() = default;
  TChunkerBase(const TChunkerBase&) = delete;
  TChunkerBase& operator=(const TChunkerBase&) = delete;

  // Recomputes the visible cells for the view; the stand-in keeps the box it was given.
  virtual void UpdateVisibleCells(TScene* scene, const FRect& view, bool useCellCache);
  // A cell inside the box (a column also one turn further on).
  virtual bool IsCellVisible(SInt32 column, SInt32 row) const;
  virtual void EndFrame() {}

  TChunkedDI* GetDataInterface() const { return fDataInterface; }
  const SCellBox& GetVisibleBox() const { return fBox; }
  void SetVisibleBox(const SCellBox& box) { fBox = box; }

 protected:
  TChunkedDI* fDataInterface;
  SInt32 fColumns;
  SInt32 fRows;
  SCellBox fBox;
};
