// Agents animate one value of a situation over real time, each on its own timer so the speed
// does not depend on the frame rate. The situation keeps, steps, finishes and deletes them.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TTimer.h"

class FadeState;
class TOptions;
class TSelection;
class TSituation;
class TValueList;

// 13001: a fading switch changed its level.
enum : SInt32 { kMsgFadeLevelChanged = 13001 };

class TAgent {
 public:
  explicit TAgent(TSituation* situation) : fSituation(situation) {}
  virtual ~TAgent() = default;
  TAgent(const TAgent&) = delete;
  TAgent& operator=(const TAgent&) = delete;

  // True when the other agent drives the same target, so that it is replaced.
  virtual bool IsSameTarget(const TAgent& other) const;
  virtual bool IsActive() const { return true; }
  virtual void Step() {}
  // Jumps to the end state; the situation then removes the agent.
  virtual void Finish() {}
  virtual void ReadParameters(const TValueList&) {}
  virtual void WriteParameters(TValueList&) const {}

  TSituation* GetSituation() const { return fSituation; }

 protected:
  // Hands the agent back to the situation, which deletes it once the running loop returns.
  void Remove();

  TSituation* fSituation;
};

// Moves a double to a goal at a rate in seconds per unit (clamped to [0.02, 100]; not a number
// becomes 50.01).
class TFadingDoubleAgent : public TAgent {
 public:
  TFadingDoubleAgent(TSituation* situation, double* target, double goal, double secondsPerUnit);
  void Step() override;
  void Finish() override;

  double GetGoal() const { return fGoal; }
  double GetSecondsPerUnit() const { return fSecondsPerUnit; }

 protected:
  double* fTarget;
  double fGoal;
  bool fIncreasing;
  double fStartValue;
  double fSecondsPerUnit;
  TTimer fTimer;
};

// Moves an options object's brightness to a goal.
class TLayerBrightnessAgent : public TFadingDoubleAgent {
 public:
  TLayerBrightnessAgent(TSituation* situation, TOptions* options, double goal,
                        double secondsPerUnit);
  bool IsSameTarget(const TAgent& other) const override;
  TOptions* GetOptions() const { return fOptions; }
  double GetTarget() const { return fGoal; }

 private:
  TOptions* fOptions;
};

// Moves a fade state's level towards its on flag over the state's duration, broadcasting 13001
// at every change and once when it finishes.
class TFadingBooleanAgent : public TAgent, public LBroadcaster {
 public:
  TFadingBooleanAgent(TSituation* situation, FadeState* state, LListener* listener);
  bool IsSameTarget(const TAgent& other) const override;
  void Step() override;
  void Finish() override;

  FadeState* GetState() const { return fState; }
  double GetDuration() const { return fDuration; }

 protected:
  FadeState* fState;
  bool fTargetOn;
  double fStartLevel;
  double fDuration;
  TTimer fTimer;
};

// Fades a selection's marker in, over one second; removed when the selection is destroyed.
class TFadeSelectionOnAgent : public TFadingBooleanAgent, public LListener {
 public:
  TFadeSelectionOnAgent(TSituation* situation, TSelection* selection);
  bool IsSameTarget(const TAgent& other) const override;
  void OnMessage(const TMessage& message) override;
  TSelection* GetSelection() const { return fSelection; }

 protected:
  TSelection* fSelection;
};

// Fades a leaving selection out; at the end the situation deletes that selection.
class TFadeSelectionOffAgent : public TFadeSelectionOnAgent {
 public:
  TFadeSelectionOffAgent(TSituation* situation, TSelection* selection);
  bool IsSameTarget(const TAgent& other) const override;
  void Finish() override;
};
