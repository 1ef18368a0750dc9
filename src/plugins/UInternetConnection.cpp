#include "plugins/UInternetConnection.h"

TInternetConnection* gInternetConnection = nullptr;

TInternetConnection::~TInternetConnection() {
  if (gInternetConnection == this) gInternetConnection = nullptr;
}

std::vector<std::string>& UNetscape::OpenedLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {

bool HasScheme(const std::string& address, const char* scheme) {
  const std::string prefix = std::string(scheme) + "://";
  if (address.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = address[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool UNetscape::OpenURL(const std::string& address) {
  if (!HasScheme(address, "http") && !HasScheme(address, "https") && !HasScheme(address, "file"))
    return false;
  OpenedLog().push_back("url " + address);
  return true;
}

bool UNetscape::OpenFile(const std::string& path) {
  if (path.empty()) return false;
  OpenedLog().push_back("file " + path);
  return true;
}

void UNetscape::CancelAllDownloads() {
  OpenedLog().push_back("cancel");
  if (gInternetConnection) gInternetConnection->fDownloadsRunning = 0;
}

void UNetscape::UpdateFromDefaultURL() {
  OpenedLog().push_back("update");
}

void UNetscape::CheckForUpdates(bool, bool) {
  OpenedLog().push_back("check");
}
