/*
 * Agents move a value towards an end state by real time: each Step reads the agent's own timer and
 * sets the value as a linear function of elapsed seconds, and once the end is reached Finish
 * writes the end state and removes the agent. The double agents move a pointed-to number at a
 * fixed rate; the boolean agents move a fade state's level over a duration and broadcast each
 * change. The selection agents also listen to their selection, so they drop out when it is
 * destroyed.
 */
#include "scene/TAgent.h"

#include <algorithm>
#include <cmath>

#include "layers/FadeState.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "selection/TSelection.h"

bool TAgent::IsSameTarget(const TAgent&) const {
  return false;
}

void TAgent::Remove() {
  if (fSituation) fSituation->RemoveAgent(this);
}

namespace {
// The rate is kept finite and at least 0.02, so the division in Step stays bounded; 0.001 becomes
// 0.02 and 500 becomes 100.
double ClampSecondsPerUnit(double seconds) {
  if (std::isnan(seconds)) return 50.01;
  return std::clamp(seconds, 0.02, 100.0);
}
}  // namespace

// Direction and start are fixed here from the current value; with a null target the agent counts
// as decreasing from 0 and only runs out its time.
TFadingDoubleAgent::TFadingDoubleAgent(TSituation* situation, double* target, double goal,
                                       double secondsPerUnit)
    : TAgent(situation),
      fTarget(target),
      fGoal(goal),
      fIncreasing(target && *target < goal),
      fStartValue(target ? *target : 0),
      fSecondsPerUnit(ClampSecondsPerUnit(secondsPerUnit)) {}

void TFadingDoubleAgent::Step() {
  // The distance covered is elapsed seconds over seconds per unit: start 0.2, goal 1 and rate 2
  // give 0.7 after 1 s, and the goal is reached at 1.6 s.
  const double d = fTimer.ElapsedSeconds() / fSecondsPerUnit;
  const double c = fIncreasing ? fStartValue + d : fStartValue - d;
  // When the start already equals the goal, the direction is decreasing and c <= goal holds on the
  // first step, so the agent finishes at once.
  if (fIncreasing ? c >= fGoal : c <= fGoal) {
    Finish();
    return;
  }
  if (fTarget) *fTarget = c;
}

void TFadingDoubleAgent::Finish() {
  if (fTarget) *fTarget = fGoal;
  Remove();
}

TLayerBrightnessAgent::TLayerBrightnessAgent(TSituation* situation, TOptions* options, double goal,
                                             double secondsPerUnit)
    : TFadingDoubleAgent(situation, options ? &options->BrightnessValue() : nullptr, goal,
                         secondsPerUnit),
      fOptions(options) {}

bool TLayerBrightnessAgent::IsSameTarget(const TAgent& other) const {
  // Two brightness agents match only when they drive the same options object.
  const auto* agent = dynamic_cast<const TLayerBrightnessAgent*>(&other);
  return agent && agent->fOptions == fOptions;
}

// The on flag, level and duration are copied once here, so a later change to the state's flag does
// not redirect this agent.
TFadingBooleanAgent::TFadingBooleanAgent(TSituation* situation, FadeState* state,
                                         LListener* listener)
    : TAgent(situation),
      fState(state),
      fTargetOn(state && state->IsOn()),
      fStartLevel(state ? state->GetLevel() : 0),
      fDuration(state ? state->GetDuration() : 0) {
  if (listener) Subscribe(listener);
}

bool TFadingBooleanAgent::IsSameTarget(const TAgent& other) const {
  const auto* agent = dynamic_cast<const TFadingBooleanAgent*>(&other);
  // States are compared by identifier rather than by address, and an agent without a state matches
  // nothing.
  return agent && fState && agent->fState &&
         agent->fState->GetIdentifier() == fState->GetIdentifier();
}

void TFadingBooleanAgent::Step() {
  if (!fState) return;
  const double t = fTimer.ElapsedSeconds();
  if (t > fDuration || fDuration <= 0) {
    Finish();
    return;
  }
  const double u = t / fDuration;
  // The level moves one unit per duration from where it started. A fade from 0.4 towards on over 2
  // s therefore reaches 1 at 1.2 s and ends early.
  const double level = fTargetOn ? fStartLevel + u : fStartLevel - u;
  if (fTargetOn ? level >= 1 : level <= 0) {
    Finish();
    return;
  }
  fState->SetLevel(level);
  Broadcast(TMessage(kMsgFadeLevelChanged));
}

void TFadingBooleanAgent::Finish() {
  // The end state is set outright, and the message below goes out even when the state has been
  // cleared.
  if (fState) fState->SetOnImmediately(fTargetOn);
  Broadcast(TMessage(kMsgFadeLevelChanged));
  Remove();
}

TFadeSelectionOnAgent::TFadeSelectionOnAgent(TSituation* situation, TSelection* selection)
    : TFadingBooleanAgent(situation, selection ? &selection->fFade : nullptr, nullptr),
      fSelection(selection) {
  // This replaces the duration the base constructor copied from the state.
  fDuration = 1.0;
  if (selection) selection->Subscribe(this);
}

bool TFadeSelectionOnAgent::IsSameTarget(const TAgent& other) const {
  const auto* agent = dynamic_cast<const TFadeSelectionOnAgent*>(&other);
  // An off agent is also an on agent by inheritance, so it is ruled out explicitly. A match also
  // needs the same situation and the same or an equivalent selection.
  if (!agent || dynamic_cast<const TFadeSelectionOffAgent*>(&other) ||
      agent->fSituation != fSituation)
    return false;
  return fSelection && agent->fSelection &&
         (fSelection == agent->fSelection || fSelection->IsSameAs(*agent->fSelection));
}

void TFadeSelectionOnAgent::OnMessage(const TMessage& message) {
  if (message.GetMessageNumber() != kMsgSelectionDestroyed || !fSelection) return;
  const auto* selectionMessage = dynamic_cast<const TSelectionMessage*>(&message);
  if (!selectionMessage || selectionMessage->GetFirst() != fSelection) return;
  // The selection is going: forget it and its fade state before anything else runs.
  fSelection = nullptr;
  // With the state cleared, Step returns at once and the base Finish skips the state.
  fState = nullptr;
  Remove();
}

TFadeSelectionOffAgent::TFadeSelectionOffAgent(TSituation* situation, TSelection* selection)
    : TFadeSelectionOnAgent(situation, selection) {}

bool TFadeSelectionOffAgent::IsSameTarget(const TAgent& other) const {
  const auto* agent = dynamic_cast<const TFadeSelectionOffAgent*>(&other);
  return agent && agent->fSituation == fSituation && fSelection && agent->fSelection &&
         (fSelection == agent->fSelection || fSelection->IsSameAs(*agent->fSelection));
}

void TFadeSelectionOffAgent::Finish() {
  TSelection* selection = fSelection;
  if (!selection) {
    Remove();
    return;
  }
  // Unlike the base Finish, this path broadcasts no 13001.
  selection->fFade.SetLevel(0);
  // Deleting the selection broadcasts 10400, which removes this agent (deferred).
  if (fSituation && fSituation->DeleteFadingOutSelection(selection)) return;
  // This is reached when there is no situation or the deletion reports false.
  Remove();
}
