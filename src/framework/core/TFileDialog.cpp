/*
 * Runs the system Open and Save dialogs over one OPENFILENAMEA record that each TFileDialog keeps.
 * The constructor zeroes the record and sets the documents filter; the setters store a title, an
 * initial folder and a filter; RunDialog refills the per-run fields before every call. RunForFile
 * and RunForSpec wrap RunDialog: on cancel they empty the outputs, on confirm they deliver the
 * path into an LFile or an SFileSpec and store its folder in gLastFolder, where later dialogs of
 * any instance start. AskOpenQuickTimeFile uses the media layer's preview dialog instead.
 */
#include "framework/core/TFileDialog.h"

#include <cstring>
#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LTimerTask.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/UModalWindows.h"
#include "platform/quicktime/QTStandardFile.h"

namespace {

// Where the last confirmed dialog ended; shared by every dialog of the process.
char gLastFolder[260] = "";

void SetLastFolder(const std::string& folder) {
  // Keeps at most 259 characters so the terminator always fits: a 300-character folder is cut to
  // its first 259.
  const size_t n = folder.size() < sizeof gLastFolder - 1 ? folder.size() : sizeof gLastFolder - 1;
  std::memcpy(gLastFolder, folder.data(), n);
  gLastFolder[n] = '\0';
}

// Copies a counted string into a NUL-terminated buffer of `size` bytes.
void CopyToBuffer(const LString& text, char* buffer, size_t size) {
  size_t n = text.GetLength();
  // size must be at least 1. A 300-character text copied into a 256-byte buffer keeps 255
  // characters.
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, text.GetCharsPtr(), n);
  buffer[n] = '\0';
}

void SetName(LString* name, const char* text) {
  // A null name is skipped, so callers may pass no name.
  if (name) name->AssignCString(text);
}

}  // namespace

TFileDialog::TFileDialog() {
  // Zeroing first leaves every field not set below (hook, template, custom filter) at zero.
  std::memset(&fRecord, 0, sizeof fRecord);
  fRecord.lStructSize = kOpenFileNameSize;
  fRecord.lpstrDefExt = "txt";
  std::memset(fFilter, 0, sizeof fFilter);
  static const char kDocuments[] = "Orvane Files (*.qxf)\0*.qxf";
  std::memcpy(fFilter, kDocuments, sizeof kDocuments);  // two NULs follow: the list's end
  fRecord.lpstrFilter = fFilter;
  // All buffers start empty, so the first run shows no stale text.
  fFileBuffer[0] = fFileTitle[0] = fInitialDir[0] = fTitleText[0] = '\0';
}

void TFileDialog::SetTitle(const LString& title) {
  fTitle = title;
}

void TFileDialog::SetInitialFolder(SInt16 volume, SInt32 folderID, const LString& folderPath) {
  fHasInitialFolder = true;
  fInitialVolume = volume;
  fInitialFolderID = folderID;
  fInitialFolder = folderPath;
}

SInt16 TFileDialog::FilterEntryForType(FourCharCode fileType) {
  switch (fileType) {
    case 'xOPT':
      return 1;
    case 'MooV':
      return 2;
    case 'xDAT':
      return 4;
    case 'TEXT':
      return 6;
    case 'x3DS':
      return 7;
    case 'xDAt':
      return 8;
    default:
      return 3;
  }
}

void TFileDialog::SetFilterForType(FourCharCode fileType) {
  const LStr255 entry(kFileDialogFilterList, FilterEntryForType(fileType));
  std::memset(fFilter, 0, sizeof fFilter);
  // The buffer is zeroed before the copy, so NULs follow whatever the entry holds.
  std::memcpy(fFilter, entry.GetCharsPtr(), entry.GetLength());
}

bool TFileDialog::RunDialog(bool open, const LString& defaultName) {
  fRecord.hwndOwner = gMainHWND;
  fFileBuffer[0] = '\0';
  // A default name of a single character is not copied, so the name field stays empty.
  if (defaultName.GetLength() > 1) CopyToBuffer(defaultName, fFileBuffer, sizeof fFileBuffer);
  fRecord.lpstrFile = fFileBuffer;
  fRecord.nMaxFile = sizeof fFileBuffer;
  // The record is reused across runs, so each pointer is reset here and set again only when this
  // run has a value.
  fRecord.lpstrInitialDir = nullptr;
  // A folder set on this dialog wins over the shared last folder; only its path text is used,
  // while the volume and folder ID are just stored.
  if (fHasInitialFolder) {
    CopyToBuffer(fInitialFolder, fInitialDir, sizeof fInitialDir);
    fRecord.lpstrInitialDir = fInitialDir;
  } else if (gLastFolder[0]) {
    fRecord.lpstrInitialDir = gLastFolder;
  }
  fRecord.lpstrTitle = nullptr;
  if (fTitle.GetLength() > 1) {
    CopyToBuffer(fTitle, fTitleText, sizeof fTitleText);
    fRecord.lpstrTitle = fTitleText;
  }
  fFileTitle[0] = '\0';
  fRecord.lpstrFileTitle = fFileTitle;
  fRecord.nMaxFileTitle = sizeof fFileTitle;
  fRecord.lpfnHook = nullptr;
  fRecord.lpTemplateName = nullptr;
  fRecord.lpstrCustomFilter = nullptr;
  // Open insists on an existing file; Save refuses a read-only target and asks before overwriting.
  fRecord.Flags =
      open ? OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY
           : OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // Stays alive until the return, so the framework's windows are disabled for the whole modal
  // call.
  StModalWindowsDisabler disabled;
  return (open ? GetOpenFileNameA(&fRecord) : GetSaveFileNameA(&fRecord)) != FALSE;
}

bool TFileDialog::RunForFile(LFile& file, LString* name, bool open, const LString& defaultName) {
  LTimerSuspender suspender;
  // On cancel both the name and the file are cleared, so a caller never sees an earlier choice.
  if (!RunDialog(open, defaultName)) {
    SetName(name, "");
    file.ClearPath();
    return false;
  }
  // Paths of 256 characters or more are not delivered to file and name, though the call still
  // answers true.
  if (std::strlen(fFileBuffer) < 256) {
    file.SetPath(fFileBuffer, kPathOnly);
    SetName(name, fFileTitle);
    LFile parent;
    std::string folder;
    // The folder is stored only when both the parent and its path can be had; otherwise
    // gLastFolder keeps its old value.
    if (file.GetParentFolder(parent) && parent.GetPath(folder)) SetLastFolder(folder);
  }
  return true;
}

bool TFileDialog::RunForSpec(SFileSpec& spec, LString* name, bool open,
                             const LString& defaultName) {
  LTimerSuspender suspender;
  if (!RunDialog(open, defaultName)) {
    SetName(name, "");
    PathToFileSpec("", spec, true);
    return false;
  }
  if (std::strlen(fFileBuffer) < 256) {
    PathToFileSpec(fFileBuffer, spec, true);
    SetName(name, fFileTitle);
    char folder[260];
    // When the folder cannot be derived, the shared folder is emptied, so the next dialog gets no
    // initial folder.
    if (FSSpecToNativePathName(&spec, folder, sizeof folder, kDirectoryPathOnly) == noErr)
      SetLastFolder(folder);
    else
      gLastFolder[0] = '\0';
  }
  return true;
}

bool TFileDialog::AskOpenFile(LFile& file, LString* name) {
  LTimerSuspender suspender;
  return RunForFile(file, name, true, LStr255());
}

bool TFileDialog::AskSaveFile(LFile& file, LString* name, const LString& defaultName,
                              SInt32* flags) {
  LTimerSuspender suspender;
  // flags is set to 0 whatever the user does.
  if (flags) *flags = 0;
  return RunForFile(file, name, false, defaultName);
}

bool TFileDialog::AskOpenSpec(SFileSpec& spec, LString* name) {
  LTimerSuspender suspender;
  return RunForSpec(spec, name, true, LStr255());
}

bool TFileDialog::AskSaveSpec(SFileSpec& spec, LString* name, const LString& defaultName,
                              SInt32* flags) {
  LTimerSuspender suspender;
  if (flags) *flags = 0;
  return RunForSpec(spec, name, false, defaultName);
}

bool AskOpenQuickTimeFile(LFile& file, bool moviesOnly, bool images, bool movies, LString* name) {
  // Cleared first, so a cancel leaves the file without a path.
  file.ClearPath();
  OSType types[2];
  SInt16 count = 0;
  // types has room for two entries; with neither images nor movies asked for, count stays 0.
  if (moviesOnly) {
    types[count++] = 'MooV';
  } else {
    if (images) types[count++] = 'qtif';
    if (movies) types[count++] = 'MooV';
  }
  StandardFileReply reply;
  {
    // The inner block ends the timer suspension and re-enables windows before the file is set.
    LTimerSuspender suspender;
    StModalWindowsDisabler disabled;
    StandardGetFilePreview(nullptr, count, types, &reply);
  }
  if (!reply.sfGood) return false;
  file.SetPathFromSpec(reply.sfFile);
  if (name) {
    LStr255 chosen;
    file.GetNamePString(chosen, false);
    *name = chosen;
  }
  return true;
}
