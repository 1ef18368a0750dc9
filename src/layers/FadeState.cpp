/*
 * Implements the fade switch. Each constructor and copy takes a fresh identifier from the global
 * counter. SetOn and AssignFrom either jump the level or hand the fade to a TFadingBooleanAgent in
 * the situation. The stream methods write and read the four state fields in one fixed order.
 */
#include "layers/FadeState.h"

#include "application/TXApplication.h"
#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "scene/TAgent.h"

SInt32 gNextFadeStateID = 1;

// Post-increment: the first record takes 1, and the counter moves on for the next one.
FadeState::FadeState() : fIdentifier(gNextFadeStateID++) {}

FadeState::FadeState(bool on) : fIdentifier(gNextFadeStateID++), fOn(on), fLevel(on ? 1.0 : 0.0) {}

FadeState::FadeState(const FadeState& other)
    : fDuration(other.fDuration),
      fFadingEnabled(other.fFadingEnabled),
      fIdentifier(gNextFadeStateID++),
      fOn(other.fOn),
      fLevel(other.fLevel) {}

// Copies the state but keeps this record's own identifier, so agents bound to it still find it.
FadeState& FadeState::operator=(const FadeState& other) {
  fDuration = other.fDuration;
  fFadingEnabled = other.fFadingEnabled;
  fOn = other.fOn;
  fLevel = other.fLevel;
  return *this;
}

void FadeState::SetOn(bool on, TSituation* situation, LListener* listener) {
  // An unchanged state returns early, so no second agent starts for the same switch.
  if (on == IsOn()) return;
  fOn = on;
  const TXApplication* application = TXApplication::GetApplication();
  if (application && application->fPreferences.fLayerOptionsSwitch && fFadingEnabled && situation) {
    // The level is left as it is; the agent moves it, so a record switched off stays visible until
    // its level reaches 0.
    situation->AddAgent(new TFadingBooleanAgent(situation, this, listener));
    return;
  }
  fLevel = on ? 1.0 : 0.0;
}

void FadeState::AssignFrom(const FadeState& other, TSituation* situation, LListener* listener) {
  fDuration = other.fDuration;
  fFadingEnabled = other.fFadingEnabled;
  // Duration and flag are taken first, so a fade started by SetOn runs with the other's settings.
  SetOn(other.IsOn(), situation, listener);
}

void FadeState::WriteToStream(LStream& stream) const {
  stream.WriteBool(fOn != 0);
  stream.WriteDouble(fLevel);
  stream.WriteBool(fFadingEnabled != 0);
  stream.WriteDouble(fDuration);
}

void FadeState::ReadFromStream(LStream& stream) {
  fOn = stream.ReadBool();
  fLevel = stream.ReadDouble();
  fFadingEnabled = stream.ReadBool();
  fDuration = stream.ReadDouble();
}
