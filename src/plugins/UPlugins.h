// The plug-ins' first look at window messages. The plug-in call depth is the window
// framework's (gPluginCallDepth, framework/win32/UWindowProcs.h).
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

class UPlugins {
 public:
  // True when a plug-in that asked for window messages handled this one; the window
  // procedure then answers 0 without handling it.
  static bool AskOp41(SInt32 zero, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Operation 37 (the view record, with the home location) to every plug-in. No plug-ins are
  // loaded yet: the calls are only counted.
  static void BroadcastOp37(class TScene* scene);
  static SInt32 CountOp37Broadcasts();

  // The plug-ins' turn at a command and at its menu state: no plug-ins are loaded yet, so
  // neither handles nor enables anything.
  static bool HandleCommand(SInt32 command, void* param);
  static void GetCommandStatus(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                               unsigned char* text);
  // Whether start-up has made the plug-in manager (no plug-ins are looked for yet).
  static bool ManagerExists();
  static void SetManagerExists(bool exists);
};
