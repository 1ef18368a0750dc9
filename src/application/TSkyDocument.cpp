#include "application/TSkyDocument.h"

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalWindows.h"
#include "layers/TSituation.h"
#include "platform/quicktime/QTAlerts.h"

namespace {

const LFile* ExistingFile(const LFile* file) {
  return file && file->Exists() ? file : nullptr;
}

}  // namespace

TSkyDocument::TSkyDocument(LCommander* superior, const LFile* file)
    : TOrvaneDoc(superior, ExistingFile(file)) {
  if (!file || ExistingFile(file)) return;
  // A file that does not exist yet is bound to the new view, which Save then writes into it.
  AttachFile(new LFile(*file), kDocumentFileType, true);
  SetHasFile(true);
  TitleWindowFromFile(*file);
}

SInt16 TSkyDocument::ConfirmSaveChanges() {
  BringToFront();
  const LStr255 first(kSaveChangesTexts, 1);
  LStr255 title;
  GetTitle(title);
  const unsigned char empty[1] = {0};
  ParamText(first.CharAt(0), title.CharAt(0), empty, empty);
  SInt16 answer;
  {
    StModalWindowsDisabler disabled;
    answer = Alert(kSaveChangesAlert, nullptr);
  }
  // An alert that could not be shown cancels rather than losing the changes.
  return answer < 1 ? SInt16(kCancelClose) : answer;
}

void TSkyDocument::Revert() {
  ++fRevertCount;
  try {
    TOrvaneDoc::Revert();
  } catch (const LException&) {
    SetModified(false);
  }
}

bool TSkyDocument::OpenFileIntoDocument(const LFile& file) {
  if (IsModified()) {
    const SInt16 answer = ConfirmSaveChanges();
    if (answer == kCancelClose) return false;
    if (answer == kSaveChanges) {
      if (HasFile())
        Save();
      else if (!SaveAsDialog())
        return false;
      if (IsModified()) return false;
    }
    SetModified(false);
  }
  try {
    TOrvaneDoc::OpenFileIntoDocument(file, false, true);
  } catch (const LException&) {
    // The file could not be read: the document shows it by name with the view it had.
  }
  ++fReplaceCount;
  return true;
}

std::string TSkyDocument::GetFilePath() const {
  std::string path;
  if (fFile && HasFile()) fFile->GetPath(path);
  return path;
}
