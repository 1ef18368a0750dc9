// Linked time and the undoable time commands of a situation.
#include <memory>

#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "utilities/TTimer.h"
#include "utilities/TValueList.h"

namespace {

// Records whether every situation uses the shared flowing time rather than its own; false at
// start.
bool sTimeLinked = false;

// A command list: attribute 1, version 2.
std::unique_ptr<TValueList> NewCommandList() {
  return std::make_unique<TValueList>(1, 2);
}

void PutTransition(TValueList& list) {
  list.SetDoubleAt(kViewKeysListID, kViewTransitionKey, CurrentPreferences().fCrossFadeSeconds,
                   true, 18, false);
}

// A time command restarts the timer of the situation's document.
void RestartDocumentTimer(TSituation* situation) {
  if (TOrvaneDoc* document = FindDocumentForSituation(situation)) document->GetTimer().Start();
}

}  // namespace

bool IsGlobalTimeLinked() {
  return sTimeLinked;
}

bool SetGlobalTimeLink(bool link) {
  const bool previous = sTimeLinked;
  // An unchanged link returns at once, with no broadcast and no copying.
  if (link == sTimeLinked) return previous;
  TFlowingTime* shared = GetSharedFlowingTime();
  sTimeLinked = link;
  // Listeners hear of the change before any situation is switched over.
  shared->Broadcast(TMessage(kMsgTimeLinkChanged, 0, shared));

  TFlowingTime* source = shared;
  if (link) {
    TSituation* current = gCurrentScene ? gCurrentScene->GetSituation() : nullptr;
    // With no current situation there is no time to copy from, so the function returns once the
    // flag is set and broadcast.
    if (!current) return previous;
    source = current->GetFlowingTime();
  }
  // Date, step and mode are taken once, before any situation is switched, so every time receives
  // the same values. These come from the current situation when linking and from the shared time
  // when unlinking.
  const double date = source->GetJulianDate();
  const TTimeStep step(source->GetTimeStep());
  const SInt32 mode = source->GetFlowMode();

  for (TScene* scene : TScene::GetOpenScenes()) {
    TSituation* situation = scene->GetSituation();
    if (!situation) continue;
    situation->UseSharedTime(link);
    // On unlinking, each situation's own time takes the shared state, so it carries on from where
    // the shared time was.
    if (!link) {
      TFlowingTime* own = situation->GetOwnFlowingTime();
      own->SetJulianDateWithinLimits(date);
      own->SetTimeStep(step);
      own->SetFlowMode(mode);
    }
  }
  if (link) {
    shared->SetJulianDateWithinLimits(date);
    shared->SetTimeStep(step);
    shared->SetFlowMode(mode);
  } else {
    // Nothing follows the shared time once it is unlinked, so it is stopped.
    shared->SetFlowMode(kFlowStopped);
  }
  return previous;
}

void TFlowingTime::PostSetTimeCommand(TSituation* situation, double julianDate,
                                      bool withTransition) {
  if (!situation) return;
  auto list = NewCommandList();
  list->SetDoubleAt(kTimeKeysListID, kTimeJulianDateKey, julianDate, true, 18, false);
  if (withTransition) PutTransition(*list);
  RestartDocumentTimer(situation);
  // release() gives up ownership so the list is not deleted here; this command gets no undo list.
  situation->DoValueListCommand(list.release(), kUndoTextsListID, kUndoSetTimeIndex, nullptr);
}

void TFlowingTime::PostTimeChange(TSituation* situation, bool realTimeStep, bool withTransition) {
  if (!situation) return;
  auto list = NewCommandList();
  // The Julian date key holds the word for now instead of a number.
  list->SetStringAt(kTimeKeysListID, kTimeJulianDateKey,
                    LStr255(TValueList::kWordsListID, kTimeNowWordIndex), false);
  if (withTransition) PutTransition(*list);
  if (realTimeStep) {
    TTimeStep step(fStep);
    // Count 1 at scale 1 means one second of sky time per second; it is written under the step
    // prefix key with no suffix.
    step.SetScaledCount(1);
    step.WriteToValueList(*list, TValueList::KeyAt(kTimeKeysListID, kTimeStepPrefixKey), LStr255());
  }
  RestartDocumentTimer(situation);
  situation->DoValueListCommand(list.release(), kUndoTextsListID, kUndoSetTimeIndex, nullptr);
}

void TFlowingTime::PostFlowModeCommand(TSituation* situation, SInt32 mode,
                                       std::optional<double> julianDate) {
  if (!situation) {
    // With no situation, only the preferred flow setting changes and no command is made.
    CurrentPreferences().fTimeFlowSetting = mode;
    return;
  }
  auto list = NewCommandList();
  list->SetShortAt(kTimeKeysListID, kTimeFlowModeKey, static_cast<SInt16>(mode), false);
  const SInt16 index = mode == kFlowStopped ? kUndoStopIndex : kUndoFlowIndex;
  if (julianDate)
    list->SetDoubleAt(kTimeKeysListID, kTimeJulianDateKey, *julianDate, true, 18, false);
  auto undo = NewCommandList();
  // The undo list holds the whole flowing time as it is before the command runs.
  situation->GetFlowingTime()->WriteToValueList(*undo);
  RestartDocumentTimer(situation);
  situation->DoValueListCommand(list.release(), kUndoTextsListID, index, undo.release());
}
