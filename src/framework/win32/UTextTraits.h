// Text traits: the 'Txtr' record naming a font (by number or name), size, style, justification,
// transfer mode and colour; applied to the drawing facade for drawing and turned into Win32 fonts
// for native controls through one process-wide cache, so each font is made once.
//   'Txtr'  size, style, justification (0 left, 1 centre, -1 right), mode, red, green, blue, font
//           number (-1: take it from the name), all 16-bit big-endian, then the font name as a
//           counted string.
#pragma once

#include <vector>

#include "framework/core/LComparator.h"
#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "platform/win32/WinFonts.h"

constexpr ResType kTextTraitsType = 'Txtr';

struct STextTraits {
  SInt16 size = 0;
  SInt16 style = 0;
  SInt16 justification = 0;
  SInt16 mode = 1;
  QDColour colour;
  SInt16 fontNumber = 0;
  Str255 fontName = {0};
};

// False when the bytes hold no whole record (a name cut short counts as short).
bool ReadTextTraitsRecord(const UInt8* bytes, SInt32 size, STextTraits& traits);
std::vector<UInt8> BuildTextTraitsRecord(const STextTraits& traits);

// The resource when it exists (an empty name becomes the font services' default name, the font
// number is looked up from the name); the default traits otherwise.
void LoadTextTraits(SInt16 traitsID, STextTraits& traits);
// Size 0, style 0, justification 0, copy mode, black, font number 0, the application font.
void SetDefaultTextTraits(STextTraits& traits);
void ResolveTextTraitsFont(STextTraits& traits);
// Makes the traits current in the facade (null: the defaults); answers the justification.
SInt16 ApplyTextTraitsRecord(STextTraits* traits);
// Id 0 applies the defaults.
SInt16 ApplyTextTraits(SInt16 traitsID);

// A cached font for the traits' name and size (id 0: the application font at 12); callers do
// not delete it.
HFONT GetTextTraitsFont(SInt16 traitsID);
// A cached font for a full description (face names compared without regard to case).
HFONT GetLogFontFont(const LOGFONTA& description);
// Not cached: the first 31 characters of the name at the pixel height `size`, antialiased.
HFONT CreateFontByName(const LString& name, SInt16 size, LOGFONTA* description, LONG escapement);
// Deletes every cached font; run once at shutdown.
void ReleaseFontCache();
// The number of cached fonts (0 before the first request).
SInt32 CountCachedFonts();

struct SFontCacheEntry {
  SInt16 key;  // a traits id, or -1 for an entry keyed by its description
  LOGFONTA description;
  HFONT font;
};

// Entries are equal when their keys are equal and not -1, or both -1 and the descriptions equal.
class TFontTableComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA, SInt32 sizeB) const override;
  LComparator* Duplicate() const override;
};
TFontTableComparator* GetFontTableComparator();
