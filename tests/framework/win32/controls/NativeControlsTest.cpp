// The controls on native windows, driven by the messages a user's input produces: values,
// broadcasts and the native state kept in step.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "framework/core/LException.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/LScrollBar.h"
#include "framework/win32/LStaticText.h"
#include "framework/win32/LTextEditView.h"
#include "framework/win32/UNativeControlMessages.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"

namespace {

// Sends the press and the release straight to the control's window procedure with SendMessageA, so
// both are handled before this returns, with no message queue in between; (3, 3) is a client point
// inside every control these tests click.
void Click(HWND window) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// The recorder subscribes before the hierarchy is finished, so it hears every broadcast from then
// on; one click must yield exactly one broadcast, carrying the button's value message 1201.
TEST(NativeButtons, PushButtonsBroadcastWhenClicked) {
  ControlRoot root;
  auto* button = new LPushButton(PaneRecord('okay', 20, 20, 80, 20), 1201, LStr255("OK"), 0);
  Recorder recorder;
  button->Subscribe(&recorder);
  root.FinishHierarchy();
  HWND window = button->GetNativeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(button->GetPaneSize().width, 85);  // grown by 5 x 3
  EXPECT_EQ(button->GetPaneSize().height, 23);
  // The native window must lead back to its pane, since that lookup is how a message arriving at
  // the HWND reaches the framework object.
  EXPECT_EQ(GetNativeControlPane(window), button);
  Click(window);
  EXPECT_EQ(recorder.Numbers(), std::vector<SInt32>{1201});

  // BS_TYPEMASK keeps only the button kind out of the style word, so other style bits cannot spoil
  // the comparison; the focus check is paired with passing true for both flags.
  button->SetDefault(true, true);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK, LONG(BS_DEFPUSHBUTTON));
  EXPECT_EQ(GetFocus(), window);
  button->SetDefault(false, false);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK, LONG(BS_PUSHBUTTON));
}

// A maximum of 2 gives the box three states, and value 2 shows as BST_INDETERMINATE.
TEST(NativeButtons, CheckBoxesCycleThroughTheMixedState) {
  ControlRoot root;
  auto* box = new LCheckBox(PaneRecord('chek', 20, 50, 120, 20), 1202, 0, LStr255("Grid"), 0);
  Recorder recorder;
  box->Subscribe(&recorder);
  root.FinishHierarchy();
  HWND window = box->GetNativeWindow();
  EXPECT_EQ(box->GetMaxValue(), 2);
  box->SetNumericValue(2);
  EXPECT_EQ(SendMessageA(window, BM_GETCHECK, 0, 0), LRESULT(BST_INDETERMINATE));
  // After each click, the control value and the native check mark the box must show: from mixed,
  // clicks go 1, 0, 1, so the mixed state is reached here only by setting the value.
  struct Step {
    SInt32 want;
    WPARAM mark;
  } steps[] = {{1, BST_CHECKED}, {0, BST_UNCHECKED}, {1, BST_CHECKED}};
  // Cleared after SetNumericValue(2), so only the three click broadcasts are counted, with params
  // 1 and then 0.
  recorder.heard.clear();
  for (const Step& s : steps) {
    Click(window);
    EXPECT_EQ(box->GetNumericValue(), s.want);
    EXPECT_EQ(SendMessageA(window, BM_GETCHECK, 0, 0), LRESULT(s.mark));
  }
  ASSERT_EQ(recorder.heard.size(), 3u);
  EXPECT_EQ(recorder.heard[0].param, 1);
  EXPECT_EQ(recorder.heard[1].param, 0);
}

// Turning the radio on broadcasts its own message 1203 and then kMsgRadioTurnedOn with param 1;
// turning it off broadcasts only 1203.
TEST(NativeButtons, RadioButtonsTellTheirGroupWhenTurnedOn) {
  ControlRoot root;
  auto* radio = new LRadioButton(PaneRecord('rad1', 20, 80, 120, 20), 1203, 0, LStr255("Stars"), 0);
  Recorder recorder;
  radio->Subscribe(&recorder);
  root.FinishHierarchy();
  radio->SetNumericValue(1);
  EXPECT_EQ(recorder.Numbers(), (std::vector<SInt32>{1203, kMsgRadioTurnedOn}));
  EXPECT_EQ(recorder.heard[1].param, 1);
  recorder.heard.clear();
  radio->SetNumericValue(0);
  EXPECT_EQ(recorder.Numbers(), std::vector<SInt32>{1203});
  recorder.heard.clear();
  Click(radio->GetNativeWindow());
  EXPECT_EQ(radio->GetNumericValue(), 1);
  EXPECT_EQ(recorder.Numbers(), (std::vector<SInt32>{1203, kMsgRadioTurnedOn}));
  Click(radio->GetNativeWindow());  // already on: nothing more
  EXPECT_EQ(recorder.heard.size(), 2u);
}

// Worked case: 0..70000 with value 35000 is half the span, and the expected native position 16383
// is half of 32767 rounded down; -40000..40000 with value 0 lands on the same middle. In the
// 0..30000 case, maximum plus page is 35000, past 32767, and the bar reports itself scaled.
TEST(NativeScrollBars, RangesBeyond16BitsAreScaled) {
  ControlRoot root;
  struct Case {
    SInt32 min, max, page, value;
    bool scaled;
    int nativeMax, nativePos;
  } cases[] = {
      {0, 100, 0, 40, false, 100, 40},
      {-100, 100, 0, -30, false, 100, -30},
      {0, 100, 10, 50, false, 110, 50},  // with a page: (100 + 1) * 50 / 100
      {0, 70000, 0, 35000, true, 32767, 16383},
      {0, 30000, 5000, 20000, true, 32767, 20000},  // the span fits: value - minimum
      {-40000, 40000, 0, 0, true, 32767, 16383},
  };
  // Each case makes a fresh bar, sets the page before the value, and deletes the bar at the end,
  // so only one bar lives in the root at a time; streaming c.max labels a failure with its case.
  for (const Case& c : cases) {
    auto* bar = new LScrollBar(PaneRecord('scrl', 300, 10, 16, 200), 1204, c.min, c.min, c.max);
    root.FinishHierarchy();
    // A page of zero leaves the page size alone.
    if (c.page) bar->SetPageSize(c.page);
    bar->SetNumericValue(c.value);
    EXPECT_EQ(bar->IsScaled(), c.scaled) << c.max;
    int low = 0, high = 0;
    // SB_CTL reads the range and position of the window itself, because the native window is a
    // scroll bar control and not a window with scroll bars.
    GetScrollRange(bar->GetNativeWindow(), SB_CTL, &low, &high);
    EXPECT_EQ(high, c.nativeMax) << c.max;
    EXPECT_EQ(GetScrollPos(bar->GetNativeWindow(), SB_CTL), c.nativePos) << c.max;
    delete bar;
  }
}

// The range 5..5 is empty, so the bar must stay disabled even after DisablePane and EnablePane;
// only a real range (maximum 9) enables it.
TEST(NativeScrollBars, AnEmptyRangeStaysDisabled) {
  ControlRoot root;
  auto* bar = new LScrollBar(PaneRecord('scrl', 10, 250, 200, 16), 1204, 5, 5, 5);
  root.FinishHierarchy();
  HWND window = bar->GetNativeWindow();
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & SBS_VERT, 0);  // wider than high
  EXPECT_FALSE(IsWindowEnabled(window));
  bar->DisablePane();
  bar->EnablePane();
  EXPECT_FALSE(IsWindowEnabled(window));
  bar->SetMaximum(9);
  EXPECT_TRUE(IsWindowEnabled(window));
}

// (8, 196) lies in the bottom 16 pixels of a 16 x 200 bar.
TEST(NativeScrollBars, UserScrollingIsBroadcast) {
  ControlRoot root;
  auto* bar = new LScrollBar(PaneRecord('scrl', 300, 10, 16, 200), 1204, 0, 0, 100);
  Recorder recorder;
  bar->Subscribe(&recorder);
  root.FinishHierarchy();
  HWND window = bar->GetNativeWindow();
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 196));  // the down arrow
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(8, 196));
  // The order the test expects: a start, one step, a second start, then the end.
  const std::vector<SInt32> want = {kMsgScrollingStarts, kMsgScrollStep, kMsgScrollingStarts,
                                    kMsgScrollingEnds};
  EXPECT_EQ(recorder.Numbers(), want);
  EXPECT_EQ(recorder.heard[0].sender, nullptr);  // the start names no sender
  EXPECT_EQ(recorder.heard[1].sender, static_cast<void*>(static_cast<LControl*>(bar)));
  // The bar's value stays put because moving it is left to whatever listens for the step.
  EXPECT_EQ(bar->GetNumericValue(), 0);  // the listener scrolls, not the bar

  // Every code, as the window procedure hands it over.
  struct Case {
    WORD code;
    SInt32 number, param;
  } cases[] = {{SB_LINEUP, kMsgScrollStep, 0},
               {SB_PAGEUP, kMsgScrollStep, 0},
               {SB_PAGEDOWN, kMsgScrollStep, 0},
               {SB_THUMBPOSITION, kMsgThumbReleased, 77},
               {SB_THUMBTRACK, kMsgScrollStep, 77}};
  // Each code is sent with native position 77 in the high word; with range 0..100 and no page, 77
  // is also the value, so the thumb codes carry 77 and the line and page codes carry 0.
  for (const Case& c : cases) {
    recorder.heard.clear();
    // The parent's WM_VSCROLL is handed over with the bar's HWND as the control handle, which is
    // how the notification finds the bar.
    DispatchScrollBarNotification(root.Window(), WM_VSCROLL, MAKEWPARAM(c.code, 77), window);
    // Every code yields two broadcasts, and the second one carries the code's message, so only
    // index 1 is checked.
    ASSERT_EQ(recorder.heard.size(), 2u) << c.code;
    EXPECT_EQ(recorder.heard[1].number, c.number) << c.code;
    EXPECT_EQ(recorder.heard[1].param, c.param) << c.code;
  }
}

// The thumb's messages carry control values, whatever the native range looks like: with a
// page the native range runs to maximum + page, and a wide range is squeezed into 16 bits.
TEST(NativeScrollBars, ThumbMessagesCarryValues) {
  // With 0..70 and a page of 30, the native range reaches 100 and each value still has its own
  // position, so the case counts as exact.
  struct Case {
    SInt32 minimum, maximum, page;
    bool exact;  // every value has a position of its own
  } cases[] = {{0, 100, 0, true}, {0, 70, 30, true}, {0, 71, 30, true}, {-5, 40, 0, true},
               {0, 100000, 0, false}, {-70000, 70000, 20, false}};
  for (const Case& c : cases) {
    ControlRoot root;
    auto* bar = new LScrollBar(PaneRecord('scrl', 300, 10, 16, 200), 1204, 0, c.minimum,
                               c.maximum);
    root.FinishHierarchy();
    bar->SetPageSize(c.page);
    // The ends, their neighbours and the middle are the values most likely to be lost by rounding.
    for (SInt32 v : {c.minimum, c.minimum + 1, (c.minimum + c.maximum) / 2, c.maximum - 1,
                     c.maximum}) {
      const SInt16 position = bar->NativePosition(v);
      // The round trip from value to position and back must return the value in exact cases; in
      // every case the returned value must map to the same position again.
      const SInt32 back = bar->ValueAtNativePosition(position);
      if (c.exact) {
        EXPECT_EQ(back, v) << c.maximum << " " << v;
      }
      EXPECT_EQ(bar->NativePosition(back), position) << c.maximum << " " << v;
    }
    Recorder recorder;
    bar->Subscribe(&recorder);
    const SInt32 middle = (c.minimum + c.maximum) / 2;
    // WORD keeps the SInt16 position's bits for the high word of WPARAM, where the thumb position
    // travels.
    DispatchScrollBarNotification(root.Window(), WM_VSCROLL,
                                  MAKEWPARAM(SB_THUMBTRACK, WORD(bar->NativePosition(middle))),
                                  bar->GetNativeWindow());
    ASSERT_EQ(recorder.heard.size(), 2u);
    if (c.exact) {
      EXPECT_EQ(recorder.heard[1].param, middle) << c.maximum;
    }
    // The allowed error is one value per native step plus one: for 0..100000, 100000 / 32767 is 3,
    // so the param may be off by 4.
    EXPECT_NEAR(recorder.heard[1].param, middle, (c.maximum - c.minimum) / 32767 + 1);
  }
}

// Items "Red", "-", "Green", "Blue", "-".
LPopupButton* MakePopup(const char* title, SInt32 userCon = 0) {
  // Items are numbered from 1, so "Green" is item 3, and the two "-" entries are items 2 and 5.
  SPaneRecord pane = PaneRecord('popu', 20, 120, 200, 20);
  pane.userCon = userCon;
  auto* popup = new LPopupButton(pane, 1205, 0, kNoMenuResource, -1, 0, 0, LStr255(title), 0, 1);
  for (const char* item : {"Red", "-", "Green", "Blue", "-"}) popup->AppendItem(LStr255(item));
  return popup;
}

// A non-empty title gets a pane of its own, with id 'CoTi' and a width of more than 8 pixels; an
// empty title gets neither.
TEST(NativePopups, TheTitleHasAPaneOfItsOwn) {
  ControlRoot root;
  LPopupButton* titled = MakePopup("Colour:");
  root.FinishHierarchy();
  ASSERT_NE(titled->GetTitlePane(), nullptr);
  EXPECT_GT(titled->GetTitleWidth(), 8);
  EXPECT_EQ(titled->GetTitlePane()->GetPaneId(), FourCharCode('CoTi'));
  EXPECT_EQ(titled->GetItemCount(), 5);
  // The maximum value is the item count, 5, with separators counted.
  EXPECT_EQ(titled->GetMaxValue(), 5);
  LStr255 text;
  titled->GetItemText(3, text);
  EXPECT_EQ(text.ToStdString(), "Green");
  // Owner-drawn: id 4400 for a 20-pixel list, each item 16 high.
  HWND window = titled->GetNativeWindow();
  EXPECT_EQ(GetWindowLongA(window, GWL_ID), kPopupControlId);
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & CBS_OWNERDRAWFIXED);
  EXPECT_EQ(SendMessageA(window, CB_GETITEMHEIGHT, 0, 0), 16);
  // The popup is deleted before the next one is built in the same root, so each FinishHierarchy
  // sees one popup.
  delete titled;

  LPopupButton* plain = MakePopup("");
  root.FinishHierarchy();
  EXPECT_EQ(plain->GetTitlePane(), nullptr);
  EXPECT_EQ(plain->GetTitleWidth(), 0);
  // The low two style bits hold the combo box kind, so masking with 3 tells a drop-down list from
  // an editable drop-down.
  EXPECT_EQ(GetWindowLongA(plain->GetNativeWindow(), GWL_STYLE) & 3, LONG(CBS_DROPDOWNLIST));
  delete plain;

  LPopupButton* editable = MakePopup("", kEditablePopupUserCon);
  root.FinishHierarchy();
  EXPECT_EQ(GetWindowLongA(editable->GetNativeWindow(), GWL_STYLE) & 3, LONG(CBS_DROPDOWN));
}

// The native choice is 0-based and the value is 1-based, so native choice 1 is item 2, the first
// separator.
TEST(NativePopups, SeparatorsCannotStaySelected) {
  ControlRoot root;
  LPopupButton* popup = MakePopup("");
  root.FinishHierarchy();
  HWND window = popup->GetNativeWindow();
  struct Case {
    SInt32 from;
    int chosen;  // 0-based native choice
    SInt32 want;
  } cases[] = {
      {1, 1, 3},  // down onto the separator: on to the next item
      {3, 1, 1},  // up onto it from below: on to the item above
      {4, 4, 4},  // the last item is a separator: back to the previous choice
      {1, 2, 3},  // an ordinary item is taken
  };
  // Each case starts from a set value, then makes the native selection as a user would and sends
  // the change notification.
  for (const Case& c : cases) {
    popup->SetNumericValue(c.from);
    SendMessageA(window, CB_SETCURSEL, c.chosen, 0);
    // This is the WM_COMMAND the parent receives: the popup's control id in the low word and
    // CBN_SELCHANGE in the high word.
    DispatchNativeControlCommand(root.Window(), MAKEWPARAM(kPopupControlId, CBN_SELCHANGE), window);
    EXPECT_EQ(popup->GetNumericValue(), c.want) << c.from << " -> " << c.chosen;
    // The native selection must be moved to the corrected item too, or the list would show the
    // separator while the value names another item.
    EXPECT_EQ(SendMessageA(window, CB_GETCURSEL, 0, 0), c.want - 1);
  }
  // The user's arrow key comes the same way.
  Recorder recorder;
  popup->Subscribe(&recorder);
  popup->SetNumericValue(3);
  recorder.heard.clear();
  // From Green (3), the down arrow goes to Blue (4); only one broadcast is allowed, with param 4.
  SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(popup->GetNumericValue(), 4);
  ASSERT_EQ(recorder.heard.size(), 1u);
  EXPECT_EQ(recorder.heard[0].param, 4);
}

TEST(NativePopups, SeparatorItemsAreDrawnAsLines) {
  ControlRoot root;
  LPopupButton* popup = MakePopup("");
  root.FinishHierarchy();
  // A 40 x 16 32-bit DIB; the negative height makes it top-down, so GetPixel rows match y in the
  // item rectangle.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bitmap);
  RECT all{0, 0, 40, 16};
  // The white background lets the test tell drawn pixels from untouched ones.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Native item 1, the first separator, drawn whole and unselected, into the test bitmap.
  DRAWITEMSTRUCT item{ODT_COMBOBOX,
                      UINT(kPopupControlId),
                      1,
                      ODA_DRAWENTIRE,
                      0,
                      popup->GetNativeWindow(),
                      dc,
                      all,
                      0};
  EXPECT_TRUE(DrawOwnerDrawnComboItem(&item));
  EXPECT_NE(GetPixel(dc, 20, 8), RGB(255, 255, 255));  // the line at the middle
  EXPECT_EQ(GetPixel(dc, 20, 3), RGB(255, 255, 255));
  // Item 0 is an ordinary item, drawn selected, so its background must be the system highlight
  // colour.
  item.itemID = 0;
  item.itemState = ODS_SELECTED;
  EXPECT_TRUE(DrawOwnerDrawnComboItem(&item));
  EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_HIGHLIGHT));
  // The small popup's id measures 12 pixels high, against 16 for the regular id in the earlier
  // test.
  MEASUREITEMSTRUCT measure{ODT_COMBOBOX, UINT(kSmallPopupControlId), 0, 0, 0, 0};
  EXPECT_TRUE(MeasureOwnerDrawnComboItem(&measure));
  EXPECT_EQ(measure.itemHeight, 12u);
  // The DC is deleted first so the bitmap is no longer selected into a DC when DeleteObject frees
  // it.
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// A commander with no supervisor that records the character code of each key handed up to it and
// reports every key as handled, so the test can see which keys leave a text view.
class Chain : public LCommander {
 public:
  Chain() : LCommander(nullptr) {}
  // Returning true keeps the key from going any further up the chain.
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(EventCharCode(event));
    return true;
  }
  std::vector<int> keys;
};

TEST(NativeTextViews, AttributesDecideEditingAndSelecting) {
  ControlRoot root;
  Chain chain;
  SViewRecord view;
  // The read-only view lacks kTextViewEditable and kTextViewSelectable; the second view has both,
  // plus scroll bars.
  auto* readOnly = new LTextEditView(PaneRecord('tvw1', 10, 10, 150, 80), view,
                                     kTextViewBorder | kTextViewWordWrap, 0, &root, &chain);
  auto* editable = new LTextEditView(PaneRecord('tvw2', 170, 10, 150, 80), view,
                                     kTextViewScrollBars | kTextViewSelectable | kTextViewEditable,
                                     0, &root, &chain);
  root.FinishHierarchy();
  HWND ro = readOnly->GetNativeWindow(), rw = editable->GetNativeWindow();
  // The attributes become native styles: no editable flag gives ES_READONLY, scroll bars give
  // WS_HSCROLL, and the border gives WS_EX_CLIENTEDGE.
  EXPECT_TRUE(GetWindowLongA(ro, GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(GetWindowLongA(rw, GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(GetWindowLongA(rw, GWL_STYLE) & WS_HSCROLL);
  EXPECT_FALSE(GetWindowLongA(ro, GWL_STYLE) & WS_HSCROLL);
  EXPECT_TRUE(GetWindowLongA(ro, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // lParam 1 is a repeat count of one, as a real keystroke carries.
  SendMessageA(ro, WM_CHAR, 'a', 1);
  SendMessageA(rw, WM_CHAR, 'a', 1);
  LStr255 text;
  readOnly->GetTitleText(text);
  EXPECT_EQ(text.GetLength(), 0);
  editable->GetTitleText(text);
  EXPECT_EQ(text.ToStdString(), "a");

  // Only a selectable view becomes the target when clicked.
  SendMessageA(ro, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(ro, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_NE(LCommander::GetActiveTarget(), readOnly);
  SendMessageA(rw, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(rw, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(LCommander::GetActiveTarget(), editable);

  // Tab goes up the chain and stays out of the text.
  SendMessageA(rw, WM_CHAR, 9, 1);
  editable->GetTitleText(text);
  EXPECT_EQ(text.ToStdString(), "a");
  EXPECT_EQ(chain.keys, std::vector<int>{9});

  // Too long a text beeps and throws; the old text stays.
  const std::string huge(kTextEditViewMaxChars + 1, 'x');
  // The beep count is taken before the call, so only the beep from this call is counted.
  const UInt32 beeps = PlatformAlertSoundCount();
  try {
    editable->SetText(huge.data(), SInt32(huge.size()));
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), SInt32('32k '));
  }
  EXPECT_EQ(PlatformAlertSoundCount(), beeps + 1);
  // After the failed SetText the view still reads 0, and a number that is set then reads back
  // unchanged.
  EXPECT_EQ(editable->GetNumericValue(), 0);
  editable->SetNumericValue(-42);
  EXPECT_EQ(editable->GetNumericValue(), -42);
  // The active target is process-wide, so it is cleared before the views go with the root and
  // before the next test starts.
  LCommander::SetTarget(nullptr);
}

}  // namespace
