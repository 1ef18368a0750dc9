// The font record behind HFONT and the text helpers the GDI stand-in shares.
#pragma once

#include <QFont>
#include <QString>

#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDIPrivate.h"

namespace gdi {

struct Font : Object {
  Font();
  ~Font() override;
  LOGFONTA lf = {};
  // The Qt font, made on first use.
  const QFont& Q();
  bool symbol = false;  // text is in the Symbol face's encoding
  int emPixels = 12;
  // The font's text as Unicode; a symbol face whose glyphs sit at the Latin positions takes
  // the bytes unchanged.
  QString Text(const char* text, int count);

 private:
  bool built = false;
  bool symbolAtLatin = false;
  QFont q;
};

Font* NewFont(const LOGFONTA& lf, bool stock);
void FillMetrics(Font* f, TEXTMETRICA* tm);
int TextWidth(Font* f, const QString& s);
// Windows-1252 text, or Symbol-encoded text, as Unicode.
QString TextToUnicode(const char* text, int count, bool symbol);
// The installed face that stands for a Windows face (the face itself when none stands for it).
QString InstalledFaceFor(const QString& windowsFace, bool* symbol);
// Draws text into the surface with the reference point in device coordinates; answers the
// device rectangle it changed.
RECT RenderText(DC* d, const Surface& s, const RectSet& clip, POINT ref, const QString& str,
                Font* f, UINT align, bool opaque);

}  // namespace gdi
