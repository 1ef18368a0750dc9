#include "layers/TOptions.h"

#include "application/TXApplication.h"

namespace {
constexpr UInt16 kCheckMark = 18;
}

void TOptions::Assign(TSituation* situation, const TOptions& source) {
  const TXApplication* application = TXApplication::GetApplication();
  const bool fading = application && application->fFadingAllowed;
  if (fading && situation && source.fBrightness != fBrightness) {
    ++fGradualChanges;
    fLastFadeSituation = situation;
  }
  fOn = source.fOn;
  fOpacity = source.fOpacity;
  fBrightness = source.fBrightness;
}

void TOptions::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                               unsigned char*, TSituation*) {
  if (command == 0) return;
  if (command == fToggleCommand) {
    enabled = true;
    usesMark = true;
    mark = fOn ? kCheckMark : 0;
  } else if (command == fSecondCommand) {
    enabled = true;
  }
}

bool TOptions::HandleCommand(SInt32 command, TSituation*) {
  if (command == 0 || command != fToggleCommand) return false;
  fOn = !fOn;
  BroadcastChanged();
  return true;
}

void TLabelOptions::Assign(TSituation* situation, const TOptions& source) {
  TOptions::Assign(situation, source);
  if (const auto* labels = dynamic_cast<const TLabelOptions*>(&source)) {
    fLabelsShown = labels->fLabelsShown;
    fLabelLevel = labels->fLabelLevel;
    fFont.CopyFrom(&labels->fFont);
  }
}
