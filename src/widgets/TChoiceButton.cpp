/*
 * Draws themed choice buttons. The normal, dimmed and pressed faces all go through DrawFace, which
 * takes the rectangle from GetContentRect, refreshes fThemeTexture, stretches the texture across
 * the rectangle with the cap flags, and then hands the same rectangle to DrawContent. Hover
 * drawing takes the same path with look kind 6, but only for an enabled, shown button whose value
 * is 0. Leaving the button invalidates the frame so the ordinary face replaces the hover face.
 * DrawContent draws the title when there is one; otherwise it draws the icon, loading it by name
 * the first time it is needed.
 */
#include "widgets/TChoiceButton.h"

#include "application/UTheme.h"
#include "framework/core/LStream.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "utilities/UThemeDrawing.h"

namespace {

// Passed as the last argument of every DrawUIFrameTexture call here, so all four faces are cut
// from the strip in the same way.
constexpr SInt16 kSliceWidth = 10;
constexpr SInt16 kCentred = 1;

}  // namespace

// The fields follow the button record in this exact order; each read advances the stream, so
// reordering them shifts every later field.
TChoiceButton::TChoiceButton(LStream* stream) : ZBaseButton(stream) {
  stream->ReadUInt8();  // reserved
  stream->ReadPString(fIconName);
  stream->ReadPString(fTitle);
  fFitToTitle = stream->ReadBool();
  fAltStartCap = stream->ReadBool();
  fAltEndCap = stream->ReadBool();
}

// Invalidates even when the text is unchanged, unlike SetIconName.
void TChoiceButton::SetTitleText(const LString& text) {
  fTitle = text;
  InvalidateFrame();
}

void TChoiceButton::SetIconName(const LString& name) {
  if (name == fIconName) return;
  fIconName = name;
  fIcon.Unload();
  InvalidateFrame();
}

// Only narrows the frame and never widens it. Example: left 0, title 40 wide, both caps on: right
// = 0 + 40 + 26 + 4 + 4 = 74, so a frame ending at 120 is cut to 74, while one ending at 60 stays
// at 60.
void TChoiceButton::GetContentRect(QDRect& rect) {
  CalcLocalFrameRect(rect);
  if (fTitle.GetLength() == 0 || !fFitToTitle) return;
  QDPoint size(0, 0);
  SInt16 baseline = 0;
  GetUITextSize(fTitle, 1, false, size, baseline);
  SInt32 right = rect.left + size.h + 26;
  if (fAltStartCap) right += 4;
  if (fAltEndCap) right += 4;
  if (rect.right > right) rect.right = SInt16(right);
}

// The texture is fetched again on every draw; OnMouseLeft tests the value cached here. If the
// lookup fails, the content is still drawn with no face behind it.
void TChoiceButton::DrawFace(SInt16 lookKind, bool on) {
  QDRect rect;
  GetContentRect(rect);
  fThemeTexture = GetThemeTexture(0, fThemeTextureName);
  if (fThemeTexture)
    DrawUIFrameTexture(*fThemeTexture, fThemeTextureName, rect, lookKind, on ? 1 : 0, true,
                       fAltStartCap, fAltEndCap, kSliceWidth);
  // The pressed look (2) always draws its content as on, whatever the value.
  DrawContent(rect, lookKind == 2 ? true : on);
}

// A value of 1 counts as on; any other value draws the off frame.
void TChoiceButton::DrawNormalFace(QDRect) {
  DrawFace(1, GetNumericValue() == 1);
}

void TChoiceButton::DrawDimmedFace(QDRect) {
  DrawFace(0, GetNumericValue() == 1);
}

void TChoiceButton::DrawPressedFace(QDRect) {
  DrawFace(2, GetNumericValue() == 1);
}

void TChoiceButton::OnMouseMoved(QDPoint portPoint, const SEventRecord& event) {
  ZBaseButton::OnMouseMoved(portPoint, event);
  // Runs on every mouse move after the base handling, so the hover face is drawn straight to the
  // screen rather than through invalidation.
  DrawHoverFace();
}

void TChoiceButton::DrawHoverFace() {
  QDRect rect;
  GetContentRect(rect);
  fThemeTexture = GetThemeTexture(0, fThemeTextureName);
  // A button that is on, dimmed or hidden, or that has no theme texture, keeps its normal face.
  if (GetNumericValue() != 0 || !IsEnabledAndShown() || !fThemeTexture) return;
  PrepareDrawing(this);
  ResetDrawingColours();
  DrawUIFrameTexture(*fThemeTexture, fThemeTextureName, rect, 6, 0, true, fAltStartCap, fAltEndCap,
                     kSliceWidth);
  DrawContent(rect, true);
}

void TChoiceButton::OnMouseLeft() {
  ZBaseButton::OnMouseLeft();
  // Uses the texture cached by the last draw, so a button that has never been drawn does nothing
  // here.
  if (GetNumericValue() != 0 || !IsEnabledAndShown() || !fThemeTexture) return;
  PrepareDrawing(this);
  ResetDrawingColours();
  InvalidateFrame();
}

void TChoiceButton::DrawContent(QDRect rect, bool on) {
  if (fTitle.GetLength() > 0) {
    QDRect text = rect;
    text.left = SInt16(text.left + 13 + (fAltStartCap ? 4 : 0));
    text.right = SInt16(text.right - 13);
    if (fAltEndCap) text.left = SInt16(text.left - 4);
    // Rectangles at least 20 high put the text 4 pixels below the top; shorter ones put it 2
    // pixels below.
    text.top = SInt16(rect.top + (rect.bottom - rect.top >= 20 ? 4 : 2));
    DrawUITextBox(fTitle, text, 1, kCentred, true);
    return;
  }
  if (fIconName.GetLength() == 0) return;
  if (!fIcon.IsLoaded()) fIcon.LoadNamed(fIconName);
  VPoint size;
  if (!fIcon.GetImageSize(size)) return;
  if (size.h > 10) {
    // A two-frame strip: off on the left half, on on the right.
    QDRect to;
    // Example: a rectangle 40 wide and 20 high and an icon strip 24×12 give to = (14, 4)–(26, 16),
    // a 12-wide frame centred in the rectangle.
    to.left = SInt16(rect.left + (rect.right - rect.left) / 2 - size.h / 4);
    to.right = SInt16(to.left + size.h / 2);
    to.top = SInt16(rect.top + (rect.bottom - rect.top) / 2 - size.v / 2);
    to.bottom = SInt16(to.top + size.v);
    DrawUITextureSlice(fIcon, fIconName, to, on ? 1 : 0, SInt16(size.h / 2), true);
  } else {
    // Icons 10 pixels wide or narrower are drawn whole, centred, with no on or off frame.
    DrawTextureCentred(fIcon, fIconName, rect);
  }
}

// Uses 2-pixel side insets instead of 13. Rectangles at least 22 high get font kind 0 with a
// 4-pixel top offset; shorter ones get font kind 1 with a 2-pixel offset. With no title it falls
// back to the base icon drawing.
void TChoiceTitleButton::DrawContent(QDRect rect, bool on) {
  if (fTitle.GetLength() == 0) {
    TChoiceButton::DrawContent(rect, on);
    return;
  }
  QDRect text = rect;
  text.left = SInt16(text.left + 2 + (fAltStartCap ? 4 : 0));
  text.right = SInt16(text.right - 2);
  if (fAltEndCap) text.left = SInt16(text.left - 4);
  const bool tall = rect.bottom - rect.top >= 22;
  const SInt16 fontKind = tall ? 0 : 1;
  text.top = SInt16(rect.top + (tall ? 4 : 2));
  // Because the pressed look passes on as true, the title is drawn in the highlight colour while
  // the button is held down.
  gGDI.SetForeColour(on ? GetThemeTitleHiliteColour() : GetThemeTitleColour());
  DrawUITextBox(fTitle, text, fontKind, kCentred, true);
}
