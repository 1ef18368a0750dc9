/*
 * Placeholders for the plug-in hooks. Window messages and commands are never handled. Operation 37
 * broadcasts only increment a file-level counter, and ManagerExists answers whatever
 * SetManagerExists last stored, false until then.
 */
#include "plugins/UPlugins.h"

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

namespace {
bool sManagerExists = false;
}  // namespace

bool UPlugins::HandleCommand(SInt32, void*) {
  return false;
}

void UPlugins::GetCommandStatus(SInt32, bool&, bool&, UInt16&, unsigned char*) {}

bool UPlugins::ManagerExists() {
  return sManagerExists;
}

void UPlugins::SetManagerExists(bool exists) {
  sManagerExists = exists;
}
