// The answer to "save changes before closing?": save (through Save As without a file) and
// close, close without saving, or cancel (which also stops a running quit).
#pragma once

#include "framework/win32/TCompletionObject.h"

class TOrvaneDoc;

class TConfirmCloseCompletion : public TCompletionObject {
 public:
  explicit TConfirmCloseCompletion(TOrvaneDoc* document);
  // Takes 'ok  ', 'othr' and 'not!', then deletes itself.
  bool HandleCommand(SInt32 command, void* param) override;

 private:
  void Cancel();

  TOrvaneDoc* fDocument;
};
