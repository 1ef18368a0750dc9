// A tab of a tabs control: a two-state drawn control with a title, on (value 1) while it is the
// selected tab. The tabs implementation makes one per tab and listens to it.
#pragma once

#include "framework/win32/LControl.h"
#include "framework/win32/LGATitleMixin.h"

class TUITexture;

// Large tabs title in text traits 0, small ones in 144.
inline constexpr SInt16 kLargeTabTextTraits = 0;
inline constexpr SInt16 kSmallTabTextTraits = 144;

class LGATabsButton : public LControl, public LGATitleMixin {
 public:
  LGATabsButton(const SPaneRecord& pane, LView* superView, SInt32 valueMessage, SInt32 value,
                SInt32 minimum, SInt32 maximum, const LString& title, UInt8 titleFlag,
                SInt16 textTraitsId, bool large);

  // Redraws at once when shown.
  void SetNumericValue(SInt32 value) override;
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  // Port coordinates.
  bool ContainsPoint(SInt32 h, SInt32 v) override;
  void OnDraw() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // Pressed while the mouse is inside, unless the tab is selected already.
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  // A release that ends a press turns the tab on.
  void UnhighlightPart(SInt16 part, bool inside) override;

  void GetTitleRect(QDRect& rect) override;

  virtual bool IsSelected() { return fValue > 0; }
  virtual bool IsPressed() { return fPressed != 0; }
  virtual bool IsFirstTab();
  virtual bool IsLarge() { return fLarge != 0; }
  virtual bool ReservedFlag() { return false; }
  virtual void SetPressed(bool pressed);
  virtual void DrawTitle();
  virtual void GetTabRect(QDRect& rect);
  virtual void DrawNormal();
  virtual void DrawSelected();
  virtual void DrawInactive();
  virtual void DrawDisabled();

 protected:
  // Fills the tab and draws the tab image, or the tab's outline while there is no image.
  void DrawTab(bool selected);
  void RedrawNow();

  UInt8 fPressed = 0;
  UInt8 fLarge = 0;
};

// The image the tabs are drawn with (string list 10174, item 25); loaded on first use.
TUITexture& GetTabTexture();
