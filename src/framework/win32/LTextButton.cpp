#include "framework/win32/LTextButton.h"

#include "framework/core/LStream.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"

LTextButton::LTextButton(LStream* stream) : LControl(stream) {
  stream->ReadPString(fText);
  fTextTraitsId = SInt16(stream->ReadInt32());
  fSelectedStyle = stream->ReadInt16();
}

void LTextButton::SetNumericValue(SInt32 value) {
  const SInt32 before = fValue;
  LControl::SetNumericValue(value);
  if (value != before) InvalidateFrame();
  if (value == 1) {
    const TMessage turnedOn(kMsgRadioTurnedOn, fValue, static_cast<LControl*>(this));
    Broadcast(turnedOn);
  }
}

void LTextButton::GetTitleText(LString& text) {
  text = fText.CharAt(0);
}

void LTextButton::SetTitleText(const LString& text) {
  fText = text.CharAt(0);
  InvalidateFrame();
}

void LTextButton::OnDraw() {
  StPenAndColourSaver pen;
  StTextStateSaver state;
  const SInt16 justification = ApplyTextTraits(fTextTraitsId);
  if (fValue != 0) gGDI.SetTextFace(SInt16(GetPortTextFace(gGDI.GetPort()) ^ fSelectedStyle));
  QDRect frame;
  GetLocalFrameRect(frame);
  DrawWrappedText(reinterpret_cast<const char*>(fText.GetCharsPtr()), fText.GetLength(), frame,
                  justification, true);
}

void LTextButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside == insideBefore) return;
  QDRect frame;
  GetLocalFrameRect(frame);
  gGDI.InvertRect(FRect(frame));
}

void LTextButton::OnPartClicked(SInt16 part) {
  if (fValue != 0)
    HighlightPart(part, true, false);
  else
    SetNumericValue(1);
}

void TDismisser::OnClick(const SMouseDownRecord&) {
  BroadcastValue();
}
