// Shared set-up of the window tests: test templates and layouts in a resource file of their
// own, the program's resources, the framework window classes, loop passes and a commander that
// records what reaches it.
#pragma once

#include <vector>

#include "framework/core/LCommander.h"
#include "platform/win32/WinMessages.h"

namespace WindowTest {

// Template ids of the test resource file.
enum : SInt16 {
  kPlainTemplate = 2000,         // kind 8, content 400 x 200 at (100, 100), with the menu bar
  kAlertTemplate = 2001,         // kind 0, 300 x 200, alert position
  kCentredTemplate = 2002,       // kind 0, 300 x 200, centred
  kNoMenuTemplate = 2003,        // kind 8, reference constant 0
  kBadKindTemplate = 2004,       // kind 7
  kForcedDialogTemplate = 2005,  // kind 0 with reference constant 111
  kToolTemplate = 2006,          // kind 1985
  kTallAlertTemplate = 2007,     // kind 0, 300 x 400, alert position
  kLayoutWithWindow = 2100,      // 'PPob': a window of template 2000 with one view
};

// Opens the test resources and the program's resources, registers the window classes (once).
void SetUpWindows();
// Takes and dispatches every waiting message, a few times over.
void Pump();

// A commander that records the keys and commands it is given.
class Recorder : public LCommander {
 public:
  explicit Recorder(LCommander* superior) : LCommander(superior) {}
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(event);
    return true;
  }
  bool HandleCommand(SInt32 command, void*) override {
    commands.push_back(command);
    return true;
  }
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override {
    if (command > 0 && command < 9000) {
      enabled = true;
      return;
    }
    LCommander::GetCommandState(command, enabled, usesMark, mark, text);
  }
  std::vector<SEventRecord> keys;
  std::vector<SInt32> commands;
};

}  // namespace WindowTest
