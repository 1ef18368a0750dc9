// The document the application's New and Open make: a TOrvaneDoc that asks the framework's
// save question before its contents are replaced, counts the reverts and replacements the
// application asks of it and answers its file's path.
#pragma once

#include <string>

#include "application/TOrvaneDoc.h"

class TSkyDocument : public TOrvaneDoc {
 public:
  // A new document, or one opened from the file when given; a file that does not exist yet is
  // bound to a new document.
  TSkyDocument(LCommander* superior, const LFile* file);

  // The save question (alert 202): save, cancel, or discard.
  SInt16 ConfirmSaveChanges() override;
  // A file that cannot be read leaves the view as it is and the document unmodified.
  void Revert() override;
  // Replaces the contents by the file's; false when the user kept the changes.
  bool OpenFileIntoDocument(const LFile& file);
  // The path of the file shown (empty for an untitled document).
  std::string GetFilePath() const;
  SInt32 GetRevertCount() const { return fRevertCount; }
  SInt32 GetReplaceCount() const { return fReplaceCount; }

 private:
  SInt32 fRevertCount = 0;
  SInt32 fReplaceCount = 0;
};
