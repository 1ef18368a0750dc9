// The video memory the textures may use.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TTextureMemoryBudget {
 public:
  // The budget in megabytes.
  void SetBudget(SInt32 megaBytes) { fMegaBytes = megaBytes; }
  SInt32 GetBudget() const { return fMegaBytes; }

 private:
  SInt32 fMegaBytes = 32;
};

extern TTextureMemoryBudget gTextureMemoryBudget;
