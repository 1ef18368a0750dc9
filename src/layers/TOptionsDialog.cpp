/*
 * Builds the options dialog for a situation and ties together its snapshot, undo and restore
 * steps. OpenOptionsDialog stores the layers' options in the handlers and publishes the situation
 * through gOptionsSituationBeingEdited while the window is built, so that TOptionsView can find
 * it. It then moves the dialog to the last closed position and calls BeginEditing, which writes
 * the registry chunks into an in-memory snapshot. The view links every options object to its
 * controls, so edits apply at once. OK turns the snapshot into an undoable action; Cancel reads it
 * back; both remember the position and close the dialog.
 */
#include "layers/TOptionsDialog.h"

#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "framework/core/LStreamReader.h"
#include "application/TSkyActions.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "scene/TScene.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

TSituation* gOptionsSituationBeingEdited = nullptr;

namespace {

constexpr SInt16 kUndoOptionsIndex = 49;
// The snapshot is written and read back with the same version, so that taking and restoring it
// agree.
constexpr SInt32 kSnapshotVersion = 33;
constexpr SInt32 kSnapshotSize = 1000;

// Where the last options dialog closed (content top-left on the screen); none before the first.
bool sHasLastPosition = false;
SInt16 sLastLeft = 0, sLastTop = 0;

bool DomeLinkActive() {
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->IsDomeLinkActive();
}

// Clears the situation being edited when the build ends, also by an exception.
struct StEditedSituation {
  explicit StEditedSituation(TSituation* situation) { gOptionsSituationBeingEdited = situation; }
  ~StEditedSituation() { gOptionsSituationBeingEdited = nullptr; }
};

}  // namespace

// The view ----------------------------------------------------------------------------------

TOptionsView::TOptionsView(LStream* stream)
    : LView(stream), fSituation(gOptionsSituationBeingEdited) {
  // The situation comes from the global because the view is built from a stream inside
  // OpenOptionsDialog's window creation; outside that, the view has no options.
  if (fSituation) fOptions = fSituation->GetOptionsList();
}

void TOptionsView::OnCreationComplete() {
  LView::OnCreationComplete();
  // Registers with the nearest enclosing options dialog, so that Cancel can silence this view.
  for (LView* view = GetSuperView(); view; view = view->GetSuperView())
    if (auto* dialog = dynamic_cast<TOptionsDialog*>(view)) {
      dialog->SetOptionsView(this);
      break;
    }
  if (!fOptions) return;
  TScene* scene = fSituation->FindScene();
  for (TOptions* options : *fOptions) {
    if (scene) {
      options->SetScene(scene);
      options->Subscribe(scene);
    }
    options->LinkToPane(this);
    options->UpdatePane(this);
    // The view listens to each object, so the object's 13000 messages refresh the controls.
    options->Subscribe(this);
  }
}

void TOptionsView::OnMessage(const TMessage& message) {
  if (message.GetMessageNumber() != kMsgOptionsChanged || !fOptions || !IsShown()) return;
  for (TOptions* options : *fOptions)
    if (options->IsListeningEnabled()) options->UpdatePane(this);
}

// The dialog --------------------------------------------------------------------------------

TOptionsDialog::TOptionsDialog(LStream* stream) : LDialogBox(stream) {}

TOptionsDialog::~TOptionsDialog() = default;

void TOptionsDialog::BeginEditing(TSituation* situation) {
  fSituation = situation;
  UOptions::StoreLayerOptionsInHandlers(situation);
  fSnapshot = std::make_unique<TFastHandleStream>(kSnapshotSize);
  UOptions::WriteRegistryChunks(*fSnapshot, kSnapshotVersion);
  // Rewound so that Cancel or the undo action reads from the start.
  fSnapshot->Seek(0, kStreamFromStart);
}

void TOptionsDialog::RememberPosition() {
  const QDRect bounds = GetGlobalBounds();
  sLastLeft = bounds.left;
  sLastTop = bounds.top;
  sHasLastPosition = true;
}

void TOptionsDialog::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  if (number == kOptionsDialogOK) {
    HidePane();
    if (fSituation) {
      if (DomeLinkActive()) {
        TValueList list;
        fSituation->WriteOptionsToValueList(list);
        SendDocumentToPeers(fSituation->FindScene(), list, false);
      }
      // The options are already in force: undo puts back the snapshot.
      fSituation->SubmitAction(
          new TOptionsAction(fSituation, fSnapshot.release(), kUndoTexts, kUndoOptionsIndex, true));
      // Stored after the action is submitted, so the handlers hold the kept options.
      UOptions::StoreLayerOptionsInHandlers(fSituation);
    }
    if (gUOptions) gUOptions->SaveOptionFiles(kAppearanceOptionsFile);
    RememberPosition();
    TryClose();
  } else if (number == kOptionsDialogCancel) {
    // The view stops listening before the snapshot is read back, so the restored objects do not
    // update a closing dialog.
    if (fView) fView->DisableListening();
    HidePane();
    if (fSnapshot) {
      fSnapshot->Seek(0, kStreamFromStart);
      UOptions::ReadRegistryChunks(*fSnapshot, kSnapshotVersion);
    }
    UOptions::ResetLayerOptionsFromHandlers(fSituation, true);
    RememberPosition();
    TryClose();
  } else {
    LDialogBox::OnMessage(message);
  }
}

TOptionsDialog* OpenOptionsDialog(SInt16 paneID, TSituation* situation, SInt32) {
  if (situation)
    UOptions::StoreLayerOptionsInHandlers(situation);
  else if (gUOptions)
    gUOptions->RevertAllToDefaults();
  TOptionsDialog* dialog = nullptr;
  {
    StEditedSituation editing(situation);
    LWindow* window = CreateWindowFromResource(paneID, situation);
    dialog = dynamic_cast<TOptionsDialog*>(window);
    if (!dialog) {
      // A layout that is not an options dialog is deleted and yields null.
      delete window;
      return nullptr;
    }
    // Keeps the size and moves the top-left corner: bounds 100,50,400,250 with a last position of
    // 20,30 become 20,30,320,230.
    if (sHasLastPosition) {
      QDRect bounds = dialog->GetGlobalBounds();
      const SInt16 width = SInt16(bounds.right - bounds.left);
      const SInt16 height = SInt16(bounds.bottom - bounds.top);
      bounds.left = sLastLeft;
      bounds.top = sLastTop;
      bounds.right = SInt16(sLastLeft + width);
      bounds.bottom = SInt16(sLastTop + height);
      dialog->SetGlobalBounds(bounds);
    }
    dialog->BeginEditing(situation);
    ConnectControlsToListener(dialog, dialog, paneID);
  }
  return dialog;
}
