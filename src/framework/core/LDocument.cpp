/*
 * Gives documents their place in the commander chain. Each document is kept in a process-wide list
 * for its lifetime. The Close, Save, Save As, Print and Revert commands are handled or enabled
 * here. Closing or quitting with unsaved changes goes through a confirmation, which may save,
 * cancel or proceed. Close and a proceeding quit delete the document itself, so callers must not
 * touch it afterwards. LSingleDoc owns one window and one file. A request to remove its window is
 * turned into a close of the whole document.
 */
#include "framework/core/LDocument.h"

#include "framework/core/LApplication.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/core/TFileDialog.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalWindows.h"
#include "platform/quicktime/QTAlerts.h"

namespace {

TArray<LDocument*>& DocumentList() {
  // A function-local static is built on first use, so documents made during static initialization
  // still find the list.
  static TArray<LDocument*> list;
  return list;
}

}  // namespace

LDocument::LDocument(LCommander* superior) : LCommander(superior) {
  DocumentList().Append(this);
}

LDocument::~LDocument() {
  DocumentList().Remove(this);
}

const TArray<LDocument*>& LDocument::GetDocumentList() {
  return DocumentList();
}

bool LDocument::Close() {
  LCommander* superior = GetSuperior();
  // The superior may veto the close. LSingleDoc closes this way when its window asks to go.
  if (superior && !superior->MayRemoveSub(this)) return false;
  delete this;
  return true;
}

void LDocument::SetModified(bool modified) {
  const UInt8 value = modified ? 1 : 0;
  // Only a real change flags the menus for update.
  if (value == fModified) return;
  fModified = value;
  SetMenusNeedUpdate(true);
}

bool LDocument::AskSaveAs(LFile& file) {
  TFileDialog dialog;
  LStr255 prompt;
  LStr255 title;
  GetTitle(title);
  if (!dialog.AskSaveFile(file, &prompt, title)) return false;
  // The document is saved under the chosen file only when the dialog was confirmed.
  SaveAs(file, '****');
  return true;
}

bool LDocument::SaveOrAsk() {
  if (HasFile()) {
    Save();
    return true;
  }
  LFile file;
  return AskSaveAs(file);
}

SInt16 LDocument::ConfirmSaveChanges() {
  BringToFront();
  // The base always answers cancel, so a modified base document is never closed by CloseAsking.
  return kCancelClose;
}

bool LDocument::CloseAsking() {
  bool proceed = true;
  if (IsModified()) {
    const SInt16 answer = ConfirmSaveChanges();
    // Any answer other than save or cancel, such as discarding, closes without saving.
    if (answer == kSaveChanges)
      proceed = SaveOrAsk();
    else if (answer == kCancelClose)
      proceed = false;
  }
  return proceed ? Close() : false;
}

bool LDocument::HandleCommand(SInt32 command, void* param) {
  switch (command) {
    case kCmdClose:
      // The close may be refused, but the command still counts as handled.
      CloseAsking();
      return true;
    case kCmdSave:
      SaveOrAsk();
      return true;
    case kCmdSaveAs: {
      LFile file;
      AskSaveAs(file);
      return true;
    }
    case kCmdPrint: {
      StModalWindowsDisabler disabled;
      return true;
    }
    case kCmdDocument117:
      return true;
    default:
      return LCommander::HandleCommand(command, param);
  }
}

void LDocument::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                unsigned char* text) {
  switch (command) {
    case kCmdClose:
    case kCmdSaveAs:
    case kCmdDocument108:
    case kCmdPrint:
    case kCmdDocument117:
      enabled = true;
      break;
    case kCmdSave:
      // For example, an unmodified document that has never been saved can still be saved.
      enabled = IsModified() || !HasFile();
      break;
    case kCmdRevert:
      enabled = IsModified() && HasFile();
      break;
    default:
      LCommander::GetCommandState(command, enabled, usesMark, mark, text);
      break;
  }
}

bool LDocument::QueryQuitSelf(SInt32 option) {
  bool proceed = true;
  if (IsModified()) {
    // When quitting with the save option, changes are saved without a question. Any option other
    // than save or ask proceeds without saving.
    if (option == kQuitSave) {
      Save();
    } else if (option == kQuitAsk) {
      const LStr255 first(kSaveChangesTexts, 1);
      LStr255 title;
      GetTitle(title);
      const unsigned char empty[1] = {0};
      // The alert text is filled with the first string of the list, the document title and two
      // empty strings.
      ParamText(first.CharAt(0), title.CharAt(0), empty, empty);
      SInt16 answer;
      {
        StModalWindowsDisabler disabled;
        answer = Alert(kSaveChangesAlert, nullptr);
      }
      // An alert that could not be shown (-1) cancels rather than losing the changes.
      if (answer == kSaveChanges)
        proceed = SaveOrAsk();
      else if (answer == kCancelClose || answer < 1)
        proceed = false;
    }
  }
  if (proceed) delete this;  // it closes as part of the quit
  return proceed;
}

LSingleDoc::LSingleDoc(LCommander* superior) : LDocument(superior) {}

LSingleDoc::~LSingleDoc() {
  LWindow* window = fWindow;
  // fWindow is cleared before the window is deleted, so MayRemoveSub no longer matches that window
  // and will not start another CloseAsking.
  fWindow = nullptr;
  delete window;
  delete fFile;
  fFile = nullptr;
}

bool LSingleDoc::MayRemoveSub(LCommander* sub) {
  if (fWindow && sub == static_cast<LCommander*>(fWindow)) {
    // Returning false keeps the window from being removed on its own. Either the document goes and
    // takes the window with it, or nothing changes.
    CloseAsking();  // the document goes, and its window with it, unless cancelled
    return false;
  }
  return true;
}

void LSingleDoc::GetTitle(LStr255& title) {
  title = LStr255();
  // The title comes from the file name when there is a file, otherwise from the window, and is
  // empty when there is neither.
  if (fFile && HasFile()) {
    fFile->GetNamePString(title, false);
  } else if (fWindow) {
    fWindow->GetTitleText(title);
  }
}

void LSingleDoc::BringToFront() {
  if (fWindow) fWindow->BringToFront();
}

void LSingleDoc::AttachFile(LFile* file, OSType fileType, bool deletePrevious) {
  // Without deletePrevious, the caller stays responsible for the old file object.
  if (deletePrevious && fFile && fFile != file) delete fFile;
  fFileType = fileType;
  fFile = file;
  SetHasFile(true);
}
