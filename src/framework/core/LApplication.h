// The application object: the top of the command chain and the owner of the main event loop.
// Each pass of the loop takes at most one message without blocking, routes it, ticks the
// current scene and the periodicals, and refreshes the menus when something asked for it.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/core/SEventRecord.h"
#include "platform/win32/WinMessages.h"

class TScene;

class LApplication : public LCommander {
 public:
  enum : SInt32 { kNotRunning = 0, kRunning = 1, kQuitting = 2 };

  // The top of the chain (under the default commander, none at start-up); becomes the
  // application.
  LApplication();
  ~LApplication() override;

  static LApplication* GetApplication() { return sApplication; }
  // The event record rebuilt from every message by the main loop.
  const SEventRecord& GetCurrentEvent() const { return fCurrentEvent; }
  SEventRecord& CurrentEvent() { return fCurrentEvent; }
  // The message the current pass took.
  const MSG& GetLastMessage() const { return fLastMessage; }
  // Modal loops take their messages themselves and record them here.
  void SetLastMessage(const MSG& message) { fLastMessage = message; }
  // 0 constructed, 1 running, 2 quitting; stored without asking anyone.
  SInt32 GetRunState() const { return fRunState; }
  void SetRunState(SInt32 state) { fRunState = state; }
  SInt32 GetIdleSleepUnit() const { return fIdleSleepUnit; }

  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

  // Virtual operations, in slot order.
  virtual void OnTimeSlice() {}
  virtual void RunEventLoop();
  virtual void PumpOneEvent();
  virtual void ShowAbout();
  // 'ask ', 'yes ' or 'no  ': the chain decides; an agreed quit ends the loop after this pass.
  virtual void RequestQuit(SInt32 saveOption);
  virtual void RefreshMenus();
  virtual void RefreshToolbarButtons();
  virtual void Initialize() {}
  virtual void PrepareToRun() {}
  virtual bool SkipIdleSleep(TScene* scene);

 private:
  friend class LCommander;
  static LApplication* sApplication;
  SInt32 fRunState = kNotRunning;
  SInt32 fIdleSleepUnit = 6;  // times 16 ms
  SEventRecord fCurrentEvent;
  MSG fLastMessage{};
};

// Asks for (or clears the request for) a refresh of menus and toolbar at the end of the pass.
void SetMenusNeedUpdate(bool needed);
bool MenusNeedUpdate();

// The current event record: the application's, or a record of its own without one.
SEventRecord& CurrentEventRecord();
// Builds the null event record of a message: its time, its cursor point, the modifier keys.
void BuildEventFromMessage(const MSG& message, SEventRecord& event);

// The command the application queries to let a data browser fill its dynamic menu.
inline constexpr SInt32 kCmdFillDynamicMenu = 4511;
