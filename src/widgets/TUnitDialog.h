// The small dialogs of a unit list: Add and Remove buttons, OK and Cancel; the dialog remembers
// where it was when it closed. The field-of-view one also switches whether the field-of-view
// menu lists the user's equipment frames.
#pragma once

#include "framework/win32/LDialogBox.h"

class LStream;

// The layout of the field-of-view unit dialog; its listener list 'RidL' has the same id.
inline constexpr SInt16 kFOVUnitDialogLayout = 3402;
// The saved frame of the unit dialogs (list 10071).
inline constexpr SInt16 kUnitDialogFrameItem = 15;

class TUnitDialog : public LDialogBox {
 public:
  explicit TUnitDialog(LStream* stream) : LDialogBox(stream) {}

  // Listens to 'AddN' (enabled) and 'Remo' (disabled).
  void OnCreationComplete() override;
  // OK and Cancel keep the dialog's place and close it; 'AddN' adds a unit.
  void OnMessage(const TMessage& message) override;

  virtual void AddUnit() = 0;
};

class TFOVUnitDialog : public TUnitDialog {
 public:
  static constexpr FourCharCode kClassID = 'FUni';

  explicit TFOVUnitDialog(LStream* stream) : TUnitDialog(stream) {}

  // 'Show' shows the equipment-frames switch; 'List' the units, largest first.
  void OnCreationComplete() override;
  // 'Show' sets the switch.
  void OnMessage(const TMessage& message) override;
  // The units are not edited here.
  void AddUnit() override {}
};
