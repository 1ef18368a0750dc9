// Bitmap fonts for OpenGL views: for each (font name, size, style) the 256 glyphs as 256 display
// lists, kept in one sorted table for the whole run; text is drawn at the current raster position
// by calling the lists of its characters.
#pragma once

#include "framework/core/LComparator.h"
#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

class LString;

struct TOpenGLFontTableEntry {
  unsigned char name[256];  // length byte, then up to 255 characters
  SInt32 style;             // the low byte goes to the facade's text face
  SInt32 size;              // points
  UInt32 listBase;          // glyph n is list base + n; 0 when none
};

class TOpenGLFontComparator : public LComparator {
 public:
  // 1 when the sizes differ; else by size, style, then the name's bytes (shorter name first).
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA, SInt32 sizeB) const override;
  LComparator* Duplicate() const override;
};

// The one comparator of the font table, made on first use and never destroyed.
TOpenGLFontComparator* GetOpenGLFontComparator();

// Every font's lists made so far; never shrinks. The GL set-up installs the comparator.
extern TArray<TOpenGLFontTableEntry> sFontTable;
// The entry found last.
extern TOpenGLFontTableEntry sLastFont;

// The first of the font's 256 lists, building them when the table lacks the font.
bool GetFontListBase(const LString& name, SInt32 size, SInt32 style, UInt32& listBase);
// Builds the entry's lists from the facade's font; a font whose lists cannot be built borrows
// the lists of the cached entry of the nearest size (list base 0 when the table is empty).
bool CreateFontLists(TOpenGLFontTableEntry& entry);
// Calls the lists of the characters at the current raster position; false without lists.
bool DrawBitmapText(const LString& name, SInt32 size, SInt32 style, const char* characters,
                    SInt32 count);
bool DrawBitmapText(const LString& name, SInt32 size, SInt32 style, const LString& text);

// Tests only: builds glyph lists as given (null: wglUseFontBitmapsA); empties the table,
// deleting its lists when a context is current.
using FontListBuilder = bool (*)(void* dc, UInt32 listBase);
void SetFontListBuilderForTesting(FontListBuilder builder);
void ResetFontTableForTesting();
