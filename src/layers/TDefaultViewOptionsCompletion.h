// The answer to the confirmation that the current view's settings become the defaults: on OK
// the view's time step, flow mode, orientation, flip mode and tool become the application's
// defaults and the layers' options the handlers' current ones. Deletes itself on any answer.
#pragma once

#include "framework/win32/TCompletionObject.h"

class TSituation;

class TDefaultViewOptionsCompletion : public TCompletionObject {
 public:
  explicit TDefaultViewOptionsCompletion(TSituation* situation);

  // 'ok  ' stores the defaults, 'not!' clears the window's pending completion, 'othr' nothing
  // more; each deletes the object and answers true. Other commands are not its own.
  bool HandleCommand(SInt32 command, void* param) override;

 private:
  void StoreDefaults();
  void ClearPendingCompletion();
  TSituation* fSituation;
};
