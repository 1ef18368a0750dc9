/*
 * The base of the program's drawn controls. It keeps a value within a minimum and maximum and
 * broadcasts a message number with the value when it changes. It also runs the mouse cycle:
 * OnClick finds the part, TrackMouseInPart highlights it while the button is held, and
 * OnPartClicked runs only if the mouse is released inside. Subclasses override the highlight, part
 * and click steps.
 */
#include "framework/win32/LControl.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/win32/LView.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTDelay.h"

LView* PaneSuperView(const SPaneRecord& record, LView* superView) {
  if (superView) return superView;
  // A record whose superview is -1 goes under the default view; any other record with no superview
  // given gets none.
  return record.superView == -1 ? GetDefaultView() : nullptr;
}

SInt32 ClampControlValue(SInt32 value, SInt32 minimum, SInt32 maximum) {
  if (value < minimum) return minimum;
  // E.g. 7 in the range 0 to 5 gives 5, and -2 gives 0.
  if (value > maximum) return maximum;
  return value;
}

LControl::LControl(LStream* stream) : LPane(stream) {
  const SControlRecord record = stream->ReadControlRecord();
  fValueMessage = record.valueMessage;
  fValue = record.value;
  fMinValue = record.minValue;
  fMaxValue = record.maxValue;
}

LControl::LControl(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                   SInt32 maximum)
    : LPane(pane),
      fValueMessage(valueMessage),
      fValue(value),
      fMinValue(minimum),
      fMaxValue(maximum) {}

LControl::LControl(const SPaneRecord& pane, LView* superView, SInt32 valueMessage, SInt32 value,
                   SInt32 minimum, SInt32 maximum)
    : LPane(pane, PaneSuperView(pane, superView)),
      fValueMessage(valueMessage),
      fValue(value),
      fMinValue(minimum),
      fMaxValue(maximum) {}

SInt32 LControl::GetNumericValue() {
  return fValue;
}

void LControl::SetNumericValue(SInt32 value) {
  const SInt32 clamped = ClampControlValue(value, fMinValue, fMaxValue);
  // Setting the same value, or one that clamps to it, broadcasts nothing.
  if (clamped == fValue) return;
  fValue = clamped;
  BroadcastValue();
}

void LControl::AddToValue(SInt32 delta) {
  SetNumericValue(fValue + delta);
}

void LControl::SetMinimum(SInt32 minimum) {
  fMinValue = minimum;
  // The value is moved into the range only when it falls outside the new bound; the new minimum is
  // not checked against the maximum.
  if (fValue < minimum) SetNumericValue(minimum);
}

void LControl::SetMaximum(SInt32 maximum) {
  fMaxValue = maximum;
  if (fValue > maximum) SetNumericValue(maximum);
}

void LControl::SetPartData(SInt16, FourCharCode, SInt32, const void*) {}

void LControl::GetPartData(SInt16, FourCharCode, SInt32, void*, SInt32*) {
  throw LException(kControlNoPartDataErr);
}

bool LControl::SimulatePartClick(SInt16 part) {
  // Disabled, inactive or hidden controls ignore simulated clicks and answer false.
  if (!IsEnabledAndShown() || !IsActiveAndShown()) return false;
  HighlightPart(part, true, false);
  // Each highlight is pushed to the screen before the 8-tick delay, so the pushed look is actually
  // seen.
  PrepareDeviceFrame();
  Delay(8, nullptr);
  HighlightPart(part, false, true);
  PrepareDeviceFrame();
  OnPartClicked(part);
  return true;
}

void LControl::OnPartClicked(SInt16) {}

SInt16 LControl::FindPartAt(QDPoint) {
  return 1;
}

bool LControl::IsPointInPart(QDPoint localPoint, SInt16) {
  QDPoint port = localPoint;
  ConvertLocalToPort(port);
  return ContainsPoint(port.h, port.v);
}

bool LControl::TrackMouseInPart(SInt16 part, QDPoint, UInt16) {
  bool inside = true;
  HighlightPart(part, true, false);
  // Polls until the mouse button is released; HighlightPart redraws only when the mouse crosses
  // the part's edge, and the answer is whether the release came inside.
  while (gOS.IsMouseButtonDown()) {
    QDPoint mouse;
    GetMouseLocation(mouse);
    const bool before = inside;
    inside = IsPointInPart(mouse, part);
    HighlightPart(part, inside, before);
  }
  return inside;
}

void LControl::HighlightPart(SInt16, bool, bool) {}

void LControl::UnhighlightPart(SInt16 part, bool) {
  HighlightPart(part, false, true);
}

void LControl::BroadcastValue() {
  // A value message of 0 means the control broadcasts nothing.
  if (fValueMessage == 0) return;
  const TMessage message(fValueMessage, fValue, this);
  Broadcast(message);
}

void LControl::OnClick(const SMouseDownRecord& record) {
  const SInt16 part = FindPartAt(record.localPoint);
  // Parts are numbered from 1; a part below 1 means the click missed every part.
  if (part < 1) return;
  PrepareDrawing(this);
  const bool inside = TrackMouseInPart(part, record.localPoint, record.event.modifiers);
  UnhighlightPart(part, inside);
  if (inside) OnPartClicked(part);
}
