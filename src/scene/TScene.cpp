#include "scene/TScene.h"

#include <algorithm>

#include "application/TProduct.h"
#include "layers/TLayer.h"
#include "layers/TSituation.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TFlatProjector.h"
#include "scene/TLocalizer.h"
#include "scene/TNameList.h"
#include "scene/TRealEstateRegistry.h"
#include "scene/TSceneAssociationMixin.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"
#include "utilities/TTimer.h"
#include "widgets/TTools.h"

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

double gAverageFrameMilliseconds = 50.0;
SInt32 gPreparedFrameCount = 0;

namespace {
void (*sPlanetListDrawer)(TScene*, const FRect&, bool) = nullptr;

TTimer& RenderStopwatch() {
  static TTimer timer;
  return timer;
}
}  // namespace

void TScene::SetPlanetListDrawer(void (*drawer)(TScene*, const FRect&, bool)) {
  sPlanetListDrawer = drawer;
}

void TScene::OnTick(const SEventRecord&) {
  ++fTicks;
  if (fPrintingToDevice) return;
  if (fFrameRateLimit && fNextFrameTime > GetSeconds()) return;
  DrawFrame();
}

void TScene::DrawFrame() {
  if (fDrawingBlocked) {
    fBlockedDrawPending = true;
    return;
  }
  if (fSituation && fSituation->GetFlowingTime()) fSituation->GetFlowingTime()->Advance(this);
  Render(fViewFrame, fRenderMode);
  if (fSituation && fSituation->HasActiveAgents()) fNeedsAnotherFrame = true;
  if (fNeedsAnotherFrame) RequestRedraw();
  fNeedsAnotherFrame = false;
}

void TScene::Render(const FRect& rect, SInt32 mode) {
  RenderStopwatch().Start();
  const bool useOpenGL = !fPrintingToDevice && fOpenGLAvailable;
  if (!fPrintingToDevice) fSizeScale = 1.0;
  const bool interactive = mode == 2;
  PrepareFrame(useOpenGL);
  const std::vector<TLayer*> none;
  const std::vector<TLayer*>& layers = fSituation ? fSituation->GetLayers().Get() : none;
  for (TLayer* layer : layers) layer->PrepareDraw(this, rect, interactive);
  bool planetsDrawn = false;
  for (TLayer* layer : layers) {
    const SInt32 order = layer->GetOrder();
    if (!useOpenGL && !planetsDrawn && order >= 3000) {
      if (sPlanetListDrawer) sPlanetListDrawer(this, rect, interactive);
      planetsDrawn = true;
    }
    if (order == 10000) {
      PlaceLabels();
      DrawLabels(0);
    }
    layer->Draw(this, rect, interactive);
    if (order == 10000)
      DrawLabels(1);
    else if (order == 7000 && fRealEstate)
      fRealEstate->DrawPending(this);
  }
  if (fRealEstate) fRealEstate->DrawPending(this);
  FinishFrame(useOpenGL);
  const double w = 1.0 / 40.0;
  gAverageFrameMilliseconds =
      gAverageFrameMilliseconds - w * gAverageFrameMilliseconds + w * fLastFrameMilliseconds;
}

void TScene::PrepareFrame(bool) {
  const double now = GetSeconds();
  NoteFrameStart(now, fFrameRateLimit);
  ++fFrameCount;
  ++gPreparedFrameCount;
  AdvanceFrameNumber();
  if (fSituation) {
    fSituation->StepAgents();
    if (fSituation->GetLocation()) fSituation->GetLocation()->Update();
  }
  fFrameInProgress = true;
  StartLabelCollection();
  ResetHover();
}

void TScene::FinishFrame(bool) {
  fFrameInProgress = false;
  fCollectingLabels = false;
  fLocationOverlayActive = false;
  ++fFrameCount;
  FrameDrawn(RenderStopwatch().ElapsedMilliseconds());
}

void TScene::ResetHover() {
  for (SHover& hover : fHover) {
    delete hover.selection;
    hover = SHover();
  }
  fHover[0].rect = fLocationOverlayRect;
  fHover[1].rect = fLocationViewRect;
}

void TScene::SetLocationOverlay(bool active, const FRect& overlay, const FRect& view) {
  fLocationOverlayActive = active;
  fLocationOverlayRect = fHover[0].rect = overlay;
  fLocationViewRect = fHover[1].rect = view;
}

bool TScene::OfferHoverCandidate(const FPoint& point, double distance, TSelection* selection) {
  if (fLocationOverlayActive)
    for (SHover& hover : fHover)
      if (hover.distance > distance && hover.rect.Contains(point)) {
        delete hover.selection;
        hover.distance = distance;
        hover.point = point;
        hover.selection = selection;
        return true;
      }
  delete selection;
  return false;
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
  for (SHover& hover : fHover) delete hover.selection;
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
  fLabelsCollectedOnce = true;
  fRealEstate = std::make_unique<TRealEstateRegistry>();
  fLabelCount = fSituation ? fSituation->GetUpdateCount() : 0;
}

void TScene::StartLabelCollection() {
  const bool timeStopped = fSituation && fSituation->GetFlowingTime() &&
                           fSituation->GetFlowingTime()->GetFlowMode() == 2;
  const UInt32 updates = fSituation ? fSituation->GetUpdateCount() : 0;
  const bool unchanged =
      fLabelsCollectedOnce && !fRedrawPending && updates == fLabelCount && !timeStopped;
  if (!unchanged) BeginCollectingLabels();
  if (fRealEstate) fRealEstate->ClearDrawn();
}

void TScene::AddNameList(TNameList* list, double level) {
  if (!list) return;
  list->SetBrightness(level);
  fNameLists.emplace_back(list, level);
}

void TScene::HideLabelOfObject(SInt32 layerID, UInt32 key) {
  if (!fCollectingLabels) return;
  for (auto& entry : fNameLists) entry.first->HideObject(layerID, key);
}

void TScene::PlaceLabels() {
  if (!fCollectingLabels || fNameLists.empty()) return;
  if (!fRealEstate) fRealEstate = std::make_unique<TRealEstateRegistry>();
  const bool rotated = gLabelPreferences.rotated ||
                       (GetProjector() && GetProjector()->GetProjectionId() == kFaceProjection);
  std::vector<TNameList::SName*> names;
  for (auto& entry : fNameLists) {
    TNameList* list = entry.first;
    if (rotated)
      list->LayOutRotated(this);
    else
      list->LayOut(this);
    if (!list->IsPlaced()) continue;
    for (TNameList::SName& name : list->GetNames()) names.push_back(&name);
  }
  SortDrawersByPriority(names);
  PlaceDrawers(names, *fRealEstate, fSizeScale);
}

void TScene::DrawLabels(SInt32 pass) {
  for (int placed = 0; placed < 2; ++placed)
    for (auto& entry : fNameLists) {
      TNameList* list = entry.first;
      if (list->IsPlaced() != (placed == 1)) continue;
      if (pass == 1 && list->GetPassClass() != 6) continue;
      list->DrawAll(this, true);
    }
}

void TScene::DrawObjectLabel(SInt32 layerID, SInt32 kind, UInt32 key) {
  for (auto& entry : fNameLists)
    if (entry.first->GetLayerID() == layerID && entry.first->GetKind() == kind) {
      entry.first->DrawName(this, key);
      return;
    }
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

void TScene::UpdateFrameRate(SFrameRateInputs inputs) {
  if (fSituation && fSituation->GetFlowingTime()) {
    inputs.timeStopped = fSituation->GetFlowingTime()->GetFlowMode() == 2;
    inputs.realTime = fSituation->GetFlowingTime()->IsRealTime();
  }
  const double rate = ComputeFrameRate(inputs);
  const double interval = GetTimerInterval();
  if (interval <= 0 || rate != 1 / interval) fTargetFrameRate = rate;
}

void TScene::NoteFrameStart(double seconds, bool limitOn) {
  if (!limitOn) return;
  const double rate = PaceFrame(fFrameStartHistory, seconds, fTargetFrameRate);
  fNextFrameTime = seconds + 1 / rate;
}

void TScene::SetCurrentScene(TScene* scene) {
  if (scene == gCurrentScene) return;
  if (scene && scene->fSceneKind == 4) return;
  TTools* tools = GetTools();
  if (gCurrentScene && tools) gCurrentScene->fToolType = tools->GetTool();
  gCurrentScene = scene;
  if (scene && scene->fToolType != 8 && tools) tools->SetTool(SInt16(scene->fToolType));
}

void TScene::OnMouseWheel(const FPoint& point, UInt32 keyState, SInt16 wheelFlag, SInt32 delta) {
  if (wheelFlag == 0 || (keyState & 0x200)) {
    if (fSituation && fSituation->GetFlowingTime())
      TFlowingTime::PostSetTimeCommand(
          fSituation, fSituation->GetFlowingTime()->GetJulianDate() + delta * 0.0006944444444444445,
          false);
    return;
  }
  const TProduct* product = TProduct::GetProduct(false);
  if (product && product->UsesDomeProjection()) return;
  const SInt32 units = delta < 0 ? -delta : delta;
  for (SInt32 i = 0; i < units; ++i) {
    if (keyState & 0x1000) {
      ChangeElevation(delta > 0, 1e30);
      ChangeElevation(delta > 0, 1e30);
    } else {
      ZoomAtPoint(point, delta > 0, 1.0);
    }
  }
}
