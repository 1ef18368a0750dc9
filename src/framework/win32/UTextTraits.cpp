/*
 * Loads 'Txtr' records from resources, falling back to defaults, and applies them to the drawing
 * facade's font face, text mode and colour. It also makes Win32 fonts for them. Fonts are kept in
 * one lazily made array, keyed either by traits id or, with key -1, by the full font description;
 * the shared comparator decides equality and lookups scan linearly. ReleaseFontCache deletes every
 * cached font and the array, and the next request starts a new cache.
 */
#include "framework/win32/UTextTraits.h"

#include <cstring>

#include "framework/core/LArray.h"
#include "framework/core/LString.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TFontFace.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UFonts.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinText.h"

namespace {

// Null until the first font request; it is made and freed only in this file.
LArray* sFontCache = nullptr;

const LStr255& ApplicationFontName() {
  // An empty default name triggers InitFonts before the name is read.
  if (gDefaultFontName.GetLength() == 0) InitFonts();
  return gDefaultFontName;
}

SInt16 Get16(const UInt8* p) {
  return SInt16((p[0] << 8) | p[1]);
}

void Put16(std::vector<UInt8>& out, SInt16 v) {
  out.push_back(UInt8(UInt16(v) >> 8));
  out.push_back(UInt8(v & 0xFF));
}

LArray& FontCache() {
  if (!sFontCache) sFontCache = new LArray(sizeof(SFontCacheEntry), GetFontTableComparator());
  return *sFontCache;
}

// The first entry equal to the probe, or 0.
SInt32 FindEntry(const SFontCacheEntry& probe) {
  LArray& cache = FontCache();
  SFontCacheEntry entry;
  for (SInt32 i = 1; i <= cache.GetCount(); ++i) {
    cache.ReadItem(i, &entry);
    if (GetFontTableComparator()->ItemsEqual(&entry, &probe, sizeof entry, sizeof probe)) return i;
  }
  return 0;
}

SFontCacheEntry EmptyEntry(SInt16 key) {
  SFontCacheEntry e;
  // Zeroing the whole entry leaves the description and the font handle defined for entries keyed
  // by id.
  std::memset(&e, 0, sizeof e);
  e.key = key;
  return e;
}

}  // namespace

bool ReadTextTraitsRecord(const UInt8* bytes, SInt32 size, STextTraits& traits) {
  // 16 bytes of fields and the name's length byte come first, then the name, so a 5-character name
  // needs at least 22 bytes.
  if (!bytes || size < 17 || size < 17 + bytes[16]) return false;
  traits.size = Get16(bytes);
  traits.style = Get16(bytes + 2);
  traits.justification = Get16(bytes + 4);
  traits.mode = Get16(bytes + 6);
  traits.colour.Set(UInt16(Get16(bytes + 8)), UInt16(Get16(bytes + 10)), UInt16(Get16(bytes + 12)));
  traits.fontNumber = Get16(bytes + 14);
  // The length byte is copied with the characters, which keeps the counted form.
  std::memcpy(traits.fontName, bytes + 16, size_t(bytes[16]) + 1);
  return true;
}

std::vector<UInt8> BuildTextTraitsRecord(const STextTraits& traits) {
  std::vector<UInt8> out;
  Put16(out, traits.size);
  Put16(out, traits.style);
  Put16(out, traits.justification);
  Put16(out, traits.mode);
  Put16(out, SInt16(traits.colour.red));
  Put16(out, SInt16(traits.colour.green));
  Put16(out, SInt16(traits.colour.blue));
  Put16(out, traits.fontNumber);
  out.insert(out.end(), traits.fontName, traits.fontName + 1 + traits.fontName[0]);
  return out;
}

void SetDefaultTextTraits(STextTraits& traits) {
  traits.size = 0;
  traits.style = 0;
  traits.justification = 0;
  traits.mode = 1;
  traits.colour.Set(0, 0, 0);
  traits.fontNumber = 0;
  const LStr255& name = ApplicationFontName();
  // The copy starts at the length byte, so the count and the characters land together.
  std::memcpy(traits.fontName, name.CharAt(0), size_t(name.GetLength()) + 1);
}

void ResolveTextTraitsFont(STextTraits& traits) {
  // Only -1 asks for a lookup; any other number is kept as it is.
  if (traits.fontNumber != -1) return;
  SInt16 number = 0;
  FindFontIndex(LStr255(traits.fontName), number);
  traits.fontNumber = number;
}

void LoadTextTraits(SInt16 traitsID, STextTraits& traits) {
  Handle h = GetResource(kTextTraitsType, traitsID);
  const bool read =
      h && ReadTextTraitsRecord(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), traits);
  if (h) ReleaseResource(h);
  if (!read) {
    SetDefaultTextTraits(traits);
    return;
  }
  // An empty name takes the system name when the record has a nonzero font number and that name is
  // set; otherwise it takes the application font name.
  if (traits.fontName[0] == 0) {
    // Both default names are the same face here.
    const LStr255& name =
        traits.fontNumber != 0
            ? (gSystemFontName.GetLength() ? gSystemFontName : ApplicationFontName())
            : ApplicationFontName();
    std::memcpy(traits.fontName, name.CharAt(0), size_t(name.GetLength()) + 1);
  }
  // Forcing -1 makes the name decide the number, whatever number the record stored.
  traits.fontNumber = -1;
  ResolveTextTraitsFont(traits);
}

SInt16 ApplyTextTraitsRecord(STextTraits* traits) {
  TFontFace face;
  if (traits) {
    // The font number is resolved before the face is set. The colour is set only where the drawing
    // layer has the colour feature.
    ResolveTextTraitsFont(*traits);
    face.SetSize(traits->size);
    face.SetStyle(traits->style);
    gGDI.SetTextMode(traits->mode);
    face.SetName(LStr255(traits->fontName));
    if (HasDrawingFeature(kDrawingFeatureColour)) gGDI.SetForeColour(traits->colour);
    face.Apply(1.0);
    return traits->justification;
  }
  // With no traits, the face gets the application font with size 0 and style 0, text mode 1 and
  // QDColour() as the foreground, and the justification is 0.
  face.SetName(ApplicationFontName());
  face.SetSize(0);
  face.SetStyle(0);
  gGDI.SetTextMode(1);
  if (HasDrawingFeature(kDrawingFeatureColour)) gGDI.SetForeColour(QDColour());
  face.Apply(1.0);
  return 0;
}

SInt16 ApplyTextTraits(SInt16 traitsID) {
  if (traitsID == 0) return ApplyTextTraitsRecord(nullptr);
  STextTraits traits;
  LoadTextTraits(traitsID, traits);
  return ApplyTextTraitsRecord(&traits);
}

HFONT CreateFontByName(const LString& name, SInt16 size, LOGFONTA* description, LONG escapement) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  // Stopping one byte short of LF_FACESIZE leaves the memset zero as the terminator; a longer name
  // is cut.
  const SInt32 n = name.GetLength() < LF_FACESIZE - 1 ? name.GetLength() : LF_FACESIZE - 1;
  std::memcpy(lf.lfFaceName, name.GetCharsPtr(), size_t(n));
  // A negative height asks GDI for a character height, so size is the pixel height of the
  // characters.
  lf.lfHeight = -size;
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  lf.lfQuality = ANTIALIASED_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  HFONT font = CreateFontIndirectA(&lf);
  if (description) *description = lf;
  return font;
}

HFONT GetTextTraitsFont(SInt16 traitsID) {
  // The probe carries only the id, and because the id is not -1 the comparator compares keys
  // alone.
  const SFontCacheEntry probe = EmptyEntry(traitsID);
  if (const SInt32 index = FindEntry(probe)) {
    SFontCacheEntry found;
    FontCache().ReadItem(index, &found);
    return found.font;
  }
  LStr255 name;
  SInt16 size = 12;
  if (traitsID == 0) {
    name = ApplicationFontName();
  } else {
    STextTraits traits;
    LoadTextTraits(traitsID, traits);
    name = LStr255(traits.fontName);
    size = traits.size;
  }
  // The new font is cached under the id together with its description, and the cache keeps it
  // until ReleaseFontCache.
  SFontCacheEntry entry = EmptyEntry(traitsID);
  entry.font = CreateFontByName(name, size, &entry.description, 0);
  FontCache().Append(&entry, sizeof entry);
  return entry.font;
}

HFONT GetLogFontFont(const LOGFONTA& description) {
  // Key -1 makes the comparator look at the whole description, so descriptions that match field
  // for field share one font.
  SFontCacheEntry probe = EmptyEntry(-1);
  probe.description = description;
  if (const SInt32 index = FindEntry(probe)) {
    SFontCacheEntry found;
    FontCache().ReadItem(index, &found);
    return found.font;
  }
  probe.font = CreateFontIndirectA(&description);
  FontCache().Append(&probe, sizeof probe);
  return probe.font;
}

void ReleaseFontCache() {
  if (!sFontCache) return;
  SFontCacheEntry entry;
  // Every non-null handle is deleted, and fonts handed out earlier can no longer be used.
  for (SInt32 i = 1; i <= sFontCache->GetCount(); ++i) {
    sFontCache->ReadItem(i, &entry);
    if (entry.font) DeleteObject(entry.font);
  }
  delete sFontCache;
  sFontCache = nullptr;
}

SInt32 CountCachedFonts() {
  return sFontCache ? sFontCache->GetCount() : 0;
}

// Comparator ---------------------------------------------------------------------------------

namespace {

bool SameDescription(const LOGFONTA& a, const LOGFONTA& b) {
  if (a.lfHeight != b.lfHeight || a.lfWidth != b.lfWidth || a.lfEscapement != b.lfEscapement ||
      a.lfOrientation != b.lfOrientation || a.lfWeight != b.lfWeight || a.lfItalic != b.lfItalic ||
      a.lfUnderline != b.lfUnderline || a.lfStrikeOut != b.lfStrikeOut ||
      a.lfCharSet != b.lfCharSet || a.lfOutPrecision != b.lfOutPrecision ||
      a.lfClipPrecision != b.lfClipPrecision || a.lfQuality != b.lfQuality ||
      a.lfPitchAndFamily != b.lfPitchAndFamily)
    return false;
  // The extra zero byte ends each copy even when a face name fills all LF_FACESIZE bytes.
  char nameA[LF_FACESIZE + 1] = {}, nameB[LF_FACESIZE + 1] = {};
  std::memcpy(nameA, a.lfFaceName, LF_FACESIZE);
  std::memcpy(nameB, b.lfFaceName, LF_FACESIZE);
  return lstrcmpiA(nameA, nameB) == 0;
}

}  // namespace

SInt32 TFontTableComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                          SInt32) const {
  const auto* a = static_cast<const SFontCacheEntry*>(itemA);
  const auto* b = static_cast<const SFontCacheEntry*>(itemB);
  // A traits entry never equals a description entry: keys 5 and -1 give 6. Two traits ids give
  // their difference.
  if (a->key != -1 || b->key != -1) return SInt32(a->key) - SInt32(b->key);
  // Two description entries give only 0 or 1, so the result says equal or not equal, not an order.
  return SameDescription(a->description, b->description) ? 0 : 1;
}

bool TFontTableComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                                      SInt32 sizeB) const {
  return CompareItems(itemA, itemB, sizeA, sizeB) == 0;
}

LComparator* TFontTableComparator::Duplicate() const {
  return new TFontTableComparator;
}

TFontTableComparator* GetFontTableComparator() {
  // One comparator is made on the first call and kept for the life of the process; the cache array
  // receives this same pointer.
  static TFontTableComparator* shared = new TFontTableComparator;
  return shared;
}
