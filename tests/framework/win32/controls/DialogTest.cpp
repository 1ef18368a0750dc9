// A dialog built from a layout with every kind of control, worked by the messages a user's
// clicks, typing and scrolling produce; its picture is saved for a look when
// ORVANE_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include "platform/win32/WinMenus.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "ControlsFixture.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/LButton.h"
#include "framework/win32/LEditText.h"
#include "framework/win32/LGAColorSwatchControl.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/LRadioGroupView.h"
#include "framework/win32/LScrollBar.h"
#include "framework/win32/LTextEditView.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UPaneClasses.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

// Scrolls as a scroller view would: a step of the bar moves its value by one.
class Scroller : public LListener {
 public:
  void OnMessage(const TMessage& message) override {
    const auto* step = dynamic_cast<const TScrollerMessage*>(&message);
    if (!step || message.GetMessageNumber() != kMsgScrollStep) return;
    auto* bar = static_cast<LControl*>(step->GetControl());
    if (step->GetPart() == kScrollPartLineDown) bar->AddToValue(1);
    if (step->GetPart() == kScrollPartLineUp) bar->AddToValue(-1);
  }
};

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    RegisterPaneClasses();
    RegisterControlClasses();
    dialog = dynamic_cast<LView*>(BuildPaneFromPPob(9400, &root, &chain));
    ASSERT_NE(dialog, nullptr);
    ConnectControlsToListener(&heard, dialog, 9400);
    SPaneRecord barRecord = PaneRecord('scrl', 232, 46, 16, 292);
    barRecord.superView = 0;
    bar = new LScrollBar(barRecord, 9120, 0, 0, 20);
    bar->PutInside(dialog);
    bar->OnHierarchyBuilt();
    bar->CompleteCreation();
    bar->SetPageSize(5);
    bar->Subscribe(&scroller);
    bar->Subscribe(&heard);
    root.DrawAll();
    RunPasses();
    heard.heard.clear();
  }

  template <class T>
  T* Find(FourCharCode id) {
    return dynamic_cast<T*>(dialog->FindPaneWithId(id));
  }
  // A click on a drawn control, as the window procedure hands it to the panes.
  // The pointer is scripted (released over the point), so that the tracking loop does not read
  // the display's buttons, which other programs may hold.
  void ClickAt(SInt16 h, SInt16 v) {
    POINT screen{h, v};
    ClientToScreen(root.Window(), &screen);
    PlatformScriptPointer(screen, 0);
    SendMessageA(root.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(h, v));
    SendMessageA(root.Window(), WM_LBUTTONUP, 0, MAKELPARAM(h, v));
    PlatformEndPointerScript();
  }
  // Runs the answer once the modal window or pop-up it waits for is up.
  static void WhenUp(std::function<bool()> answer) {
    auto* timer = new QTimer;
    int* tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
      if (answer() || ++*tries > 250) {
        timer->stop();
        timer->deleteLater();
        delete tries;
      }
    });
    timer->start(20);
  }
  void ClickNative(LPane* pane, int x = 4, int y = 4) {
    ASSERT_NE(pane, nullptr);
    HWND window = pane->GetNativeWindow();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  void Type(LPane* pane, const char* text) {
    for (const char* c = text; *c; ++c) SendMessageA(pane->GetNativeWindow(), WM_CHAR, BYTE(*c), 1);
  }
  // The parameters heard for a message number.
  std::vector<SInt32> Heard(SInt32 number) {
    std::vector<SInt32> out;
    for (const ::Heard& h : heard.heard)
      if (h.number == number) out.push_back(h.param);
    return out;
  }

  ControlRoot root{480, 400};
  LCommander chain{nullptr};
  Recorder heard;
  Scroller scroller;
  LView* dialog = nullptr;
  LScrollBar* bar = nullptr;
};

TEST_F(Dialog, NativeControlsTakeClicksTypingAndScrolling) {
  // The radio group turned its first radio on.
  auto* equatorial = Find<LRadioButton>('equa');
  ASSERT_NE(equatorial, nullptr);
  EXPECT_EQ(equatorial->GetNumericValue(), 1);

  ClickNative(Find<LPane>('grid'));
  EXPECT_EQ(Heard(9101), std::vector<SInt32>{1});
  ClickNative(Find<LPane>('hori'));
  EXPECT_EQ(Heard(9103), std::vector<SInt32>{1});
  EXPECT_EQ(Heard(9102), std::vector<SInt32>{0});  // the group turned the other one off
  EXPECT_EQ(SendMessageA(equatorial->GetNativeWindow(), BM_GETCHECK, 0, 0), 0);

  auto* planet = Find<LPopupButton>('plnt');
  ASSERT_NE(planet, nullptr);
  EXPECT_EQ(planet->GetNumericValue(), 3);
  EXPECT_EQ(planet->GetItemCount(), 6);
  SendMessageA(planet->GetNativeWindow(), WM_KEYDOWN, VK_DOWN, 0);  // onto "-": on to Mars
  EXPECT_EQ(planet->GetNumericValue(), 5);
  EXPECT_EQ(Heard(9105), std::vector<SInt32>{5});

  auto* combo = Find<TComboBox>('comb');
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(GetWindowLongA(combo->GetNativeWindow(), GWL_STYLE) & 3, LONG(CBS_DROPDOWN));
  combo->SelectAllText();
  Type(combo, "Io");
  char text[64] = {};
  GetWindowTextA(combo->GetNativeWindow(), text, sizeof text);
  EXPECT_STREQ(text, "Io");

  auto* name = Find<LEditText>('name');
  ASSERT_NE(name, nullptr);
  SendMessageA(name->GetNativeWindow(), EM_SETSEL, 6, 6);
  Type(name, "!");
  LStr255 title;
  name->GetTitleText(title);
  EXPECT_EQ(title.ToStdString(), "Saturn!");
  EXPECT_EQ(Heard(9107), std::vector<SInt32>{0});

  auto* note = Find<LTextEditView>('note');
  ASSERT_NE(note, nullptr);
  ClickNative(note);
  Type(note, "Rings\rMoons");
  note->GetTitleText(title);
  EXPECT_EQ(title.ToStdString(), "Rings\r\nMoons");

  SendMessageA(bar->GetNativeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 286));
  SendMessageA(bar->GetNativeWindow(), WM_LBUTTONUP, 0, MAKELPARAM(8, 286));
  SendMessageA(bar->GetNativeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 286));
  SendMessageA(bar->GetNativeWindow(), WM_LBUTTONUP, 0, MAKELPARAM(8, 286));
  EXPECT_EQ(bar->GetNumericValue(), 2);
  EXPECT_EQ(Heard(9120), (std::vector<SInt32>{1, 2}));

  ClickNative(Find<LPane>('okay'));
  ClickNative(Find<LPane>('cncl'));
  EXPECT_EQ(Heard(9108).size(), 1u);
  EXPECT_EQ(Heard(9109).size(), 1u);
}

TEST_F(Dialog, DrawnControlsTakeClicks) {
  ClickAt(280, 106);  // the star
  EXPECT_EQ(Heard(9110), std::vector<SInt32>{0});
  ClickAt(372, 106);  // the toggle
  EXPECT_EQ(Heard(9112), std::vector<SInt32>{1});
  ClickAt(410, 106);  // the ringed planet
  EXPECT_EQ(Heard(9113).size(), 1u);
  ClickAt(410, 196);  // the dismisser broadcasts its value at once
  EXPECT_EQ(Heard(9119), std::vector<SInt32>{7});

  // The text buttons and the picture radio share a group: one of them is on.
  auto* first = Find<LControl>('sel1');
  auto* second = Find<LControl>('sel2');
  auto* picture = Find<LControl>('rad1');
  ASSERT_TRUE(first && second && picture);
  EXPECT_EQ(first->GetNumericValue(), 1);
  ClickAt(400, 144);
  EXPECT_EQ(second->GetNumericValue(), 1);
  EXPECT_EQ(first->GetNumericValue(), 0);
  ClickAt(270, 168);
  EXPECT_EQ(picture->GetNumericValue(), 1);
  EXPECT_EQ(second->GetNumericValue(), 0);
  EXPECT_EQ(Find<LRadioGroupView>('tgrp')->GetCurrentRadioId(), FourCharCode('rad1'));

  // The swatch opens the picker; the colour chosen there is broadcast.
  WhenUp([] {
    auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!picker) return false;
    picker->setCurrentColor(QColor(255, 0, 0));
    picker->accept();
    return true;
  });
  ClickAt(280, 198);
  auto* swatch = Find<LGAColorSwatchControl>('swat');
  EXPECT_EQ(swatch->GetColour(), (QDColour{0xFFFF, 0, 0}));
  EXPECT_EQ(Heard(9117).size(), 1u);

  // The bevel button's menu: the second item is chosen. The menu is answered through the
  // platform's hook, since a real pop-up cannot grab the shared test display reliably.
  PlatformSetPopupMenuHandler([](HMENU menu) { return GetMenuItemID(menu, 1); });
  ClickAt(330, 198);
  PlatformSetPopupMenuHandler(nullptr);
  EXPECT_EQ(Heard(9118), std::vector<SInt32>{2});
}

TEST_F(Dialog, LooksRight) {
  root.DrawAll();
  RunPasses();
  QApplication::processEvents();
  const QImage& buffer = root.Buffer();
  // The picture button without a graphic: a grey pattern in a frame.
  EXPECT_EQ(buffer.pixelColor(306, 86), QColor(0, 0, 0));
  bool black = false, white = false;
  for (int x = 310; x < 320; ++x) {
    black |= buffer.pixelColor(x, 100) == QColor(0, 0, 0);
    white |= buffer.pixelColor(x, 100) == QColor(255, 255, 255);
  }
  EXPECT_TRUE(black && white);
  // The decorated pane: its border, and the paint inset by 3 and 2 inside it.
  EXPECT_EQ(buffer.pixelColor(260, 220), QColor(0x60, 0x40, 0x10));
  EXPECT_EQ(buffer.pixelColor(264, 223), QColor(0xF0, 0xE0, 0xB0));
  EXPECT_NE(buffer.pixelColor(262, 221), QColor(0xF0, 0xE0, 0xB0));
  // The swatch's colour.
  EXPECT_EQ(buffer.pixelColor(275, 195), QColor(0x20, 0x60, 0xC0));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    QWidget* window = PlatformWidget(root.Window());
    window->grab().save(QString(dir) + "/controls-dialog.png");
  }
}

}  // namespace
