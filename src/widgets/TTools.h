// The tool palette, as far as the window procedures choose its tools.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TTools {
 public:
  // Tool 0 to 7; 8 is ignored. The stand-in only records the tool.
  void SetTool(SInt16 tool);
  SInt16 GetTool() const { return fTool; }

 private:
  SInt16 fTool = 0;
};

// The tool palette, made on first use.
TTools* GetTools();
