// GDI objects: the handle registry, pens, brushes, bitmaps, DIB sections, stock objects and
// their selection into device contexts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/win32/WinGDIPrivate.h"

namespace gdi {

namespace {

// Keeps the registry of live GDI objects, builds pens, brushes and bitmaps, reads and writes their
// pixels, and tracks which objects a device context has selected. Pens, brushes and bitmaps made
// here are registered in the set returned below, and Lookup resolves a handle only while it is in
// that set. Selection counts gate deletion: Destroy on a selected object only marks it pending,
// and the Release that drops its last selection frees it. Surfaces convert between their pixel
// formats and 0xRRGGBB values, and SpanPainter combines a Paint source with the destination by a
// binary raster operation inside a clip, recording the area it touched.
std::unordered_set<const Object*>& Live() {
  static std::unordered_set<const Object*> live;
  return live;
}

}  // namespace

Object::~Object() = default;

// Only pointers still in the live set resolve, so a handle freed by Destroy, or never created
// here, yields null rather than a dangling object.
Object* Lookup(const void* handle) {
  if (!handle) return nullptr;
  auto& live = Live();
  auto it = live.find(static_cast<const Object*>(handle));
  return it == live.end() ? nullptr : const_cast<Object*>(*it);
}

void Register(Object* object) {
  Live().insert(object);
}

void Destroy(Object* object) {
  // Stock objects are never freed, and a null object is ignored.
  if (!object || object->stock) return;
  // An object still selected into some context is only marked; the Release that drops its last
  // selection calls back here to free it.
  if (object->selections > 0) {
    object->deletePending = true;
    return;
  }
  // Erasing before deleting keeps Lookup from ever returning the freed pointer.
  Live().erase(object);
  delete object;
}

void Retain(Object* object) {
  if (object) ++object->selections;
}

void Release(Object* object) {
  if (!object) return;
  // The count is clamped at zero so an extra Release cannot push it negative, and a pending delete
  // runs as soon as no context holds the object.
  if (--object->selections <= 0) {
    object->selections = 0;
    if (object->deletePending) Destroy(object);
  }
}

// Pixels ---------------------------------------------------------------------------------------

int Surface::BitsPerPixel() const {
  // Any format not listed falls through to 32.
  switch (format) {
    case Format::Mono1:
      return 1;
    case Format::Indexed8:
      return 8;
    case Format::RGB555:
    case Format::RGB565:
      return 16;
    case Format::BGR24:
      return 24;
    case Format::BGRX32:
      return 32;
  }
  return 32;
}

uint32_t Surface::Get(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (format) {
    case Format::Mono1:
      // Mono1 packs eight pixels per byte, most significant bit first: x = 9 reads byte 1 under
      // mask 0x40, and a set bit reads as white.
      return (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
    case Format::Indexed8:
      // An index past the palette reads as black.
      return row[x] < paletteSize ? palette[row[x]] : 0;
    case Format::RGB565: {
      // 16-bit pixels are stored little-endian; each field is widened to 8 bits by repeating its
      // top bits, so red 31 becomes (31 << 3) | (31 >> 2) = 255 and red 16 becomes 132.
      uint16_t v = static_cast<uint16_t>(row[2 * x] | (row[2 * x + 1] << 8));
      uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
      return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
    case Format::RGB555: {
      uint16_t v = static_cast<uint16_t>(row[2 * x] | (row[2 * x + 1] << 8));
      uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      return (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
    }
    case Format::BGR24: {
      const uint8_t* p = row + 3 * x;
      // Bytes in memory run blue, green, red; the fourth byte of a 32-bit pixel is ignored here.
      return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    case Format::BGRX32: {
      const uint8_t* p = row + 4 * x;
      return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
  }
  return 0;
}

void Surface::Set(int x, int y, uint32_t rgb) const {
  uint8_t* row = Row(y);
  switch (format) {
    case Format::Mono1: {
      // The bit follows the channel sum against 384: 0x808080 sums to 384 and sets it, 0x7F7F7F
      // sums to 381 and clears it.
      const int sum = ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
      if (sum >= 3 * 128)
        row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      else
        row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
      return;
    }
    case Format::Indexed8: {
      // The nearest entry of the palette.
      int best = 0;
      // Squared distance over the three channels; ties keep the lowest index, an exact match stops
      // the search, and an empty palette writes index 0.
      int64_t bestDistance = INT64_MAX;
      for (int i = 0; i < paletteSize; ++i) {
        const int dr = int((palette[i] >> 16) & 0xFF) - int((rgb >> 16) & 0xFF);
        const int dg = int((palette[i] >> 8) & 0xFF) - int((rgb >> 8) & 0xFF);
        const int db = int(palette[i] & 0xFF) - int(rgb & 0xFF);
        const int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (d < bestDistance) {
          bestDistance = d;
          best = i;
          if (d == 0) break;
        }
      }
      row[x] = static_cast<uint8_t>(best);
      return;
    }
    case Format::RGB565: {
      // Each channel keeps its top bits: red bits 19 to 23 and blue bits 3 to 7 give five bits
      // each, green bits 10 to 15 give six.
      uint16_t v = static_cast<uint16_t>((((rgb >> 19) & 31) << 11) | (((rgb >> 10) & 63) << 5) |
                                         ((rgb >> 3) & 31));
      row[2 * x] = static_cast<uint8_t>(v);
      row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      return;
    }
    case Format::RGB555: {
      // Green here keeps only bits 11 to 15, five bits like the other channels.
      uint16_t v = static_cast<uint16_t>((((rgb >> 19) & 31) << 10) | (((rgb >> 11) & 31) << 5) |
                                         ((rgb >> 3) & 31));
      row[2 * x] = static_cast<uint8_t>(v);
      row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      return;
    }
    case Format::BGR24: {
      uint8_t* p = row + 3 * x;
      p[0] = static_cast<uint8_t>(rgb);
      p[1] = static_cast<uint8_t>(rgb >> 8);
      p[2] = static_cast<uint8_t>(rgb >> 16);
      return;
    }
    case Format::BGRX32: {
      uint8_t* p = row + 4 * x;
      p[0] = static_cast<uint8_t>(rgb);
      p[1] = static_cast<uint8_t>(rgb >> 8);
      p[2] = static_cast<uint8_t>(rgb >> 16);
      // The fourth byte is written only on an opaque surface, where it is forced to 0xFF;
      // otherwise the existing alpha stays.
      if (opaque) p[3] = 0xFF;
      return;
    }
  }
}

uint32_t Surface::GetARGB(int x, int y) const {
  // Formats without alpha report full opacity.
  if (format != Format::BGRX32) return 0xFF000000u | Get(x, y);
  const uint8_t* p = Row(y) + 4 * x;
  // An opaque surface reports alpha 0xFF whatever its fourth byte holds.
  return (uint32_t(opaque ? 0xFF : p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) |
         p[0];
}

void Surface::SetARGB(int x, int y, uint32_t argb) const {
  // Alpha is dropped for formats that cannot hold it.
  if (format != Format::BGRX32) return Set(x, y, argb & 0xFFFFFF);
  uint8_t* p = Row(y) + 4 * x;
  p[0] = static_cast<uint8_t>(argb);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb >> 16);
  p[3] = opaque ? 0xFF : static_cast<uint8_t>(argb >> 24);
}

uint32_t Rop2(int rop, uint32_t pen, uint32_t dst) {
  // The operation's number less one is its truth table over (pen bit, destination bit).
  const unsigned t = static_cast<unsigned>(rop - 1) & 15;
  // For example 13 gives t = 12, bits 4 and 8, so the result is the pen; 6 gives t = 5, bits 1 and
  // 4, so the result is the inverted destination; 1 gives t = 0, black.
  uint32_t r = 0;
  if (t & 1) r |= ~pen & ~dst;
  if (t & 2) r |= ~pen & dst;
  if (t & 4) r |= pen & ~dst;
  if (t & 8) r |= pen & dst;
  // The mask drops the high byte that the inverted terms set.
  return r & 0xFFFFFF;
}

uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dst) {
  // Bit (P * 4 + S * 2 + D) of the code is the result for those input bits.
  uint32_t r = 0;
  // Each set bit adds the minterm for its inputs: 0xCC sets bits 2, 3, 6 and 7, the cases where S
  // is 1, so the result is the source; 0xF0 likewise yields the pattern.
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1 << i))) continue;
    uint32_t term = (i & 4) ? pattern : ~pattern;
    term &= (i & 2) ? source : ~source;
    term &= (i & 1) ? dst : ~dst;
    r |= term;
  }
  return r & 0xFFFFFF;
}

uint32_t Paint::SourceAt(int x, int y) const {
  // Anything but a pattern-brush fill paints one flat colour.
  if (mode != Mode::BrushFill || !brush || brush->style != BS_PATTERN) return rgb;
  // The 8 by 8 pattern repeats from the brush origin; masking with 7 wraps negative offsets too,
  // so x = 2 with origin 5 gives column 5.
  const int col = (x - org.x) & 7;
  const int row = (y - org.y) & 7;
  // In a monochrome pattern a set bit takes the context's background colour and a clear bit its
  // text colour.
  if (brush->mono) return (brush->bits[row] & (0x80 >> col)) ? bk : text;
  return brush->colours[row * 8 + col];
}

Paint PenPaint(const DC& dc, const Pen& pen) {
  Paint p;
  p.mode = Paint::Mode::Colour;
  p.rgb = pen.rgb;
  // The pen paints with the context's current mix mode.
  p.rop2 = dc.st.rop2;
  return p;
}

Paint BrushPaint(const DC& dc, const Brush& brush, int rop2) {
  Paint p;
  p.mode = Paint::Mode::BrushFill;
  // The Paint keeps a pointer to the brush, so the brush must outlive it.
  p.brush = &brush;
  p.rgb = brush.rgb;
  p.text = dc.st.text;
  p.bk = dc.st.bk;
  p.org = dc.st.brushOrg;
  p.rop2 = rop2;
  return p;
}

void SpanPainter::Span(int y, int x0, int x1) {
  // Empty or reversed spans draw nothing.
  if (x1 <= x0) return;
  // The span is cut against each clip rectangle in turn, and only pixels inside one are touched.
  for (const RECT& c : fClip.Rects()) {
    if (y < c.top || y >= c.bottom) continue;
    const int a = std::max<int>(x0, c.left);
    const int b = std::min<int>(x1, c.right);
    if (a >= b) continue;
    for (int x = a; x < b; ++x) {
      const uint32_t dst = fSurface.Get(x, y);
      uint32_t v;
      if (fPaint.mode == Paint::Mode::Invert)
        v = ~dst & 0xFFFFFF;
      else
        v = Rop2(fPaint.rop2, fPaint.SourceAt(x, y), dst);
      // Unchanged pixels are skipped except on 32-bit surfaces, where Set also rewrites the fourth
      // byte of an opaque surface.
      if (v != dst || fSurface.format == Format::BGRX32) fSurface.Set(x, y, v);
    }
    // fArea grows to the bounding box of every clipped piece drawn, starting from the first one.
    if (!fTouched) {
      fArea = RECT{a, y, b, y + 1};
      fTouched = true;
    } else {
      fArea.left = std::min<LONG>(fArea.left, a);
      fArea.right = std::max<LONG>(fArea.right, b);
      fArea.top = std::min<LONG>(fArea.top, y);
      fArea.bottom = std::max<LONG>(fArea.bottom, y + 1);
    }
  }
}

void SpanPainter::Rect(const RECT& r) {
  // Rows run from top to bottom, each right edge exclusive.
  for (int y = r.top; y < r.bottom; ++y) Span(y, r.left, r.right);
}

// Selection ------------------------------------------------------------------------------------

void SetSelected(DCState& st, Object* object) {
  // Each kind maps to its own pointer in the state; other kinds, such as regions and contexts,
  // leave the state unchanged.
  Object** slot = nullptr;
  switch (object->kind) {
    case Kind::Pen:
      slot = reinterpret_cast<Object**>(&st.pen);
      break;
    case Kind::Brush:
      slot = reinterpret_cast<Object**>(&st.brush);
      break;
    case Kind::Font:
      slot = reinterpret_cast<Object**>(&st.font);
      break;
    case Kind::Bitmap:
      slot = reinterpret_cast<Object**>(&st.bitmap);
      break;
    default:
      return;
  }
  // Reselecting the current object changes no counts.
  if (*slot == object) return;
  // The new object is retained before the old one is released, since that release may free the old
  // one if its delete was pending.
  Retain(object);
  Object* old = *slot;
  *slot = object;
  Release(old);
}

// Adds one selection for each object the state names; ReleaseState removes the same four and may
// free any with a pending delete.
void RetainState(const DCState& st) {
  Retain(st.pen);
  Retain(st.brush);
  Retain(reinterpret_cast<Object*>(st.font));
  Retain(st.bitmap);
}

void ReleaseState(const DCState& st) {
  Release(st.pen);
  Release(st.brush);
  Release(reinterpret_cast<Object*>(st.font));
  Release(st.bitmap);
}

namespace {

Pen* MakePen(int style, int width, uint32_t rgb, bool stock) {
  auto* p = new Pen;
  p->style = style;
  // Negative widths are clamped to zero.
  p->width = std::max(width, 0);
  p->rgb = rgb;
  p->stock = stock;
  Register(p);
  return p;
}

Brush* MakeSolidBrush(uint32_t rgb, UINT style, bool stock) {
  auto* b = new Brush;
  b->style = style;
  b->rgb = rgb;
  b->stock = stock;
  Register(b);
  return b;
}

struct StockTable {
  // Twenty slots indexed by stock-object number; the font slots and any others not filled stay
  // null, since fonts come from StockFont.
  Object* objects[20] = {};
  StockTable() {
    objects[WHITE_BRUSH] = MakeSolidBrush(0xFFFFFF, BS_SOLID, true);
    objects[LTGRAY_BRUSH] = MakeSolidBrush(0xC0C0C0, BS_SOLID, true);
    objects[GRAY_BRUSH] = MakeSolidBrush(0x808080, BS_SOLID, true);
    objects[DKGRAY_BRUSH] = MakeSolidBrush(0x404040, BS_SOLID, true);
    objects[BLACK_BRUSH] = MakeSolidBrush(0x000000, BS_SOLID, true);
    objects[NULL_BRUSH] = MakeSolidBrush(0, BS_NULL, true);
    objects[DC_BRUSH] = MakeSolidBrush(0xFFFFFF, BS_SOLID, true);
    objects[WHITE_PEN] = MakePen(PS_SOLID, 1, 0xFFFFFF, true);
    objects[BLACK_PEN] = MakePen(PS_SOLID, 1, 0x000000, true);
    objects[NULL_PEN] = MakePen(PS_NULL, 1, 0, true);
    objects[DC_PEN] = MakePen(PS_SOLID, 1, 0x000000, true);
  }
};

StockTable& Stock() {
  // Built once on first use, so the stock objects exist from the first call to StockObject.
  static StockTable table;
  return table;
}

Bitmap* MakeBitmap(int width, int height, Format format, bool dib, bool topDown) {
  auto* b = new Bitmap;
  b->dib = dib;
  b->surface.width = width;
  b->surface.height = height;
  b->surface.format = format;
  const int bpp = b->surface.BitsPerPixel();
  // DIB rows are padded to 32 bits, device-dependent bitmap rows to 16 bits.
  const int align = dib ? 32 : 16;
  // Rows are rounded up to the alignment: a 10-pixel 24-bit DIB needs 240 bits, rounded to 256, so
  // 32 bytes; a 1-pixel monochrome bitmap needs 2 bytes.
  const ptrdiff_t rowBytes =
      ((static_cast<ptrdiff_t>(width) * bpp + align - 1) / align) * (align / 8);
  // Storage starts zeroed.
  b->storage.assign(static_cast<size_t>(rowBytes) * height, 0);
  // A top-down surface starts at the first stored row; a bottom-up one starts at the last with a
  // negative stride, matching the header's positive height.
  if (topDown) {
    b->surface.base = b->storage.data();
    b->surface.stride = rowBytes;
  } else {
    b->surface.base = b->storage.data() + rowBytes * (height - 1);
    b->surface.stride = -rowBytes;
  }
  b->header.biSize = sizeof(BITMAPINFOHEADER);
  b->header.biWidth = width;
  // A negative height in the header marks a top-down DIB.
  b->header.biHeight = topDown ? -height : height;
  b->header.biPlanes = 1;
  b->header.biBitCount = static_cast<WORD>(bpp);
  b->header.biCompression = BI_RGB;
  b->header.biSizeImage = static_cast<DWORD>(b->storage.size());
  Register(b);
  return b;
}

}  // namespace

Object* StockObject(int index) {
  // Indices outside the table give null.
  if (index < 0 || index >= 20) return nullptr;
  // The font indices come from StockFont instead of the table; DEFAULT_PALETTE sits inside that
  // range and is excluded.
  if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT && index != DEFAULT_PALETTE)
    return reinterpret_cast<Object*>(StockFont(index));
  return Stock().objects[index];
}

Bitmap* NewMonoBitmap1x1() {
  // Its single row is padded to two bytes, the device-dependent alignment.
  return MakeBitmap(1, 1, Format::Mono1, false, true);
}

DC* AsDC(HDC dc) {
  return As<DC>(dc, Kind::DC);
}

}  // namespace gdi

using namespace gdi;

HPEN CreatePen(int style, int width, COLORREF colour) {
  // Unknown styles fall back to a solid pen.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  return reinterpret_cast<HPEN>(MakePen(style, width, FromColorRef(colour), false));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // Only the x part of the width is used.
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor)
             : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return reinterpret_cast<HBRUSH>(MakeSolidBrush(FromColorRef(colour), BS_SOLID, false));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  Bitmap* bm = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!bm || !bm->surface.Valid()) return nullptr;
  // The brush copies the pattern, holding no reference to the bitmap.
  auto* b = new Brush;
  b->style = BS_PATTERN;
  b->mono = bm->surface.format == Format::Mono1;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Smaller bitmaps are tiled with modulo, so in a 3-pixel-wide bitmap column 7 reads column
      // 1; larger ones contribute only their top-left 8 by 8.
      const uint32_t v = bm->surface.Get(x % bm->surface.width, y % bm->surface.height);
      // Any non-black pixel sets the mono bit, and each colour is kept too for colour patterns.
      if (v) b->bits[y] |= static_cast<uint8_t>(0x80 >> x);
      b->colours[y * 8 + x] = v;
    }
  Register(b);
  return reinterpret_cast<HBRUSH>(b);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  // Styles other than null and pattern, hatched included, become a solid brush of lbColor.
  if (brush->lbStyle == BS_NULL) return reinterpret_cast<HBRUSH>(MakeSolidBrush(0, BS_NULL, false));
  if (brush->lbStyle == BS_PATTERN)
    return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
  return CreateSolidBrush(brush->lbColor);
}

HGDIOBJ GetStockObject(int index) {
  return StockObject(index);
}

BOOL DeleteObject(HGDIOBJ object) {
  Object* o = Lookup(object);
  // Contexts cannot be deleted here, and unknown handles fail.
  if (!o || o->kind == Kind::DC) return FALSE;
  // Deleting a stock object succeeds but does nothing.
  if (o->stock) return TRUE;
  if (o->kind == Kind::Bitmap && static_cast<Bitmap*>(o)->selectedInto) {
    // A bitmap selected into a memory context is freed when the context lets go of it.
    o->deletePending = true;
    return TRUE;
  }
  // Destroy itself defers freeing while the object is still selected.
  Destroy(o);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  Object* o = Lookup(object);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen:
      return OBJ_PEN;
    case Kind::Brush:
      return OBJ_BRUSH;
    case Kind::Font:
      return OBJ_FONT;
    case Kind::Bitmap:
      return OBJ_BITMAP;
    case Kind::Region:
      return OBJ_REGION;
    case Kind::DC:
      // Memory contexts report their own type.
      return static_cast<DC*>(o)->dcKind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
  Object* o = Lookup(object);
  if (!o) return 0;
  auto copyOut = [&](const void* data, int bytes) {
    // A null buffer asks for the size of the full structure.
    if (!out) return bytes;
    // Copies are truncated to the caller's size; a size of zero or less copies nothing and returns
    // 0.
    const int n = std::min(size, bytes);
    if (n <= 0) return 0;
    std::memcpy(out, data, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: {
      const Pen* p = static_cast<Pen*>(o);
      LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, ToColorRef(p->rgb)};
      return copyOut(&lp, sizeof lp);
    }
    case Kind::Brush: {
      const Brush* b = static_cast<Brush*>(o);
      LOGBRUSH lb{b->style, ToColorRef(b->rgb), 0};
      return copyOut(&lb, sizeof lb);
    }
    case Kind::Font: {
      unsigned char lf[128];
      FontGetLog(reinterpret_cast<const Font*>(o), lf);
      return copyOut(lf, 60);  // sizeof(LOGFONTA)
    }
    case Kind::Bitmap: {
      const Bitmap* b = static_cast<Bitmap*>(o);
      DIBSECTION ds = {};
      ds.dsBm.bmWidth = b->surface.width;
      ds.dsBm.bmHeight = b->surface.height;
      // Bytes per row come from the padded storage; the max avoids division by zero.
      ds.dsBm.bmWidthBytes = static_cast<LONG>(b->storage.size() / std::max(1, b->surface.height));
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b->surface.BitsPerPixel());
      // Only DIB sections expose their bits pointer.
      ds.dsBm.bmBits = b->dib ? const_cast<uint8_t*>(b->storage.data()) : nullptr;
      ds.dsBmih = b->header;
      // The full DIBSECTION goes out only for a DIB when the buffer can hold it or when the size
      // is asked for; otherwise only the BITMAP part.
      if (b->dib && (size >= static_cast<int>(sizeof(DIBSECTION)) || !out))
        return copyOut(&ds, sizeof ds);
      return copyOut(&ds.dsBm, sizeof ds.dsBm);
    }
    default:
      return 0;
  }
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Only single-plane bitmaps with positive sizes are made.
  if (width <= 0 || height <= 0 || planes != 1) return nullptr;
  Format f;
  switch (bitsPerPixel) {
    case 1:
      f = Format::Mono1;
      break;
    case 16:
      // 16-bit device-dependent bitmaps use the 555 layout.
      f = Format::RGB555;
      break;
    case 24:
      f = Format::BGR24;
      break;
    case 32:
      f = Format::BGRX32;
      break;
    default:
      return nullptr;
  }
  Bitmap* b = MakeBitmap(width, height, f, false, true);
  // The copy length is the storage size, so bits must supply every row padded to 16 bits.
  if (bits) std::memcpy(b->storage.data(), bits, b->storage.size());
  return reinterpret_cast<HBITMAP>(b);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  DC* d = AsDC(dc);
  if (!d || width <= 0 || height <= 0) return nullptr;
  // A memory context with its initial bitmap makes monochrome bitmaps, as on Windows.
  const bool mono =
      d->dcKind == DCKind::Memory && d->st.bitmap && d->st.bitmap->surface.format == Format::Mono1;
  if (mono) return reinterpret_cast<HBITMAP>(MakeBitmap(width, height, Format::Mono1, false, true));
  // Other contexts get 32-bit bitmaps.
  return reinterpret_cast<HBITMAP>(MakeBitmap(width, height, Format::BGRX32, false, true));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  // The out pointer is cleared first so every failure leaves it null.
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A negative height is allowed and means top-down; zero height or a non-positive width fails.
  if (h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return nullptr;
  const DWORD* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
  Format f;
  switch (h.biBitCount) {
    case 8:
      f = Format::Indexed8;
      break;
    case 16:
      // Only bit fields with the 565 red and green masks select RGB565; every other 16-bit header
      // gives 555.
      f = h.biCompression == BI_BITFIELDS && masks[0] == 0xF800 && masks[1] == 0x07E0
              ? Format::RGB565
              : Format::RGB555;
      break;
    case 24:
      f = Format::BGR24;
      break;
    case 32:
      f = Format::BGRX32;
      break;
    default:
      return nullptr;
  }
  const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // The pixel count is capped at 2^28: 16384 by 16384 is accepted, one more row is not.
  if (static_cast<int64_t>(h.biWidth) * height > (int64_t(1) << 28)) return nullptr;
  Bitmap* b = MakeBitmap(h.biWidth, height, f, true, h.biHeight < 0);
  if (f == Format::Indexed8) {
    // A biClrUsed of zero means a full 256-entry palette; larger counts are capped at 256.
    const int n = h.biClrUsed ? std::min<int>(256, static_cast<int>(h.biClrUsed)) : 256;
    for (int i = 0; i < n; ++i) {
      const RGBQUAD& q = info->bmiColors[i];
      b->palette.push_back((uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue);
    }
    // The surface reads colours from the bitmap's own palette vector.
    b->surface.palette = b->palette.data();
    b->surface.paletteSize = static_cast<int>(b->palette.size());
  }
  b->header.biCompression = h.biCompression;
  b->header.biXPelsPerMeter = h.biXPelsPerMeter;
  b->header.biYPelsPerMeter = h.biYPelsPerMeter;
  // The caller writes pixels straight into the bitmap's storage.
  if (bits) *bits = b->storage.data();
  return reinterpret_cast<HBITMAP>(b);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
  Bitmap* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !bits || count <= 0) return 0;
  // Copies at most the storage size, padded rows included.
  const size_t n = std::min(static_cast<size_t>(count), b->storage.size());
  std::memcpy(bits, b->storage.data(), n);
  return static_cast<LONG>(n);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DC* d = AsDC(dc);
  if (!d) return nullptr;
  // Returns the selected objects themselves as handles, without changing selection counts.
  switch (type) {
    case OBJ_PEN:
      return d->st.pen;
    case OBJ_BRUSH:
      return d->st.brush;
    case OBJ_FONT:
      return d->st.font;
    case OBJ_BITMAP:
      return d->st.bitmap;
    default:
      return nullptr;
  }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DC* d = AsDC(dc);
  Object* o = Lookup(object);
  // Objects awaiting deletion cannot be selected again.
  if (!d || !o || o->deletePending) return nullptr;
  switch (o->kind) {
    case Kind::Pen: {
      // The previous object is read before SetSelected replaces it, so it can be returned.
      Pen* old = d->st.pen;
      SetSelected(d->st, o);
      return old;
    }
    case Kind::Brush: {
      Brush* old = d->st.brush;
      SetSelected(d->st, o);
      return old;
    }
    case Kind::Font: {
      Font* old = d->st.font;
      SetSelected(d->st, o);
      return old;
    }
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      // Bitmaps go only into memory contexts, and one bitmap into at most one context at a time.
      if (d->dcKind != DCKind::Memory) return nullptr;
      if (b->selectedInto && b->selectedInto != d) return nullptr;
      Bitmap* old = d->st.bitmap;
      if (old == b) return old;
      // The outgoing bitmap becomes free to select elsewhere.
      if (old) old->selectedInto = nullptr;
      b->selectedInto = d;
      SetSelected(d->st, o);
      // A context's bitmap change resets nothing else, but the saved states keep theirs.
      return old;
    }
    case Kind::Region: {
      // Selecting a region sets the clip, and the result is the region kind from SelectClipRgn
      // cast to a handle.
      const int kind = SelectClipRgn(dc, reinterpret_cast<HRGN>(o));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    default:
      return nullptr;
  }
}
