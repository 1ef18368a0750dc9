/*
 * Makes an antialiased Win32 font from a face name and a pixel size, and can also hand back the
 * LOGFONTA it was made from.
 */
#include "framework/win32/UFontByName.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LString.h"

HFONT CreateFontByName(const LString& name, SInt32 size, LOGFONTA* description,
                       SInt32 escapement) {
  LOGFONTA font = {};
  // The face-name field holds 32 bytes, so names are cut at 31 to leave room for the terminator.
  const size_t length = std::min<size_t>(name.GetLength(), 31);
  std::memcpy(font.lfFaceName, name.GetCharsPtr(), length);
  font.lfFaceName[length] = '\0';
  font.lfHeight = -size;
  font.lfEscapement = escapement;
  font.lfOrientation = escapement;
  font.lfQuality = ANTIALIASED_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH;
  HFONT handle = CreateFontIndirectA(&font);
  if (description) *description = font;
  return handle;
}
