// One row of a data browser: a node of the browser's item tree that answers, column by column,
// what the row shows and how it reacts to clicks, hovering and edits. Columns are named by
// four-character tags; 'ENTI' stands for the whole row.
#pragma once

#include "framework/core/LComparator.h"
#include "framework/core/TArray.h"
#include "graphics/QDColour.h"
#include "utilities/QDGeometry.h"

class LString;
class LStr255;
class TDataBrowser;

// The answer of an item operation that does not handle a request.
inline constexpr SInt32 kItemNotHandled = -4979;
// The pseudo-column of the entire row.
inline constexpr FourCharCode kEntireRowColumn = 'ENTI';

// Notices the browser sends to its items.
enum : SInt32 {
  kNoticeAdded = 1,
  kNoticeRemoved = 2,
  kNoticeSelected = 5,
  kNoticeDeselected = 6,
  kNoticeDoubleClicked = 7,
  kNoticeExpanded = 8,
  kNoticeCollapsed = 10,
  kNoticeParentExpanded = 100,
  kNoticeParentCollapsed = 110,
  kNoticePleaseRemove = 120,
};

// Click answers of ClickCell.
enum : SInt32 {
  kClickHandled = -1,
  kClickPlain = 1,
  kClickStartEdit = 190,
};

// Drop positions relative to a target item.
enum : SInt16 { kDropBefore = 0, kDropInto = 1, kDropAfter = 2 };

class TDataBrowserItem {
 public:
  explicit TDataBrowserItem(bool owned);
  virtual ~TDataBrowserItem();
  TDataBrowserItem(const TDataBrowserItem&) = delete;
  TDataBrowserItem& operator=(const TDataBrowserItem&) = delete;

  virtual bool CanExpand();
  virtual bool AcceptsChildren();
  virtual bool IsActive();
  virtual bool IsSelected();
  virtual bool IsExpanded();
  virtual bool IsEnabled();
  virtual void OnCellDrawn(FourCharCode column);
  virtual SInt32 SetCellData(FourCharCode column, const LString& text);
  virtual SInt32 GetCellData(FourCharCode column, LStr255& text, SInt16& fontKind, SInt32& extra,
                             const QDRect& rect, SInt16& justification);
  virtual bool GetSelectionColour(QDColour& colour, bool active);
  virtual bool DrawSelectionBackground(const QDRect& row, bool active, bool& handled);
  virtual void GetCellTextRect(FourCharCode column, SInt16 depth, QDRect& rect);
  virtual bool HasCellContent(FourCharCode column);
  virtual void ShowContextMenu(QDPoint point, UInt16 modifiers);
  virtual void DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect);
  virtual void DrawCellText(bool selected, const LString& text, const QDRect& rect, SInt16 fontKind,
                            SInt16 state, SInt16 justification, SInt32 extra, FourCharCode column);
  virtual SInt32 ClickCell(FourCharCode column, const QDRect& rect, QDPoint point,
                           UInt16 modifiers);
  virtual void OnNotice(SInt32 notice);
  virtual void Redraw(FourCharCode column);
  virtual void ScrollIntoView(FourCharCode column, bool toTop);
  virtual bool IsCellChecked(FourCharCode column);
  virtual void SetCellChecked(FourCharCode column, bool checked);
  virtual void SetBrowser(TDataBrowser* browser);
  virtual bool CellChanged(FourCharCode column);
  virtual void MarkHovered(QDPoint point);
  virtual void TrackHover(QDPoint point);
  virtual void UnmarkHovered();
  virtual SInt16 GetRowHeight(const QDRect& frame);
  virtual bool MoveItem(TDataBrowserItem* target, SInt16 position);
  virtual bool IsSameItem(TDataBrowserItem* item);
  virtual bool IsCheckBoxCell(FourCharCode column);
  virtual bool RedrawsOnHover();

  SInt16 GetDepth() const;
  TDataBrowserItem* GetTopAncestor();
  SInt32 CountChildren() const { return fChildren ? fChildren->GetCount() : 0; }
  TDataBrowserItem* GetChild(SInt32 index) const;
  void SetExpanded(bool expand);
  TDataBrowserItem* FindByKey(const void* key);
  TDataBrowserItem* LastShownDescendant(bool includeCollapsed);
  TDataBrowserItem* PreviousItem(bool includeCollapsed);
  TDataBrowserItem* NextItem(bool descend);

  TArray<TDataBrowserItem*>* GetChildren() const { return fChildren; }
  void SetChildren(TArray<TDataBrowserItem*>* children) { fChildren = children; }
  TDataBrowser* GetBrowser() const { return fBrowser; }
  TDataBrowserItem* GetParent() const { return fParent; }
  void SetParent(TDataBrowserItem* parent) { fParent = parent; }
  bool IsOwned() const { return fOwned; }
  bool GetExpandedFlag() const { return fExpanded; }
  void SetExpandedFlag(bool on) { fExpanded = on; }
  SInt16 GetExtraHeight() const { return fExtraHeight; }
  void SetExtraHeight(SInt16 height) { fExtraHeight = height; }
  SInt32 GetRowIndex() const { return fRowIndex; }
  void SetRowIndex(SInt32 index) { fRowIndex = index; }
  bool IsHovered() const { return fHovered; }
  void SetEnabled(bool on) { fEnabled = on; }

 protected:
  TArray<TDataBrowserItem*>* fChildren = nullptr;
  SInt32 fRowIndex = -1;
  TDataBrowser* fBrowser = nullptr;
  TDataBrowserItem* fParent = nullptr;
  bool fOwned;
  bool fExpanded = false;
  SInt16 fExtraHeight = 0;
  bool fHovered = false;
  bool fEnabled = true;

 private:
  // The list that holds this item (the parent's, or the browser's top-level list).
  TArray<TDataBrowserItem*>* SiblingList() const;
};

// The position of this very item in a list (by pointer, whatever the list's comparator); 0 when
// absent.
inline SInt32 IndexOfItem(const TArray<TDataBrowserItem*>& list, const TDataBrowserItem* item) {
  for (SInt32 i = 1; i <= list.GetCount(); ++i)
    if (list.ItemAt(i) == item) return i;
  return 0;
}

// The base of the browsers' item comparators: they compare two item pointers by the browser's
// sort column and reverse the answer when the browser sorts descending.
class TDataBrowserItemComparator : public LComparator {
 public:
  TDataBrowser* GetBrowser() const { return fBrowser; }
  void SetBrowser(TDataBrowser* browser) { fBrowser = browser; }

 protected:
  // The two item pointers out of the array's items.
  static TDataBrowserItem* ItemOf(const void* item) {
    return *static_cast<TDataBrowserItem* const*>(item);
  }
  TDataBrowser* fBrowser = nullptr;
};
