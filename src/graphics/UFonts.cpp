/*
 * Looks up installed fonts by enumerating the ANSI set on the screen context. Each callback gets
 * its search record through LPARAM and ends the enumeration by returning 0 on a match. InitFonts
 * uses FontExists to pick the default family and then copies it to the system name.
 */
#include "graphics/UFonts.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"

LStr255 gSymbolFontName;
LStr255 gDefaultFontName;
LStr255 gSystemFontName;

namespace {

struct ExistsSearch {
  std::string name;
  bool found = false;
};

// Compares against the enumerated full name, which can include the style, exactly and with case.
int MatchFullName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto* search = reinterpret_cast<ExistsSearch*>(data);
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  if (search->name == reinterpret_cast<const char*>(elf->elfFullName)) {
    search->found = true;
    return 0;
  }
  return 1;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct IndexSearch {
  std::string name;  // upper case
  SInt16 seen = 0;
  bool found = false;
};

// Counts the entries passed before the match; when the upper-cased name is the third one
// enumerated, seen is 2.
int MatchFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto* search = reinterpret_cast<IndexSearch*>(data);
  if (Upper(font->lfFaceName) == search->name) {
    search->found = true;
    return 0;
  }
  ++search->seen;
  return 1;
}

}  // namespace

bool FontExists(const LString& name) {
  ExistsSearch search;
  search.name = name.ToStdString();
  LOGFONTA lf = {};
  lf.lfCharSet = ANSI_CHARSET;
  // The zeroed record keeps a terminator, and the face name narrows the enumeration to that
  // family.
  std::strncpy(lf.lfFaceName, search.name.c_str(), LF_FACESIZE - 1);
  EnumFontFamiliesExA(PlatformScreenDC(), &lf, MatchFullName, reinterpret_cast<LPARAM>(&search), 0);
  return search.found;
}

void FindFontIndex(const LString& name, SInt16& index) {
  IndexSearch search;
  search.name = Upper(name.GetLength() ? name.ToStdString() : std::string("Terminal"));
  LOGFONTA lf = {};
  lf.lfCharSet = ANSI_CHARSET;
  // An empty face name enumerates every ANSI family.
  EnumFontFamiliesExA(PlatformScreenDC(), &lf, MatchFamily, reinterpret_cast<LPARAM>(&search), 0);
  index = search.found ? search.seen : 0;
}

void InitFonts() {
  gSymbolFontName = LStr255("Symbol");
  const char* candidates[] = {"Arial", "Times New Roman", "Verdana", "MS Sans Serif"};
  bool chosen = false;
  for (const char* c : candidates)
    if (FontExists(LStr255(c))) {
      gDefaultFontName = LStr255(c);
      chosen = true;
      break;
    }
  if (!chosen) {
    // A height of -9 asks for a 9-pixel character height; the face read back is whatever the font
    // mapper substituted for Arial.
    HFONT font = CreateFontA(-9, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0x20, "Arial");
    HDC screen = PlatformScreenDC();
    HGDIOBJ old = SelectObject(screen, font);
    char face[256] = {};
    GetTextFaceA(screen, sizeof face, face);
    SelectObject(screen, old);
    DeleteObject(font);
    gDefaultFontName = LStr255(face);
  }
  gSystemFontName = gDefaultFontName;
}
