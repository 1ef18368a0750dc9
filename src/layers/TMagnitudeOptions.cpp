/*
 * Extends label options with a magnitude offset, a cap switch, a low value and a cap, all in
 * hundredths of a magnitude. Each read, write, copy and pane step runs the label options' step
 * first and then its own, and stream chunks hold the magnitude data only from version 21. Control
 * messages update the fields and ask for a redraw. GetMagnitudeLimits turns a view's limit into
 * limits cached per change count.
 */
#include "layers/TMagnitudeOptions.h"

#include <cmath>

#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "utilities/TValueList.h"
#include "utilities/UKeys.h"
#include "widgets/TNeoSlider.h"

namespace {

// These are key indices under kMagnitudeOptionsKeys, and TMagnitudeCutItem uses the cap-switch key
// too.
enum : SInt16 { kKeyOffset = 1, kKeyCapOn = 2, kKeyLowValue = 3, kKeyCap = 4 };
constexpr SInt32 kShiftOffset = 100;

template <class T>
T* FindControl(LPane* pane, SInt32 id) {
  // An id of -1 marks an unset control. A missing pane, an unknown id or a control of another type
  // each give null.
  if (!pane || id == -1) return nullptr;
  return dynamic_cast<T*>(pane->FindPaneWithId(static_cast<FourCharCode>(id)));
}

}  // namespace

TMagnitudeOptions::TMagnitudeOptions(LStream* stream, SInt32 group)
    : TLabelOptions(stream, group) {}

TMagnitudeOptions::TMagnitudeOptions(SInt32 group) : TLabelOptions(group) {
  SetMagnitudeDefaults();
}

void TMagnitudeOptions::SetMagnitudeDefaults() {
  fOffset = 0;
  fCapOn = false;
  fLowValue = -200;
  fCap = 600;
}

void TMagnitudeOptions::ReadFromValueList(const TValueList& list) {
  TLabelOptions::ReadFromValueList(list);
  LStr255 key;
  MakeKey(kMagnitudeOptionsKeys, kKeyOffset, key);
  list.GetLong(key, fOffset);
  MakeKey(kMagnitudeOptionsKeys, kKeyCapOn, key);
  list.GetBool(key, fCapOn);
  MakeKey(kMagnitudeOptionsKeys, kKeyLowValue, key);
  list.GetLong(key, fLowValue);
  MakeKey(kMagnitudeOptionsKeys, kKeyCap, key);
  list.GetLong(key, fCap);
}

void TMagnitudeOptions::WriteToValueList(TValueList& list) const {
  TLabelOptions::WriteToValueList(list);
  LStr255 key;
  MakeKey(kMagnitudeOptionsKeys, kKeyOffset, key);
  list.SetLong(key, fOffset, false);
  MakeKey(kMagnitudeOptionsKeys, kKeyCapOn, key);
  list.SetBool(key, fCapOn, false);
  MakeKey(kMagnitudeOptionsKeys, kKeyLowValue, key);
  list.SetLong(key, fLowValue, false);
  MakeKey(kMagnitudeOptionsKeys, kKeyCap, key);
  list.SetLong(key, fCap, false);
}

void TMagnitudeOptions::ReadFromStream(LStream& stream, SInt32 version) {
  TLabelOptions::ReadFromStream(stream, version);
  // The defaults come first, so chunks older than version 21 leave the magnitude fields at their
  // defaults rather than at earlier values.
  SetMagnitudeDefaults();
  if (version < kFirstMagnitudeChunkVersion) return;
  fOffset = static_cast<SInt32>(stream.ReadUInt32());
  fCapOn = stream.ReadBool();
  fLowValue = stream.ReadInt32();
  fCap = stream.ReadInt32();
}

void TMagnitudeOptions::WriteToStream(LStream& stream, SInt32 version) const {
  TLabelOptions::WriteToStream(stream, version);
  if (version < kFirstMagnitudeChunkVersion) return;
  stream.WriteUInt32(static_cast<UInt32>(fOffset));
  stream.WriteBool(fCapOn);
  stream.WriteInt32(fLowValue);
  stream.WriteInt32(fCap);
}

void TMagnitudeOptions::LinkToPane(LPane* pane) {
  TLabelOptions::LinkToPane(pane);
  for (SInt32 id : {fOffsetSliderID, fCapControlID, fRangeSliderID})
    if (auto* control = FindControl<LControl>(pane, id)) control->Subscribe(this);
}

void TMagnitudeOptions::UpdatePane(LPane* pane) {
  TLabelOptions::UpdatePane(pane);
  // The pause covers every control update below, until the method returns.
  ListeningPause pause(this);
  if (auto* offset = FindControl<TNeoSlider>(pane, fOffsetSliderID)) offset->SetHighValue(fOffset);
  if (auto* cap = FindControl<LControl>(pane, fCapControlID)) cap->SetNumericValue(fCapOn ? 1 : 0);
  if (auto* range = FindControl<TNeoSlider>(pane, fRangeSliderID)) {
    // The range slider works in whole magnitudes, so a cap of 600 shows as 6.0.
    range->SetLowValue(fLowValue / 100.0);
    range->SetHighValue(fCap / 100.0);
  }
}

void TMagnitudeOptions::Assign(TSituation* situation, const TOptions& other) {
  TLabelOptions::Assign(situation, other);
  const auto* magnitudes = dynamic_cast<const TMagnitudeOptions*>(&other);
  // From options of another kind, only the label part is copied.
  if (!magnitudes) return;
  fOffset = magnitudes->fOffset;
  fCapOn = magnitudes->fCapOn;
  fLowValue = magnitudes->fLowValue;
  fCap = magnitudes->fCap;
}

void TMagnitudeOptions::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  auto* slider = dynamic_cast<TNeoSlider*>(static_cast<LPane*>(message.GetSender()));
  // Each id is checked against -1 first, so an unset control never matches a message number of -1.
  if (fCapControlID != -1 && number == fCapControlID) {
    fCapOn = message.GetParam() == 1;
  } else if (fRangeSliderID != -1 && number == fRangeSliderID && slider) {
    // Slider values go back to hundredths, truncated; a high value of 6.5 stores a cap of 650.
    fLowValue = static_cast<SInt32>(std::trunc(slider->GetLowValue() * 100.0));
    fCap = static_cast<SInt32>(std::trunc(slider->GetHighValue() * 100.0));
  } else if (fOffsetSliderID != -1 && number == fOffsetSliderID && slider) {
    fOffset = static_cast<SInt32>(std::trunc(slider->GetHighValue()));
    // Shift adds 100, one whole magnitude, on top of the slider's value.
    if (IsShiftKeyDown()) fOffset += kShiftOffset;
  } else {
    // Unmatched messages go to the label options and skip the redraw below.
    TLabelOptions::OnMessage(message);
    return;
  }
  RequestRedraw();
}

SInt16 TMagnitudeOptions::GetMagnitudeLimits(SInt32 changeCount, SInt16 viewLimit, SInt16& base,
                                             SInt16& lower) {
  // The limits are recomputed only when the change count differs, so a new viewLimit under the
  // same count returns the old values.
  if (changeCount != fCachedChangeCount) {
    fCachedChangeCount = changeCount;
    fCachedBase = viewLimit;
    fCachedLimit = static_cast<SInt16>(viewLimit + fOffset);
    // The lower limit is the smaller of the limit and the view limit. For example, view limit 650
    // and offset 100 give limit 750 and lower 650. With the cap on at 600, both become 600 and the
    // base stays 650.
    fCachedLower = fCachedLimit < viewLimit ? fCachedLimit : viewLimit;
    if (fCapOn) {
      if (fCap < fCachedLower) fCachedLower = static_cast<SInt16>(fCap);
      if (fCap < fCachedLimit) fCachedLimit = static_cast<SInt16>(fCap);
    }
  }
  base = fCachedBase;
  lower = fCachedLower;
  return fCachedLimit;
}

void TMagnitudeCutItem::SetCheckValue(bool on) {
  // Without options or a situation this does nothing; otherwise the change goes to the situation
  // as an undoable value list.
  if (!fOptions || !fSituation) return;
  auto* list = new TValueList(1, 2);
  LStr255 key;
  // This is the same key that ReadFromValueList reads into fCapOn.
  fOptions->MakeKey(kMagnitudeOptionsKeys, kKeyCapOn, key);
  list->SetBool(key, on, false);
  const LStr255 undoText(kUndoTexts, kUndoMagnitudeCap);
  const LStr255 redoText(kRedoTexts, kUndoMagnitudeCap);
  fSituation->ApplyUndoableValueList(fOptions, list, undoText, redoText);
}
