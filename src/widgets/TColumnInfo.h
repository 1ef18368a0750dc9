// Browser columns: a column named by a four-character tag, with its title, width limits and
// flags; the header strip's control that draws the titles, sorts, resizes and reorders the
// columns; the tracker that drags a title and the pop-up that shows or hides columns. Shown
// states, widths and order are kept per browser in the preferences.
#pragma once

#include "framework/core/LComparator.h"
#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "scene/TTracker.h"
#include "widgets/TPopupHelper.h"

class TDataBrowser;

class TColumnInfo {
 public:
  TColumnInfo(FourCharCode tag, const LString& title, const LString& menuText, SInt16 minWidth,
              SInt16 maxWidth, SInt16 width, bool sortable, SInt16 justification, bool checkBox,
              bool overflow, bool shown);
  virtual ~TColumnInfo();

  // The width with the outline widening of the browser.
  SInt16 GetWidth() const;
  void SetWidth(SInt16 width);
  SInt16 GetStoredWidth() const { return fWidth; }
  bool IsShown() const { return fShown; }
  void SetShown(bool shown);
  TDataBrowser* GetBrowser() const { return fBrowser; }
  void AttachToBrowser(TDataBrowser* browser);
  bool IsFirstShownColumn() const;
  void StartDrag(const SEventRecord& event, QDPoint start);

  // The preferences key of a setting: name "_" tag "_" suffix (string list 10202 at the item).
  LStr255 PreferenceKey(SInt16 item) const;
  // The stored width, kept within the column's limits.
  void ReadWidth();
  void ReadOrder();
  void WriteOrder() const;

  FourCharCode fTag;
  bool fOverflow;
  bool fEnabledInMenu = true;
  LStr255 fTitle;
  LStr255 fMenuText;
  SInt16 fMinWidth;
  SInt16 fMaxWidth;
  bool fSortable;
  bool fEditable = false;
  SInt16 fJustification;
  bool fCheckBox;
  double fOrder = 0;
  bool fShown;
  TDataBrowser* fBrowser = nullptr;
  SInt16 fWidth;
};

// Orders column pointers by their order value (equal orders give 1); shared by every browser.
class TColumnComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
};
LComparator* GetColumnComparator();

// Parts of the header control: 100 + n the resize zone right of the n-th column of the list,
// 400 + n its title (n counts hidden columns too).
inline constexpr SInt16 kResizePartBase = 100;
inline constexpr SInt16 kTitlePartBase = 400;

class TColumnHeaderControl : public LControl {
 public:
  TColumnHeaderControl(const SPaneRecord& pane, LView* superView, TDataBrowser* browser);
  ~TColumnHeaderControl() override;

  void OnRightClick(const SMouseDownRecord& record) override;
  void OnClick(const SMouseDownRecord& record) override;
  void ChooseCursor(QDPoint portPoint, const SEventRecord& event, RgnHandle region) override;
  void OnDraw() override;
  void OnPartClicked(SInt16 part) override;
  SInt16 FindPartAt(QDPoint localPoint) override;
  bool IsPointInPart(QDPoint localPoint, SInt16 part) override;
  bool TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void UnhighlightPart(SInt16 part, bool inside) override;

  bool GetColumnRect(TColumnInfo* column, QDRect& rect);
  void DrawHeaderCell(TColumnInfo* column, bool pressed, bool sorted, bool descending,
                      const QDRect& rect);
  TDataBrowser* GetBrowser() const { return fBrowser; }
  void ForgetBrowser() { fBrowser = nullptr; }
  TColumnInfo* ColumnOfPart(SInt16 part) const;
  bool HasMoved() const { return fMoved; }

 protected:
  TDataBrowser* fBrowser;
  QDPoint fDragStart;
  SInt16 fStartWidth = 0;
  bool fMoved = false;
  SEventRecord fPressEvent;
};

// Drags a column title to a new place.
class TColumnDragger : public TTracker {
 public:
  TColumnDragger(QDPoint start, TColumnHeaderControl* header, TColumnInfo* column);

  void Begin() override {}
  void Move(QDPoint from, QDPoint& to, bool moved) override;
  void End() override;
  void ConstrainPoint(QDPoint from, QDPoint& to) override;

  TColumnInfo* GetTarget() const { return fTarget; }

 protected:
  TColumnInfo* fColumn;
  TDataBrowser* fBrowser;
  TColumnHeaderControl* fHeader;
  TColumnInfo* fTarget = nullptr;
  bool fAfter = false;
};

// The header's pop-up of columns to show or hide (commands 1000 + n).
class TColumnPopupHelper : public TPopupHelper {
 public:
  explicit TColumnPopupHelper(TDataBrowser* browser);
  bool OnItemChosen(SInt32 command) override;
  void* GetTarget() override { return fBrowser; }
  void BuildMenu(LMenu* menu) override;

 protected:
  TDataBrowser* fBrowser;
};

// The preferences value list the column settings go to; none when no preferences were loaded.
class TValueList;
TValueList* GetBrowserPreferences();
void SetBrowserPreferences(TValueList* list);
