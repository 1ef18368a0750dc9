/*
 * Implements a situation's flowing time: the step and flow mode, the per-tick advance, and saving
 * and loading in value lists and streams. A seconds step computes each date afresh as the
 * reference date plus the clock time elapsed since ResetFlowReference, scaled by the step. A unit
 * step jumps one whole step whenever the preference interval has passed since fSetClock. Stream
 * loading parses the whole flow record into a FlowRecord before ApplyFlow touches the step.
 * Changes to the mode or step are announced with broadcasts 10011 and 10012.
 */
#include "time/TFlowingTime.h"

#include <cmath>

#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "utilities/CivilDateTime.h"
#include "utilities/TTimer.h"
#include "utilities/TValueList.h"

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kMicroseconds = 1000000;
// The preference's step interval counts sixtieths of a second.
constexpr double kMicrosecondsPerTick = 16666.666666666668;
// A continuous flow held up longer than this restarts from the date it shows.
constexpr double kRestartSeconds = 0.5;
// OnTimeSet counts real time as in sync while its date is within this many seconds of the system
// clock.
constexpr double kInSyncSeconds = 3.1;

// Unit value (days) and name of the unit codes of the older stream layout.
struct OldUnit {
  double days;
  SInt16 name;
};
// Maps a unit code to its length in days and its name; for example, code 3 gives 1/24 day, named
// hours. Code 2 and any unknown code fall to minutes (1/1440 day).
OldUnit OldUnitOfCode(SInt8 code) {
  switch (code) {
    case 1:
      return {0.000011574074074074073, kSecondsUnitName};
    case 3:
      return {0.041666666666666664, kHoursUnitName};
    case 4:
      return {0.9972695601851852, kSiderealDaysUnitName};
    case 5:
      return {1, kDaysUnitName};
    case 6:
      return {27.3216605324, kSiderealMonthsUnitName};
    case 7:
      return {29.530588853, kLunarMonthsUnitName};
    case 8:
      return {365, kYearsUnitName};
    default:  // 2 and any unknown code: minutes
      return {0.0006944444444444445, kMinutesUnitName};
  }
}

// Checks the bytes before a read, so a record that is cut short raises eofErr instead of returning
// partial values.
void NeedBytes(const LStream& stream, SInt32 count) {
  if (stream.BytesLeft() < count) RaiseError(eofErr);
}

}  // namespace

// SetTimeStep and SetFlowMode each broadcast. SetFlowMode does nothing when the preference's mode
// equals the current one.
TFlowingTime::TFlowingTime() {
  const TPreferences& preferences = CurrentPreferences();
  SetTimeStep(preferences.fDefaultTimeStep);
  SetFlowMode(preferences.fTimeFlowSetting);
}

TFlowingTime::TFlowingTime(LStream* stream) : TTime(stream) {
  if (stream) ReadFlowFromStream(*stream, GetDocumentReadVersion());
}

TFlowingTime::~TFlowingTime() = default;

// Queries -------------------------------------------------------------------------------------

void TFlowingTime::GetStepParts(double& count, LString& name, double& unitValue) const {
  count = fStep.GetCount();
  name = fStep.GetName();
  unitValue = fStep.GetValue();
}

// For a seconds step, value × count counts seconds. For example, value 1 and count 60 gives 60 /
// 86400 ≈ 0.000694 days. Any other step already counts days.
double TFlowingTime::GetStepInDays() const {
  const double days = fStep.GetValue() * fStep.GetCount();
  return fStep.CountsSeconds() ? days / kSecondsPerDay : days;
}

// The 1.1 bound lets a seconds step whose unit value is about 1 count as real time.
bool TFlowingTime::IsRealTime() const {
  return fFlowMode == kFlowForward && fStep.CountsSeconds() && fStep.GetCount() == 1 &&
         fStep.GetValue() < 1.1;
}

// Changes -------------------------------------------------------------------------------------

void TFlowingTime::ResetFlowReference() {
  // The continuous flow in Advance measures every date from this pair of date and clock, so each
  // reset restarts both the flow and the span checked by the flow limit.
  fFlowReferenceDate = fJulianDate;
  fFlowReferenceClock = GetMicroseconds();
}

// A seconds step resets the reference, so the time that passed under the old mode is not applied
// under the new one.
void TFlowingTime::SetFlowMode(SInt32 mode) {
  if (mode == fFlowMode) return;
  fFlowMode = mode;
  if (fStep.CountsSeconds())
    ResetFlowReference();
  else
    fInSync = false;
  Broadcast(TMessage(kMsgFlowModeChanged, 0, this));
}

void TFlowingTime::SetTimeStep(const TTimeStep& step) {
  fStep = step;
  ResetFlowReference();
  Broadcast(TMessage(kMsgTimeStepChanged, 0, this));
}

// The goForward path may broadcast 10011 through SetFlowMode before this method broadcasts 10012.
void TFlowingTime::SetStepSeconds(double secondsPerSecond, bool goForward) {
  fStep.SetScaledCount(secondsPerSecond);
  ResetFlowReference();
  if (goForward) SetFlowMode(kFlowForward);
  Broadcast(TMessage(kMsgTimeStepChanged, 0, this));
}

void TFlowingTime::SetToNow(bool startRealTime) {
  TTime::SetToNow(startRealTime);
  if (startRealTime) SetStepSeconds(1, true);
  // This runs after the step change, so a plain SetToNow sets fInSync only when the step already
  // makes real time.
  if (IsRealTime()) fInSync = true;
}

void TFlowingTime::OnTimeSet() {
  // For example, real time 2 s behind the system clock is in sync (2 ≤ 3.1), and 4 s behind is
  // not.
  fInSync = IsRealTime() &&
            std::fabs(GetSystemClockJulianDate() - fJulianDate) * kSecondsPerDay <= kInSyncSeconds;
}

// Advance -------------------------------------------------------------------------------------

void TFlowingTime::MoveFlowing(double days) {
  // A backward flow negates the step.
  const double date = fJulianDate + (fFlowMode == kFlowBackward ? -days : days);
  if (std::isnan(date)) return;  // a step that is no number moves nothing
  SetFlowingJulianDate(date);
}

// Nothing moves while the scene is tracking and holding the time. perSecond is the number of days
// the flow covers in one real second. For example, a seconds step of value 1 and count 60 gives 60
// / 86400 days each second.
void TFlowingTime::Advance(TScene* scene) {
  if (scene && scene->IsTrackingHoldingTime()) return;
  const double now = GetMicroseconds();
  const double perSecond = fStep.GetValue() * fStep.GetCount() / kSecondsPerDay;

  if (fFlowMode != kFlowStopped && fStep.CountsSeconds()) {
    const double elapsed = (now - fSetClock) / kMicroseconds;
    if (elapsed < 0) {
      // the clock went back: nothing moves
    } else if (elapsed > kRestartSeconds && !IsRealTime()) {
      ResetFlowReference();
      fSetClock = now;
    } else if (scene && scene->IsRecordingMovie()) {
      // While a movie is recording, each frame advances the time by 1/30 of a second of flow,
      // whatever the wall clock does.
      MoveFlowing(perSecond / 30);
    } else {
      // t counts seconds since the reference clock. One sixtieth of a second is added once a frame
      // time is known, and another when the last frame took longer than 1000/60 ms. For example, a
      // 20 ms frame adds 2/60 s.
      double t = (now - fFlowReferenceClock) / kMicroseconds;
      const double lastFrame = scene ? scene->GetLastFrameMilliseconds() : 0;
      if (lastFrame > 0) t += 1.0 / 60;
      if (lastFrame > 1000.0 / 60) t += 1.0 / 60;
      if (fFlowMode == kFlowBackward) t = -t;
      // The date is recomputed from the reference, not added to the previous frame's date, so the
      // error does not accumulate from frame to frame.
      const double date = fFlowReferenceDate + t * perSecond;
      if (!std::isnan(date)) SetFlowingJulianDate(date);
    }
  } else if (fFlowMode != kFlowStopped && !(scene && scene->IsRedrawPending()) &&
             now - fSetClock >= CurrentPreferences().fDiscreteStepInterval * kMicrosecondsPerTick) {
    MoveFlowing(fStep.GetValue() * fStep.GetCount());
  }

  TSituation* situation = scene ? scene->GetSituation() : nullptr;
  // The limit is measured from the last flow reference. Stopping broadcasts 10011 through
  // SetFlowMode, then 10510.
  if (situation && situation->GetFlowLimitMode() == kFlowLimitSpan &&
      std::fabs(fJulianDate - fFlowReferenceDate) > situation->GetFlowLimitDays()) {
    SetFlowMode(kFlowStopped);
    Broadcast(TMessage(kMsgFlowLimitReached, 0, this));
  }
}

// Value lists ---------------------------------------------------------------------------------

void TFlowingTime::WriteToValueList(TValueList& list) const {
  WriteTimeToValueList(list, true);
  WriteFlowToValueList(list);
}

void TFlowingTime::WriteTimeToValueList(TValueList& list, bool withNowWord) const {
  TTime::WriteToValueList(list);
  // While in sync, the now word replaces the Julian date that the base class just wrote.
  if (withNowWord && fInSync)
    list.SetStringAt(kTimeKeysListID, kTimeJulianDateKey,
                     LStr255(TValueList::kWordsListID, kTimeNowWordIndex), false);
}

void TFlowingTime::WriteFlowToValueList(TValueList& list) const {
  list.SetShortAt(kTimeKeysListID, kTimeFlowModeKey, static_cast<SInt16>(fFlowMode), false);
  fStep.WriteToValueList(list, TValueList::KeyAt(kTimeKeysListID, kTimeStepPrefixKey), LStr255());
}

void TFlowingTime::ReadFromValueList(const TValueList& list) {
  TTime::ReadFromValueList(list);

  // Only a change in the step's length resets the flow reference. Any difference at all, such as
  // the name alone, still counts as a step change for the 10012 broadcast.
  const double lengthBefore = fStep.GetValue() * fStep.GetCount();
  const TTimeStep before(fStep);
  fStep.ReadFromValueList(list, TValueList::KeyAt(kTimeKeysListID, kTimeStepPrefixKey), LStr255());
  const bool stepChanged = !fStep.IsSameAs(before);
  if (fStep.GetValue() * fStep.GetCount() != lengthBefore) ResetFlowReference();

  SInt16 mode = static_cast<SInt16>(fFlowMode);
  list.GetShortAt(kTimeKeysListID, kTimeFlowModeKey, mode);
  // Mode 4 is not stored as a mode; it becomes a 1 s/s forward seconds step.
  if (mode == kFlowRealTime)
    SetStepSeconds(1, true);
  else if (mode >= kFlowBackward && mode <= kFlowForward)
    SetFlowMode(mode);
  // any other number is no flow mode: the flow stays as it is

  if (stepChanged) Broadcast(TMessage(kMsgTimeStepChanged, 1, this));
}

// Streams -------------------------------------------------------------------------------------

void TFlowingTime::WriteToStream(LStream& stream, SInt32 version) const {
  // The fields follow the order that ParseFlow reads in its newer branch.
  TTime::WriteToStream(stream, version);
  stream.WriteDouble(fStep.GetCount());
  stream.WriteDouble(fStep.GetValue());
  stream.WritePString(fStep.GetName());
  stream.WriteInt16(static_cast<SInt16>(fFlowMode));
}

// Raises eofErr when fewer than 8 bytes remain, and 'asrt' for NaN or infinity.
double TFlowingTime::ReadFiniteDouble(LStream& stream) {
  NeedBytes(stream, static_cast<SInt32>(sizeof(double)));
  const double value = stream.ReadDouble();
  if (!std::isfinite(value)) RaiseError('asrt');
  return value;
}

// Static and reads into the record only, so a raise leaves the time untouched.
TFlowingTime::FlowRecord TFlowingTime::ParseFlow(LStream& stream, SInt32 version) {
  FlowRecord record;
  if (version >= kFlowStreamStepVersion) {
    record.count = ReadFiniteDouble(stream);
    record.unitValue = ReadFiniteDouble(stream);
    stream.ReadPString(record.name);  // raises when cut short
    NeedBytes(stream, 2);
    record.mode = stream.ReadInt16();
    // The layout holds no seconds flag: the speed scales name the seconds steps.
    record.countsSeconds = TTimeStep::IsScaleName(record.name);
  } else {
    // The older layout is 22 bytes: a real-time flag byte, an unused double, an Int32 count, an
    // Int8 unit code and a direction double. A direction of -1 means backward, 1 means forward,
    // and any other value means stopped.
    NeedBytes(stream, 1 + 8 + 4 + 1 + 8);
    record.realTime = stream.ReadUInt8() != 0;
    stream.ReadDouble();  // not used
    record.count = stream.ReadInt32();
    const OldUnit unit = OldUnitOfCode(stream.ReadInt8());
    const double direction = stream.ReadDouble();
    record.unitValue = unit.days;
    record.name = LStr255(kTimeTextsListID, unit.name);
    record.mode = direction == -1 ? kFlowBackward : direction == 1 ? kFlowForward : kFlowStopped;
  }
  return record;
}

// The step parts are set directly, without a broadcast. The real-time flag takes precedence over
// the mode, and a mode outside 1 to 3 leaves the mode as it was. With real time, 10012 is
// broadcast twice: once from SetStepSeconds and once at the end.
void TFlowingTime::ApplyFlow(const FlowRecord& record) {
  fStep.SetCount(record.count);
  fStep.SetValue(record.unitValue);
  fStep.SetName(record.name);
  fStep.SetCountsSeconds(record.countsSeconds);
  if (record.realTime)
    SetStepSeconds(1, true);
  else if (record.mode >= kFlowBackward && record.mode <= kFlowForward)
    SetFlowMode(record.mode);
  Broadcast(TMessage(kMsgTimeStepChanged, 0, this));
}

void TFlowingTime::ReadFlowFromStream(LStream& stream, SInt32 version) {
  ApplyFlow(ParseFlow(stream, version));
}

void TFlowingTime::ReadFromStream(LStream& stream, SInt32 version) {
  // Both parts are read before either is applied, so a damaged record changes nothing.
  const double date = ReadFiniteDouble(stream);
  // The date and the flow record are both read before SetJulianDate, so a raise at any field
  // leaves the date and the step as they were.
  const FlowRecord record = ParseFlow(stream, version);
  SetJulianDate(date, true);
  ApplyFlow(record);
  Broadcast(TMessage(kMsgTimeChanged, 0, this));
  Broadcast(TMessage(kMsgTimeChangedShown, 0, this));
}
