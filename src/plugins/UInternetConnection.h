// The internet connection as far as the application's commands and quit use it: whether it
// exists, whether downloads run, and the openers of addresses and files. The connection itself
// is not built yet: gInternetConnection stays null unless a caller makes one.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

class TInternetConnection {
 public:
  virtual ~TInternetConnection();
  virtual bool DownloadsInProgress() const { return fDownloadsRunning != 0; }
  // Stand-in state: set by callers that play a download.
  UInt8 fDownloadsRunning = 0;
};

extern TInternetConnection* gInternetConnection;

class UNetscape {
 public:
  // Only http, https and file addresses are taken; anything else is refused (false). The
  // stand-in opens nothing: what would be opened is kept in OpenedLog.
  static bool OpenURL(const std::string& address);
  static bool OpenFile(const std::string& path);
  static void CancelAllDownloads();
  static void UpdateFromDefaultURL();
  static void CheckForUpdates(bool a, bool b);
  // What was handed over, oldest first ("url ...", "file ...", "cancel", "update", "check").
  static std::vector<std::string>& OpenedLog();
};
