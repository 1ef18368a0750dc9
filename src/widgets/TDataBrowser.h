// The outline and table browser of the side panels and dialogs: a scrolling view whose image is
// a column of rows, each a TDataBrowserItem held in a tree, shown in columns (TColumnInfo) under
// an optional header strip, and a commander that takes keys and menu commands while it is the
// target. Single selection; expanding rows may slide open.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/core/LString.h"
#include "framework/win32/LView.h"
#include "widgets/TDataBrowserItem.h"

class LEditText;
class TColumnHeaderControl;
class TColumnInfo;
class TInlineEditText;
class TNavTableTypingTimeout;
class TSortProgressIndicator;

// Rectangles of the browser's image (32-bit).
struct SImageRect {
  SInt32 top = 0;
  SInt32 left = 0;
  SInt32 bottom = 0;
  SInt32 right = 0;
  // Height and Width are plain differences with no normalising: top 20 and bottom 40 give a height
  // of 20, and a rectangle whose bottom lies above its top gives a negative height.
  SInt32 Height() const { return bottom - top; }
  SInt32 Width() const { return right - left; }
};

// Header strip height and pane id.
inline constexpr SInt16 kColumnHeaderHeight = 21;
inline constexpr FourCharCode kHeaderStripPaneId = 1711;
// Browser commands.
enum : SInt32 {
  kCmdColumnsMenuState = 4511,
  // These two ids bound the column toggle commands. If both ends count, the span holds 6398 - 6301
  // + 1 = 98 command ids.
  kCmdFirstColumnToggle = 6301,
  kCmdLastColumnToggle = 6398,
};

class TDataBrowser : public LView, public LCommander {
 public:
  // The view record, then the browser's name as a counted string.
  explicit TDataBrowser(LStream* stream);
  // A browser built in code, inside the given view.
  TDataBrowser(const SPaneRecord& pane, const SViewRecord& view, const LString& name,
               LView* superView = nullptr, LCommander* superior = nullptr);
  ~TDataBrowser() override;

  // Virtual operations of the browser, in slot order.
  virtual void ClearSelection();
  virtual void SelectFirstItem();
  virtual void SelectItem(TDataBrowserItem* item);
  virtual void DeselectItem(TDataBrowserItem* item);
  virtual bool IsItemSelected(TDataBrowserItem* item);
  virtual void DeleteSelection();
  virtual void EditCell(TDataBrowserItem* item, TColumnInfo* column);
  virtual void EndCellEdit();
  virtual void TypeToSelect(char c);
  virtual void HandleNavigationKey(const SEventRecord& event);
  virtual void SelectItemByKey(const void* key);
  virtual TDataBrowserItem* FindItemNearKey(const void* key);
  virtual TDataBrowserItem* FindItemByKey(const void* key, bool deep);
  virtual void RemoveAllItems();
  virtual void RemoveAllColumns();
  virtual void DrawRowBackground(const QDRect& rect, SInt32 rowIndex);
  virtual void DrawRow(TDataBrowserItem* item, const QDRect& rect, SInt32 rowIndex);
  // row and rowIndex are non-const references, so any change the method makes to them is seen by
  // the caller; update is const and is only read.
  virtual bool DrawItems(TArray<TDataBrowserItem*>* list, SImageRect& row, const SImageRect& update,
                         SInt32& rowIndex);
  virtual bool GetDisclosureRect(TDataBrowserItem* item, QDRect& rect);
  virtual void StartItemDrag(const SEventRecord& event, TDataBrowserItem* item);
  virtual void RedrawIfColumnShown(FourCharCode tag);
  virtual void RedrawItem(TDataBrowserItem* item, TDataBrowserItem* parent, FourCharCode tag);
  // toTop is a flag the caller passes along with the item and column tag.
  virtual void ScrollItemIntoView(TDataBrowserItem* item, FourCharCode tag, bool toTop);
  virtual void ScrollTo(SInt32 top, SInt32 left);
  virtual void AddItem(TDataBrowserItem* item, TDataBrowserItem* parent);
  virtual void InsertItem(TDataBrowserItem* item, TDataBrowserItem* parent, SInt32 index,
                          bool notify);
  virtual SInt32 CountItemsOfKind(SInt32 kind, bool includeExpanded);
  virtual void RemoveItem(TDataBrowserItem* item);
  virtual void RemoveChildren(TDataBrowserItem* item);
  virtual TDataBrowserItem* FindItem(TDataBrowserItem* item, bool exact);
  virtual void UpdateImageSize(bool redrawHeader);
  virtual void SetBatchUpdate(bool on);

  // Framework operations.
  void OnRightClick(const SMouseDownRecord& record) override;
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void OnClick(const SMouseDownRecord& record) override;
  void OnMouseLeft() override;
  void TrackMouseOver(QDPoint portPoint, const SEventRecord& event) override;
  void OnDraw() override;
  void OnCreationComplete() override;
  bool ScrollContentClampedBy(SInt32 dh, SInt32 dv, bool redraw) override;
  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  bool HandleKey(const SEventRecord& event) override;
  void OnBecomeTarget() override;
  void OnLoseTarget() override;
  void OnDutyEnd() override;

  // Settings.
  SInt16 GetRowHeight() const { return fRowHeight; }
  // The setter only stores the value. Nothing here redraws the browser or resizes its image.
  void SetRowHeight(SInt16 height) { fRowHeight = height; }
  // Like SetRowHeight, this only stores the flag; GetItemRowHeight and the drawing code are
  // separate calls.
  void SetVariableRowHeights(bool on) { fVariableRowHeights = on; }
  void SetOutlineColumn(FourCharCode tag);
  FourCharCode GetOutlineColumn() const { return fOutlineColumn; }
  // A column tag of 0 counts as no outline column; fOutlineColumn starts at 0, so a new browser
  // has none until one is set.
  bool HasOutlineColumn() const { return fOutlineColumn != 0; }
  void SetWidenOutlineColumn(bool on);
  bool WidensOutlineColumn() const { return fWidenOutlineColumn; }
  void SetComparator(TDataBrowserItemComparator* comparator, bool owned);
  TDataBrowserItemComparator* GetComparator() const { return fComparator; }
  FourCharCode GetSortColumn() const { return fSortColumn; }
  // Returns the stored byte as it stands, not a bool. It is 0 until something writes
  // fSortDescending.
  UInt8 GetSortDirection() const { return fSortDescending; }
  void SortByColumn(FourCharCode tag);
  void SetSortDirection(bool descending);
  TDataBrowserItem* GetCurrentItem() const { return fSelectedItem; }
  void SelectLastItem();
  void SelectRow(SInt32 n);
  SInt32 GetRowNumber(TDataBrowserItem* item);
  // Passes fSelectedItem straight to GetRowNumber. That pointer starts as null, so the result with
  // no selection is whatever GetRowNumber returns for null.
  SInt32 GetSelectedRowNumber() { return GetRowNumber(fSelectedItem); }
  void ToggleExpanded(TDataBrowserItem* item);
  SInt16 DeepestExpandedLevel(TArray<TDataBrowserItem*>* list);
  SInt16 GetDeepestLevel() const { return fDeepestLevel; }
  // Stores the level as given. The protected RecomputeDeepestLevel is the other way this value is
  // kept.
  void SetDeepestLevel(SInt16 level) { fDeepestLevel = level; }
  SInt32 GetIndentStep() const { return fIndentStep; }
  SInt16 GetCellMarginH() const { return fCellMarginH; }
  SInt16 GetCellMarginV() const { return fCellMarginV; }
  // Returns fItems by non-const reference, so a caller can change the array directly without going
  // through AddItem, InsertItem or RemoveItem.
  TArray<TDataBrowserItem*>& GetItems() { return fItems; }
  const LStr255& GetName() const { return fName; }

  // Geometry (local coordinates unless said otherwise).
  SInt16 GetItemRowHeight(TDataBrowserItem* item);
  SInt32 ItemsHeight(TArray<TDataBrowserItem*>* list);
  void GetFirstRowRect(SImageRect& rect, bool firstRowOnly);
  // rowRect is optional; callers that need only the item leave it null.
  TDataBrowserItem* ItemAtPoint(QDPoint localPoint, QDRect* rowRect = nullptr);
  bool GetItemImageRect(TDataBrowserItem* item, SImageRect& rect);
  bool GetItemRect(TDataBrowserItem* item, QDRect& rect);
  bool GetCellRect(TDataBrowserItem* item, FourCharCode tag, QDRect& rect);
  TColumnInfo* CellAtPoint(TDataBrowserItem* item, QDPoint point, QDRect& rect);
  TColumnInfo* ColumnAtPoint(QDPoint point);
  void GetCellTextRect(TDataBrowserItem* item, TColumnInfo* column, SInt16 depth, QDRect& rect);
  TDataBrowserItem* DropPositionAt(QDPoint point, SInt16& position);
  bool ImageRectToLocal(const SImageRect& image, QDRect& local);

  void Refresh();
  void RedrawColumn(FourCharCode tag, bool wholeRows);

  // Columns (TColumnInfo.cpp).
  void AddColumn(TColumnInfo* column, bool wantsHeader);
  TColumnInfo* FindColumn(FourCharCode tag) const;
  bool IsColumnShown(FourCharCode tag) const;
  SInt32 TotalColumnWidth() const;
  void UpdateHeaderSize();
  void SaveColumnOrder();
  void LoadColumnOrder();
  bool FillColumnsMenu();
  void ClearColumnsMenu();
  // Like GetItems, this hands out fColumns by non-const reference, so the column list can be
  // changed from outside AddColumn.
  TArray<TColumnInfo*>& GetColumns() { return fColumns; }
  SInt32 GetColumnLeft(TColumnInfo* column) const;
  LView* GetHeaderView() const { return fHeaderView; }
  TColumnHeaderControl* GetHeaderControl() const { return fHeaderControl; }
  // Only clears the two pointers; neither the header view nor the control is deleted or detached
  // here. Afterwards GetHeaderView and GetHeaderControl return null.
  void ForgetHeader() {
    fHeaderView = nullptr;
    fHeaderControl = nullptr;
  }
  void SortColumnList();

  TInlineEditText* GetEditField() const { return fEditField; }
  TNavTableTypingTimeout* GetTypingTimeout() const { return fTypingTimeout; }

  // Settings that owners change after construction.
  bool fSelectionEnabled = true;
  bool fDeleteKeyRemoves = false;
  bool fTypeAheadEnabled = false;
  LPane* fFocusPane = nullptr;
  TSortProgressIndicator* fSortProgressPane = nullptr;
  LPane* fSortStatusPane = nullptr;
  bool fReserveDisclosureRoom = true;
  bool fDisclosureInWholeRow = false;
  SInt16 fDisclosureGap = 7;
  SInt16 fRowHeight = 20;
  SInt32 fIndentStep = 11;
  bool fColumnsMovable = true;
  bool fStriped = false;
  QDColour fStripeColour{0xEAEA, 0xEFEF, 0xFEFE};
  bool fAnimateDisclosure = false;
  bool fSaveColumnSettings = true;
  bool fRelayoutOnResize = false;

 protected:
  void InitBrowser();
  void DrawCell(TDataBrowserItem* item, TColumnInfo* column, const QDRect& cell, bool selected,
                bool active, SInt16 depth);
  bool FindHolder(TArray<TDataBrowserItem*>* list, TDataBrowserItem* item,
                  TArray<TDataBrowserItem*>*& holder, TDataBrowserItem*& found);
  void ResortItems(TArray<TDataBrowserItem*>* list);
  void RecomputeDeepestLevel();
  void TrackCheckBoxColumn(TDataBrowserItem* item, TColumnInfo* column, bool value);
  void TrackClickedRow(TDataBrowserItem* item, QDPoint start);
  void DrawNow();
  // Takes an item out of the tree without notice 2 (MoveItem).
  friend class TDataBrowserItem;
  bool DetachItem(TDataBrowserItem* item);

  // Raw pointers into the item tree. They start null; nothing in this header ties their lifetime
  // to the items.
  TDataBrowserItem* fSelectedItem = nullptr;
  TDataBrowserItem* fEditItem = nullptr;
  TColumnInfo* fEditColumn = nullptr;
  TInlineEditText* fEditField = nullptr;
  TNavTableTypingTimeout* fTypingTimeout = nullptr;
  // Stored as a byte while SetSortDirection takes a bool, and GetSortDirection returns this byte
  // unchanged.
  UInt8 fSortDescending = 0;
  FourCharCode fSortColumn = 0;
  // fComparator and fOwnsComparator are set together through SetComparator, which takes the owned
  // flag with the pointer.
  TDataBrowserItemComparator* fComparator = nullptr;
  bool fOwnsComparator = false;
  TArray<TDataBrowserItem*> fItems;
  bool fVariableRowHeights = false;
  SInt16 fCellMarginH = 7;
  SInt16 fCellMarginV = 2;
  // Starts at 0. It changes only through SetDeepestLevel or RecomputeDeepestLevel.
  SInt16 fDeepestLevel = 0;
  bool fWidenOutlineColumn = true;
  // Both header pointers start null and are cleared together by ForgetHeader.
  LView* fHeaderView = nullptr;
  TColumnHeaderControl* fHeaderControl = nullptr;
  TArray<TColumnInfo*> fColumns;
  FourCharCode fOutlineColumn = 0;
  SInt32 fDisclosureWidth = 9;
  SInt32 fDisclosureHeight = 9;
  // The hover item is held as a bare pointer; GetHoverItem returns it and ClearHoverItem nulls it.
  TDataBrowserItem* fHoverItem = nullptr;
  LStr255 fName;
  bool fBatchUpdating = false;

 public:
  TDataBrowserItem* GetHoverItem() const { return fHoverItem; }
  // Only nulls the pointer; nothing is redrawn, so a hover highlight already drawn stays until the
  // next draw.
  void ClearHoverItem() { fHoverItem = nullptr; }
  TDataBrowserItem* GetEditItem() const { return fEditItem; }
};

// Batch updating on a browser for a scope (nothing for none).
class StBrowserBatchUpdate {
 public:
  // Only the pointer is kept, in fBrowser; the constructor and destructor are the two ends of the
  // scope.
  explicit StBrowserBatchUpdate(TDataBrowser* browser);
  ~StBrowserBatchUpdate();
  // Copying is deleted so that for each scope only one object's destructor acts on the browser.
  StBrowserBatchUpdate(const StBrowserBatchUpdate&) = delete;
  StBrowserBatchUpdate& operator=(const StBrowserBatchUpdate&) = delete;

 private:
  TDataBrowser* fBrowser;
};

// Selects the same row position again when the scope ends, after a list was rebuilt.
class StBrowserKeepSelectedRow {
 public:
  // The row to select again is kept as a row position in fRow rather than as an item pointer. It
  // can therefore outlive the items that are rebuilt in between.
  explicit StBrowserKeepSelectedRow(TDataBrowser* browser);
  ~StBrowserKeepSelectedRow();
  StBrowserKeepSelectedRow(const StBrowserKeepSelectedRow&) = delete;
  StBrowserKeepSelectedRow& operator=(const StBrowserKeepSelectedRow&) = delete;

 private:
  TDataBrowser* fBrowser;
  // A row number of the same SInt32 type that GetRowNumber and SelectRow use.
  SInt32 fRow;
};

// The Columns submenu of the Edit menu, as the edition's menu table names it (0: none).
SInt16 GetColumnsSubmenuId();
// The id is a process-wide value set and read through this pair of free functions, not through a
// browser.
void SetColumnsSubmenuId(SInt16 id);
