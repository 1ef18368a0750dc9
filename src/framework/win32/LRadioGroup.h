// A radio group that is not a pane: a listener that keeps exactly one of the buttons it was
// given on. It lives as long as its buttons and deletes itself with the last one.
#pragma once

#include "framework/core/LBroadcaster.h"

class LControl;
class LPane;
class LStream;

class LRadioGroup : public LListener {
 public:
  LRadioGroup() = default;
  // A count of buttons (16-bit), then their pane ids, looked up in the default view.
  explicit LRadioGroup(LStream* stream);

  // Nothing for no pane or a pane that is not a control.
  virtual void AddButton(LPane* pane);
  // The current button's pane id, or 0.
  virtual FourCharCode GetCurrentButtonId();
  void OnMessage(const TMessage& message) override;

  LControl* GetCurrentButton() const { return fCurrentButton; }

 private:
  LControl* fCurrentButton = nullptr;  // not owned
};
