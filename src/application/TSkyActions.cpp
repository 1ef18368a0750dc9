/*
 * Undoable planetarium actions that each hold one state and exchange it with the live one. Every
 * Toggle reads the live state first, applies the held state, then keeps the read state, so
 * successive calls alternate between the two. Actions that hold heap objects own them and free
 * them in their destructors. Whatever a toggle hands to a scene or situation is taken by it, and
 * the action's pointer is cleared or replaced. Options and whole-document toggles also send the
 * new state to peers when the product's dome link is active.
 */
#include "application/TSkyActions.h"

#include <memory>
#include <utility>

#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "framework/win32/LPane.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "scene/TScene.h"
#include "time/TLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// The stream format of options and snapshots that undo keeps.
constexpr SInt32 kUndoStreamFormat = 33;

// False when no product exists, so callers may skip peer updates without a product.
bool DomeLinkActive() {
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->IsDomeLinkActive();
}

}  // namespace

// Location

TLocationAction::TLocationAction(TSituation* situation, TLocation* location,
                                 const unsigned char* redoText, const unsigned char* undoText,
                                 bool done)
    : TToggler(redoText, undoText, done), fSituation(situation), fLocation(location) {}

TLocationAction::TLocationAction(TSituation* situation, TLocation* location, SInt16 listID,
                                 SInt16 index, bool done)
    : TToggler(listID, index, done), fSituation(situation), fLocation(location) {}

// After a toggle fLocation is the clone of the location that was replaced, so this frees the held
// state, never the live one.
TLocationAction::~TLocationAction() {
  if (fLocation) fLocation->Release();
}

void TLocationAction::Toggle() {
  TLocation* current = fSituation->GetLocation();
  // Clone before SetLocation, because the situation takes fLocation and may give up the current
  // location. When there was none, the held state becomes null and the next toggle passes null.
  TLocation* clone = current ? current->Clone() : nullptr;
  fSituation->SetLocation(fLocation, false, false);  // the situation takes it
  fLocation = clone;
}

// Scroll

TScrollAction::TScrollAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                             const unsigned char* redoText, const unsigned char* undoText,
                             bool done)
    : TToggler(redoText, undoText, done), fScene(scene), fGaze(gaze), fSelection(selection) {}

TScrollAction::TScrollAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                             SInt16 listID, SInt16 index, bool done)
    : TToggler(listID, index, done), fScene(scene), fGaze(gaze), fSelection(selection) {}

// Only the held selection is owned; the scene's own selection is not freed here.
TScrollAction::~TScrollAction() {
  delete fSelection;
}

void TScrollAction::Toggle() {
  TProjector* projector = fScene->GetProjector();
  TCartesian gaze;
  projector->GetLocalGaze(gaze);
  // The live gaze and a clone of the live selection are captured before anything changes, to
  // become the held state at the end.
  TSelection* clone = fScene->GetSelection() ? fScene->GetSelection()->Clone() : nullptr;
  TSelection* stored = fSelection;
  // Cleared before the scene takes the pointer, so the action never keeps a pointer the scene now
  // owns.
  fSelection = nullptr;
  fScene->SetSelection(stored, false, false, false);  // the scene takes it
  // The stored gaze is applied only when no selection was stored. The live gaze is captured and
  // kept in either case.
  if (!stored) projector->SetGazeDirection(1, fGaze, true);
  if (TSituation* situation = fScene->GetSituation()) situation->BroadcastChanged(false);
  fGaze = gaze;
  fSelection = clone;
}

// Scroll and select

TScrollSelectAction::TScrollSelectAction(TScene* scene, const TCartesian& gaze,
                                         TSelection* selection, TSelectionList* list,
                                         const unsigned char* redoText,
                                         const unsigned char* undoText, bool done)
    : TScrollAction(scene, gaze, selection, redoText, undoText, done), fList(list) {}

TScrollSelectAction::TScrollSelectAction(TScene* scene, const TCartesian& gaze,
                                         TSelection* selection, TSelectionList* list, SInt16 listID,
                                         SInt16 index, bool done)
    : TScrollAction(scene, gaze, selection, listID, index, done), fList(list) {}

TScrollSelectAction::~TScrollSelectAction() {
  delete fList;
}

void TScrollSelectAction::Toggle() {
  // The selection list is swapped first, then the base toggle exchanges gaze and selection.
  TSituation* situation = fScene->GetSituation();
  TSelectionList* taken = nullptr;
  if (situation) {
    taken = situation->CloneSelectionList();
    // A null held list installs a fresh empty one, so the situation always receives a list.
    situation->ReplaceSelectionList(fList ? fList : new TSelectionList);
    fList = nullptr;
  }
  TScrollAction::Toggle();
  if (situation) situation->BroadcastChanged(false);
  // With a situation, fList is already null here. Without one, the held list is freed and the held
  // state becomes null.
  delete fList;
  fList = taken;
}

// Zoom

TZoomAction::TZoomAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                         double horizontal, double vertical, const unsigned char* redoText,
                         const unsigned char* undoText, bool done)
    : TScrollAction(scene, gaze, selection, redoText, undoText, done),
      fHorizontal(horizontal),
      fVertical(vertical) {}

TZoomAction::TZoomAction(TScene* scene, const TCartesian& gaze, TSelection* selection,
                         double horizontal, double vertical, SInt16 listID, SInt16 index, bool done)
    : TScrollAction(scene, gaze, selection, listID, index, done),
      fHorizontal(horizontal),
      fVertical(vertical) {}

void TZoomAction::Toggle() {
  TProjector* projector = fScene->GetProjector();
  double horizontal = 0, vertical = 0;
  // The field of view is read before the base toggle and set after it, so the view kept is the one
  // from before the gaze changed.
  projector->GetFieldOfView(horizontal, vertical);
  TScrollAction::Toggle();
  projector->SetFieldOfView(fHorizontal, fVertical, true);
  fHorizontal = horizontal;
  fVertical = vertical;
}

// Time step

TTimeStepAction::TTimeStepAction(TSituation* situation, const TTimeStep& step,
                                 const unsigned char* redoText, const unsigned char* undoText,
                                 bool done)
    : TToggler(redoText, undoText, done), fSituation(situation), fStep(step) {}

TTimeStepAction::TTimeStepAction(TSituation* situation, const TTimeStep& step, SInt16 listID,
                                 SInt16 index, bool done)
    : TToggler(listID, index, done), fSituation(situation), fStep(step) {}

void TTimeStepAction::Toggle() {
  TFlowingTime* time = fSituation->GetFlowingTime();
  TTimeStep current;
  // A plain swap: read the live step, set the held one, keep the live one.
  time->GetTimeStep(current);
  time->SetTimeStep(fStep);
  fStep = current;
}

// Time

TTimeAction::TTimeAction(TSituation* situation, double julianDate, const unsigned char* redoText,
                         const unsigned char* undoText, bool done)
    : TToggler(redoText, undoText, done), fSituation(situation), fJulianDate(julianDate) {}

TTimeAction::TTimeAction(TSituation* situation, double julianDate, SInt16 listID, SInt16 index,
                         bool done)
    : TToggler(listID, index, done), fSituation(situation), fJulianDate(julianDate) {}

void TTimeAction::Toggle() {
  TTime* time = fSituation->GetTime();
  // The live date is kept as read, while the held date is clamped on setting. Undoing can
  // therefore return a date other than the one stored.
  const double current = time->GetJulianDate();
  time->SetJulianDateWithinLimits(fJulianDate);
  fJulianDate = current;
}

// Options

TOptionsAction::TOptionsAction(TSituation* situation, LStream* options,
                               const unsigned char* redoText, const unsigned char* undoText,
                               bool done)
    : TToggler(redoText, undoText, done), fSituation(situation), fOptions(options) {
  // Rewound so the first toggle reads the stream from its start.
  if (fOptions) fOptions->Seek(0, kStreamFromStart);
}

TOptionsAction::TOptionsAction(TSituation* situation, LStream* options, SInt16 listID, SInt16 index,
                               bool done)
    : TToggler(listID, index, done), fSituation(situation), fOptions(options) {
  if (fOptions) fOptions->Seek(0, kStreamFromStart);
}

TOptionsAction::~TOptionsAction() {
  delete fOptions;
}

void TOptionsAction::Toggle() {
  // Without a situation the registry's current options are the application-wide ones: there
  // is nothing to store or reset.
  UOptions::StoreLayerOptionsInHandlers(fSituation);
  auto current = std::make_unique<TFastHandleStream>(1000);
  // The live registry goes into a new stream, rewound for the next toggle's read, before the held
  // stream replaces the registry.
  UOptions::WriteRegistryChunks(*current, kUndoStreamFormat);
  current->Seek(0, kStreamFromStart);
  if (fOptions) {
    fOptions->Seek(0, kStreamFromStart);
    UOptions::ReadRegistryChunks(*fOptions, kUndoStreamFormat);
  }
  // The layers take their options back from the handlers after the registry read.
  UOptions::ResetLayerOptionsFromHandlers(fSituation, true);
  // Peers receive the situation's options as a value list only when there is a situation and the
  // dome link is active.
  if (fSituation && DomeLinkActive()) {
    TValueList list;
    fSituation->WriteOptionsToValueList(list);
    SendDocumentToPeers(fSituation->FindScene(), list, false);
  }
  delete fOptions;
  // The unique_ptr owns the new snapshot until here, so an exception earlier frees it instead of
  // leaking.
  fOptions = current.release();
}

// Whole document

TUberAction::TUberAction(TOrvaneDoc* document, TFastHandleStream* state,
                         const unsigned char* redoText, const unsigned char* undoText, bool done)
    : TToggler(redoText, undoText, done), fDocument(document), fState(state) {
  if (fState) fState->Seek(0, kStreamFromStart);
}

TUberAction::TUberAction(TOrvaneDoc* document, TFastHandleStream* state, SInt16 listID,
                         SInt16 index, bool done)
    : TToggler(listID, index, done), fDocument(document), fState(state) {
  if (fState) fState->Seek(0, kStreamFromStart);
}

TUberAction::~TUberAction() {
  delete fState;
}

void TUberAction::Toggle() {
  auto current = std::make_unique<TFastHandleStream>(2000);
  // Same exchange as options: snapshot the live document, rewind it, then read the held snapshot
  // back into the document.
  fDocument->WriteDocumentSnapshot(*current, kUndoStreamFormat);
  current->Seek(0, kStreamFromStart);
  if (fState) {
    fState->Seek(0, kStreamFromStart);
    fDocument->ReadOldBinaryForm(*fState, kUndoStreamFormat);
  }
  if (DomeLinkActive()) {
    TSituation* situation = fDocument->GetSituation();
    // The scene is null when the document has no situation, and an empty string is passed.
    SendDocumentSnapshotToPeers(fDocument, situation ? situation->FindScene() : nullptr, LStr255(),
                                TProduct::GetProduct(false)->GetDomeLinkSetting());
  }
  delete fState;
  fState = current.release();
}

// Value lists

TValueListAction::TValueListAction(TSituation* situation, TValueList* next, TValueList* after,
                                   const unsigned char* redoText, const unsigned char* undoText,
                                   bool done)
    : TToggler(redoText, undoText, done), fSituation(situation), fAfter(after), fNext(next) {
  MakeMissingLists();
}

TValueListAction::TValueListAction(TSituation* situation, TValueList* next, TValueList* after,
                                   SInt16 listID, SInt16 index, bool done)
    : TToggler(listID, index, done), fSituation(situation), fAfter(after), fNext(next) {
  MakeMissingLists();
}

TValueListAction::~TValueListAction() {
  delete fAfter;
  delete fNext;
}

// Both lists exist after construction, which lets Toggle dereference them without checks.
void TValueListAction::MakeMissingLists() {
  if (!fNext) fNext = new TValueList(1, 2);
  if (!fAfter) fAfter = new TValueList(1, 2);
}

void TValueListAction::Toggle() {
  // Whichever list is applied has its attribute set to 0 first.
  fNext->SetAttribute(0);
  fSituation->ApplyValueList(fNext, true, false, false);
  // After the swap the other list is applied next: the first toggle applies next, the second
  // after, the third next again.
  std::swap(fNext, fAfter);
}

// Image placement

TImageEditAction::TImageEditAction(LPane* pane, TImageObject* image,
                                   const TImagePlacement& placement, const unsigned char* redoText,
                                   const unsigned char* undoText, bool done)
    : TToggler(redoText, undoText, done), fPane(pane), fImage(image), fPlacement(placement) {}

TImageEditAction::TImageEditAction(LPane* pane, TImageObject* image,
                                   const TImagePlacement& placement, SInt16 listID, SInt16 index,
                                   bool done)
    : TToggler(listID, index, done), fPane(pane), fImage(image), fPlacement(placement) {}

void TImageEditAction::Toggle() {
  // The held placement and the image's placement are exchanged in place.
  std::swap(fPlacement, fImage->Placement());
  // Textures are released after every placement change, and the pane is redrawn only if one was
  // given.
  fImage->ReleaseTextures();
  if (fPane) fPane->UpdatePort();
}
