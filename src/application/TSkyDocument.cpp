#include "application/TSkyDocument.h"

#include <string>

#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalWindows.h"
#include "platform/quicktime/QTAlerts.h"

namespace {

constexpr UInt32 kDocumentWindowAttributes =
    kWindowRegular | kWindowHasCloseBox | kWindowResizable | kWindowZoomable |
    kWindowEnabledAtCreation | kWindowTargetsWhenActivated | kWindowErasesBackground;

}  // namespace

TSkyDocument::TSkyDocument(LCommander* superior, const LFile* file) : LSingleDoc(superior) {
  if (file) AttachFile(new LFile(*file), file->GetFileTypeCode(), false);
  SetHasFile(file != nullptr);
  TProduct* product = TProduct::GetProduct(true);
  SInt16 first = 0, second = 0;
  product->GetSkyWindowIDs(first, second);
  auto* window = new TSkyWindow(first, kDocumentWindowAttributes, this);
  SetWindow(window);
  TitleWindow();
  window->ShowPane();
  if (TXApplication* app = TXApplication::GetApplication()) app->AddWindowMenuItem(window);
}

TSkyDocument::~TSkyDocument() {
  if (TXApplication* app = TXApplication::GetApplication())
    if (fWindow) app->RemoveWindowMenuItem(fWindow);
}

void TSkyDocument::TitleWindow() {
  LStr255 name;
  if (fFile) {
    fFile->GetNamePString(name, false);
  } else {
    fWindow->GetTitleText(name);
  }
  LStr255 title;
  TProduct::GetProduct(true)->MakeWindowTitle(name, title);
  fWindow->SetTitleText(title);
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
  SetModified(false);
}

bool TSkyDocument::HandleCommand(SInt32 command, void* param) {
  if (command == kCmdRevert) {
    Revert();
    return true;
  }
  return LSingleDoc::HandleCommand(command, param);
}

bool TSkyDocument::OpenFileIntoDocument(const LFile& file) {
  if (IsModified()) {
    const SInt16 answer = ConfirmSaveChanges();
    if (answer == kCancelClose) return false;
    if (answer == kSaveChanges) {
      if (HasFile()) {
        Save();
      } else {
        LFile target;
        if (!AskSaveAs(target)) return false;
      }
    }
  }
  TXApplication* app = TXApplication::GetApplication();
  if (app && fWindow) app->RemoveWindowMenuItem(fWindow);
  AttachFile(new LFile(file), file.GetFileTypeCode(), true);
  SetHasFile(true);
  SetModified(false);
  ++fReplaceCount;
  TitleWindow();
  if (app && fWindow) app->AddWindowMenuItem(fWindow);
  return true;
}

std::string TSkyDocument::GetFilePath() const {
  std::string path;
  if (fFile && HasFile()) fFile->GetPath(path);
  return path;
}
