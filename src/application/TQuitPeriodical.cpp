/*
 * Drives a staged quit. Quit may first confirm when several documents are modified, then sets the
 * quit request and creates a TQuitPeriodical. On each tick that periodical settles running
 * downloads and asks its pending window to close. Once no regular or modal window is left, it
 * deletes itself and quits the linked peers. gQuitPeriodical is the shared handle:
 * NoteActivatedWindow and ForgetActivatedWindow update its pending window, and clearing the quit
 * request deletes it.
 */
#include "application/TQuitPeriodical.h"

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LDocument.h"
#include "framework/core/LString.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "plugins/UInternetConnection.h"

TQuitPeriodical* gQuitPeriodical = nullptr;

namespace {

constexpr SInt16 kQuitTexts = 10032;

}  // namespace

TQuitPeriodical::TQuitPeriodical() : LPeriodical(false) {
  gQuitPeriodical = this;
  SetRunsWhileSuspended(true);
  StartIdleEvery(0.1);
}

TQuitPeriodical::~TQuitPeriodical() {
  // A newer periodical may have replaced the global, so only the one it names clears it.
  if (gQuitPeriodical == this) gQuitPeriodical = nullptr;
}

void TQuitPeriodical::OnTick(const SEventRecord&) {
  TXApplication* app = TXApplication::GetApplication();
  if (app && app->IsQuitRequested() && gInternetConnection &&
      gInternetConnection->DownloadsInProgress()) {
    const FourCharCode answer = ShowAlert(kQuitTexts, LStr255(kQuitTexts, 86),
                                          LStr255(kQuitTexts, 87), 89, 88, kHideButton);
    // OK abandons the quit and leaves the downloads running; that call deletes this object, so
    // nothing after it may run.
    if (answer == kAlertOK) {
      app->SetQuitRequested(false);  // deletes this periodical when it is the current one
      return;
    }
    UNetscape::CancelAllDownloads();
  }
  if (!app || !app->IsQuitRequested()) {
    fPendingWindow = nullptr;
    delete this;
    return;
  }
  // Cleared before RequestClose, so a window noted during the close becomes the next pending one
  // instead of being overwritten.
  if (LWindow* window = fPendingWindow) {
    fPendingWindow = nullptr;
    window->RequestClose();
  }
  // While any regular or modal window remains, the periodical waits for the next tick.
  if (FindTopRegularWindow() || GetActiveModalWindow()) return;
  delete this;
  app->QuitLinkedPeers();
}

void NoteActivatedWindow(LWindow* window) {
  if (gQuitPeriodical) gQuitPeriodical->fPendingWindow = window;
}

void ForgetActivatedWindow(LWindow* window) {
  if (gQuitPeriodical && gQuitPeriodical->fPendingWindow == window)
    gQuitPeriodical->fPendingWindow = nullptr;
}

// ---- The application's quit request ----

void TXApplication::Quit(SInt32 saveOption) {
  // The preferences dialogs are not made yet; there is none to close.
  if (fPreferences.fAskToSaveOnClose && saveOption == kQuitAsk) {
    SInt32 modified = 0;
    const TArray<LDocument*>& documents = LDocument::GetDocumentList();
    for (SInt32 i = 1; i <= documents.GetCount(); ++i)
      if (documents.ItemAt(i)->IsModified()) ++modified;
    // Only two or more modified documents bring up this alert; with 3 modified, the "@1" in the
    // text becomes "3".
    if (modified > 1) {
      LStr255 message(kQuitTexts, 8);
      const SInt32 at = message.FindCString("@1");
      if (at > 0) {
        LStr255 count;
        count.AssignNumber(modified);
        message.ReplaceWithString(at, 2, count);
      }
      TProduct::GetProduct(true)->ExpandPlaceholders(message);
      const FourCharCode answer =
          ShowAlert(kQuitTexts, message, LStr255(kQuitTexts, 9), 11, kKeepButtonTitle, 10);
      // Other drops the periodical and quits the peers at once; any answer but OK or Other cancels
      // the quit.
      if (answer == kAlertOther) {
        SetQuitRequested(false);
        QuitLinkedPeers();
        return;
      }
      if (answer != kAlertOK) {
        SetQuitRequested(false);
        return;
      }
    }
    SetQuitRequested(true);
    new TQuitPeriodical;
    // The constructor has just set gQuitPeriodical, so the first window closed is the front
    // regular window.
    if (gQuitPeriodical) gQuitPeriodical->fPendingWindow = FindTopRegularWindow();
    return;
  }
  QuitLinkedPeers();
}

void TXApplication::SetQuitRequested(bool requested) {
  fQuitRequested = requested;
  if (!requested && gQuitPeriodical) delete gQuitPeriodical;
}
