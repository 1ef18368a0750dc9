/*
 * Carries out the answer to the dialog that asks whether the current view's settings become the
 * defaults. On OK and on cancel it first detaches itself from the scene window as the pending
 * completion. OK then copies the situation's time, orientation, flip and tool into the preferences
 * and saves the option files. Every answer it knows ends with the object deleting itself.
 */
#include "layers/TDefaultViewOptionsCompletion.h"

#include "application/TPreferences.h"
#include "framework/core/LApplication.h"
#include "framework/win32/LWindow.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "widgets/TTools.h"

namespace {
constexpr SInt32 kAnswerOK = 'ok  ', kAnswerCancel = 'not!', kAnswerOther = 'othr';
}  // namespace

TDefaultViewOptionsCompletion::TDefaultViewOptionsCompletion(TSituation* situation)
    : TCompletionObject(LApplication::GetApplication()), fSituation(situation) {}

bool TDefaultViewOptionsCompletion::HandleCommand(SInt32 command, void* param) {
  switch (command) {
    case kAnswerOK:
      ClearPendingCompletion();
      StoreDefaults();
      break;
    case kAnswerCancel:
      ClearPendingCompletion();
      break;
    case kAnswerOther:
      break;
    default:
      return TCompletionObject::HandleCommand(command, param);
  }
  // Must be the last use of the object: after this line no member may be touched, and the caller
  // gets only the true result.
  delete this;
  return true;
}

// Does nothing when there is no situation, no scene or no window.
void TDefaultViewOptionsCompletion::ClearPendingCompletion() {
  TScene* scene = fSituation ? fSituation->FindScene() : nullptr;
  if (LWindow* window = scene ? scene->GetWindow() : nullptr) window->SetPendingCompletion(nullptr);
}

void TDefaultViewOptionsCompletion::StoreDefaults() {
  if (!fSituation) return;
  TPreferences& preferences = CurrentPreferences();
  TFlowingTime* time = fSituation->GetFlowingTime();
  time->GetTimeStep(preferences.fDefaultTimeStep);
  preferences.fTimeFlowSetting = time->GetFlowMode();
  preferences.fLocalizerSetting = fSituation->GetLocalizer().GetOrientation();
  // The flip is stored only while a current scene exists and the situation also finds its own
  // scene.
  if (gCurrentScene) {
    if (TScene* scene = fSituation->FindScene())
      preferences.fSceneSetting38 = scene->GetProjector()->GetFlip();
  }
  // No scene scroller or side pane exists yet whose shown state could be stored.
  preferences.fDefaultSceneMode = GetTools()->GetTool();
  // The layers' options go into the handlers before the option files are written, so the save
  // includes them.
  UOptions::StoreLayerOptionsInHandlers(fSituation);
  if (gUOptions) gUOptions->SaveOptionFiles(kBothOptionsFiles);
  // The dome peers and the window bounds come with their own subsystems.
}
