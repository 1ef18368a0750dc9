// One tab of the side pane's strip: a narrow two-state control whose title runs downward. Its
// value is 1 while its panel is the one shown. It keeps its panel's width and the limits within
// which the side pane's grip may resize that panel.
#pragma once

#include "framework/win32/LControl.h"
#include "framework/win32/LGATitleMixin.h"

class TUITexture;
class TVerticalTabsView;

// Broadcast by a tab: a click on the selected tab (open or close the pane), and every release.
inline constexpr SInt32 kTabToggleMessage = 23231;
inline constexpr SInt32 kTabClickedMessage = 23232;

// The width of a tab and of the strip that holds the tabs.
inline constexpr SInt16 kVerticalTabWidth = 19;

struct SVerticalTabSpec {
  SInt16 panelWidth = 100;
  bool resizable = false;
  SInt16 minPanelWidth = 100;
  SInt16 maxPanelWidth = 100;
  SInt16 textTraitsId = 0;
  bool large = false;
  SInt16 helpListId = kNoHelpText;
  SInt16 helpIndex = kNoHelpText;
};

class TVerticalTabButton : public LControl, public LGATitleMixin {
 public:
  // Value message = the pane id, range 0..1. Built by the side pane only.
  TVerticalTabButton(const SPaneRecord& pane, LView* strip, SInt32 value, const LString& title,
                     const SVerticalTabSpec& spec, TVerticalTabsView* owner);

  void SetNumericValue(SInt32 value) override;
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  void OnDraw() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void UnhighlightPart(SInt16 part, bool inside) override;
  void GetTitleRect(QDRect& rect) override;

  virtual bool IsSelected() { return fValue > 0; }
  virtual bool IsResizable() { return fResizable; }
  virtual SInt16 GetPanelWidth() { return fPanelWidth; }
  // 280 while the fixed-panel-width preference is on.
  virtual SInt16 GetMinPanelWidth();
  virtual SInt16 GetMaxPanelWidth() { return fMaxPanelWidth; }
  virtual bool IsPressed() { return fPressed; }
  // The frame's top, in port coordinates, is 15 or less.
  virtual bool IsNearTop();
  virtual bool IsLarge() { return fLarge; }
  virtual void SetPanelWidth(SInt16 width) { fPanelWidth = width; }
  virtual void SetPressed(bool pressed);
  virtual void DrawTitle();
  virtual void DrawFace();
  virtual void DrawSelectedFace();

  TVerticalTabsView* GetOwner() const { return fOwner; }

 protected:
  void DrawNow();
  void DrawFaceLook(SInt16 look);

  bool fPressed = false;
  bool fLarge = false;
  bool fResizable = false;
  SInt16 fPanelWidth = 0;
  SInt16 fMinPanelWidth = 0;
  SInt16 fMaxPanelWidth = 0;
  TVerticalTabsView* fOwner = nullptr;
};

// The face picture that every tab shares (string list 10174, item 24); loaded on first use.
TUITexture& GetVerticalTabTexture();
