// Dialog windows and the modal handler, driven directly: the default and cancel buttons and
// their keys, the parent's child-dialog link, messages from the controls, pop-up dialogs that
// hide when another window is chosen, and one pass of the modal loop.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LTimerTask.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/StDialogHandler.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"

using namespace DialogTest;

namespace {

// The sky window layout of the reference edition.
constexpr SInt16 kSkyWindowLayout = 1063;

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { SetUpDialogs(); }
  void TearDown() override {
    Pump();
    EXPECT_EQ(GetWindowList().GetCount(), 0);
  }
  // The alert layout as a dialog under the recorder, shown, its buttons heard.
  LDialogBox* MakeAlertDialog() {
    auto* dialog = dynamic_cast<LDialogBox*>(CreateWindowFromResource(kAlertLayout, &chain));
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    for (FourCharCode id : {kAlertOKButton, kAlertCancelButton})
      Button(dialog, id)->Subscribe(&heard);
    dialog->ShowPane();
    Pump();
    return dialog;
  }
  static LPushButton* Button(LDialogBox* dialog, FourCharCode id) {
    return dynamic_cast<LPushButton*>(dialog->FindPaneWithId(id));
  }
  TXApplication app;
  ChainRecorder chain{&app};
  HeardRecorder heard;
};

TEST_F(Dialogs, ReturnAndEnterClickTheDefaultEscapeTheCancelOtherKeysGoUp) {
  LDialogBox* dialog = MakeAlertDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetDefaultButtonId(), 900);
  EXPECT_EQ(dialog->GetCancelButtonId(), 901);
  const struct {
    UInt32 message;
    SInt32 clicked;  // 0: the key goes up to the chain
  } cases[] = {
      {13, 900},     {3, 900},
      {0x351B, 901}, {27, 0},  // Escape's character without its key code
      {'a', 0},      {0x3500 | 'q', 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    heard.heard.clear();
    chain.keys.clear();
    SEventRecord key{};
    key.what = kKeyDownEvent;
    key.message = c.message;
    EXPECT_TRUE(dialog->HandleKey(key));
    if (c.clicked) {
      EXPECT_EQ(heard.heard, std::vector<SInt32>{c.clicked});
      EXPECT_TRUE(chain.keys.empty());
    } else {
      EXPECT_TRUE(heard.heard.empty());
      EXPECT_EQ(chain.keys, std::vector<UInt32>{c.message});
    }
  }
  // Without a cancel button Escape goes up too.
  dialog->ChooseCancelButton(kNoDialogButton);
  chain.keys.clear();
  SEventRecord escape{};
  escape.message = 0x351B;
  dialog->HandleKey(escape);
  EXPECT_EQ(chain.keys.size(), 1u);
  delete dialog;
}

TEST_F(Dialogs, ChoosingAnotherDefaultButtonMovesTheStyle) {
  LDialogBox* dialog = MakeAlertDialog();
  ASSERT_NE(dialog, nullptr);
  LPushButton* ok = Button(dialog, kAlertOKButton);
  LPushButton* cancel = Button(dialog, kAlertCancelButton);
  auto style = [](LPushButton* b) {
    return GetWindowLongA(b->GetNativeWindow(), GWL_STYLE) & 0x0F;
  };
  EXPECT_TRUE(ok->IsDefault());
  EXPECT_EQ(style(ok), BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetFocus(), ok->GetNativeWindow());
  dialog->ChooseDefaultButton(901);
  EXPECT_FALSE(ok->IsDefault());
  EXPECT_EQ(style(ok), BS_PUSHBUTTON);
  EXPECT_TRUE(cancel->IsDefault());
  EXPECT_EQ(style(cancel), BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetFocus(), cancel->GetNativeWindow());
  // Return now clicks Cancel; a button that is no pane is no default.
  heard.heard.clear();
  SEventRecord key{};
  key.message = 13;
  dialog->HandleKey(key);
  EXPECT_EQ(heard.heard, std::vector<SInt32>{901});
  dialog->ChooseDefaultButton('none');
  EXPECT_FALSE(cancel->IsDefault());
  chain.keys.clear();
  dialog->HandleKey(key);
  EXPECT_EQ(chain.keys.size(), 1u);
  delete dialog;
}

TEST_F(Dialogs, ControlMessagesCloseOrBecomeCommands) {
  LDialogBox* dialog = MakeAlertDialog();
  ASSERT_NE(dialog, nullptr);
  LPushButton* ok = Button(dialog, kAlertOKButton);
  ok->Broadcast(TMessage(-7));
  ok->Broadcast(TMessage(55));
  EXPECT_EQ(chain.commands, std::vector<SInt32>{-7});
  EXPECT_EQ(chain.params, std::vector<void*>{static_cast<LWindow*>(dialog)});
  // The close box of an ordinary window's request does nothing; message 104 closes.
  dialog->RequestClose();
  EXPECT_EQ(GetWindowList().GetCount(), 1);
  ok->Broadcast(TMessage(104));
  EXPECT_EQ(GetWindowList().GetCount(), 0);
}

TEST_F(Dialogs, TheParentPointsToItsDialogWhileItIsShown) {
  auto* parent = new LWindow(kSkyWindowLayout, kWindowRegular | kWindowEnabledAtCreation, &app);
  auto* dialog = dynamic_cast<LDialogBox*>(CreateWindowFromResource(kAlertLayout, &chain));
  ASSERT_NE(dialog, nullptr);
  dialog->SetParentWindow(parent);
  EXPECT_EQ(parent->GetChildDialog(), nullptr);
  dialog->ShowPane();
  EXPECT_EQ(parent->GetChildDialog(), dialog);
  EXPECT_TRUE(parent->IsBusy());
  dialog->HidePane();
  EXPECT_EQ(parent->GetChildDialog(), nullptr);
  dialog->ShowPane();
  delete dialog;
  EXPECT_EQ(parent->GetChildDialog(), nullptr);
  EXPECT_FALSE(parent->IsBusy());
  delete parent;

  // A parent that goes first leaves its dialogs without a parent, shown or hidden.
  parent = new LWindow(kSkyWindowLayout, kWindowRegular | kWindowEnabledAtCreation, &app);
  auto* shown = dynamic_cast<LDialogBox*>(CreateWindowFromResource(kAlertLayout, &chain));
  auto* hidden = dynamic_cast<LDialogBox*>(CreateWindowFromResource(kAlertLayout, &chain));
  ASSERT_TRUE(shown && hidden);
  shown->SetParentWindow(parent);
  hidden->SetParentWindow(parent);
  shown->ShowPane();
  delete parent;
  EXPECT_EQ(shown->GetParentWindow(), nullptr);
  EXPECT_EQ(hidden->GetParentWindow(), nullptr);
  hidden->ShowPane();  // would record itself in the deleted parent
  delete hidden;
  delete shown;
}

TEST_F(Dialogs, APopupDialogHidesWhenAnotherWindowIsClicked) {
  auto* other = new LWindow(kSkyWindowLayout, kWindowRegular | kWindowEnabledAtCreation, &app);
  other->ShowPane();
  Pump();
  auto* popup = dynamic_cast<CPopupDialog*>(CreateWindowFromResource(kPopupLayout, &chain));
  ASSERT_NE(popup, nullptr);
  // No pass runs before the click: the display's own activations come at passes.
  popup->ShowPane();
  ASSERT_TRUE(popup->IsShown());
  EXPECT_TRUE(IsWindowVisible(popup->GetWindowHandle()));
  SendMessageA(other->GetWindowHandle(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
  Pump();
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(IsWindowVisible(popup->GetWindowHandle()));
  delete popup;
  delete other;
}

// Counts its ticks and whether timers were held back meanwhile.
class Ticker : public LPeriodical {
 public:
  void OnTick(const SEventRecord&) override {
    ++ticks;
    suspended = LTimerSuspender::GetCount() > 0;
  }
  int ticks = 0;
  bool suspended = false;
};

TEST_F(Dialogs, AModalPassTicksOnlyTheRepeatListWithTimersHeldBack) {
  StDialogHandler handler(kAlertLayout, &app);
  ASSERT_NE(dynamic_cast<LDialogBox*>(handler.GetDialogWindow()), nullptr);
  Ticker idle, repeat;
  idle.StartIdleTicks();
  repeat.StartRepeating();
  EXPECT_EQ(handler.RunModalStep(), 0);
  EXPECT_EQ(repeat.ticks, 1);
  EXPECT_TRUE(repeat.suspended);
  EXPECT_EQ(idle.ticks, 0);
  EXPECT_EQ(LTimerSuspender::GetCount(), 0);
  // Messages heard: the last one, and the last one with value 1 (radio turn-ons aside).
  handler.OnMessage(TMessage(900, 1));
  handler.OnMessage(TMessage(kMsgRadioTurnedOn, 1));
  handler.OnMessage(TMessage(901, 0));
  EXPECT_EQ(handler.GetLastValueMessage(), 900);
  // Closing the dialog hides it and answers 901; the handler keeps it.
  handler.GetDialogWindow()->ShowPane();
  EXPECT_FALSE(handler.MayRemoveSub(handler.GetDialogWindow()));
  EXPECT_FALSE(handler.GetDialogWindow()->IsShown());
  EXPECT_TRUE(handler.MayRemoveSub(&chain));
  // On duty only About is enabled.
  LCommander::SwitchDuty(handler.GetDialogWindow());
  bool enabled = false, usesMark = false;
  UInt16 mark = 0;
  handler.GetCommandState(kCmdAbout, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  handler.GetCommandState(kCmdOpen, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
}

}  // namespace
