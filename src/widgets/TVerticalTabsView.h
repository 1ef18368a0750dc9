// The side pane of a sky window: a column of panels (a multi-panel view, pane id 'Mult') with a
// strip of vertical tabs along its right edge. A click on a tab shows its panel; a click on the
// selected tab closes the pane to the strip or opens it again; a grip band between panel and
// strip resizes the panel. Opening, closing and width changes can be animated in steps of the
// pane's horizontal scroll unit.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/core/LCommander.h"
#include "framework/win32/LView.h"
#include "widgets/TVerticalTabButton.h"

class LMultiPanelView;

// Pane animation messages: an animation is about to start, has ended, a step has been drawn,
// and the pane's frame moved or changed size.
inline constexpr SInt32 kPaneAnimationStarting = 23243;
inline constexpr SInt32 kPaneAnimationEnded = 23240;
inline constexpr SInt32 kPaneAnimationStep = 23242;
inline constexpr SInt32 kPaneFrameChanged = 23241;
// The width slide of the multi-panel view: begin (a TTabSlideMessage), step, end.
inline constexpr SInt32 kTabSlideBegin = 3333;
inline constexpr SInt32 kTabSlideStep = 3334;
inline constexpr SInt32 kTabSlideEnd = 3335;

inline constexpr FourCharCode kTabStripId = 'BUTV';
inline constexpr FourCharCode kMultiPanelViewId = 'Mult';
// The gap between panel and strip that holds the grip.
inline constexpr SInt16 kGripBandWidth = 6;
inline constexpr SInt16 kTabTextTraits = 165;

class TVerticalTabsView : public LView, public LCommander, public LListener, public LBroadcaster {
 public:
  // Pane and view records.
  explicit TVerticalTabsView(LStream* stream);
  TVerticalTabsView(const SPaneRecord& pane, const SViewRecord& view);

  SInt32 GetNumericValue() override { return fValue; }
  void SetNumericValue(SInt32 value) override;
  void OnClick(const SMouseDownRecord& record) override;
  void ChooseCursor(QDPoint portPoint, const SEventRecord& event, RgnHandle region) override;
  void OnDraw() override;
  void OnCreationComplete() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnMessage(const TMessage& message) override;

  // The multi-panel view's width is 0.
  virtual bool IsCollapsed();
  virtual void Collapse(bool animate);
  virtual void Expand(bool animate);
  virtual TVerticalTabButton* AddTab(const LString& title, SInt16 iconId, bool select,
                                     SInt16 panelWidth, bool resizable, SInt16 minWidth,
                                     SInt16 maxWidth, SInt16 helpList, SInt16 helpIndex);
  virtual void InsertTab(const LString& title, SInt16 iconId, SInt32 index, SInt16 panelWidth,
                         bool resizable, SInt16 minWidth, SInt16 maxWidth);
  virtual void RemoveTab(SInt32 index);
  virtual TVerticalTabButton* CreateTabButton(const LString& title, SInt16 iconId,
                                              FourCharCode paneId, SDimension16 size, SInt32 left,
                                              SInt32 top, bool select, SInt16 panelWidth,
                                              bool resizable, SInt16 minWidth, SInt16 maxWidth,
                                              SInt16 helpList, SInt16 helpIndex);
  virtual SInt32 CountTabs();
  virtual SInt32 GetTabsBottom();
  virtual void RemoveAllTabs();
  // Reads the entry count of a 'tab#' list as the value range; creates no tabs.
  virtual void LoadTabList(SInt16 resourceId, SInt32 select);
  virtual void StretchLastTab();
  virtual SInt16 GetTabTextTraits() { return fTabTextTraits; }
  virtual TArray<LPane*>* GetTabButtons();
  virtual SInt32 NextTabNumber() { return ++fTabCounter; }
  virtual SInt32 GetTabCounter() { return fTabCounter; }
  virtual SInt32 GetSelectedTabIndex();
  virtual SInt32 FindTabIndexByTitle(const LString& title);
  virtual TVerticalTabButton* GetTabAt(SInt32 index);
  virtual TVerticalTabButton* GetSelectedTab() { return fSelectedTab; }
  virtual SInt16 MeasureTab(const LString& title, bool hasIcon);
  virtual LView* GetTabStrip() { return fTabStrip; }
  virtual bool UsesLargeTabs() { return fLargeTabs; }
  // Text traits "Verdana" with that face missing takes the next id.
  virtual void SetTabTextTraits(SInt16 id);
  virtual void SelectTab(TVerticalTabButton* tab, bool updateButtons, bool silent);
  virtual void SelectTabByIndex(SInt32 index, bool silent);
  virtual void SetTabButtonState(TVerticalTabButton* tab, bool on, bool silent);
  virtual void ResetTabCounter() { fTabCounter = 0; }
  virtual void DrawGripBand(SInt32 left);
  virtual void MakeTabStrip();
  virtual TVerticalTabButton* FindTabByTitle(const LString& title);
  virtual bool GetTabTitle(LString& title, SInt32 index);
  virtual SInt32 MakeTabPaneId(FourCharCode& id);
  virtual void RenumberTabs();

  void SetMinValue(SInt32 minimum);
  void SetMaxValue(SInt32 maximum);
  SInt32 GetMinValue() const { return fMinValue; }
  SInt32 GetMaxValue() const { return fMaxValue; }
  void SaveTabState();
  void RestoreTabState();
  LMultiPanelView* GetMultiPanelView();
  void ResizePane(bool animate, SInt16 newWidth);
  void ResizeForPanel(SInt16 panelWidth, bool animate);
  SInt16 GetDefaultOpenWidth() const { return fDefaultOpenWidth; }
  // The horizontal scroll unit of the layout (0 and below: no steps).
  SInt32 GetAnimationStep() const { return fAnimationStep; }

 protected:
  bool IsInGripBand(QDPoint localPoint);
  bool CanResizeWithGrip();
  void BroadcastPlain(SInt32 number);
  SInt16 CollapsedWidth();

  SInt16 fWidthAtGripPress = 0;
  QDPoint fGripPressPoint;
  TVerticalTabButton* fSavedTab = nullptr;
  bool fSavedCollapsed = false;
  bool fLargeTabs = false;
  TVerticalTabButton* fSelectedTab = nullptr;
  SInt16 fTabTextTraits = kTabTextTraits;
  LView* fTabStrip = nullptr;
  SInt32 fTabCounter = 0;
  SInt16 fDefaultOpenWidth = 200;
  // The view keeps its scroll unit at 1 or more; the animations step by the layout's own value.
  SInt32 fAnimationStep = 0;
  SInt32 fValue = 0;
  SInt32 fMinValue = 0;
  SInt32 fMaxValue = 0;

 private:
  // Reads the view record after the pane record.
  TVerticalTabsView(const SPaneRecord& pane, LStream* stream);
};

// The four-character id of tab number n: "tb" and the number, the fourth character a blank
// when the text has only three.
FourCharCode MakeTabPaneIdFor(SInt32 number);
