// The pane classes of the test layouts: a filled box with a caption ('tbox') and a framed button
// that toggles its value when clicked ('tbtn').
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"

class TColourBox : public LPane {
 public:
  // The pane record, a colour, a text traits id and a caption.
  explicit TColourBox(LStream* stream);
  void OnDraw() override;
  LStr255 fCaption;
  QDColour fColour;
  SInt16 fTraits = 0;
};

class TTestButton : public LControl {
 public:
  // The control record, a text traits id and a caption.
  explicit TTestButton(LStream* stream);
  void OnDraw() override;
  void OnClick(const SMouseDownRecord& record) override;
  LStr255 fCaption;
  SInt16 fTraits = 0;
};

// Registers 'pane', 'view', 'tbox' and 'tbtn'.
void RegisterTestPaneClasses();
