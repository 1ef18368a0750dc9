// The time of a situation: an instant that runs forwards or backwards by a time step, either
// continuously (a seconds step: computed afresh at each tick from where the flow started, so it
// does not drift with the frame rate) or in whole steps at an interval (a unit step). Real time
// is a forward flow at one second per second; the time records whether it keeps step with the
// computer's clock.
#pragma once

#include <optional>

#include "time/TTime.h"
#include "time/TTimeStep.h"

class TScene;
class TSituation;

// Messages of the flowing time.
enum : SInt32 {
  kMsgFlowModeChanged = 10011,
  kMsgFlowLimitReached = 10510,  // the situation's flow limit stopped the time
  kMsgTimeLinkChanged = 10115,   // time linked or unlinked for all views (the shared time sends it)
};

// Flow modes. kFlowRealTime is read from value lists and commands only: forward at 1 s/s.
enum : SInt32 {
  kFlowBackward = 1,
  kFlowStopped = 2,
  kFlowForward = 3,
  kFlowRealTime = 4,
};

// Item of string list 10090: the flow mode.
enum : SInt16 { kTimeFlowModeKey = 2 };
// Item of string list 10086: a transition time in seconds over which a change is animated.
enum : SInt16 { kViewKeysListID = 10086, kViewTransitionKey = 10 };
// Items of the undo texts (lists 11000 and 11001) of the time commands.
enum : SInt16 {
  kUndoTextsListID = 11000,
  kUndoSetTimeIndex = 19,
  kUndoFlowIndex = 21,
  kUndoStopIndex = 22,
};

// Stream versions from this one on hold the step as count, unit value and name.
constexpr SInt32 kFlowStreamStepVersion = 21;

class TFlowingTime : public TTime {
 public:
  static constexpr FourCharCode kClassID = 'FlTi';

  // J2000.0, stopped, then the preferences' default step and flow mode.
  TFlowingTime();
  // The instant's stream constructor, then the flow in the layout of the document stream being
  // read (GetReaderStreamVersion).
  explicit TFlowingTime(LStream* stream);
  ~TFlowingTime() override;

  FourCharCode GetClassID() const override { return kClassID; }
  // The instant's keys, then the step (prefix (10090, 7)) and the flow mode (10090, 2); 4
  // starts real time. 10012 with parameter 1 when the step changed.
  void ReadFromValueList(const TValueList& list) override;
  // WriteTimeToValueList with the now word, then WriteFlowToValueList.
  void WriteToValueList(TValueList& list) const override;
  // The date, then the flow, then 9700 and 9701. A record cut short raises eofErr, one whose
  // date or step is no finite number 'asrt'; either leaves the time as it was.
  void ReadFromStream(LStream& stream, SInt32 version) override;
  // The instant's record, then count, unit value, unit name and flow mode.
  void WriteToStream(LStream& stream, SInt32 version) const override;
  // The clock's present; with startRealTime also a forward flow at 1 s/s. In sync when that is
  // real time.
  void SetToNow(bool startRealTime) override;
  // In sync: real time within 3.1 s of the system clock.
  void OnTimeSet() override;

  // (10090, 2) = the flow mode, then the step with the prefix (10090, 7).
  virtual void WriteFlowToValueList(TValueList& list) const;
  // The Julian date; with withNowWord while in sync the now word (10093, 10) in its place, so
  // that a document saved showing real time opens at the moment it is opened.
  virtual void WriteTimeToValueList(TValueList& list, bool withNowWord) const;
  // An undoable command that sets the situation's time to now (with realTimeStep also at 1 s/s),
  // animated over the preferences' transition time when asked.
  virtual void PostTimeChange(TSituation* situation, bool realTimeStep, bool withTransition);

  // The flow of the older (version <= 20) or newer layout, then 10012. Raises as
  // ReadFromStream does, before anything changes.
  void ReadFlowFromStream(LStream& stream, SInt32 version);

  SInt32 GetFlowMode() const { return fFlowMode; }
  bool IsInSync() const { return fInSync; }
  void GetTimeStep(TTimeStep& out) const { out = fStep; }
  const TTimeStep& GetTimeStep() const { return fStep; }
  void GetStepParts(double& count, LString& name, double& unitValue) const;
  // Unit value x count, divided by 86400 for a seconds step.
  double GetStepInDays() const;
  double GetPreviousStepTime() const { return fJulianDate - GetStepInDays(); }
  double GetNextStepTime() const { return fJulianDate + GetStepInDays(); }
  // Forward at one second per second.
  bool IsRealTime() const;

  // The flow starts again from the date shown, now.
  void ResetFlowReference();
  // A new mode: a seconds step restarts its flow, a unit step leaves sync; then 10011. The
  // current mode changes nothing.
  void SetFlowMode(SInt32 mode);
  // Copies the step, restarts the flow, 10012.
  void SetTimeStep(const TTimeStep& step);
  // A seconds step of that speed, flowing forward when asked; 10012. (1, true) is real time.
  void SetStepSeconds(double secondsPerSecond, bool goForward);

  // One idle tick of a scene: continuous or stepped flow, then the situation's flow limit.
  void Advance(TScene* scene);

  // Time commands of a situation, undoable: a new date (with the transition time when asked),
  // and a flow mode with an optional date. Without a situation the flow command only changes
  // the preferences' default flow mode.
  static void PostSetTimeCommand(TSituation* situation, double julianDate, bool withTransition);
  static void PostFlowModeCommand(TSituation* situation, SInt32 mode,
                                  std::optional<double> julianDate);

 private:
  // A flow record read from a stream, applied only once it is whole.
  struct FlowRecord {
    double count = 1;
    double unitValue = 0;
    LStr255 name;
    SInt32 mode = kFlowStopped;
    bool realTime = false;
    bool countsSeconds = false;
  };
  static FlowRecord ParseFlow(LStream& stream, SInt32 version);
  void ApplyFlow(const FlowRecord& record);
  static double ReadFiniteDouble(LStream& stream);
  void MoveFlowing(double days);

  bool fInSync = false;
  SInt32 fFlowMode = kFlowStopped;
  TTimeStep fStep;
};

// Linked time: every open scene's situation uses one shared flowing time while on. Linking takes
// the current scene's date, step and flow for all; unlinking gives each situation's own time the
// shared time's and stops the shared one. The shared time broadcasts 10115 at each change.
// Answers the switch as it was.
bool SetGlobalTimeLink(bool link);
bool IsGlobalTimeLinked();
