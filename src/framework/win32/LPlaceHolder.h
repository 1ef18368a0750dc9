// The placeholder: a view that hosts another pane for a while, placed or stretched by an
// alignment, and gives it back to its own superview with its exact frame.
#pragma once

#include "framework/win32/LView.h"

// Alignment bits: horizontal 0x0C right, 0x08 left, 0x04 centre (neither: stretched), vertical
// 0x03 bottom, 0x02 top, 0x01 centre (neither: stretched); -1 takes the default alignment.
inline constexpr SInt16 kUseDefaultAlignment = -1;

class LPlaceHolder : public LView {
 public:
  // View record, default alignment.
  explicit LPlaceHolder(LStream* stream);
  LPlaceHolder(const SPaneRecord& pane, const SViewRecord& view, SInt16 defaultAlignment,
               LView* superView = nullptr);
  // Gives a present occupant back.
  ~LPlaceHolder() override;

  void InstallOccupant(LPane* pane, SInt16 alignment);
  void RemoveOccupant();
  LPane* GetOccupant() const { return fOccupant; }

  // The occupant's panels, 1 by 1 without one.
  void CountPanels(SInt32& horizontal, SInt32& vertical) override;
  bool ScrollToPanel(const SPanelSpec& panel) override;

 protected:
  LPane* fOccupant = nullptr;
  LView* fOccupantSuperView = nullptr;
  Handle fSavedFrame = nullptr;
  SInt16 fDefaultAlignment = 0;
};
