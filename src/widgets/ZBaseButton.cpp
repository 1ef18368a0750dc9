/*
 * Buttons that draw their own looks. ZBaseButton turns mouse tracking into drawing and messages:
 * OnDraw picks the normal or dimmed face and label from the enabled and active state, tracking
 * draws the pressed look straight into the window, and a click turns a radio button on, flips a
 * check box or broadcasts a push button's value. Holding an auto-repeat button broadcasts its
 * value again, first after a delay and then every few ticks. ZBasicButton and ZBasicTextButton
 * paint a grey bevel and a centred title. The picture buttons draw named textures through
 * DrawTextureCentred, which loads each texture on first use.
 */
#include "widgets/ZBaseButton.h"

#include <algorithm>

#include "framework/core/LStream.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"

namespace {

constexpr QDColour kBlack{0, 0, 0};

}  // namespace

// ---- ZBaseButton

ZBaseButton::ZBaseButton(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                         FourCharCode kind, bool autoRepeat, LView* superView)
    : LControl(pane, superView, valueMessage, value, 0, 1),
      fAutoRepeat(autoRepeat),
      fNextRepeatTime(TickCount() + 60),
      fKind(kind) {}

ZBaseButton::ZBaseButton(LStream* stream) : LControl(stream) {
  fKind = static_cast<FourCharCode>(stream->ReadInt32());
  fAutoRepeat = stream->ReadBool();
  // The stream carries no delay, so the first repeat waits fRepeatDelay ticks; SetMaximum pins the
  // range to 0..1 so the on tests that compare with 1 hold.
  fNextRepeatTime = TickCount() + fRepeatDelay;
  SetMaximum(1);
}

void ZBaseButton::SetNumericValue(SInt32 value) {
  // Compared before the base call, because afterwards the value already matches; only a real
  // change redraws at once.
  const bool differed = value != GetNumericValue();
  LControl::SetNumericValue(value);
  if (differed) DrawClipped(nullptr, 0, true);
  // Setting 1 on a radio button broadcasts msg_RadioButtonOn even when it was already on.
  if (IsRadio() && GetNumericValue() == 1) {
    const TMessage message(msg_RadioButtonOn, 1, this);
    Broadcast(message);
  }
}

void ZBaseButton::OnDraw() {
  ResetDrawingColours();
  QDRect frame;
  CalcLocalFrameRect(frame);
  // The normal look needs both states: a disabled button, or one that is not active, gets the
  // dimmed face and label.
  if (IsEnabledAndShown() && IsActiveAndShown()) {
    DrawNormalFace(frame);
    DrawNormalLabel(frame);
  } else {
    DrawDimmedFace(frame);
    DrawDimmedLabel(frame);
  }
}

void ZBaseButton::OnActivated() {
  LControl::OnActivated();
  // State changes only invalidate; the next OnDraw chooses between the normal and dimmed looks.
  InvalidateFrame();
}

void ZBaseButton::OnDeactivated() {
  LControl::OnDeactivated();
  InvalidateFrame();
}

void ZBaseButton::OnEnabled() {
  LControl::OnEnabled();
  InvalidateFrame();
}

void ZBaseButton::OnDisabled() {
  LControl::OnDisabled();
  InvalidateFrame();
}

void ZBaseButton::DrawLookNow(bool pressed) {
  // Called during tracking, outside OnDraw, so the pane's drawing state is set up here first.
  PrepareDrawing(this);
  ResetDrawingColours();
  QDRect frame;
  CalcLocalFrameRect(frame);
  if (pressed) {
    DrawPressedFace(frame);
    DrawPressedLabel(frame);
  } else {
    DrawNormalFace(frame);
    DrawNormalLabel(frame);
  }
}

bool ZBaseButton::TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) {
  // Each press restarts the repeat clock, so the first repeat counts from this press, not from
  // construction.
  fNextRepeatTime = TickCount() + fRepeatDelay;
  return LControl::TrackMouseInPart(part, localPoint, modifiers);
}

void ZBaseButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  // Redraws only when the mouse crosses the frame edge: the pressed look inside, the normal look
  // outside.
  if (IsEnabledAndShown() && inside != insideBefore) {
    // A radio button that is on never looks pressed and never repeats.
    if (IsRadio() && IsOn()) return;
    DrawLookNow(inside);
  }
  // The test is strict. With a press at tick 1000 and the 60-tick delay, broadcasts come at 1061,
  // then 1070, 1079 and so on, while the mouse stays inside.
  if (inside && fAutoRepeat && TickCount() > fNextRepeatTime) {
    fNextRepeatTime = TickCount() + 8;
    BroadcastValue();
    // Restores this pane's drawing state after the listeners ran, before tracking draws again.
    PrepareDrawing(this);
  }
}

void ZBaseButton::UnhighlightPart(SInt16, bool inside) {
  // Radio buttons skip the immediate redraw; the invalidation below repaints every kind.
  if (inside && !IsRadio()) DrawLookNow(false);
  InvalidateFrame();
}

void ZBaseButton::OnPartClicked(SInt16) {
  // A click never turns a radio button off; it only sets 1.
  if (IsRadio()) {
    SetNumericValue(1);
    const TMessage message(msg_RadioButtonOn, GetNumericValue(), this);
    Broadcast(message);
  } else if (IsCheckBox()) {
    // Flips between 0 and 1 within the pinned range.
    SetNumericValue(1 - GetNumericValue());
  } else {
    // Push buttons keep no state: they restore the normal look and broadcast the current value.
    DrawLookNow(false);
    BroadcastValue();
  }
}

// ---- ZBasicButton

void ZBasicButton::DrawNormalFace(QDRect r) {
  // Grey fill, a white highlight one pixel in along the left and top edges, then a black outline.
  gGDI.SetForeColour(QDColour{43690, 43690, 43690});
  gGDI.FillRect(FRect(r));
  gGDI.SetForeColour(kWhiteQDColour);
  gGDI.MoveTo(r.left + 1, r.bottom - 1);
  gGDI.LineTo(r.left + 1, r.top + 1);
  gGDI.LineTo(r.right - 1, r.top + 1);
  gGDI.SetForeColour(kBlack);
  gGDI.OutlineRect(FRect(r));
}

void ZBasicButton::DrawDimmedFace(QDRect r) {
  // The qualified call keeps this face even if a subclass overrides DrawNormalFace; the dimmed
  // look differs only in its label.
  ZBasicButton::DrawNormalFace(r);
  gGDI.ResetPen();
}

// A darker fill and an outline with no highlight make the button look pushed in.
void ZBasicButton::DrawPressedFace(QDRect r) {
  gGDI.SetForeColour(QDColour{30583, 30583, 30583});
  gGDI.FillRect(FRect(r));
  gGDI.SetForeColour(kBlack);
  gGDI.OutlineRect(FRect(r));
  gGDI.ResetPen();
}

// ---- ZBasicTextButton

ZBasicTextButton::ZBasicTextButton(LStream* stream) : ZBasicButton(stream) {
  fTextTraitsId = stream->ReadUInt16();
  LStr255 title;
  stream->ReadPString(title);
  title.TranslateWithTable129();
  SetTitleText(title);
}

void ZBasicTextButton::SetTitleText(const LString& text) {
  // An unchanged title causes no redraw.
  if (text == fTitle) return;
  fTitle = text;
  InvalidateFrame();
}

void ZBasicTextButton::DrawTitle(const QDRect& r, const QDColour& colour) {
  ApplyTextTraits(SInt16(fTextTraitsId));
  gGDI.SetForeColour(colour);
  const SInt32 width = gGDI.GetTextWidth(fTitle);
  // Halves are taken separately in integers. For a frame spanning 10..90 and a title 30 wide: 10 +
  // 40 - 15 = 35, so the text spans 35..65. The baseline sits 4 pixels above the frame's bottom.
  gGDI.MoveTo(r.left + (r.right - r.left) / 2 - width / 2, r.bottom - 4);
  gGDI.DrawString(fTitle);
}

void ZBasicTextButton::DrawNormalLabel(QDRect r) {
  DrawTitle(r, kBlack);
}

void ZBasicTextButton::DrawDimmedLabel(QDRect r) {
  DrawTitle(r, QDColour{21845, 21845, 21845});
  // Pen and black colour are restored for whatever draws next.
  gGDI.ResetPen();
  gGDI.SetForeColour(kBlack);
}

void ZBasicTextButton::DrawPressedLabel(QDRect r) {
  DrawTitle(r, kBlack);
}

// ---- Picture buttons

void DrawTextureCentred(TUITexture& picture, const LString& name, const QDRect& r) {
  // A picture whose size cannot be read draws nothing.
  if (!picture.IsLoaded()) picture.LoadNamed(name);
  VPoint size;
  if (!picture.GetImageSize(size)) return;
  VRect to;
  // Example: frame 0..20 and a picture 30 wide give 10 - 15 = -5, so the picture spans -5..25 and
  // is clipped to 0..20.
  to.left = r.left + (r.right - r.left) / 2 - size.h / 2;
  to.right = to.left + size.h;
  to.top = r.top + (r.bottom - r.top) / 2 - size.v / 2;
  to.bottom = to.top + size.v;
  // A picture larger than the frame is clipped by it.
  const VRect clipped(std::max<SInt32>(to.left, r.left), std::max<SInt32>(to.top, r.top),
                      std::min<SInt32>(to.right, r.right), std::min<SInt32>(to.bottom, r.bottom));
  // A frame with no area leaves nothing to draw.
  if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
  // Source rectangle in picture pixels: the clipped part's offset from the picture's own top-left.
  // In the example above this is 5..25.
  const FRect source(float(clipped.left - to.left), float(clipped.top - to.top),
                     float(clipped.right - to.left), float(clipped.bottom - to.top));
  picture.DrawRect(FRect(clipped), source, 1.0f);
}

TTextureButton::TTextureButton(LStream* stream) : ZBaseButton(stream) {
  stream->ReadPString(fNormalName);
  stream->ReadPString(fPressedName);
  stream->ReadPString(fDimmedName);
}

void TTextureButton::DrawNormalFace(QDRect r) {
  // The label hooks stay the base's empty ones, so a picture button is its face alone.
  DrawTextureCentred(fNormal, fNormalName, r);
}

void TTextureButton::DrawDimmedFace(QDRect r) {
  DrawTextureCentred(fDimmed, fDimmedName, r);
}

void TTextureButton::DrawPressedFace(QDRect r) {
  DrawTextureCentred(fPressed, fPressedName, r);
}

TTextureCheckbox::TTextureCheckbox(LStream* stream) : ZBaseButton(stream) {
  stream->ReadPString(fOnName);
  stream->ReadPString(fOffName);
}

TTextureCheckbox::TTextureCheckbox(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                                   const LString& onName, const LString& offName, bool autoRepeat,
                                   LView* superView)
    : ZBaseButton(pane, valueMessage, value, kCheckBoxKind, autoRepeat, superView),
      fOnName(onName),
      fOffName(offName) {}

void TTextureCheckbox::DrawNormalFace(QDRect r) {
  // The face shows the value: the on picture for 1, the off picture for anything else.
  if (GetNumericValue() == 1)
    DrawTextureCentred(fOn, fOnName, r);
  else
    DrawTextureCentred(fOff, fOffName, r);
}

void TTextureCheckbox::DrawDimmedFace(QDRect r) {
  // There are no separate dimmed pictures: a disabled check box looks like an enabled one.
  DrawNormalFace(r);
}

void TTextureCheckbox::DrawPressedFace(QDRect r) {
  // While pressed, the on picture shows whatever the current value.
  DrawTextureCentred(fOn, fOnName, r);
}
