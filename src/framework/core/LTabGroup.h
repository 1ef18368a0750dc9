// A tab group: an invisible commander that moves the keyboard focus among the commanders below
// it when Tab (forward) or Shift+Tab (backward) is pressed. A commander takes the focus when it
// accepts command 201, whose parameter points to the backward flag.
#pragma once

#include "framework/core/LCommander.h"

class LStream;

class LTabGroup : public LCommander {
 public:
  // A layout record has no fields: the group goes under the default commander and becomes its
  // waiting subordinate, so that it hands the focus to its first field when the chain comes on.
  explicit LTabGroup(LStream* stream);
  explicit LTabGroup(LCommander* superior);

  bool HandleKey(const SEventRecord& event) override;
  void OnBecomeTarget() override;

  virtual void RotateTarget(bool backward);
  // Step a (commander, index within its superior's list) pair through the commanders below
  // the group: subordinates before their superior, siblings in list order, the group last.
  virtual LCommander* NextCommander(LCommander* current, SInt32& index);
  virtual LCommander* PrevCommander(LCommander* current, SInt32& index);
};
