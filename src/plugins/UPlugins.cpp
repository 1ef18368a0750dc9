#include "plugins/UPlugins.h"

SInt32 gPluginCallDepth = 0;

bool UPlugins::AskOp41(SInt32, HWND, UINT, WPARAM, LPARAM) {
  return false;  // no plug-in asks for window messages yet
}
