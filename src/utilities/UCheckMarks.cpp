/*
 * Keeps one texture per check state and loads it by its listed name the first time it is asked
 * for.
 */
#include "utilities/UCheckMarks.h"

#include "framework/core/LString.h"
#include "graphics/TUITexture.h"

TUITexture* GetCheckMarkTexture(bool checked) {
  static TUITexture on, off;
  TUITexture& image = checked ? on : off;
  if (!image.IsLoaded()) image.LoadNamed(LStr255(SInt16(10174), SInt16(checked ? 4 : 10)));
  return &image;
}
