#include "framework/win32/LTabsControl.h"

#include "framework/core/LStream.h"

namespace {
constexpr SInt16 kActiveBackground = 7;
constexpr SInt16 kInactiveBackground = 8;
}  // namespace

LTabsControl::LTabsControl(LStream* stream) : LControlView(stream, kTabsControlImpId) {
  const SInt16 initialTab = stream->ReadInt16();
  SInt32 value = 0, minimum = 0, maximum = 0;
  if (LControlImp* implementation = fSubPane->GetImplementation())
    implementation->GetValueAndRange(value, minimum, maximum);
  fSubPane->SetMinimum(minimum);
  fSubPane->SetMaximum(maximum);
  fSubPane->StoreValue(minimum - 1);
  SetNumericValue(initialTab);
  SetBackgroundKinds(kActiveBackground, kInactiveBackground);
}

void LTabsControl::SetTabEnabled(SInt16 tab, bool enabled) {
  const UInt8 flag = enabled ? 1 : 0;
  SetPartData(tab, 'enab', 1, &flag);
}
