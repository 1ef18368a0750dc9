// The native controls, driven by the messages a user's input produces: notifications to the
// parent, the state the controls keep and what their widgets show.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cstring>
#include <string>

#include "WinTestWindows.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBridge.h"

using namespace WinTest;

namespace {

// WM_COMMAND notifications the parent heard, as (id, code).
std::vector<std::pair<int, int>> Commands() {
  std::vector<std::pair<int, int>> out;
  for (const Seen& s : Only(WM_COMMAND)) out.push_back({LOWORD(s.wParam), HIWORD(s.wParam)});
  return out;
}
// Filters Commands() down to one control's codes, in order. An empty result means the control sent
// nothing since the log was last cleared.
std::vector<int> Codes(int id) {
  std::vector<int> out;
  for (auto [i, code] : Commands())
    if (i == id) out.push_back(code);
  return out;
}

// Gives each test a fresh, visible top-level parent. Every control is made its child, so the
// parent's log receives their notifications.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = MakeTopLevel(WS_OVERLAPPEDWINDOW, {60, 60, 460, 360});
    ShowWindow(parent, SW_SHOW);
    // RunPasses settles the messages that showing the window produces before the log is cleared,
    // so no test sees the parent's own start-up traffic.
    RunPasses();
    Log().clear();
  }
  void TearDown() override { DestroyWindow(parent); }

  // Creates a visible child whose control id travels in the HMENU slot, as CreateWindowExA expects
  // for child windows. r is in the parent's client coordinates and is turned into x, y, width and
  // height. Clearing the log afterwards drops the creation messages, so Codes shows only what the
  // test itself causes.
  HWND Make(const char* cls, DWORD style, RECT r, int id, const char* text = "",
            DWORD exStyle = 0) {
    HWND h = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    RunPasses();
    Log().clear();
    return h;
  }
  template <class W>
  W* Widget(HWND control) {
    // Returns the first child of type W under the control's platform widget, or null when there is
    // none, which is why tests assert on it before use.
    return PlatformWidget(control)->findChild<W*>();
  }
  // The mouse helpers send straight to the control in its client coordinates. Down and Move carry
  // MK_LBUTTON, so a move reads as a drag, while Up carries no button.
  void Down(HWND w, int x, int y) { SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Move(HWND w, int x, int y) { SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Up(HWND w, int x, int y) { SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void Type(HWND w, const std::string& text) {
    // The BYTE cast keeps bytes above 127 from sign-extending into a huge wParam. lParam 1 is a
    // repeat count of one.
    for (char c : text) SendMessageA(w, WM_CHAR, static_cast<BYTE>(c), 1);
  }
  std::string Text(HWND w) {
    // Text longer than 511 characters comes back cut short.
    char buffer[512];
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
  }

  HWND parent = nullptr;
};

TEST_F(Controls, PushButtonClicksOnlyWhenReleasedInside) {
  HWND b = Make(WC_BUTTONA, BS_PUSHBUTTON, {10, 10, 90, 34}, 4403, "OK");
  auto* widget = Widget<QPushButton>(b);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text().toStdString(), "OK");

  // Pressing at (5, 5) inside the 80 by 24 button marks it pushed in both the Win32 state and the
  // widget. The click is sent only on release.
  Down(b, 5, 5);
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(widget->isDown());
  Up(b, 5, 5);
  EXPECT_EQ(Codes(4403), std::vector<int>{BN_CLICKED});
  EXPECT_FALSE(widget->isDown());

  Log().clear();
  Down(b, 5, 5);
  Move(b, 200, 5);  // leaving the button lets it up
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  Up(b, 200, 5);
  // The release happened outside the button, so no BN_CLICKED is logged.
  EXPECT_TRUE(Codes(4403).empty());

  Down(b, 5, 5);
  Move(b, 200, 5);
  Move(b, 6, 6);  // and coming back before the release still clicks
  Up(b, 6, 6);
  // The log was not cleared after the outside release, so exactly one click here also proves that
  // release added none.
  EXPECT_EQ(Codes(4403).size(), 1u);

  Log().clear();
  // Space down then up clicks the button just as a mouse press and release do.
  SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(b, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(Codes(4403).size(), 1u);

  // BM_SETSTYLE must update both the widget's default flag and the type bits of the window style.
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_TRUE(widget->isDefault());
  EXPECT_EQ(GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK, LONG(BS_DEFPUSHBUTTON));
}

TEST_F(Controls, OnlyAutomaticCheckBoxesChangeTheirOwnMark) {
  struct Case {
    DWORD style;
    WPARAM before, after;
  } cases[] = {
      {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
      {BS_CHECKBOX, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED},
      {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
      {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
      {BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
      {BS_AUTORADIOBUTTON, BST_UNCHECKED, BST_CHECKED},
  };
  // Each case builds a new button with the same id and destroys it at the end. Make clears the
  // log, so Codes sees only that case's click. Non-automatic styles keep their mark but still
  // notify BN_CLICKED, leaving any change to the parent.
  for (const Case& c : cases) {
    HWND b = Make(WC_BUTTONA, c.style, {10, 40, 150, 60}, 4405, "Check");
    SendMessageA(b, BM_SETCHECK, c.before, 0);
    Down(b, 3, 3);
    Up(b, 3, 3);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), LRESULT(c.after)) << "style " << c.style;
    EXPECT_EQ(Codes(4405), std::vector<int>{BN_CLICKED}) << "style " << c.style;
    DestroyWindow(b);
  }
}

TEST_F(Controls, TheMixedStateShowsAsPartlyChecked) {
  HWND b = Make(WC_BUTTONA, BS_CHECKBOX, {10, 40, 150, 60}, 4405, "Mixed");
  auto* box = Widget<QCheckBox>(b);
  ASSERT_NE(box, nullptr);
  SendMessageA(b, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(box->checkState(), Qt::Checked);
}

TEST_F(Controls, GroupBoxesLetClicksThroughToTheirParent) {
  // WS_EX_TRANSPARENT lets hit testing pass through the group box. The point (50, 80) therefore
  // belongs to the parent until a control covering it exists.
  HWND g = Make(WC_BUTTONA, BS_GROUPBOX, {10, 10, 200, 150}, 0, "Group", WS_EX_TRANSPARENT);
  POINT inside{50, 80};
  ClientToScreen(parent, &inside);
  EXPECT_EQ(WindowFromPoint(inside), parent);
  HWND b = Make(WC_BUTTONA, BS_PUSHBUTTON, {40, 70, 120, 94}, 4403, "In");
  EXPECT_EQ(WindowFromPoint(inside), b);  // a control inside the group still takes it
  (void)g;
}

TEST_F(Controls, ScrollInfoKeepsThePositionInsideTheRange) {
  HWND s = Make(WC_SCROLLBARA, SBS_VERT, {300, 10, 316, 210}, 4402);
  // SetScrollInfo returns the clamped position. A page of 10 over 0..100 leaves 100 - 10 + 1 = 91
  // as the highest position, so 200 becomes 91 and -5 becomes 0. A page of 50 over 0..10 is cut to
  // the 11 values of the range, which leaves only position 0. 0..32767 with a page of 100 tops out
  // at 32668, and an empty range 5..5 pins the position to 5.
  struct Case {
    int min, max;
    UINT page;
    int pos;
    UINT wantPage;
    int wantPos;
  } cases[] = {
      {0, 100, 0, 50, 0, 50},
      {0, 100, 10, 200, 10, 91},
      {0, 100, 10, -5, 10, 0},
      {0, 10, 50, 5, 11, 0},
      {-20, 20, 1, 20, 1, 20},
      {5, 5, 0, 9, 0, 5},
      {0, 32767, 100, 40000, 100, 32668},
  };
  for (const Case& c : cases) {
    SCROLLINFO in{sizeof in, SIF_ALL, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(SetScrollInfo(s, SB_CTL, &in, TRUE), c.wantPos);
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(s, SB_CTL, &out));
    EXPECT_EQ(out.nPage, c.wantPage) << c.min << ".." << c.max;
    EXPECT_EQ(out.nPos, c.wantPos) << c.min << ".." << c.max;
  }
  // SetScrollPos returns the old position, the 32668 left by the last case.
  EXPECT_EQ(SetScrollPos(s, SB_CTL, 3, FALSE), 32668);
  EXPECT_EQ(GetScrollPos(s, SB_CTL), 3);
  EXPECT_EQ(SetScrollInfo(s, SB_VERT, nullptr, FALSE), 0);  // only the control's own bar
  EXPECT_EQ(Widget<QScrollBar>(s)->value(), 3);
}

TEST_F(Controls, ScrollBarInputBecomesScrollCodesAndTheThumbStays) {
  HWND s = Make(WC_SCROLLBARA, SBS_VERT, {300, 10, 316, 210}, 4402);
  SCROLLINFO in{sizeof in, SIF_ALL, 0, 100, 10, 40, 0};
  SetScrollInfo(s, SB_CTL, &in, TRUE);
  // Collects each WM_VSCROLL the parent logged as (scroll code, thumb position), from the low and
  // high words of wParam.
  auto scrolls = [] {
    std::vector<std::pair<int, int>> out;
    for (const Seen& seen : Only(WM_VSCROLL))
      out.push_back({LOWORD(seen.wParam), HIWORD(seen.wParam)});
    return out;
  };

  Down(s, 8, 196);  // the down arrow
  Up(s, 8, 196);
  // An arrow click sends one SB_LINEDOWN and, on release, one SB_ENDSCROLL. The position word is 0
  // for codes that are not thumb codes.
  std::vector<std::pair<int, int>> want = {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}};
  EXPECT_EQ(scrolls(), want);
  EXPECT_EQ(GetScrollPos(s, SB_CTL), 40);  // the program moves it, not the bar
  // The lParam of WM_VSCROLL is the handle of the scroll bar control that sent it.
  EXPECT_EQ(Only(WM_VSCROLL).front().lParam, reinterpret_cast<LPARAM>(s));

  Log().clear();
  // Page Down on the focused control yields SB_PAGEDOWN in the same way.
  SendMessageA(s, WM_KEYDOWN, VK_NEXT, 0);
  SendMessageA(s, WM_KEYUP, VK_NEXT, 0);
  want = {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}};
  EXPECT_EQ(scrolls(), want);

  // Dragging the thumb reports where it is; released, it goes back until the program sets it.
  Log().clear();
  QScrollBar* bar = Widget<QScrollBar>(s);
  // Places the press on the thumb for position 40, where 91 is the highest position the info above
  // allows. The sum is 16 + 152 * 40 / 91 + 8: 6080 / 91 is 66 in integer division, giving 16 + 66
  // + 8 = 90.
  const int thumbY = 16 + (200 - 32 - 16) * 40 / 91 + 8;
  Down(s, 8, thumbY);
  // Dragging 40 pixels down makes the tracked positions rise above 40.
  Move(s, 8, thumbY + 40);
  Up(s, 8, thumbY + 40);
  auto seen = scrolls();
  // Expects at least one SB_THUMBTRACK, then SB_THUMBPOSITION carrying the last tracked position,
  // then SB_ENDSCROLL.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front().first, SB_THUMBTRACK);
  EXPECT_GT(seen.front().second, 40);
  EXPECT_EQ(seen[seen.size() - 2].first, SB_THUMBPOSITION);
  EXPECT_EQ(seen[seen.size() - 2].second, seen[seen.size() - 3].second);
  EXPECT_EQ(seen.back().first, SB_ENDSCROLL);
  // The control never moves itself, so after the drag its value is still the 40 set through
  // SetScrollInfo.
  EXPECT_EQ(bar->value(), 40);
}

TEST_F(Controls, ComboItemsAndTheSelection) {
  HWND c = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST | CBS_HASSTRINGS, {10, 10, 160, 200}, 4400);
  // CBS_HASSTRINGS makes the combo keep the strings, and CB_ADDSTRING appends them in order.
  for (const char* item : {"Red", "Green", "Blue"}) SendMessageA(c, CB_ADDSTRING, 0, LPARAM(item));
  EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 3);
  // A new combo starts with no selection.
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 7, 0), CB_ERR);  // out of range: no selection
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
  SendMessageA(c, CB_SETCURSEL, 2, 0);
  SendMessageA(c, CB_DELETESTRING, 0, 0);  // the selection follows its item
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  char text[32] = {};
  // CB_GETLBTEXT returns the length without the terminating zero, 4 for "Blue". An index past the
  // end returns CB_ERR.
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 1, LPARAM(text)), 4);
  EXPECT_STREQ(text, "Blue");
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 5, LPARAM(text)), CB_ERR);
  // The selected item shows both as the window text and in the widget.
  EXPECT_EQ(Text(c), "Blue");
  EXPECT_EQ(Widget<QComboBox>(c)->currentText().toStdString(), "Blue");
  EXPECT_TRUE(Codes(4400).empty());  // the program's changes are not notified

  SendMessageA(c, CB_SETCURSEL, 0, 0);
  // Down arrow from item 0 selects item 1. Only this user change is reported, with a single
  // CBN_SELCHANGE.
  SendMessageA(c, WM_KEYDOWN, VK_DOWN, 0);  // the user moves the selection
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(4400), std::vector<int>{CBN_SELCHANGE});
}

// Answers the measure with 12 pixels and draws list items in red.
LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logs every message into the same log the tests read, so WM_MEASUREITEM and WM_DRAWITEM can be
  // counted.
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 12;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // The brush is made and deleted for each item, so none outlives the call.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(d->hDC, &d->rcItem, red);
    DeleteObject(red);
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Controls, OwnerDrawnCombosAskTheirParentToMeasureAndDraw) {
  // Window classes stay registered for the whole process. The flag keeps repeated runs of this
  // test from registering "ComboOwner" twice.
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ComboOwner";
    registered = RegisterClassExA(&wc) != 0;
  }
  // The owner is a separate popup, not the fixture's parent, so OwnerProc answers the combo's
  // requests. Destroying it at the end also destroys the combo.
  HWND owner = CreateWindowExA(0, "ComboOwner", "", WS_POPUP | WS_VISIBLE, 500, 100, 200, 200,
                               nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowExA(0, WC_COMBOBOXA, "",
                           WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 10, 10,
                           150, 12 + 300, owner, reinterpret_cast<HMENU>(4401), nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  // Creation alone must bring both measures, before any item exists.
  auto measures = Only(WM_MEASUREITEM);
  ASSERT_EQ(measures.size(), 2u);
  EXPECT_EQ(reinterpret_cast<MEASUREITEMSTRUCT*>(measures[0].lParam) != nullptr, true);
  // The item height is the 12 that the owner answered.
  EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0), 12);
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_EQ(r.bottom - r.top, 18);  // the field, not the dropped list
  // Growing the window to 400 still leaves the field at 18; the extra height goes to the drop-down
  // list.
  MoveWindow(c, 10, 10, 150, 400, TRUE);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.bottom - r.top, 18);
  QComboBox* list = PlatformWidget(c)->findChild<QComboBox*>();
  const int visible = list->maxVisibleItems();
  // (400 - 18) / 12 is 382 / 12, which is 31 whole rows.
  EXPECT_EQ(visible, (400 - 18) / 12);
  MoveWindow(c, 10, 10, 150, 16, TRUE);  // no taller than the field: the list keeps its height
  EXPECT_EQ(list->maxVisibleItems(), visible);

  SendMessageA(c, CB_ADDSTRING, 0, LPARAM("One"));
  SendMessageA(c, CB_ADDSTRING, 0, LPARAM("Two"));
  Log().clear();
  QComboBox* box = PlatformWidget(c)->findChild<QComboBox*>();
  // processEvents lets the list pop up before the dropped state is read and its viewport is
  // grabbed.
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  QApplication::processEvents();
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  const QImage shot = box->view()->viewport()->grab().toImage();
  SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_FALSE(Only(WM_DRAWITEM).empty());
  // The pixel at (5, 5) of the grabbed list is red only if WM_DRAWITEM reached OwnerProc and its
  // fill was painted.
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::red));
  DestroyWindow(owner);
}

TEST_F(Controls, EditableCombosReportTyping) {
  HWND c = Make(WC_COMBOBOXA, CBS_DROPDOWN | CBS_HASSTRINGS, {10, 10, 160, 200}, 4400);
  SendMessageA(c, CB_ADDSTRING, 0, LPARAM("Mars"));
  // The combo itself must pass the characters on to its edit field. Each character then gives
  // EDITUPDATE followed by EDITCHANGE, so two characters give two pairs.
  Type(c, "Ve");
  EXPECT_EQ(Text(c), "Ve");
  EXPECT_EQ(Codes(4400),
            (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
  // EM_SETSEL sent to the combo reaches its line edit, and 0 to -1 selects everything.
  SendMessageA(c, EM_SETSEL, 0, -1);
  EXPECT_EQ(Widget<QLineEdit>(c)->selectedText().toStdString(), "Ve");
}

TEST_F(Controls, EditFieldsTakeTypingUpToTheirLimit) {
  HWND e = Make(WC_EDITA, ES_AUTOHSCROLL, {10, 10, 200, 32}, 4410, "", WS_EX_CLIENTEDGE);
  // EM_LIMITTEXT 4 caps how much typing may add.
  SendMessageA(e, EM_LIMITTEXT, 4, 0);
  Type(e, "ab");
  EXPECT_EQ(Text(e), "ab");
  EXPECT_EQ(Codes(4410), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  Log().clear();
  // 'c' and 'd' fill the field to 4 characters. 'e' is refused, and EN_MAXTEXT is the last
  // notification.
  Type(e, "cde");
  EXPECT_EQ(Text(e), "abcd");
  EXPECT_EQ(Codes(4410).back(), EN_MAXTEXT);
  SendMessageA(e, WM_CHAR, 8, 1);  // Backspace
  EXPECT_EQ(Text(e), "abc");
  SendMessageA(e, WM_CHAR, 13, 1);  // a single line takes no Return
  // Character 9 (Tab) is not inserted either.
  SendMessageA(e, WM_CHAR, 9, 1);
  EXPECT_EQ(Text(e), "abc");
  // Ctrl+Z undoes the last edit, the Backspace, and brings back "abcd".
  SendMessageA(e, WM_CHAR, 26, 1);  // Ctrl+Z
  EXPECT_EQ(Text(e), "abcd");

  // The program's own text is not held to the limit, and tells the parent too.
  Log().clear();
  SetWindowTextA(e, "planetarium");
  EXPECT_EQ(Text(e), "planetarium");
  EXPECT_EQ(Codes(4410), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(Controls, EditSelectionsFollowTheWindowsRules) {
  HWND e = Make(WC_EDITA, ES_AUTOHSCROLL, {10, 10, 200, 32}, 4410, "Saturn");
  // Both values start at 99, so a call that failed to write them would show.
  DWORD start = 99, end = 99;
  // The cases run against the 6 characters of "Saturn". 0 to -1 selects all, and a reversed 4, 2
  // comes back ordered as 2, 4. An end past the text is cut to 6, and a start of -1 leaves no
  // selection, with the caret at the end (6, 6).
  struct Case {
    int from, to;
    DWORD wantStart, wantEnd;
  } cases[] = {{0, -1, 0, 6}, {1, 3, 1, 3}, {4, 2, 2, 4}, {2, 99, 2, 6}, {-1, 0, 6, 6}};
  for (const Case& c : cases) {
    SendMessageA(e, EM_SETSEL, WPARAM(c.from), LPARAM(c.to));
    const LRESULT packed = SendMessageA(e, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, c.wantStart) << c.from << "," << c.to;
    EXPECT_EQ(end, c.wantEnd) << c.from << "," << c.to;
    // EM_GETSEL also packs start and end into the low and high words of its result.
    EXPECT_EQ(packed, MAKELONG(c.wantStart, c.wantEnd));
  }
  SendMessageA(e, EM_SETSEL, 1, 3);
  // Typing replaces the selected "at" with "X".
  Type(e, "X");
  EXPECT_EQ(Text(e), "SXurn");
  SendMessageA(e, WM_KEYDOWN, VK_HOME, 0);
  // Home moves the caret to the start, then Delete removes the 'S'.
  SendMessageA(e, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Text(e), "Xurn");
}

TEST_F(Controls, MultiLineFieldsCountLineBreaksAsTwo) {
  HWND e = Make(WC_EDITA, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, {10, 10, 200, 100}, 4412);
  // "ab\r\ncd" is six characters, because the line break counts as two.
  SetWindowTextA(e, "ab\r\ncd");
  EXPECT_TRUE(Codes(4412).empty());  // a multi-line field does not notify the program's text
  EXPECT_EQ(Text(e), "ab\r\ncd");
  EXPECT_EQ(GetWindowTextLengthA(e), 6);
  // The selection 4 to 5 covers "c".
  SendMessageA(e, EM_SETSEL, 4, 5);
  DWORD start = 0, end = 0;
  SendMessageA(e, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 4u);
  EXPECT_EQ(end, 5u);
  // "\r" replaces "c" with a whole "\r\n" pair, then "X" goes in before "d", leaving three lines.
  Type(e, "\rX");
  EXPECT_EQ(Text(e), "ab\r\n\r\nXd");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(Controls, CutCopyAndPasteGoThroughTheClipboardText) {
  HWND e = Make(WC_EDITA, ES_AUTOHSCROLL, {10, 10, 200, 32}, 4410, "Jupiter");
  HWND ro = Make(WC_EDITA, ES_READONLY, {10, 40, 200, 62}, 4411, "fixed");
  // Selects "Jup".
  SendMessageA(e, EM_SETSEL, 0, 3);
  SendMessageA(e, WM_CUT, 0, 0);
  EXPECT_EQ(Text(e), "iter");
  // The cut text reaches both the Win32 CF_TEXT format and Qt's clipboard.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Jup");
  // Puts the caret at 4, the end of "iter"; Ctrl+V, sent as character 22, pastes "Jup" there.
  SendMessageA(e, EM_SETSEL, 4, 4);
  SendMessageA(e, WM_CHAR, 22, 1);  // Ctrl+V
  EXPECT_EQ(Text(e), "iterJup");

  // Text from other programs; a single line takes it up to the first line break, and only
  // as much as fits.
  QGuiApplication::clipboard()->setText("Io\nEuropa");
  SendMessageA(e, EM_SETSEL, 0, -1);
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "Io");
  // With a limit of 3 and the caret after "Io", one more character fits, so only the "I" of the
  // pasted "Io" goes in.
  SendMessageA(e, EM_LIMITTEXT, 3, 0);
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "IoI");

  // A read-only field copies but does not change.
  SendMessageA(ro, EM_SETSEL, 0, -1);
  // Copy puts "fixed" on the clipboard, and the end of the test reads it back through CF_TEXT.
  // Cut, paste and typing leave the field unchanged.
  SendMessageA(ro, WM_COPY, 0, 0);
  SendMessageA(ro, WM_CUT, 0, 0);
  SendMessageA(ro, WM_PASTE, 0, 0);
  Type(ro, "z");
  EXPECT_EQ(Text(ro), "fixed");
  // Opens the clipboard with no owner window. The block is locked to read it and unlocked before
  // the clipboard is closed.
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "fixed");
  GlobalUnlock(block);
  CloseClipboard();
}

// Holds the edit's previous window procedure, so NoX can pass on everything it does not refuse.
WNDPROC gEditProc = nullptr;
// Refuses the letter 'x' before the field sees it.
LRESULT NoX(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 swallows the character; every other message goes to the saved procedure.
  if (message == WM_CHAR && wParam == 'x') return 0;
  return CallWindowProcA(gEditProc, window, message, wParam, lParam);
}

TEST_F(Controls, ASubclassSeesKeysFirst) {
  HWND e = Make(WC_EDITA, ES_AUTOHSCROLL, {10, 10, 200, 32}, 4410);
  // SetWindowLongPtrA returns the old procedure, which is stored before any typing reaches NoX.
  gEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoX)));
  Type(e, "axb");
  EXPECT_EQ(Text(e), "ab");
}

TEST_F(Controls, ClicksGiveTheFocusAndPlaceTheCaret) {
  HWND e = Make(WC_EDITA, ES_AUTOHSCROLL, {10, 10, 200, 32}, 4410, "Neptune");
  // A click at x = 190, past the end of "Neptune", gives the field the focus and puts the caret
  // after its 7 characters.
  Down(e, 190, 10);
  Up(e, 190, 10);
  EXPECT_EQ(GetFocus(), e);
  // Getting the focus notifies EN_SETFOCUS, and the click sends nothing else.
  EXPECT_EQ(Codes(4410), std::vector<int>{EN_SETFOCUS});
  DWORD start = 0, end = 0;
  SendMessageA(e, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 7u);
  Type(e, "!");
  EXPECT_EQ(Text(e), "Neptune!");
}

TEST_F(Controls, FontsReachTheWidgets) {
  HWND b = Make(WC_BUTTONA, BS_PUSHBUTTON, {10, 10, 90, 34}, 4403, "Aa");
  LOGFONTA lf{};
  // A negative lfHeight asks for a character height of 17 pixels, which the widget must show as
  // pixelSize 17.
  lf.lfHeight = -17;
  strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // WM_GETFONT hands back the same handle that was given.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(b, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(Widget<QPushButton>(b)->font().pixelSize(), 17);
  // The button is destroyed before the font is deleted, so the control never holds a deleted font.
  DestroyWindow(b);
  DeleteObject(font);
}

TEST_F(Controls, TheEnabledStateReachesTheWidgets) {
  // WS_DISABLED at creation must already disable the widget.
  HWND b = Make(WC_BUTTONA, BS_PUSHBUTTON | WS_DISABLED, {10, 10, 90, 34}, 4403, "No");
  EXPECT_FALSE(Widget<QPushButton>(b)->isEnabled());
  EnableWindow(b, TRUE);
  EXPECT_TRUE(Widget<QPushButton>(b)->isEnabled());
}

}  // namespace
