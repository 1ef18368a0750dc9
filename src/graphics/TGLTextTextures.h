// Labels in OpenGL views as textures: the text is rendered by GDI into a 24-bit DIB, turned into
// an RGBA texture whose alpha is the glyph coverage, and drawn as a textured quad, optionally
// rotated. Textures live in two fixed pools reused in least-recently-used order.
#pragma once

#include <GL/gl.h>

#include "framework/core/LString.h"
#include "graphics/FColour.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "utilities/FGeometry.h"

// A working object that lives for one rendering.
class TGLTextBitmap {
 public:
  TGLTextBitmap() = default;
  ~TGLTextBitmap() { Release(); }
  TGLTextBitmap(const TGLTextBitmap&) = delete;
  TGLTextBitmap& operator=(const TGLTextBitmap&) = delete;

  // A memory context with a top-down 24-bit DIB of the size, the font (when given) selected,
  // white text on black; false when the context or the DIB cannot be made.
  bool Create(SInt32 width, SInt32 height, const LOGFONTA* font);
  // Renders the text top-left and loads it into the bound 2-D texture (replacing its image when
  // update is set); answers the text width.
  SInt32 Render(const LString& text, bool update);
  void Release();

  SInt32 GetTextWidth() const { return fTextWidth; }
  SInt32 GetTextHeight() const { return fTextHeight; }
  const UInt8* GetRGBA() const { return fRGBA; }

 private:
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
  SInt32 fTextWidth = 0;
  SInt32 fTextHeight = 0;
  RECT fBounds = {0, 0, 0, 0};
  HDC fDC = nullptr;
  HBITMAP fDIB = nullptr;
  HGDIOBJ fPreviousBitmap = nullptr;
  BITMAPINFOHEADER fHeader = {};
  HFONT fFont = nullptr;
  HGDIOBJ fPreviousFont = nullptr;
  UInt8* fPixels = nullptr;
  UInt8* fRGBA = nullptr;
};

struct TTextTextureEntry {
  SInt32 key;
  SInt32 size;
  SInt32 textWidth;
  float textureHeight;  // 32 or 64, set on first use
  float textureWidth;   // 256 or 512, set on first use
  UInt32 texture;       // 0 before the first upload
  SInt32 lastUse;       // frame number
};
static_assert(sizeof(TTextTextureEntry) == 28);

inline constexpr int kSmallTextPoolSize = 100;
inline constexpr int kLargeTextPoolSize = 50;
// The pools: 100 entries of 256 x 32 texels, 50 of 512 x 64.
extern TTextTextureEntry sSmallTextTextures[kSmallTextPoolSize];
extern TTextTextureEntry sLargeTextTextures[kLargeTextPoolSize];

struct TTextTextureRequest {
  LStr255 fontName;
  SInt32 size = 0;
  SInt32 ascent = 0;
  SInt32 descent = 0;
  SInt32 style = 0;
  LStr255 text;
  SInt32 textWidth = 0;
  FPoint position;
  FColour colour;
  double angle = 0;  // radians
};

// hash(font name) + hash(text) + size + style, wrapping.
SInt32 TextTextureKey(const LString& fontName, SInt32 size, SInt32 style, const LString& text);
// The pool entry for the label: its own (a hit) or the least recently used one.
bool FindTextTexture(TTextTextureEntry*& entry, const LString& fontName, SInt32 size, SInt32 ascent,
                     SInt32 descent, SInt32 style, const LString& text, SInt32 textWidth);
// The label's texture, rendered on a miss; null without a GL drawer or a bitmap.
TTextTextureEntry* GetTextTexture(const LString& fontName, SInt32 size, SInt32 ascent,
                                  SInt32 descent, SInt32 style, const LString& text,
                                  SInt32 textWidth);
bool DrawTextTexture(TTextTextureRequest request);

// The four corners (top-left, top-right, bottom-left, bottom-right) and the texture extent
// (s, t) DrawTextTexture uses for an entry.
void TextTextureQuad(const TTextTextureRequest& request, const TTextTextureEntry& entry,
                     FPoint corners[4], float& s, float& t);
// Tests only: empties both pools (textures are not deleted).
void ResetTextTexturesForTesting();
