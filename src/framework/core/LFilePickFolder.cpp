// The folder picker of LFile, over the shell's folder browser.
#include "framework/core/LFile.h"
#include "framework/core/LTimerTask.h"
#include "framework/win32/UModalWindows.h"
#include "platform/win32/WinCommonDialogs.h"

// Shows the shell's folder browser with suspendable timers held back and, only while it is up,
// other modal windows disabled. It frees the chosen item list through the shell allocator, sets
// the item's path on folder, and answers true only when that path is an existing folder.
bool LFile::PickFolder(LFile& folder) {
  LTimerSuspender suspender;
  BROWSEINFOA info = {};
  info.lpszTitle = "Pick a Directory";
  LPITEMIDLIST chosen = nullptr;
  {
    StModalWindowsDisabler disabled;
    chosen = SHBrowseForFolderA(&info);
  }
  if (!chosen) return false;
  char path[MAX_PATH] = "";
  const bool hasPath = SHGetPathFromIDListA(chosen, path) != FALSE;
  IMalloc* allocator = nullptr;
  if (SHGetMalloc(&allocator) == S_OK) {
    allocator->Free(chosen);
    allocator->Release();
  }
  if (!hasPath || !path[0]) return false;
  folder.SetPath(path, kPathOnly);
  return folder.Exists() && folder.IsFolder();
}
