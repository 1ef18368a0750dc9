// Logical fonts as Qt fonts, text metrics, text output into device contexts, DrawTextA and
// font enumeration.
#include "platform/win32/WinFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/WinFontsPrivate.h"
#include "platform/win32/WinGDIPrivate.h"

namespace gdi {

namespace {

// Windows faces and the installed faces of the same metrics that stand for them. Only the
// first four are reported back for their installed faces.
struct FaceAlias {
  // The Windows face name that callers ask for and that InstalledFaceFor matches
  // case-insensitively.
  const char* windows;
  // The installed family that stands in for the Windows face when the Qt font is built.
  const char* installed;
  // Only SYMBOL_CHARSET changes behaviour: it makes InstalledFaceFor set the symbol flag, which
  // switches text to the Symbol encoding tables.
  BYTE charSet;
  // Several Windows faces share one installed face, so at most one entry per installed face has
  // reverse set; ReportedFace only uses those entries when turning an installed face back into a
  // Windows name.
  bool reverse;
};
// AliasOf scans this table in order and stops at the first case-insensitive match, so an earlier
// entry wins over a later one with the same Windows name.
const FaceAlias kAliases[] = {
    {"Arial", "Liberation Sans", ANSI_CHARSET, true},
    {"Times New Roman", "Liberation Serif", ANSI_CHARSET, true},
    {"Courier New", "Liberation Mono", ANSI_CHARSET, true},
    {"Symbol", "Standard Symbols PS", SYMBOL_CHARSET, true},
    {"Verdana", "DejaVu Sans", ANSI_CHARSET, false},
    {"Tahoma", "DejaVu Sans", ANSI_CHARSET, false},
    {"MS Sans Serif", "Liberation Sans", ANSI_CHARSET, false},
    {"Microsoft Sans Serif", "Liberation Sans", ANSI_CHARSET, false},
    {"MS Shell Dlg", "Liberation Sans", ANSI_CHARSET, false},
    {"MS Shell Dlg 2", "Liberation Sans", ANSI_CHARSET, false},
    {"System", "Liberation Sans", ANSI_CHARSET, false},
    {"Courier", "Liberation Mono", ANSI_CHARSET, false},
};

// Compares a QString with a Latin-1 C string, ignoring case.
bool SameFace(const QString& a, const char* b) {
  return a.compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

// Returns a pointer into kAliases or nullptr; the pointer stays valid for the program's life
// because the table is static.
const FaceAlias* AliasOf(const QString& windowsFace) {
  for (const FaceAlias& a : kAliases)
    if (SameFace(windowsFace, a.windows)) return &a;
  return nullptr;
}

// QFontDatabase and QFontMetrics need a QGuiApplication; a plain QCoreApplication fails this test,
// and callers then fall back to fixed values or zeros.
bool HaveApp() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Answers false whenever there is no GUI application, so GetTextFaceA then skips the
// installed-name check.
bool Installed(const QString& family) {
  if (!HaveApp()) return false;
  for (const QString& f : QFontDatabase::families())
    if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Windows-1252 positions 0x80..0x9F; the rest is Latin-1.
const char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Symbol face's encoding: positions 0x20..0x7F and 0xA0..0xFF.
const char16_t kSymbolLow[96] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0020};
// Indexed by byte minus 0xA0; TextToUnicode only reaches it in symbol mode.
const char16_t kSymbolHigh[96] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0020, 0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0020};

// Truncates to size - 1 bytes and always writes a terminator, e.g. a 40-byte name into a 32-byte
// field keeps 31 bytes and a NUL.
void CopyFace(CHAR* out, int size, const QString& name) {
  const QByteArray b = name.toLatin1();
  const int n = std::min<int>(static_cast<int>(b.size()), size - 1);
  std::memcpy(out, b.constData(), static_cast<size_t>(n));
  out[n] = 0;
}

}  // namespace

// Maps each byte to one UTF-16 unit, so the result has exactly count characters. In symbol mode,
// byte 0x41 becomes kSymbolLow[0x21] and byte 0xA5 becomes kSymbolHigh[5]. Bytes below 0x20 and
// bytes 0x80..0x9F skip the symbol tables in both modes: 0x85 always becomes k1252High[5], and a
// byte like 0x0A stays as is.
QString TextToUnicode(const char* text, int count, bool symbol) {
  QString s;
  s.reserve(count);
  for (int i = 0; i < count; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (symbol && c >= 0x20 && c < 0x80)
      s.append(QChar(kSymbolLow[c - 0x20]));
    else if (symbol && c >= 0xA0)
      s.append(QChar(kSymbolHigh[c - 0xA0]));
    else if (c >= 0x80 && c < 0xA0)
      s.append(QChar(k1252High[c - 0x80]));
    else
      s.append(QChar(c));
  }
  return s;
}

// An empty face is treated as "Arial", so it resolves to Liberation Sans. A face with no alias is
// returned unchanged, and its symbol flag is always false.
QString InstalledFaceFor(const QString& windowsFace, bool* symbol) {
  const QString face = windowsFace.isEmpty() ? QStringLiteral("Arial") : windowsFace;
  const FaceAlias* a = AliasOf(face);
  if (symbol) *symbol = a && a->charSet == SYMBOL_CHARSET;
  return a ? QString::fromLatin1(a->installed) : face;
}

// Only reverse entries are consulted; any other name, including "DejaVu Sans", comes back
// unchanged.
QString ReportedFace(const QString& installed) {
  for (const FaceAlias& a : kAliases)
    if (a.reverse && SameFace(installed, a.installed)) return QString::fromLatin1(a.windows);
  return installed;
}

Font::Font() : Object(Kind::Font) {}
Font::~Font() = default;

// Builds the Qt font once and caches it, so changes made to lf after the first call are not seen.
// symbol, symbolAtLatin and emPixels are also only valid after this runs.
const QFont& Font::Q() {
  if (built) return q;
  built = true;
  const QString requested = QString::fromLatin1(lf.lfFaceName);
  const QString family = InstalledFaceFor(requested, &symbol);
  q = QFont(family);
  q.setKerning(false);
  // A zero weight means normal (400); any other value is clamped into 100..900 before being cast
  // to a Qt weight.
  q.setWeight(
      static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight ? lf.lfWeight : 400, 100, 900)));
  q.setItalic(lf.lfItalic != 0);
  q.setUnderline(lf.lfUnderline != 0);
  q.setStrikeOut(lf.lfStrikeOut != 0);
  const bool aa = lf.lfQuality != NONANTIALIASED_QUALITY;
  q.setStyleStrategy(aa ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias)
                        : QFont::NoAntialias);
  LONG h = lf.lfHeight;
  // A zero height becomes a 16-pixel cell height, which then takes the positive-height path below.
  if (h == 0) h = 16;
  if (h < 0) {
    emPixels = static_cast<int>(-h);
  } else {
    // A positive height is the cell height: scale from the face's own ascent and descent.
    QFont probe(q);
    probe.setPixelSize(100);
    const int cell = HaveApp() ? QFontMetrics(probe).height() : 115;
    // The em size is scaled from a 100-pixel probe. For h = 20 and a probe cell of 115, 20 * 100 /
    // 115 = 17.39, which rounds to an em of 17 pixels; the result is at least 1.
    emPixels = std::max(1, static_cast<int>(std::lround(h * 100.0 / std::max(1, cell))));
  }
  q.setPixelSize(std::max(1, emPixels));
  if (symbol && HaveApp()) {
    const QFontMetrics fm(q);
    // If the installed symbol face has no Greek alpha but does have 'a', its glyphs sit at Latin
    // positions, so text bytes must pass through unconverted. Otherwise DejaVu Sans is added as a
    // fallback family for mapped characters the face lacks.
    symbolAtLatin = !fm.inFont(QChar(0x03B1)) && fm.inFont(QChar('a'));
    if (!symbolAtLatin) q.setFamilies({family, QStringLiteral("DejaVu Sans")});
  }
  return q;
}

// Q() must run first because it settles symbol and symbolAtLatin, which choose the byte mapping.
QString Font::Text(const char* text, int count) {
  Q();
  return TextToUnicode(text, count, symbol && !symbolAtLatin);
}

// Copies the whole stored LOGFONTA, including the forced terminator in the face name; the caller's
// buffer must hold sizeof(LOGFONTA).
void FontGetLog(const Font* font, void* logFontA) {
  std::memcpy(logFontA, &font->lf, sizeof(LOGFONTA));
}

// Forcing the last face byte to zero keeps the later fromLatin1 on lfFaceName inside the array
// even when the caller's name fills it.
Font* NewFont(const LOGFONTA& lf, bool stock) {
  auto* f = new Font;
  f->lf = lf;
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  f->stock = stock;
  Register(f);
  return f;
}

// Stock fonts are created lazily on first request and kept in a static table for the program's
// life. Any index outside 0..19 answers nullptr.
Font* StockFont(int index) {
  static Font* fonts[20] = {};
  if (index < 0 || index >= 20) return nullptr;
  if (!fonts[index]) {
    LOGFONTA lf = {};
    const char* face = "System";
    switch (index) {
      case SYSTEM_FONT:
      case DEVICE_DEFAULT_FONT:
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        break;
      case DEFAULT_GUI_FONT:
        lf.lfHeight = -11;
        face = "MS Shell Dlg";
        break;
      case ANSI_VAR_FONT:
        lf.lfHeight = 12;
        face = "MS Sans Serif";
        break;
      // Every other index in 0..19, including values that are not stock font constants, also gets
      // this Courier font.
      default:  // the fixed fonts
        lf.lfHeight = 12;
        face = "Courier";
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        break;
    }
    // lf is zero-filled, so copying at most LF_FACESIZE - 1 bytes leaves a terminator.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    fonts[index] = NewFont(lf, true);
  }
  return fonts[index];
}

// Without a GUI application the metrics stay all zero, though Q() has still been run so the
// encoding flags are set.
void FillMetrics(Font* f, TEXTMETRICA* tm) {
  std::memset(tm, 0, sizeof *tm);
  const QFont& q = f->Q();
  if (!HaveApp()) return;
  const QFontMetrics fm(q);
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  // Internal leading is the cell height minus the em size. For example, ascent 15 + descent 4 = 19
  // with an em of 16 gives 3; it is never negative.
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - f->emPixels);
  tm->tmExternalLeading = std::max(0, fm.leading());
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = f->lf.lfWeight ? f->lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = f->lf.lfItalic;
  tm->tmUnderlined = f->lf.lfUnderline;
  tm->tmStruckOut = f->lf.lfStrikeOut;
  const bool fixed = QFontInfo(q).fixedPitch();
  // The TMPF_FIXED_PITCH bit is set only when the face is not fixed pitch, as the flag's meaning
  // is inverted in the Windows API.
  tm->tmPitchAndFamily =
      static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = f->symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
}

// Measures an already-converted Unicode string in pixels; without a GUI application the width is
// 0.
int TextWidth(Font* f, const QString& s) {
  if (!HaveApp()) return 0;
  return QFontMetrics(f->Q()).horizontalAdvance(s);
}

// Draws the string into a transparent off-screen image, then blends that image onto the surface
// only inside clip. The return value is the device rectangle that was touched, or an empty
// rectangle when nothing could be drawn.
RECT RenderText(DC* d, const Surface& s, const RectSet& clip, POINT ref, const QString& str,
                Font* f, UINT align, bool opaque) {
  RECT changed = {0, 0, 0, 0};
  if (!HaveApp() || !s.Valid() || clip.IsEmpty()) return changed;
  const QFont& q = f->Q();
  const QFontMetrics fm(q);
  const int w = fm.horizontalAdvance(str);
  const int asc = fm.ascent();
  const int h = asc + fm.descent();
  int dx0 = 0, dy0 = 0;
  // TA_CENTER contains the TA_RIGHT bit, so center is tested as a whole first. In the same way
  // TA_BASELINE contains TA_BOTTOM.
  if ((align & TA_CENTER) == TA_CENTER)
    dx0 = -w / 2;
  else if (align & TA_RIGHT)
    dx0 = -w;
  if ((align & TA_BASELINE) == TA_BASELINE)
    dy0 = -asc;
  else if (align & TA_BOTTOM)
    dy0 = -h;
  // lfEscapement is in tenths of a degree, counter-clockwise. Qt rotates clockwise on a y-down
  // surface, so the angle is negated below.
  const double angle = f->lf.lfEscapement / 10.0;
  // The text's cell, with room for overhangs, rotated about the reference point.
  const int margin = h / 2 + 2;
  QTransform t;
  t.rotate(-angle);
  const QRectF cell(dx0 - margin, dy0 - 2, w + 2 * margin, h + 4);
  // The box is relative to the reference point and may start at negative coordinates; it bounds
  // the rotated cell.
  const QRect box = t.mapRect(cell).toAlignedRect();
  if (box.width() <= 0 || box.height() <= 0) return changed;
  QImage img(box.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(0);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, f->lf.lfQuality != NONANTIALIASED_QUALITY);
    // Shifts the painter so that the box's top-left corner lands on the image's origin.
    p.translate(-box.left(), -box.top());
    p.rotate(-angle);
    // The opaque background covers only the unmargined text cell, drawn in the rotated frame.
    if (opaque) p.fillRect(QRect(dx0, dy0, w, h), QColor(QRgb(0xFF000000u | d->st.bk)));
    p.setFont(q);
    p.setPen(QColor(QRgb(0xFF000000u | d->st.text)));
    p.drawText(QPointF(dx0, dy0 + asc), str);
  }
  // The device position of the image's top-left pixel.
  const int ox = ref.x + box.left(), oy = ref.y + box.top();
  // Intersecting with the image's own rectangle keeps every scanline and column index below within
  // the image.
  const RectSet area = clip.Intersect(RectSet(RECT{ox, oy, ox + box.width(), oy + box.height()}));
  for (const RECT& c : area.Rects())
    for (int y = c.top; y < c.bottom; ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y - oy));
      for (int x = c.left; x < c.right; ++x) {
        const QRgb src = line[x - ox];
        const uint32_t a = qAlpha(src);
        // Fully transparent pixels leave the surface untouched.
        if (a == 0) continue;
        const uint32_t dst = s.Get(x, y);
        uint32_t out = 0;
        // Blends blue, green and red with premultiplied source-over; the output's top byte is left
        // zero. For example, a = 128, sc = 128 and dc = 200 give 128 + (200 * 127 + 127) / 255 =
        // 228.
        for (int shift = 0; shift <= 16; shift += 8) {
          const uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
          out |= std::min<uint32_t>(255, sc + (dc * (255 - a) + 127) / 255) << shift;
        }
        s.Set(x, y, out);
      }
    }
  // Reports the whole clipped image area, not just the pixels that received ink.
  return area.Bounds();
}

}  // namespace gdi

using namespace gdi;

// A null pointer answers a null handle; otherwise the structure is copied into a new registered
// font.
HFONT CreateFontIndirectA(const LOGFONTA* font) {
  return font ? reinterpret_cast<HFONT>(NewFont(*font, false)) : nullptr;
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf = {};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // A null face leaves the name empty, which the font code later treats as Arial.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

static Font* SelectedFont(HDC dc) {
  DC* d = AsDC(dc);
  return d ? d->st.font : nullptr;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  Font* f = SelectedFont(dc);
  if (!f || !metrics) return FALSE;
  FillMetrics(f, metrics);
  return TRUE;
}

// Names are chosen in order: the Windows name of an alias (an empty name counts as Arial), the
// requested name if that family is installed, then the reverse-mapped family Qt actually resolved.
// A null buffer answers the size needed including the NUL. Otherwise the name is truncated:
// "Arial" with count 4 gives "Ari" and answers 4.
int GetTextFaceA(HDC dc, int count, LPSTR face) {
  Font* f = SelectedFont(dc);
  if (!f) return 0;
  const QString requested = QString::fromLatin1(f->lf.lfFaceName);
  QString name;
  if (AliasOf(requested.isEmpty() ? QStringLiteral("Arial") : requested))
    name = QString::fromLatin1(
        AliasOf(requested.isEmpty() ? QStringLiteral("Arial") : requested)->windows);
  else if (Installed(requested))
    name = requested;
  else
    name = ReportedFace(HaveApp() ? QFontInfo(f->Q()).family() : QStringLiteral("Arial"));
  const QByteArray b = name.toLatin1();
  if (!face) return static_cast<int>(b.size()) + 1;
  if (count <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(b.size()), count - 1);
  std::memcpy(face, b.constData(), static_cast<size_t>(n));
  face[n] = 0;
  return n + 1;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  Font* f = SelectedFont(dc);
  // A null text is accepted only with count 0, which measures an empty string of width 0.
  if (!f || !size || count < 0 || (!text && count > 0)) return FALSE;
  TEXTMETRICA tm;
  FillMetrics(f, &tm);  // also makes the Qt font, which settles the encoding
  size->cx = TextWidth(f, f->Text(text, count));
  // The height is the metrics cell height, which is 0 without a GUI application.
  size->cy = tm.tmHeight;
  return TRUE;
}

UINT SetTextAlign(HDC dc, UINT align) {
  DC* d = AsDC(dc);
  // An unknown DC answers the all-ones failure value, and its alignment stays unchanged.
  if (!d) return 0xFFFFFFFFu;
  const UINT old = d->st.textAlign;
  d->st.textAlign = align;
  return old;
}

UINT GetTextAlign(HDC dc) {
  DC* d = AsDC(dc);
  return d ? d->st.textAlign : 0xFFFFFFFFu;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  DC* d = AsDC(dc);
  if (!d || !d->st.font || count < 0 || (!text && count > 0)) return FALSE;
  Font* f = d->st.font;
  const QString s = f->Text(text, count);
  const bool updateCP = (d->st.textAlign & TA_UPDATECP) != 0;
  // With TA_UPDATECP the x and y arguments are ignored and drawing starts at the DC's current
  // position, which then advances by the text width.
  const POINT logical = updateCP ? d->st.pos : POINT{x, y};
  const Surface surface = d->Pixels();
  const RECT changed = RenderText(d, surface, d->Clip(surface), d->ToDevice(logical.x, logical.y),
                                  s, f, d->st.textAlign, d->st.bkMode == OPAQUE);
  // The DC is only told about a change when some pixel area was actually touched.
  if (!IsRectEmpty(&changed)) d->Changed(changed);
  if (updateCP) d->st.pos.x += TextWidth(f, s);
  return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  DC* d = AsDC(dc);
  if (!d || !d->st.font || !rect || (!text && count != 0)) return 0;
  // A negative count means a NUL-terminated string. Text is non-null here because a null text with
  // a non-zero count was rejected above.
  if (count < 0) count = static_cast<int>(std::strlen(text));
  Font* f = d->st.font;
  f->Q();
  std::string bytes(text, static_cast<size_t>(count));
  // Prefix handling: "&&" keeps one '&', "&x" keeps just x, and a final '&' is dropped. For
  // example, "A&&B&c&" becomes "A&Bc".
  if (!(format & DT_NOPREFIX)) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '&' && i + 1 < bytes.size())
        ++i;
      else if (bytes[i] == '&')
        continue;
      out += bytes[i];
    }
    bytes = out;
  }
  TEXTMETRICA tm;
  FillMetrics(f, &tm);
  const int lineHeight = tm.tmHeight;
  const int maxWidth = rect->right - rect->left;
  auto width = [&](const std::string& b) {
    return TextWidth(f, f->Text(b.data(), static_cast<int>(b.size())));
  };
  // Lines, broken at line ends (unless single-line) and at spaces when words must wrap.
  std::vector<std::string> lines;
  std::vector<std::string> paragraphs;
  // In single-line mode line-break bytes are removed, not replaced by spaces.
  if (format & DT_SINGLELINE) {
    std::string one;
    for (char c : bytes)
      if (c != '\r' && c != '\n') one += c;
    paragraphs.push_back(one);
  } else {
    std::string cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') {
        // CRLF counts as one break, and a lone CR or LF each count as one. A trailing break yields
        // an empty last paragraph, so "ab\n" gives two lines.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        paragraphs.push_back(cur);
        cur.clear();
      } else {
        cur += bytes[i];
      }
    }
    paragraphs.push_back(cur);
  }
  for (const std::string& para : paragraphs) {
    // A paragraph is only split when word breaking is requested and it is wider than the
    // rectangle.
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE) || width(para) <= maxWidth) {
      lines.push_back(para);
      continue;
    }
    std::string line;
    size_t i = 0;
    // Words are split at single spaces and a word is never broken inside, so a word wider than
    // maxWidth sits alone on an overlong line.
    while (i < para.size()) {
      size_t j = para.find(' ', i);
      if (j == std::string::npos) j = para.size();
      const std::string word = para.substr(i, j - i);
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && width(candidate) > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      i = j + 1;
    }
    lines.push_back(line);
  }
  // The ellipsis only applies to an overlong single line. Characters are removed from the end
  // until the text plus "..." fits; if none fit, the line is just "...".
  if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE) && !lines.empty() &&
      width(lines[0]) > maxWidth) {
    std::string s = lines[0];
    while (!s.empty() && width(s + "...") > maxWidth) s.pop_back();
    lines[0] = s + "...";
  }
  int widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, width(l));
  const int total = lineHeight * static_cast<int>(lines.size());
  // DT_CALCRECT only resizes the rectangle to the widest line and the total height, and draws
  // nothing.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }
  int y = rect->top;
  // Vertical centring and bottom alignment apply only to single-line text; multi-line text always
  // starts at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - lineHeight;
  }
  const Surface surface = d->Pixels();
  RectSet clip = d->Clip(surface);
  // Unless DT_NOCLIP is set, drawing is also limited to the rectangle, shifted by st.viewport.
  if (!(format & DT_NOCLIP)) {
    RECT r = *rect;
    OffsetRect(&r, d->st.viewport.x, d->st.viewport.y);
    clip = clip.Intersect(RectSet(r));
  }
  RECT changed = {0, 0, 0, 0};
  for (const std::string& l : lines) {
    const int w = width(l);
    int x = rect->left;
    // For a line wider than the rectangle, centring or right alignment puts x left of rect->left.
    if (format & DT_CENTER)
      x = rect->left + (maxWidth - w) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - w;
    // Each line is drawn with top-left alignment, whatever the DC's own text alignment is.
    const RECT part = RenderText(d, surface, clip, d->ToDevice(x, y),
                                 f->Text(l.data(), static_cast<int>(l.size())), f, TA_TOP | TA_LEFT,
                                 d->st.bkMode == OPAQUE);
    UnionRect(&changed, &changed, &part);
    y += lineHeight;
  }
  if (!IsRectEmpty(&changed)) d->Changed(changed);
  // Returns the total text height even when clipping drew nothing.
  return total;
}

int EnumFontFamiliesExA(HDC, LOGFONTA* font, FONTENUMPROCA proc, LPARAM data, DWORD) {
  if (!font || !proc || !HaveApp()) return 0;
  struct Family {
    QString reported, installed;
    BYTE charSet;
  };
  std::vector<Family> families;
  const QStringList installed = QFontDatabase::families();
  for (const FaceAlias& a : kAliases)
    if (Installed(QString::fromLatin1(a.installed)))
      families.push_back(
          {QString::fromLatin1(a.windows), QString::fromLatin1(a.installed), a.charSet});
  for (const QString& f : installed) {
    const QList<QFontDatabase::WritingSystem> ws = QFontDatabase::writingSystems(f);
    // Families that support Latin, or that report no writing systems, count as ANSI; all others
    // count as symbol.
    const BYTE cs =
        ws.contains(QFontDatabase::Latin) || ws.isEmpty() ? ANSI_CHARSET : SYMBOL_CHARSET;
    families.push_back({f, f, cs});
  }
  const QString wanted = QString::fromLatin1(font->lfFaceName);
  int result = 1;
  for (const Family& fam : families) {
    // DEFAULT_CHARSET matches every family; any other character set must match exactly.
    if (font->lfCharSet != DEFAULT_CHARSET && fam.charSet != font->lfCharSet) continue;
    if (!wanted.isEmpty() && fam.reported.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    // With no face name each family is reported once, as "Regular". With a name, every style of
    // the matching family is reported.
    QStringList styles = wanted.isEmpty() ? QStringList{QStringLiteral("Regular")}
                                          : QFontDatabase::styles(fam.installed);
    if (styles.isEmpty()) styles.append(QStringLiteral("Regular"));
    for (const QString& style : styles) {
      ENUMLOGFONTEXA elf = {};
      elf.elfLogFont.lfHeight = 16;
      elf.elfLogFont.lfWeight = style.contains(QStringLiteral("Bold")) ? FW_BOLD : FW_NORMAL;
      elf.elfLogFont.lfItalic =
          style.contains(QStringLiteral("Italic")) || style.contains(QStringLiteral("Oblique"));
      elf.elfLogFont.lfCharSet = fam.charSet;
      elf.elfLogFont.lfOutPrecision = 3;
      elf.elfLogFont.lfClipPrecision = 2;
      elf.elfLogFont.lfQuality = 1;
      CopyFace(elf.elfLogFont.lfFaceName, LF_FACESIZE, fam.reported);
      const bool regular = style == QStringLiteral("Regular") || style == QStringLiteral("Book") ||
                           style == QStringLiteral("Roman") || style == QStringLiteral("Normal");
      CopyFace(reinterpret_cast<CHAR*>(elf.elfFullName), LF_FULLFACESIZE,
               regular ? fam.reported : fam.reported + QLatin1Char(' ') + style);
      CopyFace(reinterpret_cast<CHAR*>(elf.elfStyle), LF_FACESIZE, style);
      CopyFace(
          reinterpret_cast<CHAR*>(elf.elfScript), LF_FACESIZE,
          fam.charSet == SYMBOL_CHARSET ? QStringLiteral("Symbol") : QStringLiteral("Western"));
      NEWTEXTMETRICEXA ntm = {};
      // The probe font is local and never registered; its metrics are taken at a 12-pixel em.
      Font probe;
      probe.lf = elf.elfLogFont;
      probe.lf.lfHeight = -12;
      FillMetrics(&probe, &ntm.ntmTm.tm);
      ntm.ntmTm.ntmSizeEM = 2048;
      ntm.ntmTm.ntmCellHeight = static_cast<UINT>(ntm.ntmTm.tm.tmHeight);
      ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(ntm.ntmTm.tm.tmAveCharWidth);
      // A zero from the callback stops the enumeration and answers 0. Otherwise the last callback
      // result is answered, or 1 when nothing matched.
      result = proc(&elf.elfLogFont, &ntm.ntmTm.tm, TRUETYPE_FONTTYPE, data);
      if (result == 0) return 0;
    }
  }
  return result;
}
