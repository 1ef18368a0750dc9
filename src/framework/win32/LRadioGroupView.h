// The radio group view keeps one of its controls on: turning one on (message 203) turns the
// one that was on off.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"

class LControl;

class LRadioGroupView : public LView, public LListener {
 public:
  explicit LRadioGroupView(LStream* stream) : LView(stream) {}
  LRadioGroupView(const SPaneRecord& pane, const SViewRecord& view, LView* superView = nullptr)
      : LView(pane, view, PaneSuperView(pane, superView)) {}

  // Listens to the control; the first becomes current (and is turned on), a later one that is
  // on takes over.
  virtual void AddRadio(LPane* pane);
  virtual FourCharCode GetCurrentRadioId();
  virtual void SetCurrentRadioById(FourCharCode id);
  // Every subpane that is a control joins the group.
  void OnCreationComplete() override;
  void OnMessage(const TMessage& message) override;

  LControl* GetCurrentRadio() const { return fCurrentRadio; }

 protected:
  LControl* fCurrentRadio = nullptr;  // not owned
};
