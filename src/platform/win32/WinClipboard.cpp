/*
 * Implements the clipboard over QClipboard on the toolkit's thread. SetClipboardData keeps the
 * block's bytes in gOwnFormats and Publish offers the whole set again as one new QMimeData: each
 * format under its own MIME type, plus text, image and file-list forms. GetClipboardData reads
 * through Fetch, preferring those exact bytes and otherwise converting what other programs offer;
 * its block is kept in gHandedOut until close, empty or a new set of that format. OpenClipboard
 * must succeed before get, set or empty do anything.
 */
#include "platform/win32/WinClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/WinDIB.h"
#include "platform/win32/WinDropFiles.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

// One opener at a time within the program; the owner window is not recorded.
bool gOpen = false;
// What the program set since it last emptied the clipboard, by format.
std::map<UINT, std::vector<uint8_t>> gOwnFormats;
// Blocks handed out by GetClipboardData; freed when the clipboard closes.
std::map<UINT, HGLOBAL> gHandedOut;
// Name to format number; numbers follow the count of names, so the first name gets 0xC000 and the
// second 0xC001.
std::map<std::string, UINT> gRegistered;

// The Qt clipboard is used only on the thread of the QGuiApplication; elsewhere, or without one,
// there is no clipboard.
bool OnGuiThread() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app && QThread::currentThread() == app->thread();
}

QClipboard* Clipboard() {
  return OnGuiThread() ? QGuiApplication::clipboard() : nullptr;
}

std::string RegisteredName(UINT format) {
  for (const auto& [name, number] : gRegistered)
    if (number == format) return name;
  return {};
}

// The MIME type under which the program keeps a format's bytes as it wrote them.
QString RawMime(UINT format) {
  const std::string name = RegisteredName(format);
  // A registered format is typed by its name, so the type does not depend on the order in which
  // names were registered.
  if (!name.empty()) return QString("application/x-orvane-clipboard-") + QString::fromUtf8(name);
  return QString("application/x-orvane-clipboard-format-%1").arg(format);
}

bool IsText(UINT format) {
  return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

void FreeHandedOut() {
  for (auto& entry : gHandedOut) GlobalFree(entry.second);
  gHandedOut.clear();
}

// The text of a text format's bytes, up to its NUL, with CR LF as LF.
QString TextOf(UINT format, const std::vector<uint8_t>& bytes) {
  QString text;
  if (format == CF_UNICODETEXT) {
    std::u16string units;
    // Little-endian UTF-16 units up to the first NUL unit; an odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const char16_t u = char16_t(bytes[i] | (bytes[i + 1] << 8));
      if (!u) break;
      units.push_back(u);
    }
    text = QString::fromStdU16String(units);
  } else {
    // An empty block has no bytes to scan (and a null data pointer).
    const std::string ansi =
        bytes.empty() ? std::string()
                      : std::string(reinterpret_cast<const char*>(bytes.data()),
                                    strnlen(reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size()));
    text = PlatformFromWindows1252(ansi.c_str());
  }
  // Example: "a\r\nb" becomes "a\nb".
  text.replace("\r\n", "\n");
  return text;
}

std::vector<uint8_t> BytesOfText(UINT format, QString text) {
  // Line ends are first brought to LF, so an existing CR LF does not become CR CR LF. Example:
  // "a\r\nb\nc" becomes "a\r\nb\r\nc".
  text.replace("\r\n", "\n");
  text.replace("\n", "\r\n");
  std::vector<uint8_t> out;
  if (format == CF_UNICODETEXT) {
    for (QChar c : text) {
      out.push_back(static_cast<uint8_t>(c.unicode()));
      out.push_back(static_cast<uint8_t>(c.unicode() >> 8));
    }
    // UTF-16 text ends in a two-byte NUL.
    out.push_back(0);
    out.push_back(0);
  } else {
    const std::string ansi = PlatformToWindows1252(text);
    out.assign(ansi.begin(), ansi.end());
    out.push_back(0);
  }
  return out;
}

// Offers everything the program set, in its own forms and in the system's.
void Publish() {
  QClipboard* clipboard = Clipboard();
  if (!clipboard) return;
  // The clipboard takes ownership of the data, and each publish replaces all the program offered
  // before.
  auto* mime = new QMimeData;
  for (const auto& [format, bytes] : gOwnFormats) {
    mime->setData(RawMime(format),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    // Only the first text format in number order sets the plain text: CF_TEXT before CF_OEMTEXT
    // before CF_UNICODETEXT.
    if (IsText(format) && !mime->hasText()) mime->setText(TextOf(format, bytes));
    if (format == CF_DIB) {
      const QImage image = ImageFromPackedDIB(bytes.data(), bytes.size());
      if (!image.isNull()) mime->setImageData(image);
    }
    if (format == CF_HDROP) {
      // The bytes go into a temporary block because PlatformDropFilePaths reads a global memory
      // handle.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      if (block) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        QList<QUrl> urls;
        for (const std::string& path : PlatformDropFilePaths(block))
          urls << QUrl::fromLocalFile(QString::fromStdString(path));
        GlobalFree(block);
        if (!urls.isEmpty()) mime->setUrls(urls);
      }
    }
  }
  clipboard->setMimeData(mime);
}

std::vector<std::string> LocalFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (mime && mime->hasUrls())
    for (const QUrl& url : mime->urls())
      if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

// The format's bytes from the clipboard; false when it has none.
bool Fetch(UINT format, std::vector<uint8_t>& out) {
  QClipboard* clipboard = Clipboard();
  const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
  if (!mime) return false;
  const QString raw = RawMime(format);
  // The exact bytes the program wrote come first; conversion serves only data from other programs
  // or other formats.
  if (mime->hasFormat(raw)) {
    const QByteArray bytes = mime->data(raw);
    out.assign(bytes.begin(), bytes.end());
    return true;
  }
  if (IsText(format) && mime->hasText()) {
    out = BytesOfText(format, mime->text());
    return true;
  }
  if (format == CF_DIB && mime->hasImage()) {
    out = PackedDIBFromImage(qvariant_cast<QImage>(mime->imageData()));
    // An image that does not convert counts as no data.
    return !out.empty();
  }
  if (format == CF_HDROP) {
    const std::vector<std::string> paths = LocalFiles(mime);
    if (paths.empty()) return false;
    HGLOBAL block = PlatformMakeDropFiles(paths, POINT{0, 0});
    if (!block) return false;
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    out.assign(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return true;
  }
  return false;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  // A Qt application is made first so that the thread test below has one to compare with.
  if (!QCoreApplication::instance()) PlatformInitialize(0, nullptr);
  if (gOpen || !OnGuiThread()) return FALSE;
  gOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!gOpen) return FALSE;
  // Blocks handed out are freed here, so callers must not use them after closing.
  FreeHandedOut();
  gOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!gOpen) return FALSE;
  FreeHandedOut();
  gOwnFormats.clear();
  // Other programs' data is cleared too.
  if (QClipboard* clipboard = Clipboard()) clipboard->clear();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  QClipboard* clipboard = Clipboard();
  const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
  if (!mime) return FALSE;
  // The program's own bytes answer for any format, including registered ones.
  if (mime->hasFormat(RawMime(format))) return TRUE;
  if (IsText(format)) return mime->hasText() ? TRUE : FALSE;
  if (format == CF_DIB) return mime->hasImage() ? TRUE : FALSE;
  if (format == CF_HDROP) return LocalFiles(mime).empty() ? FALSE : TRUE;
  return FALSE;
}

HANDLE GetClipboardData(UINT format) {
  if (!gOpen) return nullptr;
  auto found = gHandedOut.find(format);
  // The same format asked twice while open gives the same block.
  if (found != gHandedOut.end()) return found->second;
  std::vector<uint8_t> bytes;
  if (!Fetch(format, bytes)) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  // An empty result still gets a block of size zero, which is not written.
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  gHandedOut[format] = block;
  return block;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  if (!gOpen || !memory) return nullptr;
  const SIZE_T size = GlobalSize(memory);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
  if (!bytes && size) return nullptr;
  gOwnFormats[format].assign(bytes, bytes + size);
  GlobalUnlock(memory);
  GlobalFree(memory);
  // A block handed out earlier for this format is freed, so the next GetClipboardData fetches the
  // new bytes.
  auto handed = gHandedOut.find(format);
  if (handed != gHandedOut.end()) {
    GlobalFree(handed->second);
    gHandedOut.erase(handed);
  }
  // Every set publishes again, so other programs see each format as soon as it is set.
  Publish();
  return memory;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) return 0;
  auto found = gRegistered.find(name);
  if (found != gRegistered.end()) return found->second;
  const UINT number = 0xC000 + static_cast<UINT>(gRegistered.size());
  gRegistered[name] = number;
  return number;
}
