#include "framework/win32/UFontCache.h"

#include <cstring>
#include <map>
#include <string>

HFONT GetCachedFont(const LOGFONTA& description) {
  static std::map<std::string, HFONT> cache;
  // The face name counts up to its terminator only.
  LOGFONTA key = description;
  const size_t n = strnlen(key.lfFaceName, LF_FACESIZE - 1);
  std::memset(key.lfFaceName + n, 0, LF_FACESIZE - n);
  const std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);
  auto it = cache.find(bytes);
  if (it != cache.end()) return it->second;
  HFONT font = CreateFontIndirectA(&key);
  if (font) cache.emplace(bytes, font);
  return font;
}
