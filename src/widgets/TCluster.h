// Framed groups whose title is a control: an etched frame around the subpanes with a gap in its
// top edge for a drop-down list or a check box that the cluster makes and stands in for. And
// the well, a view that fills its frame with its background.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LView.h"

class TCluster : public LView {
 public:
  explicit TCluster(LStream* stream) : LView(stream) {}

  // The title control's value; 0 without one.
  SInt32 GetNumericValue() override;
  // Sets the title control's value, then the hook.
  void SetNumericValue(SInt32 value) override;
  void OnDraw() override;

  // The title control's maximum when it is a control (a list's item count), else 0.
  virtual SInt32 GetTitleMaxValue();
  // Called after the value changed.
  virtual void OnTitleValueChanged() {}

  LPane* GetTitleControl() const { return fTitleControl; }

 protected:
  // The pane description of the title control: the cluster's id, at (11, 0), 20 high.
  SPaneRecord TitleRecord(SInt16 width) const;

  LPane* fTitleControl = nullptr;
  UInt16 fTextTraitsId = 0;
};

// A cluster titled by a drop-down list ('CpoP').
class TClusteredPopup : public TCluster, public LListener, public LBroadcaster {
 public:
  // The view record, initial value, text traits id, title, menu id, list width.
  explicit TClusteredPopup(LStream* stream);
  // Re-broadcasts the list's value messages as the cluster's own.
  void OnMessage(const TMessage& message) override;
};

// A cluster titled by a check box that enables or disables the rest of the group ('CChe').
class TClusteredCheckBox : public TCluster, public LListener, public LBroadcaster {
 public:
  // The view record, initial value, text traits id, title.
  explicit TClusteredCheckBox(LStream* stream);
  void OnTitleValueChanged() override;
  void OnMessage(const TMessage& message) override;
  // The members a layout built inside the cluster take the box's state once the layout is
  // complete.
  void OnCreationComplete() override { OnTitleValueChanged(); }
};

// A view that erases its frame with its background before its subpanes draw ('Well').
class TWellView : public LView {
 public:
  explicit TWellView(LStream* stream) : LView(stream) {}
  void OnDraw() override;
};
