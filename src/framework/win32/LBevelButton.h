// The bevel button: a drawn control that pops up a Win32 menu built from a 'MENU' resource;
// the chosen item's position (from 1) becomes its value and is broadcast.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "platform/win32/WinTypes.h"

class LBevelButton : public LControl {
 public:
  // Control record (the menu id in the value's low half), then two 16-bit words, a title, five
  // 16-bit words, two 16-bit words and a byte (stored).
  explicit LBevelButton(LStream* stream);
  ~LBevelButton() override;

  void OnClick(const SMouseDownRecord& record) override;
  void OnRightClick(const SMouseDownRecord& record) override;
  // The frame filled with black.
  void OnDraw() override;

  // Stores the item as the value without broadcasting.
  void SetCurrentItem(SInt16 item);
  SInt16 GetCurrentItem() const { return SInt16(fValue & 0xFFFF); }
  HMENU GetMenuHandle() const { return fMenu; }

 protected:
  void PopUp();

  HMENU fMenu = nullptr;
  SInt16 fMenuId = 0;
  SInt16 fWords[2] = {0, 0};
  LStr255 fTitle;
  SInt16 fMinimumBits = 0;
  SInt16 fMoreWords[5] = {0, 0, 0, 0, 0};
  SInt16 fPair[2] = {0, 0};
  UInt8 fByte = 0;
};
