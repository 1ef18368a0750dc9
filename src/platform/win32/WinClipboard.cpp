// The clipboard: blocks of every format are kept in the process; text (CF_TEXT) is also the
// system clipboard's text while the window system runs on this thread, so that text copied in
// other programs can be pasted and text copied here reaches them.
#include "platform/win32/WinClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinQtBridge.h"

namespace {
std::mutex gMutex;
bool gOpen = false;
std::map<UINT, HANDLE> gData;
QString gSystemText;  // the system's text that gData's CF_TEXT block was made from or sent as

void FreeAll() {
  for (auto& entry : gData) GlobalFree(entry.second);
  gData.clear();
}

QClipboard* SystemClipboard() {
  if (!WinLayer::OnQtThread() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return nullptr;
  return QGuiApplication::clipboard();
}

std::string BlockText(HANDLE block) {
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : "";
  GlobalUnlock(block);
  return text;
}

// Lines end in CR LF on the clipboard's text format, in LF on the system's.
QString ToSystemText(const std::string& text) {
  QString t = PlatformFromWindows1252(text.c_str());
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

HANDLE FromSystemText(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  const std::string bytes = PlatformToWindows1252(t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (!block) return nullptr;
  memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Takes the system's text into the CF_TEXT block when it changed outside the program.
void FollowSystemText() {
  QClipboard* system = SystemClipboard();
  if (!system) return;
  const QString text = system->text();
  if (text.isEmpty() || (text == gSystemText && gData.count(CF_TEXT))) return;
  if (HANDLE block = FromSystemText(text)) {
    auto found = gData.find(CF_TEXT);
    if (found != gData.end()) GlobalFree(found->second);
    gData[CF_TEXT] = block;
    gSystemText = text;
  }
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
  gSystemText.clear();
  if (QClipboard* system = SystemClipboard()) system->clear();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gData.count(format)) return TRUE;
  if (format == CF_TEXT)
    if (QClipboard* system = SystemClipboard()) return !system->text().isEmpty();
  return FALSE;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gOpen) return nullptr;
  if (format == CF_TEXT) FollowSystemText();
  auto found = gData.find(format);
  return found == gData.end() ? nullptr : found->second;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gOpen) return nullptr;
  auto found = gData.find(format);
  if (found != gData.end() && found->second != memory) GlobalFree(found->second);
  gData[format] = memory;
  if (format == CF_TEXT && memory)
    if (QClipboard* system = SystemClipboard()) {
      gSystemText = ToSystemText(BlockText(memory));
      system->setText(gSystemText);
    }
  return memory;
}
