/*
 * Caches display lists of bitmap glyphs for each font name, size and style: every entry holds the
 * base of 256 lists built from character codes 0 to 255. GetFontListBase checks the last-used
 * entry, then the table, and only then builds lists. DrawBitmapText calls one list per byte of
 * text. The table is searched with the comparator that the drawer's Initialize installs and keeps
 * sorted. Test hooks can replace the list builder and empty the table.
 */
#include "graphics/TOpenGLFonts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "framework/core/LString.h"
#include "graphics/TTavroGDI.h"
#include "platform/wgl/WinGL.h"
#include "platform/win32/WinGDI.h"

TArray<TOpenGLFontTableEntry> sFontTable;
// A one-entry cache of the last font looked up, checked before the table.
TOpenGLFontTableEntry sLastFont = {{0}, 0, 0, 0};

namespace {

// When null, lists are built with wglUseFontBitmapsA.
FontListBuilder sBuilder = nullptr;

bool BuildLists(HDC dc, UInt32 base) {
  if (sBuilder) return sBuilder(dc, base);
  return wglUseFontBitmapsA(dc, 0, 256, base) != FALSE;
}

}  // namespace

// Orders by size, then style, then the bytes of the length-prefixed name, then length, so a prefix
// sorts first: "Ar" comes before "Arial". Items of different sizes always compare as 1.
SInt32 TOpenGLFontComparator::CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                                           SInt32 sizeB) const {
  if (sizeA != sizeB) return 1;
  const auto* a = static_cast<const TOpenGLFontTableEntry*>(itemA);
  const auto* b = static_cast<const TOpenGLFontTableEntry*>(itemB);
  if (a->size != b->size) return a->size < b->size ? -1 : 1;
  if (a->style != b->style) return a->style < b->style ? -1 : 1;
  const int lengthA = a->name[0], lengthB = b->name[0];
  const int r =
      std::memcmp(a->name + 1, b->name + 1, static_cast<size_t>(std::min(lengthA, lengthB)));
  if (r != 0) return r < 0 ? -1 : 1;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  return 0;
}

bool TOpenGLFontComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                                       SInt32 sizeB) const {
  return CompareItems(itemA, itemB, sizeA, sizeB) == 0;
}

LComparator* TOpenGLFontComparator::Duplicate() const {
  return new TOpenGLFontComparator;
}

TOpenGLFontComparator* GetOpenGLFontComparator() {
  static TOpenGLFontComparator* comparator = new TOpenGLFontComparator;
  return comparator;
}

// Names are cut to 255 bytes to fit the length byte. IndexOf returns a 1-based index, or 0 when
// the entry is absent.
bool GetFontListBase(const LString& name, SInt32 size, SInt32 style, UInt32& listBase) {
  TOpenGLFontTableEntry entry = {{0}, style, size, 0};
  const SInt32 length = std::min<SInt32>(name.GetLength(), 255);
  entry.name[0] = static_cast<unsigned char>(length);
  std::memcpy(entry.name + 1, name.GetCharsPtr(), static_cast<size_t>(length));
  const SInt32 itemSize = sizeof(TOpenGLFontTableEntry);
  TOpenGLFontComparator* comparator = GetOpenGLFontComparator();
  if (comparator->ItemsEqual(&sLastFont, &entry, itemSize, itemSize)) {
    listBase = sLastFont.listBase;
    return true;
  }
  if (const SInt32 index = sFontTable.IndexOf(entry)) {
    sLastFont = sFontTable.ItemAt(index);
    listBase = sLastFont.listBase;
    return true;
  }
  if (!CreateFontLists(entry)) return false;
  sFontTable.Append(entry);
  sLastFont = entry;
  listBase = entry.listBase;
  return true;
}

// Selects the font into the GDI facade, lending it a memory DC when it has none, and tries the
// builder twice. On failure the lists are deleted and the base of the cached size nearest in
// points is borrowed. Ties keep the earlier entry: with 10 and 14 cached, 12 borrows 10. With an
// empty table the base is 0.
bool CreateFontLists(TOpenGLFontTableEntry& entry) {
  gGDI.SetFontName(LStr255(entry.name));
  gGDI.SetTextFace(static_cast<SInt16>(entry.style & 0xFF));
  gGDI.SetTextSize(static_cast<SInt16>(entry.size));
  // Under a GL drawer the facade may have no context of its own: a memory one stands in while
  // the font is realised.
  HDC own = nullptr;
  const HWND window = gGDI.GetHWND();
  if (!gGDI.GetHDC()) {
    own = CreateCompatibleDC(nullptr);
    gGDI.SetDC(window, own);
  }
  gGDI.RealizeFont();
  HDC dc = gGDI.GetHDC();
  // glGenLists returns 0 when it cannot reserve 256 names, and then no build is tried.
  const GLuint base = glGenLists(256);
  bool built = base != 0 && BuildLists(dc, base);
  if (!built && base != 0) {
    errno = 0;
    built = BuildLists(dc, base);
  }
  if (own) {
    gGDI.SetDC(window, nullptr);
    DeleteDC(own);
  }
  if (built) {
    entry.listBase = base;
    return true;
  }
  if (base != 0) glDeleteLists(base, 256);
  // Borrow the lists of the nearest cached size.
  entry.listBase = 0;
  SInt32 best = -1;
  for (SInt32 i = 1; i <= sFontTable.GetCount(); ++i) {
    const TOpenGLFontTableEntry& other = sFontTable.ItemAt(i);
    const SInt32 difference = std::abs(other.size - entry.size);
    if (best < 0 || difference < best) {
      best = difference;
      entry.listBase = other.listBase;
    }
  }
  return true;
}

// GL_LIST_BIT is pushed so the changed list base does not leak to other drawing. Each byte b calls
// list base + b.
bool DrawBitmapText(const LString& name, SInt32 size, SInt32 style, const char* characters,
                    SInt32 count) {
  UInt32 base = 0;
  if (!GetFontListBase(name, size, style, base)) return false;
  if (count > 0) {
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(count, GL_UNSIGNED_BYTE, characters);
    glPopAttrib();
  }
  return true;
}

// Text is cut to 255 bytes.
bool DrawBitmapText(const LString& name, SInt32 size, SInt32 style, const LString& text) {
  return DrawBitmapText(name, size, style, reinterpret_cast<const char*>(text.GetCharsPtr()),
                        std::min<SInt32>(text.GetLength(), 255));
}

void SetFontListBuilderForTesting(FontListBuilder builder) {
  sBuilder = builder;
}

// Lists are deleted only while a context is current, and the last-font cache is cleared.
void ResetFontTableForTesting() {
  if (wglGetCurrentContext())
    for (SInt32 i = 1; i <= sFontTable.GetCount(); ++i)
      if (const UInt32 base = sFontTable.ItemAt(i).listBase) glDeleteLists(base, 256);
  sFontTable.RemoveAt(sFontTable.GetCount(), 1);
  sLastFont = TOpenGLFontTableEntry{{0}, 0, 0, 0};
}
