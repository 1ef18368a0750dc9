// The Open and Save dialogs: configured (title, initial folder, filter) and run once or more;
// the choice is delivered into an LFile or a file specification. Timers are suspended and the
// framework's windows disabled while a dialog is up. Every dialog starts in the folder where
// the last confirmed one ended, unless an initial folder is set.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/QTFiles.h"
#include "platform/win32/WinCommonDialogs.h"

class LFile;

class TFileDialog {
 public:
  // The documents' filter, "txt" as default extension, no title and no initial folder.
  TFileDialog();
  TFileDialog(const TFileDialog&) = delete;
  TFileDialog& operator=(const TFileDialog&) = delete;

  void SetTitle(const LString& title);
  void SetInitialFolder(SInt16 volume, SInt32 folderID, const LString& folderPath);
  // The filter of string list 10267 for the file type (documents and unknown types: entry 3).
  void SetFilterForType(FourCharCode fileType);

  // Each answers true when the user confirmed a choice. The name receives the chosen name
  // with its extension (empty when cancelled); flags, when given, are set to 0.
  bool AskOpenFile(LFile& file, LString* name = nullptr);
  bool AskSaveFile(LFile& file, LString* name, const LString& defaultName, SInt32* flags = nullptr);
  bool AskOpenSpec(SFileSpec& spec, LString* name = nullptr);
  bool AskSaveSpec(SFileSpec& spec, LString* name, const LString& defaultName,
                   SInt32* flags = nullptr);

  // The dialog's filter text: pairs of NUL-terminated strings, ended by an empty one.
  const char* GetFilter() const { return fFilter; }
  // The list entry SetFilterForType uses for a type.
  static SInt16 FilterEntryForType(FourCharCode fileType);

 protected:
  bool RunForFile(LFile& file, LString* name, bool open, const LString& defaultName);
  bool RunForSpec(SFileSpec& spec, LString* name, bool open, const LString& defaultName);

 private:
  // Fills the record from the settings and runs the dialog; the chosen path and name land in
  // the buffers.
  bool RunDialog(bool open, const LString& defaultName);

  bool fHasInitialFolder = false;
  SInt16 fInitialVolume = 0;
  SInt32 fInitialFolderID = 0;
  LStr255 fInitialFolder;
  LStr255 fTitle;
  OPENFILENAMEA fRecord;
  char fFilter[256];
  char fFileBuffer[260];
  char fFileTitle[255];
  char fInitialDir[256];
  char fTitleText[256];
};

// The list of filters the dialog texts come from.
enum : SInt16 { kFileDialogFilterList = 10267 };

// The media layer's open dialog limited to movies ('MooV') or to still images ('qtif') and
// movies. True with the file set and the name with its extension when confirmed.
bool AskOpenQuickTimeFile(LFile& file, bool moviesOnly, bool images, bool movies,
                          LString* name = nullptr);
