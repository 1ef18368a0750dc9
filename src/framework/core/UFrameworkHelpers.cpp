/*
 * Folder deletion through the Windows shell, counted-string filling, and an empty start-up hook.
 */
#include "framework/core/UFrameworkHelpers.h"

#include <cstring>
#include <string>

#include "platform/win32/WinShellFileOp.h"

bool DeleteFolderTree(const char* path) {
  if (!path) return false;
  std::string copy(path);
  if (!copy.empty() && (copy.back() == '\\' || copy.back() == '/')) copy.pop_back();
  if (copy.empty()) return false;
  // Together with the terminator c_str adds, this gives the double NUL that ends the shell's path
  // list.
  copy.push_back('\0');  // the list ends with an empty string

  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = copy.c_str();
  // FOF_ALLOWUNDO sends the tree to the Recycle Bin; no confirmation or progress is shown.
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
  return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

void SetStr63FromCString(unsigned char* target, const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (n > 63) n = 63;
  target[0] = static_cast<unsigned char>(n);
  // target needs 64 bytes; "abc" gives 3 followed by the three characters.
  if (n) std::memcpy(target + 1, text, n);
}

void StartupHeapHook(SInt32) {}
