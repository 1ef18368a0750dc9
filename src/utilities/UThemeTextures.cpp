// Themed elements drawn from the interface images.
#include "framework/core/LString.h"
#include "graphics/FColour.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "utilities/UCheckMarks.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UThemeDrawing.h"

namespace {

// This is the string list that TextureName reads each texture name from, by index.
constexpr SInt16 kTextureNames = 10174;

// The image is loaded only once. A later call with a different name keeps the image that was
// loaded first.
void EnsureLoaded(TUITexture& image, const LString& name) {
  if (!image.IsLoaded()) image.LoadNamed(name);
}

LStr255 TextureName(SInt16 index) {
  return LStr255(kTextureNames, index);
}

// The rectangle with one extent replaced: from its start edge for `size` pixels (or up to its
// end edge), along the layout's axis.
QDRect Part(const QDRect& r, bool horizontal, SInt32 start, SInt32 end) {
  return horizontal ? QDRect(SInt16(start), r.top, SInt16(end), r.bottom)
                    : QDRect(r.left, SInt16(start), r.right, SInt16(end));
}

// The source is cell `index` of a strip made of `size`-pixel cells, with each cell spanning the
// whole image along the other axis. For example, index 7 and size 5 with horizontal set takes x 35
// to 40. Nothing is drawn when the image has no size.
void DrawSlice(TUITexture& image, SInt32 index, SInt32 size, bool horizontal, const QDRect& to) {
  VPoint extent;
  if (!image.GetImageSize(extent)) return;
  const FRect source =
      horizontal ? FRect(float(index * size), 0, float(index * size + size), float(extent.v))
                 : FRect(0, float(index * size), float(extent.h), float(index * size + size));
  image.DrawRect(FRect(to), source, 1.0f);
}

// Each function-local static texture is shared by every caller and is loaded by name on first use
// through EnsureLoaded.
TUITexture& ButtonStrip() {
  static TUITexture t;
  return t;
}
TUITexture& FrameStrip() {
  static TUITexture t;
  return t;
}
TUITexture& HeaderStrip() {
  static TUITexture t;
  return t;
}
// The disclosure triangles of outline rows: closed and open, each normal and pressed.
TUITexture& Triangle(bool open, bool pressed) {
  // The slot is open + 2 × pressed, so closed and pressed is slot 2. TextureName indices 15 to 18
  // follow the same order.
  static TUITexture images[4];
  return images[(open ? 1 : 0) + (pressed ? 2 : 0)];
}
TUITexture& DisclosureMark(bool flagged) {
  static TUITexture a, b;
  return flagged ? a : b;
}

// The image is drawn at its own pixel size with its top-left at (left, top), whatever rectangle
// the caller has.
void DrawAtOwnSize(TUITexture& image, const LString& name, SInt16 left, SInt16 top) {
  EnsureLoaded(image, name);
  VPoint size;
  if (!image.GetImageSize(size)) return;
  image.DrawAt(VRect(left, top, left + size.h, top + size.v), 1.0f);
}

}  // namespace

// States 0, 7 and 8 give frames 2/3, state 1 gives 0/1 and state 2 gives 4/5; `active` == 1 picks
// the odd frame. Any other state gives 0.
SInt16 ButtonFrameIndex(SInt16 state, SInt16 active) {
  switch (state) {
    case 0:
    case 7:
    case 8:
      return active == 1 ? 3 : 2;
    case 1:
      return active == 1 ? 1 : 0;
    case 2:
      return active == 1 ? 5 : 4;
    default:
      return 0;
  }
}

// Only the frame strip has a seventh frame set, and only state 6 selects it.
SInt16 FrameStripIndex(SInt16 state, SInt16 active) {
  return state == 6 ? 6 : ButtonFrameIndex(state, active);
}

void DrawUIButtonTexture(TUITexture& image, const LString& name, const QDRect& rect, SInt16 state,
                         SInt16 active, SInt16 frameWidth) {
  EnsureLoaded(image, name);
  QDRect to = rect;
  to.right = SInt16(to.left + frameWidth);
  DrawSlice(image, ButtonFrameIndex(state, active), frameWidth, true, to);
}

void DrawUIFrameTexture(TUITexture& image, const LString& name, const QDRect& rect, SInt16 state,
                        SInt16 active, bool horizontal, bool startVariant, bool endVariant,
                        SInt16 s) {
  EnsureLoaded(image, name);
  // Each frame set holds five consecutive cells. The start cap is cell 0 (startVariant) or cell 2,
  // the end cap is cell 4 (endVariant) or cell 1, and the middle is cell 3. For example, state 2
  // with active 1 gives set 5, so base is 25 and the start cap is cell 25 or 27.
  const SInt32 base = 5 * FrameStripIndex(state, active);
  const SInt32 start = horizontal ? rect.left : rect.top;
  const SInt32 end = horizontal ? rect.right : rect.bottom;
  DrawSlice(image, base + (startVariant ? 0 : 2), s, horizontal,
            Part(rect, horizontal, start, start + s));
  DrawSlice(image, base + (endVariant ? 4 : 1), s, horizontal,
            Part(rect, horizontal, end - s, end));
  // The middle is drawn only when the two caps leave a gap. On a rectangle shorter than 2 × s, the
  // caps overlap and no middle is drawn.
  if (start + s < end - s)
    DrawSlice(image, base + 3, s, horizontal, Part(rect, horizontal, start + s, end - s));
}

void DrawUITextureSlice(TUITexture& image, const LString& name, const QDRect& rect, SInt16 index,
                        SInt16 size, bool setWidth) {
  EnsureLoaded(image, name);
  VPoint extent;
  if (!image.GetImageSize(extent)) return;
  QDRect to = rect;
  // The destination height is forced to the image height, so a taller rectangle is not stretched
  // vertically. The width is forced to `size` only with `setWidth`.
  to.bottom = SInt16(to.top + extent.v);
  if (setWidth) to.right = SInt16(to.left + size);
  image.DrawRect(FRect(to),
                 FRect(float(index * size), 0, float(index * size + size), float(extent.v)), 1.0f);
}

// Cells 0, 2 and 1 of one image form the start cap, the end cap and the stretched middle.
// DrawUITextureSlice always cuts cells along x, even when the layout is vertical.
void DrawThreePartTexture(TUITexture& image, const LString& name, const QDRect& rect, SInt16 s,
                          bool horizontal) {
  QDRect first = rect, last = rect;
  if (horizontal) {
    first.right = SInt16(rect.left + s);
    last.left = SInt16(rect.right - s);
  } else {
    first.bottom = SInt16(rect.top + s);
    last.top = SInt16(rect.bottom - s);
  }
  DrawUITextureSlice(image, name, first, 0, s, true);
  DrawUITextureSlice(image, name, last, 2, s, true);
  const SInt32 gapStart = horizontal ? first.right : first.bottom;
  const SInt32 gapEnd = horizontal ? last.left : last.top;
  if (gapStart < gapEnd)
    DrawUITextureSlice(image, name, Part(rect, horizontal, gapStart, gapEnd), 1, s, false);
}

// The start and end images are drawn at their own extent along the axis, and the middle is
// stretched between them. An image without a size is not drawn, and its boundary stays at the
// rectangle's edge. The middle is drawn only if it is loaded and space remains.
void DrawThreeImages(TUITexture& startImage, const LString& startName, TUITexture& middle,
                     const LString& middleName, TUITexture& endImage, const LString& endName,
                     const QDRect& rect, bool horizontal) {
  EnsureLoaded(startImage, startName);
  EnsureLoaded(middle, middleName);
  EnsureLoaded(endImage, endName);
  VPoint a, b;
  const SInt32 from = horizontal ? rect.left : rect.top;
  const SInt32 to = horizontal ? rect.right : rect.bottom;
  SInt32 startEnd = from, endStart = to;
  if (startImage.GetImageSize(a)) {
    startEnd = from + (horizontal ? a.h : a.v);
    startImage.DrawAt(VRect(Part(rect, horizontal, from, startEnd)), 1.0f);
  }
  if (endImage.GetImageSize(b)) {
    endStart = to - (horizontal ? b.h : b.v);
    endImage.DrawAt(VRect(Part(rect, horizontal, endStart, to)), 1.0f);
  }
  if (startEnd < endStart && middle.IsLoaded())
    middle.DrawAt(VRect(Part(rect, horizontal, startEnd, endStart)), 1.0f);
}

void DrawUICheckMark(const QDRect& rect, SInt16 state) {
  // The texture is chosen by whether the state is 1; a null texture draws nothing.
  TUITexture* mark = GetCheckMarkTexture(state == 1);
  if (!mark) return;
  VPoint size;
  if (!mark->GetImageSize(size)) return;
  mark->DrawAt(VRect(rect.left, rect.top, rect.left + size.h, rect.top + size.v), 1.0f);
}

void DrawPopupArrow(const QDRect& rect, SInt16 style) {
  QDColour ink;
  gGDI.GetForeColour(ink);
  QDColour drawn = ink;
  if (style != 1) {
    // Dimmed: 45 % of the way from the background to the ink.
    QDColour back;
    gGDI.GetBackColour(back);
    // With ink 0 and background 0xFFFF, each channel becomes (0 × 45 + 65535 × 55) / 100 = 36044.
    // The products are computed in int, so they cannot overflow 16 bits.
    const auto mix = [](UInt16 a, UInt16 b) { return UInt16((a * 45 + b * 55) / 100); };
    drawn = QDColour(mix(ink.red, back.red), mix(ink.green, back.green), mix(ink.blue, back.blue));
  }
  // Row by row, as filled rectangles draw in every port (windows, off-screen images, OpenGL).
  gGDI.SetForeColour(drawn);
  const float l = rect.left, t = rect.top;
  // Row 0 spans 10 pixels and each later row loses one pixel per side, so row 4 spans l+4 to l+6.
  // The rows form a downward triangle five rows tall.
  for (int row = 0; row < 5; ++row) gGDI.FillRect(FRect(l + row, t + row, l + 10 - row, t + row + 1));
  // The caller's ink is put back, because only the foreground colour was changed.
  gGDI.SetForeColour(ink);
}

void DrawUIElement(const QDRect& rect, SInt16 kind, const SUIElementState& state) {
  switch (kind) {
    case 3:
    case 8: {
      // Kinds 3 and 8 draw the frame strip one pixel lower than the rectangle, using both end
      // variants and 5-pixel parts.
      QDRect r = rect;
      r.top = SInt16(r.top + 1);
      r.bottom = SInt16(r.bottom + 1);
      DrawUIFrameTexture(FrameStrip(), TextureName(26), r, state.value, state.active, true, true,
                         true, 5);
      break;
    }
    case 6: {
      // The disclosure triangle: value is the look (2 pressed), bit 0 of the flags the open
      // state; an inactive pane shows it faded.
      const bool open = (state.flags & 1) != 0, pressed = state.value == 2;
      TUITexture& image = Triangle(open, pressed);
      EnsureLoaded(image, TextureName(SInt16(15 + (open ? 1 : 0) + (pressed ? 2 : 0))));
      VPoint size;
      if (!image.GetImageSize(size)) break;
      image.DrawAt(VRect(rect.left, rect.top, rect.left + size.h, rect.top + size.v),
                   state.active ? 1.0f : 0.5f);
      break;
    }
    case 10: {
      LStr255 name;
      // A texture from the format settings replaces header strip entry 23 when one is available.
      TUITexture* themed = FormatSettings().themeTexture(10, name);
      if (themed)
        DrawUIFrameTexture(*themed, name, rect, state.value, state.active, true, true, true, 5);
      else
        DrawUIFrameTexture(HeaderStrip(), TextureName(23), rect, state.value, state.active, true,
                           true, true, 5);
      // The disclosure mark appears only when `active` is exactly 1. Flag bit 0x100 selects name
      // 13, otherwise 14, drawn 20 pixels in from the right and 8 pixels down.
      if (state.active == 1) {
        const bool flagged = (state.flags & 0x100) != 0;
        DrawAtOwnSize(DisclosureMark(flagged), TextureName(flagged ? 13 : 14),
                      SInt16(rect.right - 20), SInt16(rect.top + 8));
      }
      break;
    }
    case 13:
      // Kind 13 draws a 13 × 13 square one pixel below the rectangle's top. Its frame width is
      // also 13, so exactly one strip cell fills it.
      DrawUIButtonTexture(
          ButtonStrip(), TextureName(27),
          QDRect(rect.left, SInt16(rect.top + 1), SInt16(rect.left + 13), SInt16(rect.top + 14)),
          state.value, state.active, 13);
      break;
    default:
      break;
  }
}
