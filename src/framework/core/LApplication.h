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

 private:
  friend class LCommander;
  static LApplication* sApplication;
  SEventRecord fCurrentEvent;
};

// Asks for (or clears the request for) a refresh of menus and toolbar at the end of the pass.
void SetMenusNeedUpdate(bool needed);
bool MenusNeedUpdate();
