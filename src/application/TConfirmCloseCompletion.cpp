/*
 * Acts on the answer to the close alert for one document: other commands go to TCompletionObject,
 * while each answer first clears the window's pending completion, then saves, closes or cancels,
 * and finally deletes the object, so nothing may use it after HandleCommand returns true.
 */
#include "application/TConfirmCloseCompletion.h"

#include "application/TOrvaneDoc.h"
#include "application/TXApplication.h"
#include "framework/core/LApplication.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"

TConfirmCloseCompletion::TConfirmCloseCompletion(TOrvaneDoc* document)
    : TCompletionObject(LApplication::GetApplication()), fDocument(document) {}

// Clearing the quit request stops a running quit when the user cancels or a save does not succeed.
void TConfirmCloseCompletion::Cancel() {
  if (TXApplication* app = TXApplication::GetApplication()) app->SetQuitRequested(false);
}

bool TConfirmCloseCompletion::HandleCommand(SInt32 command, void* param) {
  if (command != SInt32(kAlertOK) && command != SInt32(kAlertOther) &&
      command != SInt32(kAlertNot))
    return TCompletionObject::HandleCommand(command, param);
  if (LWindow* window = fDocument->GetWindow()) window->SetPendingCompletion(nullptr);
  if (command == SInt32(kAlertOK)) {
    if (fDocument->HasFile())
      fDocument->Save();
    else
      fDocument->SaveAsDialog();
    // A cancelled Save As, or a save that failed, keeps the document as for cancel.
    if (fDocument->IsModified())
      Cancel();
    else
      fDocument->Close();
  } else if (command == SInt32(kAlertOther)) {
    fDocument->Close();
  } else {
    Cancel();
  }
  delete this;
  return true;
}
