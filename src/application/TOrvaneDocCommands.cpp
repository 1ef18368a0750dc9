// The document's commands and their states, and the saving, reverting and opening they run.
#include <cstring>
#include <memory>

#include "application/TOrvaneDoc.h"

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/core/TFileDialog.h"
#include "application/TSkyActions.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "scene/TScene.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

constexpr SInt32 kFileBusyErr = -49;

constexpr SInt16 kExtensions = 10063, kDocumentExtensionItem = 3;
constexpr SInt16 kCloseQuestions = 10032;
constexpr SInt16 kDocumentUndoTexts = 11000, kRevertUndoItem = 72, kOptionUndoItem = 75;
constexpr SInt16 kSituationKeys = 10087, kNegativeSkyItem = 3;
constexpr SInt32 kMsgDocumentWillChange = 10700;
constexpr UInt16 kCheckMark = 18;

}  // namespace

// Suggests the window title with the document extension appended and limits the dialog to the
// document file type. It returns the dialog's answer, and callers stop when it is false.
bool TOrvaneDoc::AskForSaveFile(LFile& file) {
  LStr255 name;
  GetTitle(name);
  name += LStr255(kExtensions, kDocumentExtensionItem);
  TFileDialog dialog;
  dialog.SetFilterForType(kDocumentFileType);
  return dialog.AskSaveFile(file, nullptr, name);
}

// Used both by Save As and by the Save command of a document that has no file yet. '****' leaves
// the choice of file type to SaveAs.
bool TOrvaneDoc::SaveAsDialog() {
  LFile file;
  if (!AskForSaveFile(file)) return false;
  SaveAs(file, '****');
  return true;
}

// Makes the chosen file the document's own, so later Saves and Revert use it. A type of '****'
// means none was chosen, and the text file type is used.
void TOrvaneDoc::SaveAs(LFile& file, OSType type) {
  // The chosen file is replaced only once the new contents are written (Save writes beside it
  // and then exchanges).
  AttachFile(new LFile(file), type == OSType('****') ? kTextFileType : type, true);
  // Resets the file mark that OpenFileIntoDocument sets from its caller.
  fFileMark = false;
  SetHasFile(true);
  // Save clears the modified state only when writing succeeds. The title follows the new file
  // afterwards.
  Save();
  TitleWindowFromFile(file);
}

// Writes the document to another file while keeping it attached to its own. File, type, mark,
// has-file flag and both modified flags are saved, Save runs against a temporary LFile, and all of
// them are put back afterwards.
void TOrvaneDoc::SaveCopyAs(LFile& file, OSType type) {
  LFile* kept = fFile;
  const OSType keptType = fFileType;
  const bool keptMark = fFileMark;
  const bool keptHasFile = HasFile();
  // Read before Save, because a successful Save calls SetModified(false).
  const bool situationModified = fSituation && fSituation->IsModified();
  const bool documentModified = LSingleDoc::IsModified();
  fFile = new LFile(file);
  fFileType = type == OSType('****') ? kDocumentFileType : type;
  // If Save throws, the temporary LFile is deleted and fFile points at the kept file again before
  // the exception goes on.
  try {
    Save();
  } catch (...) {
    delete fFile;
    fFile = kept;
    throw;
  }
  delete fFile;
  fFile = kept;
  fFileType = keptType;
  fFileMark = keptMark;
  SetHasFile(keptHasFile);
  LSingleDoc::SetModified(documentModified);
  if (fSituation) fSituation->SetModified(situationModified);
}

bool TOrvaneDoc::SaveCopyWithDialog() {
  LFile file;
  if (!AskForSaveFile(file)) return false;
  SaveCopyAs(file, '****');
  return true;
}

// Does nothing without an attached file. ReadFromFile then rereads the file with reset and an undo
// snapshot but without window placement, and both modified flags are cleared.
void TOrvaneDoc::Revert() {
  if (!HasFile() || !fFile) return;
  ReadFromFile(*fFile, true, true, false);
  if (fSituation) fSituation->SetModified(false);
  LSingleDoc::SetModified(false);
}

void TOrvaneDoc::RevertWithUndo() {
  // Captures the current state before Revert replaces it, rewound so the undo action reads it from
  // the start. The action takes the stream through release.
  auto snapshot = std::make_unique<TFastHandleStream>(2000);
  WriteDocumentSnapshot(*snapshot, kCurrentDocumentStreamVersion);
  snapshot->Seek(0, kStreamFromStart);
  Revert();
  fSituation->SubmitAction(
      new TUberAction(this, snapshot.release(), kDocumentUndoTexts, kRevertUndoItem, true));
}

// Returns true when the contents may be replaced: the document is unmodified, the user declined to
// save, or saving worked. Returns false when the user cancels or while an earlier alert is still
// waiting, in which case the window is brought forward instead.
bool TOrvaneDoc::ConfirmReplace() {
  if (!IsModified()) return true;
  if (IsWaitingForAnswer()) {
    BringToFront();
    return false;
  }
  LStr255 message(kCloseQuestions, 2);
  LStr255 title;
  GetTitle(title);
  // A zero position is taken as absent, and the message is then used unchanged.
  if (const SInt32 at = message.FindString(LStr255("@1"))) message.ReplaceWithString(at, 2, title);
  const FourCharCode answer = ShowAlert(kCloseQuestions, message, LStr255(kCloseQuestions, 3), 4,
                                        kKeepButtonTitle, 5, fWindow);
  // kAlertNot stops the replace and kAlertOther allows it without saving. Any other answer saves
  // first.
  if (answer == kAlertNot) return false;
  if (answer == kAlertOther) return true;
  if (HasFile())
    Save();
  else
    SaveAsDialog();
  // A failed Save shows its own alert and leaves the document modified, as does a cancelled Save
  // As dialog. The modified flag therefore tells whether saving worked.
  return !IsModified();
}

// The scene is told before anything changes. The file is attached before reading, and finish runs
// on both paths, so even a failed read leaves the document titled after the new file and marked
// clean. Returns ReadFromFile's result, which is false for a version too old to read.
bool TOrvaneDoc::OpenFileIntoDocument(const LFile& file, bool applyPlacement, bool fileMark) {
  if (!ConfirmReplace()) return false;
  if (TScene* scene = FindScene()) scene->Broadcast(TMessage(kMsgDocumentWillChange, 0, scene));
  AttachFile(new LFile(file), file.GetFileTypeCode(), true);
  fFileMark = fileMark;
  bool result = false;
  const auto finish = [&] {
    TitleWindowFromFile(file);
    if (TScene* scene = FindScene()) scene->RequestRedraw();
    SetModified(false);
    SetHasFile(true);
  };
  try {
    result = ReadFromFile(*fFile, true, false, applyPlacement);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

// Cancelling the dialog does nothing. Open failures become alerts instead of exceptions.
void TOrvaneDoc::OpenIntoWindowWithDialog() {
  TFileDialog dialog;
  dialog.SetFilterForType(kDocumentFileType);
  LFile file;
  if (dialog.AskOpenFile(file)) OpenFileReportingErrors(file, false, false);
}

// Catches only LException. The alert chooses the busy-file message for kFileBusyErr and a general
// one otherwise, and is skipped while the application is off duty.
bool TOrvaneDoc::OpenFileReportingErrors(const LFile& file, bool applyPlacement, bool fileMark) {
  try {
    return OpenFileIntoDocument(file, applyPlacement, fileMark);
  } catch (const LException& e) {
    const TXApplication* app = TXApplication::GetApplication();
    if (app && app->GetDutyState() != LCommander::kOffDuty)
      ShowAlert(10030, LStr255(10030, SInt16(e.GetErrorCode() == kFileBusyErr ? 5 : 6)),
                LStr255(), kKeepButtonTitle, kHideButton, kHideButton, fWindow);
    return false;
  }
}

void TOrvaneDoc::NewCalendarEvent() {
  try {
    TValueList list(1, 2);
    GetWindowPlacement().WriteToValueList(list, 10088, 1);
    WriteContentToValueList(list);
    // Any LException while building the list is ignored.
    list.SetAttribute(0);
    // The calendar event dialog (layouts 1308 and 1309) comes with the calendar subsystem.
  } catch (const LException&) {
  }
}

// Returns true for every command listed here, including those that do nothing, so none of them
// reach LSingleDoc. Everything else goes to the base class.
bool TOrvaneDoc::HandleCommand(SInt32 command, void* param) {
  switch (command) {
    case kCmdSave:
      if (HasFile())
        Save();
      else
        SaveAsDialog();
      return true;
    case kCmdSaveAs:
      SaveAsDialog();
      return true;
    case kCmdRevert:
      RevertWithUndo();
      return true;
    case kCmdSaveCopyAs:
      SaveCopyWithDialog();
      return true;
    case kCmdNewCalendarEvent:
      NewCalendarEvent();
      return true;
    // Flips the negative-sky option with a one-entry value list under the options' own key. The
    // change therefore runs through the situation's value-list command with its undo text.
    case kCmdToggleSituationOption: {
      LStr255 key;
      fSituation->GetOptions().MakeKey(kSituationKeys, kNegativeSkyItem, key);
      auto* list = new TValueList(1, 2);
      list->SetBool(key, !fSituation->GetOptions().fNegativeSky, false);
      fSituation->DoValueListCommand(list, kDocumentUndoTexts, kOptionUndoItem, nullptr);
      return true;
    }
    case kCmdOpenIntoWindow:
      OpenIntoWindowWithDialog();
      return true;
    case kCmdToggleOverlayPicture:
    case kCmdSendDocumentToPeers:
    case kCmdNewFavourite:
    case kCmdNewFavouritesFolder:
    case kCmdSaveIntoFavourite:
    case kCmdRebuildGoMenu:
    case kCmdAddFileToFavourites:
      // The overlay picture, the dome link and the favourites come with their subsystems.
      return true;
    default:
      // Go-menu items form one contiguous range, and this claims them without doing anything.
      if (command >= kCmdFirstGoMenuItem && command <= kCmdLastGoMenuItem) return true;
      return LSingleDoc::HandleCommand(command, param);
  }
}

void TOrvaneDoc::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                 unsigned char* text) {
  switch (command) {
    case kCmdSave:
    case kCmdSaveCopyAs:
    case kCmdOpenIntoWindow:
    case kCmdSaveIntoFavourite:
    case kCmdRebuildGoMenu:
    case kCmdToggleOverlayPicture:
      enabled = true;
      return;
    case kCmdRevert:
      // Revert needs both unsaved changes and a file to read back.
      enabled = IsModified() && HasFile();
      return;
    case kCmdToggleSituationOption:
      enabled = true;
      usesMark = true;
      // The mark follows the option's current value.
      mark = fSituation->GetOptions().fNegativeSky ? kCheckMark : 0;
      return;
    case kCmdSendDocumentToPeers:
      enabled = true;
      usesMark = true;
      mark = 0;
      return;
    case kCmdNewCalendarEvent:
    case kCmdNewFavourite:
    case kCmdNewFavouritesFolder:
    case kCmdAddFileToFavourites:
      // These are enabled only while a favourites browser exists.
      enabled = fFavouritesBrowser != nullptr;
      return;
    default:
      if (command >= kCmdFirstGoMenuItem && command <= kCmdLastGoMenuItem) {
        enabled = true;
        return;
      }
      LSingleDoc::GetCommandState(command, enabled, usesMark, mark, text);
  }
}
