// Shared set-up of the dialog tests: the program's resources with a test layout of a pop-up
// dialog, the window and layout classes, and a way to act on a modal dialog while its loop runs.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LCommander.h"
#include "framework/core/LPeriodical.h"

class LWindow;

namespace DialogTest {

// A 'PDLG' layout in the regular layer (template 3091) with one push button 'okay'.
inline constexpr SInt16 kPopupLayout = 9500;

// Opens the resources and registers the classes (once).
void SetUpDialogs();
// Takes and dispatches every waiting message, a few times over.
void Pump();

// Acts on the active modal window from the repeat list, the one list a modal loop ticks: once
// the window is up and `settle` further passes have gone by.
class WhenDialogUp : public LPeriodical {
 public:
  explicit WhenDialogUp(std::function<void(LWindow*)> action, int settle = 0);
  void OnTick(const SEventRecord& event) override;
  bool Acted() const { return !fAction; }

 private:
  std::function<void(LWindow*)> fAction;
  int fSettle;
};

// Clicks a pane's native control with the mouse, as a user would.
void ClickButton(LWindow* dialog, FourCharCode paneId);
// Posts a key press to the window that has the keyboard focus.
void PressKey(WPARAM virtualKey);

// A commander that records the keys and commands that reach it.
class ChainRecorder : public LCommander {
 public:
  explicit ChainRecorder(LCommander* superior) : LCommander(superior) {}
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(event.message);
    return true;
  }
  bool HandleCommand(SInt32 command, void* param) override {
    commands.push_back(command);
    params.push_back(param);
    return true;
  }
  std::vector<UInt32> keys;
  std::vector<SInt32> commands;
  std::vector<void*> params;
};

// A listener that records the message numbers it hears.
class HeardRecorder : public LListener {
 public:
  void OnMessage(const TMessage& message) override { heard.push_back(message.GetMessageNumber()); }
  std::vector<SInt32> heard;
};

}  // namespace DialogTest
