/*
 * Holds font settings and sets the facade's text state from them; the name setters keep the kind
 * in step with the family.
 */
#include "graphics/TFontFace.h"

#include <cmath>

#include "graphics/TTavroGDI.h"
#include "graphics/UFonts.h"

TFontFace::TFontFace() {
  Reset();
}
TFontFace::~TFontFace() = default;

void TFontFace::Reset() {
  // SetDefault then replaces this empty name with the default family.
  fName = LStr255();
  fSize = 9;
  SetDefault();
  fStyle = 0;
}

void TFontFace::SetDefault() {
  fName = gDefaultFontName;
  fKind = 1;
}

void TFontFace::SetSystemFont() {
  fName = gSystemFontName;
  fKind = 0;
}

void TFontFace::SetName(const LString& name) {
  fName = name;
  if (fName.GetLength() > 0) fKind = 2;
}

void TFontFace::CopyFrom(const TFontFace* other) {
  if (!other) return;
  SetName(other->fName);
  fSize = other->fSize;
  fStyle = other->fStyle;
  // The kind is copied after SetName, so the other face's kind wins over the 2 that SetName sets.
  fKind = other->fKind;
}

void TFontFace::Apply(double scale) const {
  // The size is truncated, so 9 at scale 1.5 gives 13, and only the style's low byte is used.
  gGDI.SetTextSize(static_cast<SInt16>(std::trunc(fSize * scale)));
  gGDI.SetFontName(fName);
  gGDI.SetTextFace(static_cast<SInt16>(fStyle & 0xFF));
}

void TFontFace::ApplySymbol(double scale) const {
  gGDI.SetTextSize(static_cast<SInt16>(std::trunc(fSize * scale)));
  gGDI.SetFontName(gSymbolFontName);
}
