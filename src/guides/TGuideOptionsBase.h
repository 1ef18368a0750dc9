// The options of a coordinate guide: its switch is the options' on flag. A guide that is on
// keeps the situation's nearby-object collection alive.
#pragma once

#include "layers/TOptions.h"

class TGuideOptionsBase : public TOptions {
 public:
  using TOptions::TOptions;
};
