#include "framework/win32/LControl.h"

#include "framework/core/LStream.h"
#include "framework/core/TMessage.h"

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

void LControl::SetNumericValue(SInt32 value) {
  if (value < fMinValue) value = fMinValue;
  if (value > fMaxValue) value = fMaxValue;
  if (value == fValue) return;
  fValue = value;
  BroadcastValue();
}

void LControl::SetMinimum(SInt32 minimum) {
  fMinValue = minimum;
  if (fValue < minimum) SetNumericValue(minimum);
}

void LControl::SetMaximum(SInt32 maximum) {
  fMaxValue = maximum;
  if (fValue > maximum) SetNumericValue(maximum);
}

void LControl::BroadcastValue() {
  if (fValueMessage != 0) Broadcast(TMessage(fValueMessage, fValue, this));
}
