/*
 * Builds and reads CF_HDROP blocks. PlatformMakeDropFiles writes a DROPFILES header followed by
 * the paths in the program's code page, and ReadPaths parses such a block back into strings for
 * DragQueryFileA, DragQueryPoint and PlatformDropFilePaths. Every query parses the whole block
 * again, so nothing is kept between calls. DragFinish frees the block, so no query may use it
 * afterwards.
 */
#include "platform/win32/WinDropFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/WinAnsiPath.h"
#include "platform/win32/WinWindows.h"

namespace {

// The paths of the block as the program's texts; false for a malformed block.
bool ReadPaths(HGLOBAL block, std::vector<std::string>& paths, POINT* point) {
  // Cleared first, so paths left from an earlier use of the vector never mix with this block's.
  paths.clear();
  const SIZE_T size = GlobalSize(block);
  // A block too small to hold the header is rejected before anything is copied out of it.
  if (size < sizeof(DROPFILES)) return false;
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return false;
  DROPFILES header;
  std::memcpy(&header, bytes, sizeof header);
  // The first path must start past the header and inside the block, and only the narrow form is
  // read, so a UTF-16 list fails the whole read.
  bool ok = header.pFiles >= sizeof(DROPFILES) && header.pFiles < size && !header.fWide;
  if (ok) {
    if (point) *point = header.pt;
    size_t at = header.pFiles;
    // An empty string ends the list. Reaching the block's end also stops the loop and keeps ok
    // true, provided the last path had its own NUL.
    while (at < size && bytes[at] != '\0') {
      // strnlen never reads past the block. For example, with size 30, at 25 and the bytes "abcde"
      // and no NUL, length is 5 and 25 + 5 >= 30, so the read fails.
      const size_t length = strnlen(bytes + at, size - at);
      if (at + length >= size) {
        ok = false;  // no terminator inside the block
        break;
      }
      paths.emplace_back(bytes + at, length);
      at += length + 1;
    }
  }
  GlobalUnlock(block);
  return ok;
}

}  // namespace

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  std::vector<std::string> paths;
  if (!ReadPaths(reinterpret_cast<HGLOBAL>(drop), paths, nullptr)) return 0;
  // This index asks for the number of paths, not for a path.
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  const std::string& path = paths[index];
  // Without a buffer the answer is the full length, not counting the NUL.
  if (!buffer) return static_cast<UINT>(path.size());
  if (size == 0) return 0;
  // One byte is kept for the NUL. With size 4 and a 5-character path, 3 characters are copied and
  // the answer is 3.
  const size_t n = std::min<size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  std::vector<std::string> paths;
  POINT p = {0, 0};
  if (!ReadPaths(reinterpret_cast<HGLOBAL>(drop), paths, &p)) return FALSE;
  if (point) *point = p;
  return TRUE;
}

void DragFinish(HDROP drop) {
  GlobalFree(reinterpret_cast<HGLOBAL>(drop));
}

void DragAcceptFiles(HWND window, BOOL accept) {
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
  SetWindowLongPtrA(window, GWL_EXSTYLE,
                    accept ? (style | WS_EX_ACCEPTFILES) : (style & ~LONG_PTR(WS_EX_ACCEPTFILES)));
}

// Each path is converted, then followed by its NUL, and one more NUL closes the list. An empty
// vector therefore gives a list of a single NUL.
HGLOBAL PlatformMakeDropFiles(const std::vector<std::string>& nativePaths, POINT point) {
  std::string list;
  for (const std::string& path : nativePaths) {
    list += WinAnsiPath::FromNative(path);
    list += '\0';
  }
  list += '\0';
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
  if (!block) return nullptr;
  auto* bytes = static_cast<char*>(GlobalLock(block));
  DROPFILES header = {};
  // The list starts right after the header, matching the offset that ReadPaths checks.
  header.pFiles = sizeof(DROPFILES);
  header.pt = point;
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, list.data(), list.size());
  GlobalUnlock(block);
  return block;
}

std::vector<std::string> PlatformDropFilePaths(HGLOBAL block) {
  std::vector<std::string> paths;
  if (!ReadPaths(block, paths, nullptr)) return {};
  for (std::string& path : paths) path = WinAnsiPath::ToNative(path);
  return paths;
}
