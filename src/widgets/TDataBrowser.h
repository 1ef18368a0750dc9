// The data browser, as far as the framework tells it from other commanders: while it is the
// target the main loop offers no message to the dialog keyboard navigation.
#pragma once

#include "framework/core/LCommander.h"

class TDataBrowser : public LCommander {
 public:
  using LCommander::LCommander;
};
