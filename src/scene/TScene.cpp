#include "scene/TScene.h"

#include <algorithm>

#include "layers/TSituation.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TFlatProjector.h"
#include "scene/TLocalizer.h"
#include "scene/TNameList.h"
#include "scene/TSceneAssociationMixin.h"
#include "selection/TSelection.h"

TScene* gCurrentScene = nullptr;

namespace {
std::vector<TScene*>& OpenScenes() {
  static std::vector<TScene*> scenes;
  return scenes;
}
}  // namespace

TScene::TScene() {
  OpenScenes().push_back(this);
  MakeProjector();
}

void TScene::SetSituation(TSituation* situation) {
  fSituation = situation;
  MakeProjector();
}

void TScene::MakeProjector() {
  const FPoint size = fViewFrame.Width() > 0 && fViewFrame.Height() > 0
                          ? FPoint(fViewFrame.Width(), fViewFrame.Height())
                          : FPoint(400, 300);
  fProjector.reset();
  fProjector = std::make_unique<TFlatProjector>(size, 0, 0,
                                                fSituation ? &fSituation->GetLocalizer() : nullptr);
  fProjector->StartView(-1, -1);
}

const std::vector<TScene*>& TScene::GetOpenScenes() {
  return OpenScenes();
}

void TScene::OnTick(const SEventRecord&) {
  ++fTicks;
  if (fSituation) fSituation->GetFlowingTime()->Advance(this);
}

namespace {
SInt32 sFrameNumber = 0;
}

SInt32 GetFrameNumber() {
  return sFrameNumber;
}

void AdvanceFrameNumber() {
  ++sFrameNumber;
}

TScene::~TScene() {
  // Each object leaves the list itself.
  while (!fAssociations.empty()) fAssociations.back()->SetScene(nullptr);
  delete fSelection;
  DeleteNameLists();
  if (gCurrentScene == this) gCurrentScene = nullptr;
  std::vector<TScene*>& scenes = OpenScenes();
  scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

void TScene::SetSelection(TSelection* selection, bool, bool, bool) {
  Broadcast(TMessage(kMsgSelectionWillChange, 0, this));
  if (selection != fSelection) delete fSelection;
  fSelection = selection;
  Broadcast(TMessage(kMsgSelectionChanged, 0, this));
}

void TScene::AddAssociation(TSceneAssociationMixin* object) {
  if (object &&
      std::find(fAssociations.begin(), fAssociations.end(), object) == fAssociations.end())
    fAssociations.push_back(object);
}

void TScene::RemoveAssociation(TSceneAssociationMixin* object) {
  fAssociations.erase(std::remove(fAssociations.begin(), fAssociations.end(), object),
                      fAssociations.end());
}

void TScene::BeginCollectingLabels() {
  DeleteNameLists();
  fCollectingLabels = true;
}

void TScene::AddNameList(TNameList* list, double level) {
  if (list) fNameLists.emplace_back(list, level);
}

void TScene::DeleteNameLists() {
  for (auto& entry : fNameLists) delete entry.first;
  fNameLists.clear();
}

void TScene::GetInfoAtomText(SInt32, LString&, bool) {}

void TScene::DrawFrameNow() {
  ++fFramesDrawnNow;
  if (fFrameHook) fFrameHook(this, fFrameHookData);
}

SInt16 PollAnimationKeys() {
  if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) || (GetAsyncKeyState(VK_OEM_PERIOD) & 0x8000))
    return 1;
  if (GetAsyncKeyState(VK_SPACE) & 0x8000) return 2;
  return 0;
}
