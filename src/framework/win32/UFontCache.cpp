/*
 * The lookup goes through the text traits' description-to-font function.
 */
#include "framework/win32/UFontCache.h"

#include "framework/win32/UTextTraits.h"

HFONT GetCachedFont(const LOGFONTA& description) {
  return GetLogFontFont(description);
}
