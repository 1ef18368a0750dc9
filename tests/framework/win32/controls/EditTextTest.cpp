// Edit fields: the key filter, the keys that always reach the control, the chain, the text
// broadcast and the commands.
#include <gtest/gtest.h>

#include <string>

#include "ControlsFixture.h"
#include "framework/win32/LEditText.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinWindows.h"

namespace {

class Chain : public LCommander {
 public:
  Chain() : LCommander(nullptr) {}
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(int(event.message & 0xFFFF));
    return takesKeys;
  }
  std::vector<int> keys;
  bool takesKeys = true;
};

class CountingField : public LEditText {
 public:
  using LEditText::LEditText;
  void OnTextChanged() override { ++changes; }
  int changes = 0;
};

EKeyFilterResult RefuseEverything(const SEventRecord&) {
  return kKeyFilterRefuse;
}

class EditFields : public ::testing::Test {
 protected:
  CountingField* Make(UInt8 attributes, KeyFilterFunc filter = nullptr, SInt16 maxChars = 255) {
    auto* field =
        new CountingField(PaneRecord('edit', 20, 20, 200, 24), &chain, 1301, 0, attributes, filter);
    field->SetMaxChars(maxChars);
    field->Subscribe(&recorder);
    root.FinishHierarchy();
    return field;
  }
  void Type(CountingField* field, const std::string& text) {
    for (char c : text) SendMessageA(field->GetNativeWindow(), WM_CHAR, BYTE(c), 1);
  }
  std::string Text(CountingField* field) {
    LStr255 text;
    field->GetTitleText(text);
    return text.ToStdString();
  }

  ControlRoot root;
  Chain chain;
  Recorder recorder;
};

TEST_F(EditFields, TheWindowSitsTwoLowerAndFiveShorter) {
  CountingField* field = Make(kEditTextAutoScroll);
  RECT r;
  GetWindowRect(field->GetNativeWindow(), &r);
  POINT topLeft{r.left, r.top};
  ScreenToClient(root.Window(), &topLeft);
  EXPECT_EQ(topLeft.y, 22);
  EXPECT_EQ(r.bottom - r.top, 19);
  EXPECT_TRUE(GetWindowLongA(field->GetNativeWindow(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(GetWindowLongA(field->GetNativeWindow(), GWL_STYLE) & ES_AUTOHSCROLL);
  EXPECT_EQ(field->GetKeyFilter(), &PrintableKeyFilter);
}

TEST_F(EditFields, TheDefaultFilterAsATable) {
  CountingField* field = Make(0);
  struct Case {
    const char* what;
    int key;
    const char* wantText;
    std::vector<int> wantUp;
  } cases[] = {
      {"a printable character goes in", 'a', "a", {}},
      {"Backspace edits", 8, "", {}},
      {"Return goes up the chain", 13, "", {13}},
      {"Tab goes up", 9, "", {9}},
      {"Escape goes up", 27, "", {27}},
  };
  for (const Case& c : cases) {
    chain.keys.clear();
    SendMessageA(field->GetNativeWindow(), WM_CHAR, WPARAM(c.key), 1);
    EXPECT_EQ(Text(field), c.wantText) << c.what;
    EXPECT_EQ(chain.keys, c.wantUp) << c.what;
  }
  EXPECT_EQ(field->changes, 2);  // the character and the Backspace the control took
}

TEST_F(EditFields, EditingKeysAlwaysReachTheControl) {
  CountingField* field = Make(0, &RefuseEverything);
  SetWindowTextA(field->GetNativeWindow(), "Moon");
  HWND window = field->GetNativeWindow();
  const UInt32 beeps = PlatformAlertSoundCount();
  Type(field, "x");  // refused: a beep, nothing typed
  EXPECT_EQ(Text(field), "Moon");
  EXPECT_EQ(PlatformAlertSoundCount(), beeps + 1);
  SendMessageA(window, WM_CHAR, 1, 1);  // Ctrl+A
  DWORD start = 9, end = 9;
  SendMessageA(window, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
  SendMessageA(window, WM_CHAR, 24, 1);  // Ctrl+X
  EXPECT_EQ(Text(field), "");
  SendMessageA(window, WM_CHAR, 22, 1);  // Ctrl+V
  SendMessageA(window, WM_CHAR, 22, 1);
  EXPECT_EQ(Text(field), "MoonMoon");
  SendMessageA(window, WM_CHAR, 26, 1);  // Ctrl+Z
  EXPECT_EQ(Text(field), "Moon");
  SendMessageA(window, EM_SETSEL, 0, 2);
  SendMessageA(window, WM_CHAR, 3, 1);  // Ctrl+C
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "Mo");
  GlobalUnlock(GetClipboardData(CF_TEXT));
  CloseClipboard();
  EXPECT_TRUE(chain.keys.empty());
}

TEST_F(EditFields, AltKeysGoUpTheChain) {
  CountingField* field = Make(0);
  PlatformSetKeyState(VK_MENU, true);
  Type(field, "q");
  PlatformSetKeyState(VK_MENU, false);
  EXPECT_EQ(Text(field), "");
  EXPECT_EQ(chain.keys, std::vector<int>{'q'});
}

TEST_F(EditFields, LengthLimitAndNumbers) {
  CountingField* field = Make(0, nullptr, 3);
  EXPECT_EQ(field->GetNumericValue(), 0);  // empty text
  Type(field, "1234");
  EXPECT_EQ(Text(field), "123");
  EXPECT_EQ(field->GetNumericValue(), 123);
  field->SetNumericValue(-5);
  EXPECT_EQ(Text(field), "-5");
  EXPECT_EQ(field->GetNumericValue(), -5);
}

TEST_F(EditFields, TextChangesAreBroadcastWithParameterZero) {
  CountingField* field = Make(0);
  recorder.heard.clear();
  Type(field, "ab");
  ASSERT_EQ(recorder.heard.size(), 2u);
  EXPECT_EQ(recorder.heard[0].number, 1301);
  EXPECT_EQ(recorder.heard[0].param, 0);
  EXPECT_EQ(recorder.heard[0].sender, static_cast<void*>(static_cast<LControl*>(field)));
}

TEST_F(EditFields, MultiLineFieldsTakeReturnThatTheChainLeaves) {
  CountingField* field = Make(kEditTextMultiLine | kEditTextAutoScroll);
  chain.takesKeys = false;
  HWND window = field->GetNativeWindow();
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & ES_MULTILINE);
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & ES_AUTOHSCROLL);
  Type(field, "a\rb");
  EXPECT_EQ(Text(field), "a\r\nb");
  EXPECT_EQ(chain.keys, std::vector<int>{13});
}

TEST_F(EditFields, CommandsAndTheirStates) {
  CountingField* field = Make(0);
  SetWindowTextA(field->GetNativeWindow(), "Venus");
  auto enabled = [&](SInt32 command) {
    bool on = false, mark = false;
    UInt16 markChar = 0;
    Str255 text = {0};
    field->GetCommandState(command, on, mark, markChar, text);
    return on;
  };
  SendMessageA(field->GetNativeWindow(), EM_SETSEL, 2, 2);
  EXPECT_FALSE(enabled(kCmdCopy));
  EXPECT_FALSE(enabled(kCmdCut));
  EXPECT_TRUE(enabled(kCmdSelectAll));
  EXPECT_TRUE(field->HandleCommand(kCmdSelectAll, nullptr));
  EXPECT_TRUE(enabled(kCmdCopy));
  EXPECT_TRUE(field->HandleCommand(kCmdCut, nullptr));
  EXPECT_EQ(Text(field), "");
  EXPECT_TRUE(enabled(kCmdPaste));
  EXPECT_TRUE(field->HandleCommand(kCmdPaste, nullptr));
  EXPECT_EQ(Text(field), "Venus");
  // The tab group's query selects a field that shows and is enabled.
  SendMessageA(field->GetNativeWindow(), EM_SETSEL, 0, 0);
  EXPECT_TRUE(field->HandleCommand(kCmdKeyboardFocusQuery, nullptr));
  EXPECT_EQ(GetFocus(), field->GetNativeWindow());
  field->DisablePane();
  EXPECT_FALSE(field->HandleCommand(kCmdKeyboardFocusQuery, nullptr));
}

TEST_F(EditFields, HidingOrDisablingTheTargetMovesItToTheSuperior) {
  for (int way = 0; way < 2; ++way) {
    CountingField* field = Make(0);
    LCommander::SwitchDuty(&chain);
    SendMessageA(field->GetNativeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(field->GetNativeWindow(), WM_LBUTTONUP, 0, 0);
    SMouseDownRecord click;
    field->OnClick(click);
    ASSERT_EQ(LCommander::GetActiveTarget(), field);
    if (way == 0)
      field->HidePane();
    else
      field->DisablePane();
    EXPECT_EQ(LCommander::GetActiveTarget(), &chain) << way;
    delete field;
  }
  LCommander::SetTarget(nullptr);
}

TEST_F(EditFields, FunctionKeysGoToTheTarget) {
  CountingField* field = Make(0);
  LCommander::SwitchDuty(&chain);
  SendMessageA(field->GetNativeWindow(), WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(chain.keys, std::vector<int>{0x6010});
  LCommander::SetTarget(nullptr);
}

}  // namespace
