/*
 * Holds the chosen tool in one instance built on the first call; only 0 to 7 are accepted.
 */
#include "widgets/TTools.h"

void TTools::SetTool(SInt16 tool) {
  if (tool >= 0 && tool <= 7) fTool = tool;
}

TTools* GetTools() {
  static TTools tools;
  return &tools;
}
