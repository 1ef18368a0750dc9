// A bar between two panes side by side (a vertical bar) or one above the other. Dragging it
// moves the boundary within each pane's minimum size, snapping to a home position; a first pane
// dragged to size 0 is hidden. Programs set the first pane's size, optionally animated in
// 14-pixel steps.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"

class TUITexture;

class TDividerControl : public LControl {
 public:
  // The control record, then first minimum, second minimum (16-bit), first and second pane ids
  // (32-bit). Home is the pane's user constant.
  explicit TDividerControl(LStream* stream);
  TDividerControl(const SPaneRecord& pane, SInt16 firstMinimum, SInt16 secondMinimum,
                  FourCharCode firstId, FourCharCode secondId);

  void OnClick(const SMouseDownRecord& record) override;
  void ChooseCursor(QDPoint portPoint, const SEventRecord& event, RgnHandle region) override;
  void OnDraw() override;
  void OnCreationComplete() override;
  // One step of the drag, for every mouse position while the button is down.
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;

  void MoveDividerBy(SInt16 distance);
  void SetFirstPaneSize(SInt16 size, bool animate);
  SInt16 GetFirstPaneSize();
  void CollapseFirstPane();
  void SetAltLook(bool alternate);

  bool IsVertical() const { return fVertical; }
  SInt16 GetRememberedSize() const { return fRememberedSize; }
  LPane* GetFirstPane() const { return fFirstPane; }
  LPane* GetSecondPane() const { return fSecondPane; }

 protected:
  void Capture();
  void DrawPanesNow();
  SInt16 AxisSize(LPane* pane) const;

  bool fAltLook = false;
  SInt16 fRememberedSize = 100;
  QDPoint fClickPoint;
  QDRect fBarAtClick;
  bool fVertical = false;
  LPane* fFirstPane = nullptr;
  FourCharCode fFirstId = 0;
  SInt16 fFirstMinimum = 0;
  SPoint32 fFirstLocation;
  SDimension16 fFirstSize;
  LPane* fSecondPane = nullptr;
  FourCharCode fSecondId = 0;
  SInt16 fSecondMinimum = 0;
  SPoint32 fSecondLocation;
  SDimension16 fSecondSize;
  SInt16 fHome = 0;
  SInt16 fLastMove = 0;
};

// A divider whose left edge follows the side pane's right edge (message 23241).
class TSceneGraphDivider : public TDividerControl, public LListener {
 public:
  using TDividerControl::TDividerControl;
  void OnMessage(const TMessage& message) override;
};

// A view whose left edge follows the side pane's right edge (message 23241).
class TRightView : public LView, public LListener {
 public:
  using LView::LView;
  void OnMessage(const TMessage& message) override;
};

// The theme's divider picture: 4 (vertical) or 3, or 6 and 5 with the alternate look.
TUITexture* GetDividerTexture(bool vertical, bool alternate);
