// The application object, as far as the command chain needs it: the application pointer and
// the flag that asks for a menu refresh.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/core/SEventRecord.h"

class LApplication : public LCommander {
 public:
  // The top of the chain (under the default commander, none at start-up); becomes the
  // application.
  LApplication();
  ~LApplication() override;

  static LApplication* GetApplication() { return sApplication; }
  // The event record rebuilt from every message by the main loop.
  const SEventRecord& GetCurrentEvent() const { return fCurrentEvent; }
  SEventRecord& CurrentEvent() { return fCurrentEvent; }
  // 0 constructed, 1 running, 2 quitting; stored without asking anyone.
  SInt32 GetRunState() const { return fRunState; }
  void SetRunState(SInt32 state) { fRunState = state; }

 private:
  friend class LCommander;
  static LApplication* sApplication;
  SEventRecord fCurrentEvent;
  SInt32 fRunState = 0;
};

// Asks for (or clears the request for) a refresh of menus and toolbar at the end of the pass.
void SetMenusNeedUpdate(bool needed);
bool MenusNeedUpdate();
