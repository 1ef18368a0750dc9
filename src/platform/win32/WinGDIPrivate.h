// The records behind GDI handles and the pixel machinery the drawing calls share. Only the
// GDI stand-in's own files include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/WinGDI.h"
#include "platform/win32/WinRegions.h"

namespace gdi {

enum class Kind : uint8_t { Pen, Brush, Font, Bitmap, Region, DC };

// Every handle points at one of these. Objects selected into a context are counted, so that a
// DeleteObject while selected takes effect when the last context lets go of the object.
struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object();
  Kind kind;
  bool stock = false;
  int selections = 0;
  bool deletePending = false;
};

// The live object a handle stands for, or null.
Object* Lookup(const void* handle);
template <class T>
T* As(const void* handle, Kind kind) {
  Object* o = Lookup(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
void Register(Object* object);
// Deletes it now, or when its last selection ends.
void Destroy(Object* object);
void Retain(Object* object);
void Release(Object* object);

// Colours inside the layer are 0xRRGGBB (not COLORREF's 0xBBGGRR).
inline uint32_t FromColorRef(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

enum class Format : uint8_t { Mono1, Indexed8, RGB555, RGB565, BGR24, BGRX32 };

// Pixels of a bitmap or image: row 0 is the top row; stride is negative for bottom-up DIBs.
struct Surface {
  uint8_t* base = nullptr;
  ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  Format format = Format::BGRX32;
  bool opaque = false;                // the alpha byte of 32-bit pixels is kept at 255
  const uint32_t* palette = nullptr;  // 8-bit pixels: 0xRRGGBB entries
  int paletteSize = 0;

  bool Valid() const { return base != nullptr && width > 0 && height > 0; }
  int BitsPerPixel() const;
  uint8_t* Row(int y) const { return base + stride * y; }
  uint32_t Get(int x, int y) const;
  void Set(int x, int y, uint32_t rgb) const;
  // 32-bit pixels with their alpha byte (0xAARRGGBB); other formats answer alpha 255.
  uint32_t GetARGB(int x, int y) const;
  void SetARGB(int x, int y, uint32_t argb) const;
  RECT Bounds() const { return RECT{0, 0, width, height}; }
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  uint32_t rgb = 0;
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  uint32_t rgb = 0;
  bool mono = false;     // pattern from a monochrome bitmap: bits, else colours
  uint8_t bits[8] = {};  // row by row, the leftmost pixel in the high bit
  uint32_t colours[64] = {};
};

struct DC;

struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  Surface surface;
  std::vector<uint8_t> storage;
  bool dib = false;
  BITMAPINFOHEADER header = {};
  std::vector<uint32_t> palette;
  DC* selectedInto = nullptr;
};

struct Region : Object {
  Region() : Object(Kind::Region) {}
  RectSet set;
};

struct Font;

struct DCState {
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  uint32_t bk = 0xFFFFFF;
  uint32_t text = 0;
  int polyFill = ALTERNATE;
  int stretch = BLACKONWHITE;
  UINT textAlign = 0;
  POINT pos = {0, 0};
  POINT viewport = {0, 0};
  POINT brushOrg = {0, 0};
  bool hasClip = false;
  RectSet clip;  // device coordinates
};

enum class DCKind : uint8_t { Memory, Image, Screen };

// What a printer's context answers of its device (the printing layer makes these).
struct PrinterDevice {
  virtual ~PrinterDevice() = default;
  // The capability, or -1 to take the general answer.
  virtual int Caps(int index) const = 0;
};

struct DC : Object {
  DC() : Object(Kind::DC) {}
  ~DC() override;
  DCKind dcKind = DCKind::Memory;
  DCState st;
  std::vector<DCState> saved;
  Bitmap* defaultBitmap = nullptr;  // the 1x1 monochrome bitmap of a new memory context
  PlatformDCTarget target;
  HWND window = nullptr;
  std::shared_ptr<PrinterDevice> printer;  // a printer's context: freed with the context
  int display = -1;  // a display device's context: the monitor's index

  Surface Pixels() const;
  // The pixels drawing may touch: the surface bounds within the clip region.
  RectSet Clip(const Surface& s) const;
  void Changed(const RECT& deviceRect) const;
  POINT ToDevice(int x, int y) const { return POINT{x + st.viewport.x, y + st.viewport.y}; }
};

DC* AsDC(HDC dc);
// Selects object into the state, retaining it and releasing the one it replaces.
void SetSelected(DCState& st, Object* object);
void RetainState(const DCState& st);
void ReleaseState(const DCState& st);

// Result of a binary raster operation on 24-bit colours.
uint32_t Rop2(int rop, uint32_t pen, uint32_t dst);
// Result of a ternary raster operation (the operation's index byte) on 24-bit colours.
uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dst);

// What a span is painted with.
struct Paint {
  enum class Mode : uint8_t { Colour, BrushFill, Invert } mode = Mode::Colour;
  uint32_t rgb = 0;
  const Brush* brush = nullptr;
  uint32_t text = 0;  // colours of a monochrome pattern: 0 bits, 1 bits
  uint32_t bk = 0xFFFFFF;
  POINT org = {0, 0};
  int rop2 = R2_COPYPEN;

  uint32_t SourceAt(int x, int y) const;
};
Paint PenPaint(const DC& dc, const Pen& pen);
Paint BrushPaint(const DC& dc, const Brush& brush, int rop2);

// Paints runs of pixels through a clip, remembering the area touched.
class SpanPainter {
 public:
  SpanPainter(const Surface& s, const RectSet& clip, const Paint& paint)
      : fSurface(s), fClip(clip), fPaint(paint) {}
  // Columns x0..x1-1 of row y.
  void Span(int y, int x0, int x1);
  void Pixel(int x, int y) { Span(y, x, x + 1); }
  void Rect(const RECT& r);
  RECT ClipBounds() const;
  bool Touched() const { return fTouched; }
  RECT Area() const { return fArea; }

 private:
  const Surface& fSurface;
  const RectSet& fClip;
  const Paint& fPaint;
  bool fTouched = false;
  RECT fArea = {0, 0, 0, 0};
};

struct FPointD {
  double x, y;
};

// Fills a polygon (device coordinates) by sampling pixel centres, with the fill rule: calls
// span(y, x0, x1) for the rows within limit.
void FillPolygonRows(const std::vector<std::vector<FPointD>>& contours, bool winding,
                     const RECT& limit, const std::function<void(int, int, int)>& span);
void FillPolygonSpans(const std::vector<std::vector<FPointD>>& contours, bool winding,
                      SpanPainter& painter);
// The pixels of a one-pixel line from a to b, without b.
void LinePixels(POINT a, POINT b, SpanPainter& painter);
// A line of a wide pen: round caps, the pixels under the stroke.
void WideLine(POINT a, POINT b, int width, SpanPainter& painter);

// Fonts (WinFonts.cpp).
void FontGetLog(const Font* font, void* logFontA);
Font* StockFont(int index);

}  // namespace gdi
