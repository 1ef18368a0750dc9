// Agents that change a situation's state over time, as far as the options use them: the
// record they work on and their target. They are kept by the situation; nothing steps them yet.
#pragma once

#include "platform/quicktime/MacTypes.h"

class FadeState;
class LListener;
class TOptions;

class TAgent {
 public:
  TAgent() = default;
  virtual ~TAgent() = default;
  TAgent(const TAgent&) = delete;
  TAgent& operator=(const TAgent&) = delete;
};

// Moves a fade state's level towards its on flag, reporting each step (13001) to the listener.
class TFadingBooleanAgent : public TAgent {
 public:
  TFadingBooleanAgent(FadeState* state, LListener* listener) : fState(state), fListener(listener) {}
  FadeState* GetState() const { return fState; }
  LListener* GetListener() const { return fListener; }

 private:
  FadeState* fState;
  LListener* fListener;
};

// Moves an options object's brightness to a target over a duration in seconds.
class TLayerBrightnessAgent : public TAgent {
 public:
  TLayerBrightnessAgent(TOptions* options, double target, double seconds)
      : fOptions(options), fTarget(target), fSeconds(seconds) {}
  TOptions* GetOptions() const { return fOptions; }
  double GetTarget() const { return fTarget; }
  double GetSeconds() const { return fSeconds; }

 private:
  TOptions* fOptions;
  double fTarget;
  double fSeconds;
};
