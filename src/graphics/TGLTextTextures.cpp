/*
 * Turns a label into a cached OpenGL texture and draws it as a quad. GetTextTexture asks
 * FindTextTexture for a pool slot keyed by font, size, style and text. On a miss, a short-lived
 * TGLTextBitmap renders the text with GDI, converts it to RGBA and uploads it into the slot's
 * texture, reusing the slot's GL name when it has one. DrawTextTexture may snap the position to
 * whole pixels, gets the entry, builds the corners with TextTextureQuad and draws with the
 * premultiplied preset. Each hit or render stamps the slot with the frame number, and a miss takes
 * the slot with the lowest stamp.
 */
#include "graphics/TGLTextTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UDrawingHooks.h"

// Static storage, so every field starts at zero: no GL texture name yet, lastUse 0, and a texture
// size of 0 that FindTextTexture assigns the first time the slot is chosen.
TTextTextureEntry sSmallTextTextures[kSmallTextPoolSize];
TTextTextureEntry sLargeTextTextures[kLargeTextPoolSize];

namespace {

bool SmoothLabelPositions() {
  return DrawingHooks().smoothLabelPositions();
}

// The facade's font description of a name, size and style.
LOGFONTA FontDescription(const LString& name, SInt32 size, SInt32 style) {
  // Zero-filled so the face name stays NUL-terminated after the copy below and unset fields keep
  // GDI's defaults.
  LOGFONTA lf = {};
  // A negative height asks GDI for the character height in pixels rather than the cell height.
  // Style bits are 1 bold, 2 italic and 4 underline, so style 3 gives bold italic.
  lf.lfHeight = -size;
  lf.lfWeight = (style & 1) ? FW_BOLD : 0;
  lf.lfItalic = (style & 2) ? 1 : 0;
  lf.lfUnderline = (style & 4) ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  // At most LF_FACESIZE - 1 characters are copied, so the last byte stays zero and a longer name
  // is cut.
  const int n = std::min<int>(name.GetLength(), LF_FACESIZE - 1);
  std::memcpy(lf.lfFaceName, name.GetCharsPtr(), static_cast<size_t>(n));
  return lf;
}

}  // namespace

bool TGLTextBitmap::Create(SInt32 width, SInt32 height, const LOGFONTA* font) {
  fWidth = width;
  fHeight = height;
  fBounds = RECT{0, 0, width, height};
  fHeader = {};
  fHeader.biSize = sizeof(BITMAPINFOHEADER);
  fHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 is the top of the text and matches t = 0 at
  // the quad's top edge.
  fHeader.biHeight = -height;
  fHeader.biPlanes = 1;
  fHeader.biBitCount = 24;
  fHeader.biCompression = BI_RGB;
  fDC = CreateCompatibleDC(nullptr);
  if (!fDC) return false;
  void* bits = nullptr;
  fDIB = CreateDIBSection(fDC, reinterpret_cast<const BITMAPINFO*>(&fHeader), DIB_RGB_COLORS, &bits,
                          nullptr, 0);
  // Release frees only what is non-null, so it can undo a partly made bitmap.
  if (!fDIB || !bits) {
    Release();
    return false;
  }
  fPixels = static_cast<UInt8*>(bits);
  fPreviousBitmap = SelectObject(fDC, fDIB);
  if (font) {
    fFont = CreateFontIndirectA(font);
    if (fFont) fPreviousFont = SelectObject(fDC, fFont);
  }
  fRGBA = static_cast<UInt8*>(std::malloc(static_cast<size_t>(width) * height * 4));
  if (!fRGBA) {
    Release();
    return false;
  }
  SetBkColor(fDC, RGB(0, 0, 0));
  SetTextColor(fDC, RGB(255, 255, 255));
  return true;
}

SInt32 TGLTextBitmap::Render(const LString& text, bool update) {
  // Clears to black so nothing from an earlier rendering remains. For the pool widths, 256 x 3 and
  // 512 x 3 bytes are multiples of 4, so DIB rows carry no padding and pixels can be indexed
  // contiguously.
  std::memset(fPixels, 0, static_cast<size_t>(fWidth) * 3 * fHeight);
  const char* chars = reinterpret_cast<const char*>(text.GetCharsPtr());
  RECT bounds = fBounds;
  SetBkMode(fDC, TRANSPARENT);
  DrawTextA(fDC, chars, text.GetLength(), &bounds, DT_SINGLELINE | DT_NOPREFIX);
  // GDI may batch drawing, so the flush ensures the glyphs are in fPixels before the loop reads
  // them.
  GdiFlush();
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(fDC, chars, text.GetLength(), &extent);
  fTextWidth = extent.cx;
  fTextHeight = extent.cy;
  // Alpha is the mean of the three channels. With white text on black this is the glyph coverage,
  // and the colour bytes already equal colour times alpha, as the kPremultiplied blend expects.
  const size_t count = static_cast<size_t>(fWidth) * fHeight;
  for (size_t i = 0; i < count; ++i) {
    const UInt8* p = fPixels + i * 3;
    UInt8* q = fRGBA + i * 4;
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    q[3] = static_cast<UInt8>((p[0] + p[1] + p[2]) / 3);
  }
  // Uploads to whatever texture is bound to GL_TEXTURE_2D, so the caller must bind first. The
  // sub-image path needs an existing image of the same size, and a slot's size does not change
  // once it is set.
  if (update)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, fWidth, fHeight, GL_RGBA, GL_UNSIGNED_BYTE, fRGBA);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, 4, fWidth, fHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, fRGBA);
  return fTextWidth;
}

// The previous objects are selected back before the font and the DC are deleted, and the DIB is
// deleted only after its DC. Every handle is nulled, so a second call, such as the destructor's
// after an explicit Release, does nothing.
void TGLTextBitmap::Release() {
  std::free(fRGBA);
  fRGBA = nullptr;
  if (fDC) {
    if (fFont) {
      SelectObject(fDC, fPreviousFont);
      DeleteObject(fFont);
    }
    if (fPreviousBitmap) SelectObject(fDC, fPreviousBitmap);
    DeleteDC(fDC);
  }
  if (fDIB) DeleteObject(fDIB);
  fFont = nullptr;
  fPreviousFont = nullptr;
  fPreviousBitmap = nullptr;
  fDIB = nullptr;
  fDC = nullptr;
  fPixels = nullptr;
}

// The sum is taken in unsigned arithmetic, so it wraps instead of overflowing, and is then
// reinterpreted as signed.
SInt32 TextTextureKey(const LString& fontName, SInt32 size, SInt32 style, const LString& text) {
  return static_cast<SInt32>(fontName.Hash() + text.Hash() + static_cast<UInt32>(size) +
                             static_cast<UInt32>(style));
}

bool FindTextTexture(TTextTextureEntry*& entry, const LString& fontName, SInt32 size, SInt32 ascent,
                     SInt32 descent, SInt32 style, const LString& text, SInt32 textWidth) {
  // For example, textWidth 300, or ascent 28 with descent 8 (36 rows), picks the 512 x 64 pool,
  // while a 200-wide label 24 rows tall stays in the 256 x 32 pool.
  const bool large = textWidth > 256 || ascent + descent > 32;
  TTextTextureEntry* pool = large ? sLargeTextTextures : sSmallTextTextures;
  const int count = large ? kLargeTextPoolSize : kSmallTextPoolSize;
  const SInt32 key = TextTextureKey(fontName, size, style, text);
  // A key match returns at once. Otherwise the lowest lastUse wins, and a tie keeps the earlier
  // index because the comparison is strict.
  TTextTextureEntry* oldest = &pool[0];
  for (int i = 0; i < count; ++i) {
    if (pool[i].key == key) {
      entry = &pool[i];
      return true;
    }
    if (pool[i].lastUse < oldest->lastUse) oldest = &pool[i];
  }
  if (oldest->textureWidth == 0 || oldest->textureHeight == 0) {
    oldest->textureWidth = large ? 512 : 256;
    oldest->textureHeight = large ? 64 : 32;
  }
  // On a miss the slot still holds its old key, texture name and image, which GetTextTexture
  // overwrites.
  entry = oldest;
  return false;
}

TTextTextureEntry* GetTextTexture(const LString& fontName, SInt32 size, SInt32 ascent,
                                  SInt32 descent, SInt32 style, const LString& text,
                                  SInt32 textWidth) {
  if (!gGDI.GetOpenGLDrawer()) return nullptr;
  TTextTextureEntry* entry = nullptr;
  if (FindTextTexture(entry, fontName, size, ascent, descent, style, text, textWidth)) {
    entry->lastUse = DrawingHooks().frameNumber();
    return entry;
  }
  const LOGFONTA font = FontDescription(fontName, size, style);
  TGLTextBitmap bitmap;
  // If the bitmap cannot be made, the slot keeps its old key and contents and nothing is drawn.
  if (!bitmap.Create(static_cast<SInt32>(entry->textureWidth),
                     static_cast<SInt32>(entry->textureHeight), &font))
    return nullptr;
  // A slot that already has a texture name gets its image replaced in place; only a fresh slot
  // generates a name and defines the image.
  const bool update = entry->texture != 0;
  if (!update) {
    GLuint name = 0;
    glGenTextures(1, &name);
    entry->texture = name;
  }
  // Binding must come before Render, which uploads to the bound target, and before the parameters
  // below, which apply to it.
  glBindTexture(GL_TEXTURE_2D, entry->texture);
  bitmap.Render(text, update);
  // Linear minification uses no mipmaps, so the single uploaded level is a complete texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // The entry stores the caller's textWidth, not GDI's measurement, so the quad follows the layout
  // width.
  entry->key = TextTextureKey(fontName, size, style, text);
  entry->size = size;
  entry->textWidth = textWidth;
  entry->lastUse = DrawingHooks().frameNumber();
  bitmap.Release();
  return entry;
}

void TextTextureQuad(const TTextTextureRequest& request, const TTextTextureEntry& entry,
                     FPoint corners[4], float& s, float& t) {
  // The quad is 3 pixels wider than the text and always ascent + descent tall, placed a/3 lower
  // than a plain ascent/descent box. For example, ascent 12 and descent 4 give top -8 and bottom
  // 8.
  const float w = static_cast<float>(entry.textWidth + 3);
  const SInt32 a = request.ascent, d = request.descent;
  const float top = -static_cast<float>(a - a / 3), bottom = static_cast<float>(d + a / 3);
  corners[0] = FPoint(0, top);
  corners[1] = FPoint(w, top);
  corners[2] = FPoint(0, bottom);
  corners[3] = FPoint(w, bottom);
  // Each corner is rotated about the origin, which becomes request.position below, so the label
  // turns about its anchor. Because v points down, a positive angle turns it clockwise on screen.
  if (request.angle != 0) {
    const double c = std::cos(request.angle), n = std::sin(request.angle);
    for (int i = 0; i < 4; ++i) {
      const double h = corners[i].h, v = corners[i].v;
      corners[i] = FPoint(static_cast<float>(h * c - v * n), static_cast<float>(h * n + v * c));
    }
  }
  for (int i = 0; i < 4; ++i) corners[i] += request.position;
  // The texture coordinates cover only the used part of the texture. For example, textWidth 100 in
  // a 256-wide slot gives s = 103 / 256 ≈ 0.40, and 16 of 32 rows gives t = 0.5.
  s = std::clamp(w / entry.textureWidth, 0.0f, 1.0f);
  t = std::clamp(static_cast<float>(a + d) / entry.textureHeight, 0.0f, 1.0f);
}

bool DrawTextTexture(TTextTextureRequest request) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (!drawer) return false;
  // Rounds to the nearest whole pixel (10.5 becomes 11 and 10.4 becomes 10), so texels line up
  // with screen pixels.
  if (!SmoothLabelPositions()) {
    request.position.h = std::trunc(request.position.h + 0.5f);
    request.position.v = std::trunc(request.position.v + 0.5f);
  }
  TTextTextureEntry* entry =
      GetTextTexture(request.fontName, request.size, request.ascent, request.descent, request.style,
                     request.text, request.textWidth);
  if (!entry) return false;
  FPoint c[4];
  float s = 0, t = 0;
  TextTextureQuad(request, *entry, c, s, t);
  // The premultiplied blend adds the texel colour as is and scales the destination by 1 - alpha;
  // glColor4f modulates the texels first.
  drawer->SwitchState(kPremultiplied);
  BindGLTexture(entry->texture, false);
  glColor4f(request.colour.red, request.colour.green, request.colour.blue, request.colour.alpha);
  glBegin(GL_QUADS);
  // The vertices go top-left, bottom-left, bottom-right, top-right, a loop around the quad, with s
  // and t matching each corner.
  glTexCoord2f(0, 0);
  glVertex2f(c[0].h, c[0].v);
  glTexCoord2f(0, t);
  glVertex2f(c[2].h, c[2].v);
  glTexCoord2f(s, t);
  glVertex2f(c[3].h, c[3].v);
  glTexCoord2f(s, 0);
  glVertex2f(c[1].h, c[1].v);
  glEnd();
  return true;
}

// The GL texture names held by the slots are forgotten, not deleted.
void ResetTextTexturesForTesting() {
  std::memset(sSmallTextTextures, 0, sizeof sSmallTextTextures);
  std::memset(sLargeTextTextures, 0, sizeof sLargeTextTextures);
}
