// The program's strings are Windows-1252 bytes; the file system's names are UTF-8. The file
// calls of the platform layer convert at this edge, in both directions.
#pragma once

#include <string>

namespace WinAnsiPath {

// A Windows-1252 text as UTF-8 (every byte has a mapping, so this never fails).
std::string ToNative(const char* ansi);
inline std::string ToNative(const std::string& ansi) {
  return ToNative(ansi.c_str());
}

// A UTF-8 text as Windows-1252; characters outside the code page become '?'. Bytes that are
// not valid UTF-8 are taken as they stand.
std::string FromNative(const std::string& utf8);

}  // namespace WinAnsiPath
