/*
 * Builds and tears down sky scenes, keeps the list of open scenes, and makes their projectors.
 * Each constructor runs InitMembers first, then joins the scene list; scenes made from a layout
 * wait for SetUp, while the print copy builds a stopped scratch situation of its own. The
 * remaining methods convert the pane's frame between rectangle types, manage ownership of the
 * selection and of the two hover records, and run the per-frame label cycle. That cycle is
 * StartLabelCollection, AddNameList, HideSelectedLabels, PlaceLabels and DrawLabels, with
 * placement going through a real-estate registry. A global frame counter and animation key polling
 * close the file.
 */
#include "scene/TScene.h"

#include <algorithm>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "framework/core/LStream.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LWindow.h"
#include "graphics/TScreenEnvironment.h"
#include "layers/TSituation.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TAngularFisheyeProjector.h"
#include "scene/TFlatProjector.h"
#include "scene/TLocalizer.h"
#include "scene/TNameList.h"
#include "scene/TRealEstateRegistry.h"
#include "scene/TSceneAssociationMixin.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"
#include "time/TSpaceShipLocation.h"

TScene* gCurrentScene = nullptr;
double gAverageFrameMilliseconds = 50.0;
SInt32 gPreparedFrameCount = 0;

namespace {

// A function-local static is built on first call, so the list exists whichever scene is
// constructed first.
std::vector<TScene*>& OpenScenes() {
  static std::vector<TScene*> scenes;
  return scenes;
}

// The tool a scene remembers at first: the tool preference, whose stored 2 reads as 9.
SInt32 ToolFromPreference() {
  const SInt32 tool = CurrentPreferences().fDefaultSceneMode;
  return tool == 2 ? 9 : tool;
}

// Raised only by AdvanceFrameNumber and read by GetFrameNumber.
SInt32 sFrameNumber = 0;

}  // namespace

// Construction ---------------------------------------------------------------------------------

TScene::TScene(LStream* stream) : LOffscreenView(stream) {
  InitMembers();
  // The stream holds the thickness as 32 bits and then the kind, so the reads must stay in this
  // order; the thickness is narrowed to 16 bits.
  SInt32 thickness = 0;
  *stream >> thickness;
  fHighlightThickness = SInt16(thickness);
  *stream >> fSceneKind;
  JoinSceneList();
}

TScene::TScene(const SPaneRecord& pane, const SViewRecord& view, TSituation* situation,
               double latitude, double longitude, double widthField, double heightField,
               bool acceptsClicks)
    : LOffscreenView(pane, view) {
  InitMembers();
  fMakesCurrentOnClick = acceptsClicks;
  SetUp(situation, latitude, longitude, widthField, heightField);
}

// The current default view and commander parent are captured before the bases are built, so the
// body can set them back afterwards.
TScene::TScene() : TScene(GetDefaultView(), LCommander::GetNewCommanderParent()) {}

TScene::TScene(LView* previousView, LCommander* previousCommander)
    : LOffscreenView(SPaneRecord{}, SViewRecord{}),
      LBroadcaster(),
      LListener(),
      LCommander(nullptr),
      LPeriodical() {
  // Outside any layout: neither the view nor the commander later panes go into.
  SetDefaultView(previousView);
  LCommander::SetNewCommanderParent(previousCommander);
  InitMembers();
  JoinSceneList();
  // With no situation yet, the projector is made without a localizer.
  MakeProjector();
}

void TScene::InitMembers() {
  // Runs first in every constructor, so the flip mode and tool come from the preferences before
  // anything else reads them.
  fScreenEnvironment = new TScreenEnvironment();
  fFlipMode = CurrentPreferences().fSceneSetting38;
  fToolType = ToolFromPreference();
}

void TScene::JoinSceneList() {
  std::vector<TScene*>& scenes = OpenScenes();
  // Constructors and SetUp both call this method, and the check keeps a scene from being listed
  // twice.
  if (std::find(scenes.begin(), scenes.end(), this) == scenes.end()) scenes.push_back(this);
}

void TScene::SetUp(TSituation* situation, double latitude, double longitude, double widthField,
                   double heightField) {
  // The old capture bitmap is released before the handle is cleared, so the GDI object is not
  // lost.
  if (fCapturedBitmap) DeleteObject(fCapturedBitmap);
  fCapturedBitmap = nullptr;
  JoinSceneList();
  fFrameCount = 10000;
  fNeedsAnotherFrame = false;
  fProjector.reset();
  fRecordingMovie = false;
  // A selection is deleted only when owned; the print copy shares its source's selection.
  if (fOwnsSelection) delete fSelection;
  fSelection = nullptr;
  fSituation = situation;
  fRedrawRequested = true;
  fPrintingToDevice = false;
  fCollectingLabels = false;
  fPrintPortIsColour = false;
  fLineScale = fSizeScale = 1.0;
  fLastRenderMilliseconds = 0;
  fCaptureRequested = fBitmapCopyRequested = fWatermarkRequested = false;
  fCapturedPixels.reset();
  fAutoActionPending = true;
  fTargetFrameRate = 10.0;
  fFrameStartSeconds = 0;
  // Frame pacing is computed even when no situation follows.
  UpdateFrameRate();
  // Without a situation the method stops here: no projector is made and nothing is subscribed.
  if (!situation) return;
  SetProjector(CurrentPreferences().fRenderSwitch90 ? kFisheyeProjection : kStereographicProjection,
               latitude, longitude, widthField, heightField);
  fSituation->Subscribe(this);
  fViewCentre = TCartesian();
  fLastViewRect = VRect();
  // The scale is read from the projector just made, so this line must follow SetProjector.
  fLastScale = fProjector->GetScale();
  fFrameInProgress = false;
}

TScene::TScene(TScene& source)
    : LOffscreenView(SPaneRecord{source.GetPaneID(), source.fWidth, source.fHeight,
                                 source.IsShown(), source.GetEnabledState() == kTriStateOn,
                                 bool(source.fBindings.left), bool(source.fBindings.top),
                                 bool(source.fBindings.right), bool(source.fBindings.bottom),
                                 source.fFrameLeft, source.fFrameTop, source.fUserCon, 0},
                     SViewRecord{}),
      LBroadcaster(),
      LListener(),
      LCommander(nullptr),
      LPeriodical() {
  InitMembers();
  fFrontPane = source.fFrontPane;
  fHighlightThickness = source.fHighlightThickness;
  fCapturing = source.fCapturing;
  fRenderMode = source.fRenderMode;
  fColoursInverted = source.fColoursInverted;
  fSceneKind = source.fSceneKind;
  fNeedsAnotherFrame = source.fNeedsAnotherFrame;
  fRecordingMovie = false;
  fSelection = source.fSelection;
  // The selection pointer is shared with the source; not owning it keeps the destructor from
  // deleting it a second time.
  fOwnsSelection = false;
  fRedrawRequested = source.fRedrawRequested;
  fPrintingToDevice = source.fPrintingToDevice;
  fPrintPortIsColour = source.fPrintPortIsColour;
  fLineScale = source.fLineScale;
  fSizeScale = source.fSizeScale;
  fLastRenderMilliseconds = source.fLastRenderMilliseconds;
  fAutoActionPending = source.fAutoActionPending;
  fMakesCurrentOnClick = false;
  // The scratch situation made below belongs to this scene and is deleted in the destructor.
  fOwnsSituation = true;
  fCollectingLabels = true;
  fFrameCount = 10000;
  JoinSceneList();

  // A scratch situation holding the source's time, place and first selection list, its clock
  // stopped.
  fSituation = new TSituation(TXApplication::GetApplication(), true);
  if (TSituation* from = source.fSituation) {
    fSituation->CopyTimeAndLocation(*from);
    fSituation->SetSelectionList(from->CloneSelectionList());
  }
  // Flow mode 2 is also what StartLabelCollection treats as stopped time, so this copy collects
  // its labels afresh for every frame.
  if (fSituation->GetFlowingTime()) fSituation->GetFlowingTime()->SetFlowMode(2);

  double width = 0, height = 0;
  TProjector* from = source.GetProjector();
  // With no source projector both fields stay 0, and SetProjector turns them into -1 with a gaze
  // of 0, 0.
  if (from) from->GetFieldOfView(width, height);
  SetProjector(kStereographicProjection, from ? from->GetLatitude() : 0,
               from ? from->GetLongitude() : 0, width, height);
  fSituation->Subscribe(this);
  fLastScale = fProjector->GetScale();
}

TScene::~TScene() {
  // The situation is deleted only when the scene made it, as the print copy does.
  if (fOwnsSituation) delete fSituation;
  fSituation = nullptr;
  // Each object leaves the list itself.
  while (!fAssociations.empty()) fAssociations.back()->SetScene(nullptr);
  // If SetCurrentScene leaves the global pointing here, it is cleared directly so it never refers
  // to a destroyed scene.
  if (gCurrentScene == this) SetCurrentScene(nullptr);
  if (gCurrentScene == this) gCurrentScene = nullptr;
  fProjector.reset();
  if (fOwnsSelection) delete fSelection;
  // The hover records own their selections, as OfferHoverCandidate sets up.
  for (SHover& hover : fHover) delete hover.selection;
  std::vector<TScene*>& scenes = OpenScenes();
  scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
  DeleteNameLists();
  if (fCapturedBitmap) DeleteObject(fCapturedBitmap);
  if (fBitmapCopy) DeleteObject(fBitmapCopy);
}

void TScene::SetSituation(TSituation* situation) {
  fSituation = situation;
  MakeProjector();
}

void TScene::MakeProjector() {
  const FRect frame = GetViewFrameF();
  // An empty pane frame falls back to 400 by 300 so the projector always gets a positive size.
  const FPoint size = frame.Width() > 0 && frame.Height() > 0
                          ? FPoint(frame.Width(), frame.Height())
                          : FPoint(400, 300);
  // The old projector is destroyed before the new one is made.
  fProjector.reset();
  fProjector = std::make_unique<TFlatProjector>(size, 0, 0,
                                                fSituation ? &fSituation->GetLocalizer() : nullptr);
  fProjector->StartView(-1, -1);
}

void TScene::SetProjector(SInt32 projectionId, double latitude, double longitude,
                          double widthField, double heightField) {
  const FRect frame = GetViewFrameF();
  const FPoint size = frame.Width() > 0 && frame.Height() > 0
                          ? FPoint(frame.Width(), frame.Height())
                          : FPoint(400, 300);
  TLocalizer* localizer = fSituation ? &fSituation->GetLocalizer() : nullptr;
  if (projectionId == kFisheyeProjection)
    fProjector = std::make_unique<TAngularFisheyeProjector>(size, latitude, longitude, localizer);
  else
    fProjector = std::make_unique<TFlatProjector>(size, latitude, longitude, localizer);
  // A non-positive field is passed as -1 for that axis, so the header's "widest" rule holds for 0
  // as well.
  fProjector->StartView(widthField > 0 ? widthField : -1, heightField > 0 ? heightField : -1);
  ApplyFlipMode();
  // The flip is applied before subscribing, so the new projector starts with the scene's flip
  // mode.
  fProjector->Subscribe(this);
}

void TScene::ApplyFlipMode() {
  if (fProjector) fProjector->SetFlip(fFlipMode);
}

void TScene::UpdateProjectorSize() {
  const SDimension16 size = GetViewSize();
  if (fProjector)
    fProjector->SetViewSize(FPoint(size.width, size.height), fProjector->GetLatitude());
}

void TScene::OnMessage(const TMessage&) {}

bool TScene::HandleKey(const SEventRecord& event) {
  const char key = char(EventCharCode(event));
  // In a spaceship location the cockpit's answer is final and the key goes no further.
  if (fSituation && fSituation->GetLocation() &&
      fSituation->GetLocation()->GetKind() == kLocationSpaceShip)
    return HandleSpaceShipKey(fSituation, key);
  if (TProduct* product = TProduct::GetProduct(false))
    if (product->HandleSceneKey(GetWindow(), SInt16(UInt8(key)), event.modifiers)) return true;
  return LCommander::HandleKey(event);
}

const std::vector<TScene*>& TScene::GetOpenScenes() {
  return OpenScenes();
}

LWindow* TScene::GetWindow() {
  if (fWindow) return fWindow;
  // The owner window answers null when it is not an LWindow.
  return dynamic_cast<LWindow*>(GetOwnerWindow());
}

void RegisterSceneClasses() {
  RegisterClass<TScene>(kSceneClassId);
}

// Geometry ---------------------------------------------------------------------------------------

QDRect TScene::GetViewFrameQD() const {
  // The frame is the pane's left and top plus its width and height, each narrowed to 16 bits.
  return QDRect(SInt16(fFrameLeft), SInt16(fFrameTop), SInt16(fFrameLeft + fWidth),
                SInt16(fFrameTop + fHeight));
}

VRect TScene::GetViewRect() const {
  const QDRect r = GetViewFrameQD();
  return VRect(r.left, r.top, r.right, r.bottom);
}

FRect TScene::GetViewFrameF() const {
  const QDRect r = GetViewFrameQD();
  return FRect(r.left, r.top, r.right, r.bottom);
}

void TScene::SetViewFrameF(const FRect& frame) {
  PlaceInSuperFrameAt(SInt32(frame.left), SInt32(frame.top), false);
  ResizeTo(SInt16(frame.Width()), SInt16(frame.Height()), false);
}

QDRect TScene::GetUpdateBounds() {
  QDRect bounds;
  if (fDrawingRegion) {
    Rect box;
    GetRegionBounds(fDrawingRegion, &box);
    bounds = QDRect(box.left, box.top, box.right, box.bottom);
  }
  // With no drawing region or an empty one, the whole view frame is used.
  if (bounds.IsEmpty()) return GetViewFrameQD();
  // Converting port (0, 0) to local coordinates gives the offset between the two systems, and the
  // region bounds are moved by it.
  QDPoint origin(0, 0);
  ConvertPortToLocal(origin);
  bounds.Offset(origin);
  return bounds;
}

bool TScene::IsQuadInView(const FPoint& a, const FPoint& b, const FPoint& c,
                          const FPoint& d) const {
  const FRect view = GetViewFrameF();
  const float left = std::min({a.h, b.h, c.h, d.h}), right = std::max({a.h, b.h, c.h, d.h});
  const float top = std::min({a.v, b.v, c.v, d.v}), bottom = std::max({a.v, b.v, c.v, d.v});
  // The comparisons are strict, so a quad that only touches an edge of the view counts as outside.
  return left < view.right && right > view.left && top < view.bottom && bottom > view.top;
}

bool TScene::IsSquareInView(const FPoint& centre, double halfSize) const {
  const FRect view = GetViewFrameF();
  return centre.h - halfSize < view.right && centre.h + halfSize > view.left &&
         centre.v - halfSize < view.bottom && centre.v + halfSize > view.top;
}

bool TScene::IsWideField() {
  TProjector* projector = GetProjector();
  // Without a projector the field is never wide.
  if (!projector) return false;
  double width = 0, height = 0;
  projector->GetFieldOfView(width, height);
  return width > 1.0471975511965976 || height > 1.0471975511965976;
}

// Selection, associations, hover -----------------------------------------------------------------

void TScene::SetSelection(TSelection* selection, bool, bool, bool) {
  // The broadcast comes before the delete, so listeners of 10019 still see the old selection.
  Broadcast(TMessage(kMsgSelectionWillChange, 0, this));
  // Passing the current selection again keeps it alive; in every case the scene owns what it
  // receives.
  if (selection != fSelection && fOwnsSelection) delete fSelection;
  fSelection = selection;
  fOwnsSelection = true;
  Broadcast(TMessage(kMsgSelectionChanged, 0, this));
}

void TScene::AddAssociation(TSceneAssociationMixin* object) {
  // Null and duplicate objects are ignored, so each object appears at most once.
  if (object &&
      std::find(fAssociations.begin(), fAssociations.end(), object) == fAssociations.end())
    fAssociations.push_back(object);
}

void TScene::RemoveAssociation(TSceneAssociationMixin* object) {
  fAssociations.erase(std::remove(fAssociations.begin(), fAssociations.end(), object),
                      fAssociations.end());
}

void TScene::ResetHover() {
  for (SHover& hover : fHover) {
    delete hover.selection;
    // A fresh record has distance 1e40, so any real candidate beats it.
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
  // Record 0 (overlay) is tried before record 1 (view), and the first record that is farther and
  // contains the point takes the candidate. For example, a record holding distance 5 gives way to
  // a candidate at distance 3.
  if (fLocationOverlayActive)
    for (SHover& hover : fHover)
      if (hover.distance > distance && hover.rect.Contains(point)) {
        delete hover.selection;
        hover.distance = distance;
        hover.point = point;
        hover.selection = selection;
        return true;
      }
  // Rejected candidates, and every candidate while the overlay is inactive, are deleted here.
  delete selection;
  return false;
}

// Labels -----------------------------------------------------------------------------------------

void TScene::BeginCollectingLabels() {
  DeleteNameLists();
  fCollectingLabels = true;
  fLabelsCollectedOnce = true;
  // The new registry replaces the old one, dropping every patch placed before.
  fRealEstate = std::make_unique<TRealEstateRegistry>();
  // The update count is stored so the next StartLabelCollection can tell whether the situation
  // changed.
  fLabelCount = fSituation ? fSituation->GetUpdateCount() : 0;
}

void TScene::StartLabelCollection() {
  const bool timeStopped = fSituation && fSituation->GetFlowingTime() &&
                           fSituation->GetFlowingTime()->GetFlowMode() == 2;
  const UInt32 updates = fSituation ? fSituation->GetUpdateCount() : 0;
  const bool unchanged =
      fLabelsCollectedOnce && !fRedrawRequested && updates == fLabelCount && !timeStopped;
  if (!unchanged) BeginCollectingLabels();
  // Patches kept from the previous frame are marked not drawn so they draw again in this one.
  if (fRealEstate) fRealEstate->ClearDrawn();
}

void TScene::AddNameList(TNameList* list, double level) {
  if (!list) return;
  // Lists are owned from here on with their level until DeleteNameLists.
  list->SetBrightness(level);
  fNameLists.emplace_back(list, level);
}

void TScene::HideLabelOfObject(SInt32 layerID, UInt32 key) {
  if (!fCollectingLabels) return;
  // Every list is asked, since the object may be labelled in more than one.
  for (auto& entry : fNameLists) entry.first->HideObject(layerID, key);
}

void TScene::HideSelectedLabels() {
  if (!fCollectingLabels || fNameLists.empty() || !fSituation) return;
  const auto hide = [this](TSelection* selection) {
    if (selection) HideLabelOfObject(selection->GetLayerID(), selection->GetKey(fSituation));
  };
  const TSelectionList& selected = fSituation->GetSelectionList();
  // The selection list is indexed from 1.
  for (SInt32 i = 1; i <= selected.GetCount(); ++i) hide(selected.At(i));
  if (fLocationOverlayActive)
    for (SHover& hover : fHover) hide(hover.selection);
}

void TScene::PlaceLabels() {
  if (!fCollectingLabels || fNameLists.empty()) return;
  if (!fRealEstate) fRealEstate = std::make_unique<TRealEstateRegistry>();
  // Face projections always lay out labels rotated, whatever the preference says.
  const bool rotated = gLabelPreferences.rotated ||
                       (GetProjector() && GetProjector()->GetProjectionId() == kFaceProjection);
  std::vector<TNameList::SName*> names;
  for (auto& entry : fNameLists) {
    TNameList* list = entry.first;
    if (rotated)
      list->LayOutRotated(this);
    else
      list->LayOut(this);
    // Lists that did not place their names contribute nothing to placement.
    if (!list->IsPlaced()) continue;
    for (TNameList::SName& name : list->GetNames()) names.push_back(&name);
  }
  // Names are sorted before placing because the registry refuses any patch that overlaps an
  // earlier one, so higher priority must come first.
  SortDrawersByPriority(names);
  PlaceDrawers(names, *fRealEstate, fSizeScale);
}

void TScene::DrawLabels(SInt32 pass) {
  // The first round draws unplaced lists and the second placed ones, so placed labels end up on
  // top.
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
  // The count rises before the hook runs, so the hook sees this frame counted.
  if (fFrameHook) fFrameHook(this, fFrameHookData);
}

// Frame numbers and keys -----------------------------------------------------------------------

SInt32 GetFrameNumber() {
  return sFrameNumber;
}

void AdvanceFrameNumber() {
  ++sFrameNumber;
}

SInt16 PollAnimationKeys() {
  // The high bit of GetAsyncKeyState means the key is down now; Escape or '.' is tested before
  // Space, so pressing both answers 1.
  if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) || (GetAsyncKeyState(VK_OEM_PERIOD) & 0x8000))
    return 1;
  if (GetAsyncKeyState(VK_SPACE) & 0x8000) return 2;
  return 0;
}

bool CheckInterruptKeys(SInt16& code) {
  // The code is always written, so a 0 is left when no key is down.
  code = PollAnimationKeys();
  return code != 0;
}
