// A control view: a view standing for a control whose implementation needs subpanes of its
// own. It makes the control sub-pane that fills it, forwards the control operations to it and
// broadcasts what the sub-pane broadcasts.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LControlPane.h"
#include "framework/win32/LView.h"

class LControlView : public LView, public LBroadcaster, public LListener {
 public:
  // The view record, the control record, then the implementation's own fields.
  LControlView(LStream* stream, FourCharCode implementationId);

  LControlSubPane* GetSubPane() const { return fSubPane; }

  SInt32 GetNumericValue() override;
  void SetNumericValue(SInt32 value) override;
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  // The implementation's colours first, else the superview's.
  void ApplyDefaultBackground() override;
  void GetWindowColours(QDColour& foreground, QDColour& background) override;

  virtual void AddToValue(SInt32 delta);
  virtual void SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data);
  virtual void GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                           SInt32* written);
  virtual void SetTextTraitsId(SInt16 id);
  virtual SInt16 GetTextTraitsId();
  virtual void OnSubPartClicked(SInt16) {}

  // Passes every message of the sub-pane on unchanged.
  void OnMessage(const TMessage& message) override;

 protected:
  LControlSubPane* fSubPane = nullptr;  // a subpane of the view
};
