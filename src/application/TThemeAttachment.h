// The theme attachment that layouts may name ('TTha'): it answers the draw message of its host
// pane and draws nothing itself, so the host draws as usual.
#pragma once

#include "framework/core/LAttachment.h"

class TThemeAttachment : public LAttachment {
 public:
  enum : FourCharCode { kClassID = 'TTha' };

  // The attachment record, then four 16-bit values that are read and not used.
  explicit TThemeAttachment(LStream* stream);

  // 811: whether the host draws too; every other message: true.
  bool Handle(SInt32 message, void* param) override;
};
