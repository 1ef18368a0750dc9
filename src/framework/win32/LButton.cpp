/*
 * Picture buttons, their radio variant, two-state toggle buttons and colour-icon buttons, all
 * drawn by the program rather than by native controls. Each reads its graphic ids after the
 * control record, then follows the base control's click cycle: HighlightPart swaps the pushed and
 * normal graphics while the mouse is tracked, and OnPartClicked broadcasts or changes the value.
 * DrawButtonGraphic draws the no-graphic frame, icon families and pictures for the first three
 * kinds. Colour-icon buttons instead load and cache colour icons for their pushed look.
 */
#include "framework/win32/LButton.h"

#include "framework/core/LStream.h"
#include "framework/win32/LView.h"
#include "framework/win32/UControlColours.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTColorIcons.h"
#include "platform/quicktime/QTDelay.h"

namespace {

// The graphics the drawn buttons share: the no-graphic frame, icons and pictures. Image files
// need a texture of the OpenGL drawer, which this build of buttons does not draw.
void DrawButtonGraphic(const QDRect& frame, FourCharCode kind, SInt16 id, bool dimmed) {
  SetDefaultColours();
  const FRect rect(frame);
  if (id == kNoGraphicId) {
    const Pattern grey = GetGrayPattern();
    gGDI.FillRectWithPattern(rect, grey.pat);
    gGDI.OutlineRect(rect);
    return;
  }
  if (kind == 'ICN#') {
    // The 32 x 32 icon is centred in the frame: for a frame from left 10 to right 90, left is 10 +
    // 40 - 16 = 34, so the icon spans 34 to 66.
    const SInt16 left = SInt16(frame.left + (frame.right - frame.left) / 2 - 16);
    const SInt16 top = SInt16(frame.top + (frame.bottom - frame.top) / 2 - 16);
    gGDI.DrawIconFamily(id, FRect(QDRect(left, top, SInt16(left + 32), SInt16(top + 32))), 0,
                        dimmed);
  } else if (kind == 'PICT') {
    gGDI.DrawPictureResource(id, rect);
  } else if (kind == 'ICON') {
    // 'ICON' graphics fill the whole frame and are never drawn dimmed.
    gGDI.DrawIconFamily(id, rect, 0, false);
  }
}

}  // namespace

LButton::LButton(LStream* stream) : LControl(stream) {
  fGraphicKind = stream->ReadUInt32();
  fNormalId = stream->ReadInt16();
  fPushedId = stream->ReadInt16();
}

LButton::LButton(const SPaneRecord& pane, SInt32 valueMessage, FourCharCode graphicKind,
                 SInt16 normalId, SInt16 pushedId, LView* superView)
    : LControl(pane, superView, valueMessage, 0, 0, 1),
      fGraphicKind(graphicKind),
      fNormalId(normalId),
      fPushedId(pushedId) {}

void LButton::SetGraphicIds(SInt16 normalId, SInt16 pushedId) {
  fNormalId = normalId;
  fPushedId = pushedId;
}

void LButton::DrawGraphic(SInt16 id) {
  QDRect frame;
  GetLocalFrameRect(frame);
  // Any enabled state other than kTriStateOn draws dimmed.
  DrawButtonGraphic(frame, fGraphicKind, id, fEnabled != kTriStateOn);
}

void LButton::OnDraw() {
  DrawGraphic(fNormalId);
}

void LButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  // Only a change between inside and outside redraws, so polling the mouse within the same part
  // does not repaint each time.
  if (inside == insideBefore) return;
  // Highlighting happens outside the update cycle, so drawing must be focused on this pane first.
  PrepareDrawing(this);
  DrawGraphic(inside ? fPushedId : fNormalId);
}

void LButton::OnPartClicked(SInt16 part) {
  // The normal graphic is back on screen before listeners hear the value message.
  UnhighlightPart(part, false);
  BroadcastValue();
}

void LButton::RedrawNow() {
  // Drawing happens only when the pane is revealed, but the frame is validated either way, so a
  // pending update does not draw it again.
  if (PrepareDrawingIfRevealed(false)) {
    QDRect frame;
    GetLocalFrameRect(frame);
    DrawWithAttachments(frame);
  }
  ValidateFrame();
}

void LButton::OnActivated() {
  LControl::OnActivated();
  // Each state change redraws at once instead of waiting for an update.
  RedrawNow();
}

void LButton::OnDeactivated() {
  LControl::OnDeactivated();
  RedrawNow();
}

void LButton::OnEnabled() {
  LControl::OnEnabled();
  RedrawNow();
}

void LButton::OnDisabled() {
  LControl::OnDisabled();
  RedrawNow();
}

void TRadioButton::OnDraw() {
  // With user constant 999, every override here defers to the plain picture button.
  if (IsPlain()) return LButton::OnDraw();
  // An on radio button shows its pushed graphic for as long as it stays on.
  DrawGraphic(fValue != 0 ? fPushedId : fNormalId);
}

void TRadioButton::HighlightPart(SInt16 part, bool inside, bool insideBefore) {
  // An on radio button keeps its pushed look while the mouse is tracked over it.
  if (!IsPlain() && fValue == 1) return;
  LButton::HighlightPart(part, inside, insideBefore);
}

void TRadioButton::OnPartClicked(SInt16 part) {
  if (IsPlain()) return LButton::OnPartClicked(part);
  // A click only ever turns the button on, never off.
  SetNumericValue(1);
}

void TRadioButton::SetNumericValue(SInt32 value) {
  if (IsPlain()) return LButton::SetNumericValue(value);
  LControl::SetNumericValue(value);
  // The turned-on message follows the base setter whether or not the value changed, so it goes out
  // again for a button already on; the base setter has already broadcast the value message if the
  // value did change.
  if (value == 1) {
    const TMessage turnedOn(kMsgRadioTurnedOn, fValue, static_cast<LControl*>(this));
    Broadcast(turnedOn);
  }
  InvalidateFrame();
}

LToggleButton::LToggleButton(LStream* stream) : LControl(stream) {
  fGraphicKind = stream->ReadUInt32();
  fOn = stream->ReadInt16();
  fOnPushed = stream->ReadInt16();
  fOff = stream->ReadInt16();
  fOffPushed = stream->ReadInt16();
  fTransition = stream->ReadInt16();
}

void LToggleButton::SetGraphicIds(SInt16 on, SInt16 onPushed, SInt16 off, SInt16 offPushed,
                                  SInt16 transition) {
  fOn = on;
  fOnPushed = onPushed;
  fOff = off;
  fOffPushed = offPushed;
  fTransition = transition;
}

void LToggleButton::DrawGraphic(SInt16 id) {
  QDRect frame;
  GetLocalFrameRect(frame);
  // Unlike the picture button, a toggle also draws dimmed while it is inactive.
  DrawButtonGraphic(frame, fGraphicKind, id, !(IsEnabledAndShown() && IsActiveAndShown()));
}

void LToggleButton::SetNumericValue(SInt32 value) {
  const SInt32 before = fValue;
  LControl::SetNumericValue(value);
  // A redraw is requested only on a real change; the clamped value may equal the old one.
  if (fValue != before) InvalidateFrame();
}

void LToggleButton::OnDraw() {
  // An on toggle that is disabled or inactive draws its off-pushed graphic.
  if (fValue != 0)
    DrawGraphic(IsEnabledAndShown() && IsActiveAndShown() ? fOn : fOffPushed);
  else
    DrawGraphic(fOff);
}

void LToggleButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside == insideBefore) return;
  const bool on = fValue != 0;
  const SInt16 id = inside ? (on ? fOnPushed : fOffPushed) : (on ? fOn : fOff);
  // A state without a pushed or normal graphic keeps what is already drawn, instead of showing the
  // grey no-graphic frame.
  if (id == kNoGraphicId) return;
  PrepareDrawing(this);
  DrawGraphic(id);
}

void LToggleButton::OnPartClicked(SInt16) {
  if (fTransition != kNoGraphicId) {
    PrepareDrawing(this);
    DrawGraphic(fTransition);
    // The transition shows for 6 ticks, then the pushed graphic of the state being entered is
    // drawn before the value changes.
    Delay(6, nullptr);
    DrawGraphic(fValue != 0 ? fOffPushed : fOnPushed);
  }
  // 1 - fValue flips between 0 and 1; e.g. on (1) becomes off (0).
  SetNumericValue(1 - fValue);
}

SInt16 CicnButtonIconId(SInt16 recorded) {
  // E.g. 1 becomes 3001, while 5 or -1 stay as they are.
  return recorded >= 0 && recorded <= 2 ? SInt16(3000 + recorded) : recorded;
}

LCicnButton::LCicnButton(LStream* stream) : LControl(stream) {
  fNormalId = CicnButtonIconId(stream->ReadInt16());
  fPushedId = CicnButtonIconId(stream->ReadInt16());
}

LCicnButton::~LCicnButton() {
  DisposeIcons();
}

void LCicnButton::DisposeIcons() {
  if (fNormalIcon) DisposeCIcon(fNormalIcon);
  if (fPushedIcon) DisposeCIcon(fPushedIcon);
  // The handles are nulled so that a later HighlightPart loads icons from the new ids instead of
  // using freed ones.
  fNormalIcon = fPushedIcon = nullptr;
}

void LCicnButton::SetIconIds(SInt16 normalId, SInt16 pushedId) {
  fNormalId = normalId;
  fPushedId = pushedId;
  DisposeIcons();
}

void LCicnButton::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  // The normal look is drawn by id through the icon-family drawer, not from the cached colour
  // icon.
  gGDI.DrawIconFamily(fNormalId, FRect(frame), 0, false);
}

void LCicnButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside == insideBefore) return;
  SetDefaultColours();
  CIconHandle& icon = inside ? fPushedIcon : fNormalIcon;
  // Each icon loads once, on its first highlight, and is kept until the ids change or the button
  // goes.
  if (!icon) icon = GetCIcon(inside ? fPushedId : fNormalId);
  if (!icon) return;
  QDRect frame;
  GetLocalFrameRect(frame);
  // The fields of Rect run top, left, bottom, right.
  const Rect r{frame.top, frame.left, frame.bottom, frame.right};
  PlotCIcon(&r, icon);
}

void LCicnButton::OnPartClicked(SInt16 part) {
  UnhighlightPart(part, false);
  BroadcastValue();
}
