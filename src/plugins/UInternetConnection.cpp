/*
 * Opens web addresses and files through a replaceable launcher, which defaults to running xdg-open
 * in a detached grandchild. Addresses must be http, https or file URLs without control characters,
 * and file URLs must name an existing regular file. Relative file names resolve against the
 * standard data folder. Each accepted open, and each cancel, update and check call, is appended to
 * a process-wide log. The global connection pointer is cleared when the connection it names is
 * destroyed.
 */
#include "plugins/UInternetConnection.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "framework/core/LFile.h"
#include "layers/UStandardFolders.h"

TInternetConnection* gInternetConnection = nullptr;

TInternetConnection::~TInternetConnection() {
  if (gInternetConnection == this) gInternetConnection = nullptr;
}

std::vector<std::string>& UNetscape::OpenedLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {

UNetscape::Launcher& CurrentLauncher() {
  // A static local, so the default is set on first use and replacements last for the process.
  static UNetscape::Launcher launcher = &UNetscape::LaunchWithDesktopOpener;
  return launcher;
}

// The text after "scheme://", or npos when the address has another scheme.
size_t AfterScheme(const std::string& address, const char* scheme) {
  const std::string prefix = std::string(scheme) + "://";
  if (address.size() <= prefix.size()) return std::string::npos;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = address[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return std::string::npos;
  }
  return prefix.size();
}

void Refuse(const char* what, const std::string& text) {
  std::fprintf(stderr, "Orvane: refused to open %s \"%s\"\n", what, text.c_str());
}

bool HasControlCharacters(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

bool ExistingFile(const std::string& path) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool UNetscape::LaunchWithDesktopOpener(const std::string& address) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // A grandchild runs the opener, so nobody waits for the browser and no zombie is left.
    if (fork() == 0) {
      char program[] = "xdg-open";
      // A copy, because execvp takes non-const strings.
      std::string argument = address;
      char* arguments[] = {program, argument.data(), nullptr};
      // If exec fails, the grandchild falls through to _exit(0).
      execvp(program, arguments);
    }
    // The middle child exits at once, so the waitpid below returns quickly and the grandchild is
    // left to run on its own.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // True once forking worked, whether or not the opener started.
  return true;
}

void UNetscape::SetLauncher(Launcher launcher) {
  // An empty launcher brings back the default.
  CurrentLauncher() = launcher ? std::move(launcher) : Launcher(&LaunchWithDesktopOpener);
}

bool UNetscape::OpenURL(const std::string& address) {
  bool allowed = !HasControlCharacters(address);
  if (allowed && AfterScheme(address, "file") != std::string::npos) {
    // A file address only for a file that exists (an optional "localhost" host).
    std::string path = address.substr(AfterScheme(address, "file"));
    if (path.rfind("localhost/", 0) == 0) path = path.substr(9);
    allowed = !path.empty() && path[0] == '/' && ExistingFile(path);
  } else if (allowed) {
    allowed = AfterScheme(address, "http") != std::string::npos ||
              AfterScheme(address, "https") != std::string::npos;
  }
  if (!allowed) {
    Refuse("the address", address);
    return false;
  }
  // Logged before launching, so a failing launcher still leaves an entry.
  OpenedLog().push_back("url " + address);
  return CurrentLauncher()(address);
}

bool UNetscape::OpenFile(const std::string& name) {
  if (name.empty() || HasControlCharacters(name)) return false;
  std::string path = name;
  if (path[0] != '/') {
    LFile folder;
    if (!GetStandardFolderFile(kDataFolder, folder)) return false;
    std::string folderPath;
    folder.GetPath(folderPath);
    // Relative names resolve inside the data folder.
    path = folderPath + "/" + name;
  }
  if (!ExistingFile(path)) {
    Refuse("the file", path);
    return false;
  }
  OpenedLog().push_back("file " + name);
  // The launcher gets a file URL of the resolved path, while the log keeps the name as given.
  return CurrentLauncher()("file://" + path);
}

void UNetscape::CancelAllDownloads() {
  OpenedLog().push_back("cancel");
  // Only zeroes the registered connection's download count, if a connection is registered.
  if (gInternetConnection) gInternetConnection->fDownloadsRunning = 0;
}

void UNetscape::UpdateFromDefaultURL() {
  OpenedLog().push_back("update");
}

void UNetscape::CheckForUpdates(bool, bool) {
  OpenedLog().push_back("check");
}

// Reading and writing preferences leave both lists untouched.
void UNetscape::ReadPreferences(const TValueList&) {}

void UNetscape::WritePreferences(TValueList&) {}
