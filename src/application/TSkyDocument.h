// The document the application opens until the program's own document class comes: one sky
// window titled by the edition, the file it shows, and the framework's save question when a
// modified document closes or its contents are replaced.
#pragma once

#include <string>

#include "framework/core/LDocument.h"

class TSkyDocument : public LSingleDoc {
 public:
  // Opens the window (with its Window-menu entry); the file, when given, is copied.
  TSkyDocument(LCommander* superior, const LFile* file);
  // Takes the window's entry out of the Window menu.
  ~TSkyDocument() override;

  // The save question (alert 202): save, cancel, or discard.
  SInt16 ConfirmSaveChanges() override;
  // Reverting or reading a file starts unmodified.
  void Revert() override;
  // Replaces the contents by the file's; false when the user kept the changes.
  bool OpenFileIntoDocument(const LFile& file);
  // The path of the file shown (empty for an untitled document).
  std::string GetFilePath() const;
  SInt32 GetRevertCount() const { return fRevertCount; }
  SInt32 GetReplaceCount() const { return fReplaceCount; }

  bool HandleCommand(SInt32 command, void* param) override;

 private:
  void TitleWindow();

  SInt32 fRevertCount = 0;
  SInt32 fReplaceCount = 0;
};
