/*
 * Records rows rather than drawing: each value row or section title is appended in order, the
 * colour argument is not kept, and the instance pointer follows the newest floater until it is
 * destroyed.
 */
#include "skylayers/TDebugFloater.h"

TDebugFloater* TDebugFloater::sInstance = nullptr;

TDebugFloater::TDebugFloater() {
  sInstance = this;
}

TDebugFloater::~TDebugFloater() {
  if (sInstance == this) sInstance = nullptr;
}

void TDebugFloater::DrawValueRow(const LString& label, const LString& value, bool ruleAbove,
                                 const QDColour&) {
  fRows.push_back({label.ToStdString(), value.ToStdString(), ruleAbove, false});
}

void TDebugFloater::DrawSectionTitle(const LString& title) {
  fRows.push_back({title.ToStdString(), std::string(), false, true});
}

// All three channels at their maximum, 0xFFFF.
QDColour TDebugFloater::StandardColour() {
  return QDColour{0xFFFF, 0xFFFF, 0xFFFF};
}
