// Pixel transfers: BitBlt, StretchBlt with its stretch modes, AlphaBlend, PatBlt and ScrollDC.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win32/WinGDIPrivate.h"

using namespace gdi;

namespace {

// A raster-operation DWORD carries its 8-bit truth table in bits 16 to 23. Every test and Rop3
// call below works on that byte alone, so the low word has no effect here.
uint8_t RopCode(DWORD rop) {
  return static_cast<uint8_t>((rop >> 16) & 0xFF);
}
// In the truth table's index the source is the bit worth 2, so each output bit is compared with
// the bit two places above it. Any difference means the source changes the result. For 0xCC, 0xCC
// ^ 0x33 = 0xFF, and masking with 0x33 leaves 0x33, so the source is used.
bool UsesSource(uint8_t code) {
  return ((code ^ (code >> 2)) & 0x33) != 0;
}
// The pattern is the index bit worth 4, so the comparison is four places apart. For 0xCC, 0xCC ^
// 0x0C = 0xC0, and masking with 0x0F leaves 0. No pattern is needed, and the blits then skip
// building a brush paint.
bool UsesPattern(uint8_t code) {
  return ((code ^ (code >> 4)) & 0x0F) != 0;
}

// Colour conversion between a source and a destination of different depths.
struct SourceReader {
  Surface s;
  bool toColour = false;  // monochrome source into colour: 0 -> text, 1 -> background
  bool toMono = false;    // colour source into monochrome: the source background -> 1
  // text and bk come from the destination context and srcBk from the source context. All three are
  // set by MakeReader.
  uint32_t text = 0, bk = 0xFFFFFF, srcBk = 0xFFFFFF;

  // With neither flag set the raw value passes through. In the toMono case only an exact match
  // with the source background becomes white, and every other colour becomes black.
  uint32_t Get(int x, int y) const {
    const uint32_t v = s.Get(x, y);
    if (toColour) return v ? bk : text;
    if (toMono) return v == srcBk ? 0xFFFFFF : 0;
    return v;
  }
};

// Each flag is set only when exactly one side is monochrome, so at most one is ever true. Two
// surfaces of the same depth read raw values.
SourceReader MakeReader(const DC& dst, const Surface& dstSurface, const DC& src,
                        const Surface& srcSurface) {
  SourceReader r;
  r.s = srcSurface;
  r.toColour = srcSurface.format == Format::Mono1 && dstSurface.format != Format::Mono1;
  r.toMono = srcSurface.format != Format::Mono1 && dstSurface.format == Format::Mono1;
  r.text = dst.st.text;
  r.bk = dst.st.bk;
  r.srcBk = src.st.bk;
  return r;
}

// Callers skip source reads that fall outside the surface instead of clamping them. The matching
// destination pixels keep their old value.
bool InSurface(const Surface& s, int x, int y) {
  return x >= 0 && y >= 0 && x < s.width && y < s.height;
}

// Normalises a negative width or height so that left <= right and top <= bottom. For example, x =
// 10 with w = -4 gives left 6 and right 10.
RECT Span(int x, int y, int w, int h) {
  return RECT{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)};
}

// Runs fn(dstX, dstY) over the destination rectangle's pixels inside the clip, then reports
// the change.
template <class Fn>
void ForEachPixel(DC* d, const Surface&, const RectSet& clip, const RECT& r, Fn fn) {
  // Clipping happens first, so fn only sees pixels inside both the rectangle and the clip. Changed
  // receives just the bounding box of that area, and it is not called when the area is empty.
  const RectSet area = clip.Intersect(RectSet(r));
  for (const RECT& c : area.Rects())
    for (int y = c.top; y < c.bottom; ++y)
      for (int x = c.left; x < c.right; ++x) fn(x, y);
  if (!area.IsEmpty()) d->Changed(area.Bounds());
}

}  // namespace

// Any code that reads the source is refused with FALSE. A context without pixels still returns
// TRUE. Negative extents are allowed because Span normalises them. With no brush selected, pat
// stays a default Paint.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  const uint8_t code = RopCode(rop);
  if (UsesSource(code)) return FALSE;
  const Surface s = d->Pixels();
  if (!s.Valid()) return TRUE;
  const POINT o = d->ToDevice(x, y);
  Paint pat;
  if (d->st.brush) pat = BrushPaint(*d, *d->st.brush, R2_COPYPEN);
  ForEachPixel(d, s, d->Clip(s), Span(o.x, o.y, width, height), [&](int px, int py) {
    // Rop3 gets 0 as the source, since this code was checked not to use one.
    s.Set(px, py, Rop3(code, pat.SourceAt(px, py), 0, s.Get(px, py)));
  });
  return TRUE;
}

// Codes that need no source go to PatBlt unchanged. Unlike PatBlt, negative extents are refused
// once a source is needed.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  DC* d = AsDC(dst);
  if (!d) return FALSE;
  const uint8_t code = RopCode(rop);
  if (!UsesSource(code)) return PatBlt(dst, x, y, width, height, rop);
  DC* sd = AsDC(src);
  if (!sd || width < 0 || height < 0) return FALSE;
  const Surface ds = d->Pixels();
  const Surface ss = sd->Pixels();
  if (!ds.Valid() || !ss.Valid()) return TRUE;
  const POINT o = d->ToDevice(x, y);
  const POINT so = sd->ToDevice(srcX, srcY);
  const SourceReader reader = MakeReader(*d, ds, *sd, ss);
  // Read the source first, so that overlapping copies within one surface are right.
  std::vector<uint32_t> buffer(static_cast<size_t>(width) * height);
  // Marks the buffer slots whose source pixel lay inside the source surface. Destination pixels
  // with no such source are left as they were.
  std::vector<uint8_t> present(buffer.size(), 0);
  // For a plain copy between two 32-bit surfaces, the whole ARGB value moves, alpha included. This
  // path skips both colour conversion and Rop3.
  const bool copy32 = code == 0xCC && ss.format == Format::BGRX32 && ds.format == Format::BGRX32;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      if (!InSurface(ss, so.x + i, so.y + j)) continue;
      const size_t k = static_cast<size_t>(j) * width + i;
      buffer[k] = copy32 ? ss.GetARGB(so.x + i, so.y + j) : reader.Get(so.x + i, so.y + j);
      present[k] = 1;
    }
  Paint pat;
  if (UsesPattern(code) && d->st.brush) pat = BrushPaint(*d, *d->st.brush, R2_COPYPEN);
  ForEachPixel(d, ds, d->Clip(ds), RECT{o.x, o.y, o.x + width, o.y + height}, [&](int px, int py) {
    // The clip is intersected with this rectangle, so px - o.x and py - o.y always stay within
    // width and height, and k indexes inside the buffer.
    const size_t k = static_cast<size_t>(py - o.y) * width + (px - o.x);
    if (!present[k]) return;
    if (copy32)
      ds.SetARGB(px, py, buffer[k]);
    else
      ds.Set(px, py, Rop3(code, pat.SourceAt(px, py), buffer[k], ds.Get(px, py)));
  });
  return TRUE;
}

// Equal, non-negative sizes go to BitBlt. Negative sizes stay here and are treated as mirroring.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  if (width == srcWidth && height == srcHeight && width >= 0 && height >= 0)
    return BitBlt(dst, x, y, width, height, src, srcX, srcY, rop);
  DC* d = AsDC(dst);
  DC* sd = AsDC(src);
  const uint8_t code = RopCode(rop);
  if (!d) return FALSE;
  if (!UsesSource(code)) return PatBlt(dst, x, y, width, height, rop);
  if (!sd || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return FALSE;
  const Surface ds = d->Pixels();
  const Surface ss = sd->Pixels();
  if (!ds.Valid() || !ss.Valid()) return TRUE;
  // A flip happens when exactly one of the two extents on an axis is negative. When both are
  // negative, the flips cancel out.
  const bool mirrorX = (width < 0) != (srcWidth < 0);
  const bool mirrorY = (height < 0) != (srcHeight < 0);
  const RECT dr = Span(d->ToDevice(x, y).x, d->ToDevice(x, y).y, width, height);
  const POINT so = sd->ToDevice(srcX, srcY);
  const RECT sr = Span(so.x, so.y, srcWidth, srcHeight);
  const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
  const int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  // HALFTONE averages only when the image shrinks along at least one axis. Otherwise each
  // destination pixel takes one nearest source pixel.
  const bool average = d->st.stretch == HALFTONE && (sw > dw || sh > dh);
  const SourceReader reader = MakeReader(*d, ds, *sd, ss);
  const bool keepAlpha = code == 0xCC && ss.format == Format::BGRX32 && ds.format == Format::BGRX32;
  // The source value for destination column i, row j (alpha in the top byte).
  auto sample = [&](int i, int j, bool& ok) -> uint32_t {
    // Mirroring reverses the destination index before it is mapped to the source.
    if (mirrorX) i = dw - 1 - i;
    if (mirrorY) j = dh - 1 - j;
    if (!average) {
      // Maps the destination pixel's centre, i + 0.5, into the source, using 64-bit arithmetic.
      // With sw = 4 and dw = 2: i = 0 gives 4/4 = 1, and i = 1 gives 12/4 = 3.
      const int sx = sr.left + static_cast<int>((static_cast<int64_t>(2 * i + 1) * sw) / (2 * dw));
      const int sy = sr.top + static_cast<int>((static_cast<int64_t>(2 * j + 1) * sh) / (2 * dh));
      ok = InSurface(ss, sx, sy);
      if (!ok) return 0;
      // The converted path forces alpha to 255, so averaging and the later 0xFFFFFF mask treat
      // both paths alike.
      return keepAlpha ? ss.GetARGB(sx, sy) : (0xFF000000u | reader.Get(sx, sy));
    }
    // Destination column i averages source columns [x0, x1), which is always at least one wide.
    // With sw = 5 and dw = 2, i = 0 covers [0, 2) and i = 1 covers [2, 5).
    const int x0 = sr.left + static_cast<int>(static_cast<int64_t>(i) * sw / dw);
    const int x1 =
        std::max(x0 + 1, sr.left + static_cast<int>(static_cast<int64_t>(i + 1) * sw / dw));
    const int y0 = sr.top + static_cast<int>(static_cast<int64_t>(j) * sh / dh);
    const int y1 =
        std::max(y0 + 1, sr.top + static_cast<int>(static_cast<int64_t>(j + 1) * sh / dh));
    uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) {
        if (!InSurface(ss, xx, yy)) continue;
        const uint32_t v = keepAlpha ? ss.GetARGB(xx, yy) : (0xFF000000u | reader.Get(xx, yy));
        a += v >> 24;
        r += (v >> 16) & 0xFF;
        g += (v >> 8) & 0xFF;
        b += v & 0xFF;
        ++n;
      }
    // Source pixels outside the surface are left out of the average. If none are left, the
    // destination pixel is not written.
    ok = n > 0;
    if (!ok) return 0;
    // Adding n/2 before each division rounds every channel to the nearest value.
    return static_cast<uint32_t>(((a + n / 2) / n) << 24 | ((r + n / 2) / n) << 16 |
                                 ((g + n / 2) / n) << 8 | ((b + n / 2) / n));
  };
  // Sample everything first: source and destination may be the same surface.
  std::vector<uint32_t> buffer(static_cast<size_t>(dw) * dh);
  std::vector<uint8_t> present(buffer.size(), 0);
  for (int j = 0; j < dh; ++j)
    for (int i = 0; i < dw; ++i) {
      bool ok = false;
      const size_t k = static_cast<size_t>(j) * dw + i;
      buffer[k] = sample(i, j, ok);
      present[k] = ok;
    }
  Paint pat;
  if (UsesPattern(code) && d->st.brush) pat = BrushPaint(*d, *d->st.brush, R2_COPYPEN);
  // The destination pixel is written only if its sample was marked present; with keepAlpha the
  // sampled ARGB value is stored directly, otherwise it goes through Rop3 with the alpha byte
  // dropped.
  ForEachPixel(d, ds, d->Clip(ds), dr, [&](int px, int py) {
    const size_t k = static_cast<size_t>(py - dr.top) * dw + (px - dr.left);
    if (!present[k]) return;
    if (keepAlpha)
      ds.SetARGB(px, py, buffer[k]);
    else
      ds.Set(px, py, Rop3(code, pat.SourceAt(px, py), buffer[k] & 0xFFFFFF, ds.Get(px, py)));
  });
  return TRUE;
}

// Only AC_SRC_OVER is accepted. The source rectangle must lie wholly inside the source surface, or
// the call fails. That check runs before the early TRUE for zero sizes.
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, BLENDFUNCTION blend) {
  DC* d = AsDC(dst);
  DC* sd = AsDC(src);
  if (!d || !sd || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
  if (blend.BlendOp != AC_SRC_OVER) return FALSE;
  const Surface ds = d->Pixels();
  const Surface ss = sd->Pixels();
  if (!ds.Valid() || !ss.Valid()) return TRUE;
  const POINT so = sd->ToDevice(srcX, srcY);
  if (so.x < 0 || so.y < 0 || so.x + srcWidth > ss.width || so.y + srcHeight > ss.height)
    return FALSE;
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  // Without per-pixel alpha, every source pixel counts as alpha 255, so only SourceConstantAlpha
  // weights the blend.
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) && ss.format == Format::BGRX32;
  const uint32_t sca = blend.SourceConstantAlpha;
  const POINT o = d->ToDevice(x, y);
  ForEachPixel(d, ds, d->Clip(ds), RECT{o.x, o.y, o.x + width, o.y + height}, [&](int px, int py) {
    // Uses the same centre sampling as StretchBlt. There is no mirroring, because negative sizes
    // were refused.
    const int sx = so.x + static_cast<int>((static_cast<int64_t>(2 * (px - o.x) + 1) * srcWidth) /
                                           (2 * width));
    const int sy = so.y + static_cast<int>((static_cast<int64_t>(2 * (py - o.y) + 1) * srcHeight) /
                                           (2 * height));
    const uint32_t s = ss.GetARGB(sx, sy);
    const uint32_t dv = ds.GetARGB(px, py);
    const uint32_t sa = perPixel ? (s >> 24) : 255;
    // Source channels are premultiplied when the source carries alpha.
    const uint32_t k = (sa * sca + 127) / 255;  // effective source alpha
    // Blends all four channels, alpha included, and clamps each to 255. For example, sca = 255, sa
    // = 128, sc = 64 and dc = 200 give k = 128 and v = 64 + 100 = 164.
    uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
      const uint32_t sc = shift == 24 ? sa : (s >> shift) & 0xFF;
      const uint32_t dc = (dv >> shift) & 0xFF;
      uint32_t v = (sc * sca + 127) / 255 + (dc * (255 - k) + 127) / 255;
      out |= std::min<uint32_t>(v, 255) << shift;
    }
    ds.SetARGB(px, py, out);
  });
  return TRUE;
}

// The scroll and clip rectangles are logical, so whole is the surface shifted by minus the
// viewport. The moved scroll rectangle, limited to the clip, is the target. The part of the scroll
// rectangle left uncovered becomes the update area. For example, sr = (0,0,100,100) with dy = 10
// on a 100×100 surface gives target (0,10,100,100) and uncovered (0,0,100,10).
BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
              RECT* updateRect) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  const Surface s = d->Pixels();
  const POINT v = d->st.viewport;
  RECT whole = s.Bounds();
  OffsetRect(&whole, -v.x, -v.y);
  const RECT sr = scroll ? *scroll : whole;
  RECT cr = clip ? *clip : whole;
  IntersectRect(&cr, &cr, &whole);
  RECT moved = sr;
  OffsetRect(&moved, dx, dy);
  const RectSet target = RectSet(moved).Intersect(RectSet(cr));
  const RectSet uncovered = RectSet(sr).Intersect(RectSet(cr)).Subtract(target);
  // Without pixels nothing is copied, but the update region and rectangle are still reported.
  if (s.Valid()) {
    // Copy through a buffer: the source and destination overlap.
    const RECT tb = target.Bounds();
    const int w = tb.right - tb.left, h = tb.bottom - tb.top;
    std::vector<uint32_t> buffer(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The target pixel's source is found by undoing the scroll offset, then adding the
        // viewport to reach device coordinates.
        const int sx = tb.left + x - dx + v.x, sy = tb.top + y - dy + v.y;
        if (InSurface(s, sx, sy)) buffer[static_cast<size_t>(y) * w + x] = s.GetARGB(sx, sy);
      }
    RectSet deviceTarget = target;
    deviceTarget.Offset(v.x, v.y);
    // The context's device clip limits only the writes. The buffer covers the target's full
    // bounds.
    const RectSet area = deviceTarget.Intersect(d->Clip(s));
    for (const RECT& c : area.Rects())
      for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x)
          s.SetARGB(x, y, buffer[static_cast<size_t>(y - v.y - tb.top) * w + (x - v.x - tb.left)]);
    if (!area.IsEmpty()) d->Changed(area.Bounds());
  }
  if (update) PlatformSetRegionSet(update, uncovered);
  if (updateRect) *updateRect = uncovered.Bounds();
  return TRUE;
}
