#include "platform/win32/WinShellFileOp.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32/WinSystem.h"

namespace {

// Error codes of the shell operation (they are not Win32 error numbers).
constexpr int kDE_INVALIDFILES = 0x7C;
constexpr int kDE_ACCESSDENIED = 0x78;
constexpr int kDE_UNSUPPORTED = 0x10000;

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
  // FTW_PHYS reports symbolic links as FTW_SL: they are unlinked, never followed.
  const int rc = (type == FTW_DP) ? rmdir(path) : unlink(path);
  return rc == 0 ? 0 : errno;
}

bool IsRefusedPath(const std::string& path) {
  if (path.empty()) return true;
  for (char c : path)
    if (c != '/') return false;
  return true;  // "/" or "//": the root
}

int DeleteOne(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (IsRefusedPath(path)) return kDE_INVALIDFILES;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return kDE_INVALIDFILES;
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0 ? 0 : kDE_ACCESSDENIED;
  const int rc = nftw(path.c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
  return rc == 0 ? 0 : kDE_ACCESSDENIED;
}

}  // namespace

int SHFileOperationA(SHFILEOPSTRUCTA* op) {
  if (!op || !op->pFrom) return kDE_INVALIDFILES;
  op->fAnyOperationsAborted = FALSE;
  if (op->wFunc != FO_DELETE) return kDE_UNSUPPORTED;
  int result = 0;
  for (const char* p = op->pFrom; *p; p += std::strlen(p) + 1) {
    const int rc = DeleteOne(p);
    if (rc != 0 && result == 0) result = rc;
  }
  // An empty list names nothing to delete.
  if (*op->pFrom == '\0') result = kDE_INVALIDFILES;
  SetLastError(result == 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED);
  return result;
}
