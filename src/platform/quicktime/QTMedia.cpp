/*
 * Decides whether a file holds a still image or a movie, and builds file data references.
 * CanQuickTimeOpenDataRef takes a data reference holding a NUL-terminated path. It classifies the
 * path first by its extension, against the lists of QTMediaExtensions. When that gives nothing and
 * the flags allow it, KindOfContent classifies the file by its first bytes.
 * QTNewDataReferenceFromFSSpec makes such references from file specifications.
 */
#include "platform/quicktime/QTMedia.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinAnsiPath.h"

namespace {

enum class Kind { kNone, kStill, kMovie };

// Takes the extension by value so it can lower-case its own copy; "JPG" and "jpg" both match the
// still list.
Kind KindOfExtension(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string& e : QTMediaExtensions(false))
    if (ext == e) return Kind::kStill;
  for (const std::string& e : QTMediaExtensions(true))
    if (ext == e) return Kind::kMovie;
  return Kind::kNone;
}

// Reads at most 12 bytes, and a missing or short file gives a small or zero count. Every test
// checks the count first, so nothing past the bytes read is compared.
Kind KindOfContent(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  unsigned char b[12] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  const auto n = in.gcount();
  const auto starts = [&](const char* magic, size_t len) {
    return static_cast<size_t>(n) >= len && std::memcmp(b, magic, len) == 0;
  };
  if (starts("\x89PNG", 4) || starts("\xFF\xD8\xFF", 3) || starts("GIF8", 4) || starts("BM", 2) ||
      starts("II*\0", 4) || starts("MM\0*", 4) || starts("8BPS", 4))
    return Kind::kStill;
  // The second four bytes of the file are compared with these box names, so the first four bytes
  // (the box size) may be anything.
  if (n >= 8 && (std::memcmp(b + 4, "ftyp", 4) == 0 || std::memcmp(b + 4, "moov", 4) == 0 ||
                 std::memcmp(b + 4, "mdat", 4) == 0))
    return Kind::kMovie;
  // A RIFF file counts only when its form type at byte 8 is one of these two.
  if (starts("\0\0\1\xBA", 4) || starts("\0\0\1\xB3", 4) || starts("ID3", 3) ||
      (starts("RIFF", 4) && n >= 12 &&
       (std::memcmp(b + 8, "AVI ", 4) == 0 || std::memcmp(b + 8, "WAVE", 4) == 0)))
    return Kind::kMovie;
  return Kind::kNone;
}

}  // namespace

// Both lists are built once, on the first call, and the returned references stay valid afterwards.
const std::vector<std::string>& QTMediaExtensions(bool movies) {
  static const std::vector<std::string> kStill = {"png", "jpg",  "jpeg", "jpe", "gif",
                                                  "bmp", "tif",  "tiff", "pct", "pict",
                                                  "psd", "qtif", "qti",  "qxi"};
  static const std::vector<std::string> kMovie = {"mov", "qt",  "mp4", "m4v", "m4a", "mpg",  "mpeg",
                                                  "mp3", "avi", "dv",  "3gp", "aif", "aiff", "wav"};
  return movies ? kMovie : kStill;
}

OSErr QTNewDataReferenceFromFSSpec(const FSSpec* spec, UInt32, Handle* dataRef,
                                   OSType* dataRefType) {
  // The flags argument is not read. An empty name is refused before any conversion.
  if (!spec || !dataRef || spec->name[0] == 0) return paramErr;
  char path[256];
  if (OSErr err = FSSpecToNativePathName(spec, path, sizeof path, kFullNativePath)) return err;
  // The size counts the terminating NUL, so the handle holds the path as a C string.
  const SInt32 size = static_cast<SInt32>(std::strlen(path) + 1);
  if (OSErr err = PtrToHand(path, dataRef, size)) return err;
  if (dataRefType) *dataRefType = AliasDataHandlerSubType;
  return noErr;
}

OSErr CanQuickTimeOpenDataRef(Handle dataRef, OSType dataRefType, Boolean* canStill,
                              Boolean* canMovie, Boolean* preferMovie, UInt32 flags) {
  // Outputs are cleared first, so they also read false when paramErr is returned.
  if (canStill) *canStill = false;
  if (canMovie) *canMovie = false;
  if (preferMovie) *preferMovie = false;
  if (!dataRef || !*dataRef || dataRefType != AliasDataHandlerSubType) return paramErr;
  const SInt32 size = GetHandleSize(dataRef);
  // strnlen is bounded by the handle's size, so a handle without a NUL still yields a path of its
  // whole length.
  const std::string path(*dataRef, strnlen(*dataRef, static_cast<size_t>(size)));
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  Kind kind = Kind::kNone;
  // A dot counts only after the last slash. In "/a.b/file" the dot sits before the slash, so there
  // is no extension and the content decides.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    kind = KindOfExtension(path.substr(dot + 1));
  // Of the flags, only kQTDontUseDataToFindImporter is read; an unknown extension also falls
  // through to the content test.
  if (kind == Kind::kNone && !(flags & kQTDontUseDataToFindImporter))
    kind = KindOfContent(WinAnsiPath::ToNative(path));
  if (canStill) *canStill = kind == Kind::kStill;
  if (canMovie) *canMovie = kind == Kind::kMovie;
  // preferMovie always equals canMovie here.
  if (preferMovie) *preferMovie = kind == Kind::kMovie;
  return noErr;
}
