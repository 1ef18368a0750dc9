// The internet connection as far as the application uses it: whether it exists, whether
// downloads run, and the openers of addresses and files. The run function makes it except in
// render editions; the connection itself (downloads, update checks) is not built yet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

class TValueList;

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
  // Only http and https addresses, and file addresses of existing files, are opened; anything
  // else is refused (false) and logged on standard error. The opener hands the address to the
  // desktop's opener as one argument, never through a shell.
  static bool OpenURL(const std::string& address);
  static bool LaunchURL(const std::string& address) { return OpenURL(address); }
  // A file of the data folder (or an absolute path) that exists, opened with its own program.
  static bool OpenFile(const std::string& path);
  static void CancelAllDownloads();
  static void UpdateFromDefaultURL();
  static void CheckForUpdates(bool a, bool b);
  static void ReadPreferences(const TValueList& list);
  static void WritePreferences(TValueList& list);
  // Whether the connection's handle opened and an update check is due; never, for now.
  static bool IsUpdateCheckDue() { return false; }
  // What was handed over, oldest first ("url ...", "file ...", "cancel", "update", "check").
  static std::vector<std::string>& OpenedLog();

  // Runs the desktop's opener with the address; answers whether it started. Tests replace it.
  using Launcher = std::function<bool(const std::string& address)>;
  static void SetLauncher(Launcher launcher);
  // fork and execvp of "xdg-open" with the address as its one argument.
  static bool LaunchWithDesktopOpener(const std::string& address);
};
