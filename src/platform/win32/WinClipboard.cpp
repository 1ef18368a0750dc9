#include "platform/win32/WinClipboard.h"

#include <map>
#include <mutex>

namespace {
std::mutex gMutex;
bool gOpen = false;
std::map<UINT, HANDLE> gData;

void FreeAll() {
  for (auto& entry : gData) GlobalFree(entry.second);
  gData.clear();
}
}  // namespace

BOOL OpenClipboard(HWND) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gOpen) return FALSE;
  gOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gOpen) return FALSE;
  gOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gOpen) return FALSE;
  FreeAll();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(gMutex);
  return gData.count(format) ? TRUE : FALSE;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gOpen) return nullptr;
  auto found = gData.find(format);
  return found == gData.end() ? nullptr : found->second;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gOpen) return nullptr;
  auto found = gData.find(format);
  if (found != gData.end() && found->second != memory) GlobalFree(found->second);
  gData[format] = memory;
  return memory;
}
