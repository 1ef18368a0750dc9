#include "plugins/UPlugins.h"

SInt32 gPluginCallDepth = 0;

bool UPlugins::AskOp41(SInt32, HWND, UINT, WPARAM, LPARAM) {
  return false;  // no plug-in asks for window messages yet
}

namespace {
SInt32 sOp37Broadcasts = 0;
}  // namespace

void UPlugins::BroadcastOp37(TScene*) {
  ++sOp37Broadcasts;
}

SInt32 UPlugins::CountOp37Broadcasts() {
  return sOp37Broadcasts;
}
