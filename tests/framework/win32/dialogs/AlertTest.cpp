// The standard alert, shown for real and answered by the clicks and keys a user would give it
// while its modal loop runs; its layout for the texts and button titles it is given, and its
// picture (saved to /tmp/alert.png, and to ORVANE_SCREENSHOT_DIR when that names a folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "DialogsFixture.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "framework/core/LTimerTask.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/TCompletionObject.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UTextTraits.h"
#include "framework/win32/UWindowList.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "support/TestEdition.h"

using namespace DialogTest;

namespace {

// The sky window layout of the reference edition.
constexpr SInt16 kSkyWindowLayout = 1063;

// List 10150: item 18 "Get Help", item 9 a sentence long enough to widen a button, item 10 a
// paragraph.
constexpr SInt16 kList = 10150;
// Indexes into list kList, used as button titles and texts. Tests pass kKeepButtonTitle in their
// place to keep the layout's own title, and kHideButton to drop a button.
constexpr SInt16 kShortTitle = 18, kLongTitle = 9, kParagraph = 10;

// SetUp loads the dialog resources and classes, creates the product, and clears the alert handler
// so that ShowAlert puts up the live modal dialog. TearDown restores the saved handler and checks
// that no window outlives the test.
class Alerts : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpDialogs();
    TProduct::GetProduct(true);
    previous = SetAlertTestHandler(nullptr);  // the real dialog
  }
  void TearDown() override {
    SetAlertTestHandler(previous);
    EXPECT_EQ(GetWindowList().GetCount(), 0);
  }
  // The windows and the completion below are created with app's address, so it must live as long
  // as each test.
  TXApplication app;
  AlertTestHandler previous;
};

// A pane's frame as GetFrameLocation and GetPaneSize report it, plus real visibility. A missing
// pane gives an all-zero frame with shown false, so tests can compare absent buttons without a
// null check.
struct Frame {
  SInt32 left, top, right, bottom;
  bool shown;
};

// Right and bottom come from location plus size: a pane at (20, 100) sized 80 by 20 gives right
// 100 and bottom 120. Shown needs the pane's own flag and a visible native window, falling back to
// the dialog's window for panes that have none.
Frame FrameOf(LWindow* dialog, FourCharCode id) {
  LPane* pane = dialog->FindPaneWithId(id);
  if (!pane) return {0, 0, 0, 0, false};
  const SPoint32 at = pane->GetFrameLocation();
  const SDimension16 size = pane->GetPaneSize();
  return {at.h, at.v, at.h + size.width, at.v + size.height,
          pane->IsShown() && IsWindowVisible(pane->GetNativeWindow() ? pane->GetNativeWindow()
                                                                     : dialog->GetWindowHandle())};
}

// Each case answers the live dialog from inside ShowAlert's modal loop. It then checks the
// returned answer, that the action really ran, and that the dialog's window is gone. Cancel, the
// close box and Escape all give kAlertNot.
TEST_F(Alerts, AnswerWithTheButtonClickedTheCloseBoxOrTheKeys) {
  const struct {
    const char* what;
    std::function<void(LWindow*)> act;
    FourCharCode answer;
  } cases[] = {
      {"OK", [](LWindow* d) { ClickButton(d, kAlertOKButton); }, kAlertOK},
      {"Cancel", [](LWindow* d) { ClickButton(d, kAlertCancelButton); }, kAlertNot},
      {"Other", [](LWindow* d) { ClickButton(d, kAlertOtherButton); }, kAlertOther},
      {"close box", [](LWindow* d) { PostMessageA(d->GetWindowHandle(), WM_CLOSE, 0, 0); },
       kAlertNot},
      {"Return", [](LWindow*) { PressKey(VK_RETURN); }, kAlertOK},
      {"Escape", [](LWindow*) { PressKey(VK_ESCAPE); }, kAlertNot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Constructed before ShowAlert, so it is already ticking when the modal loop starts and acts
    // once the alert is the active modal window.
    WhenDialogUp answer(c.act);
    EXPECT_EQ(ShowAlert(kList, LStr255("Delete the observing list?"), LStr255("It has 12 objects."),
                        kKeepButtonTitle, kKeepButtonTitle, kShortTitle),
              c.answer);
    EXPECT_TRUE(answer.Acted());
    EXPECT_EQ(GetWindowList().GetCount(), 0);
  }
}

// OK stays shown even when given kHideButton. The layout's own Other button is hidden unless a
// list title is given, as the "the layout's buttons" case expects.
TEST_F(Alerts, ButtonsAreHiddenTitledAndWidenedToTheLeft) {
  const struct {
    const char* what;
    SInt16 ok, cancel, other;
    bool cancelShown, otherShown;
  } cases[] = {
      {"only OK", kKeepButtonTitle, kHideButton, kHideButton, false, false},
      {"OK ignores the hiding index", kHideButton, kHideButton, kHideButton, false, false},
      {"the layout's buttons", kKeepButtonTitle, kKeepButtonTitle, kKeepButtonTitle, true, false},
      {"a long OK title", kLongTitle, kKeepButtonTitle, kShortTitle, true, true},
      {"long titles everywhere", kParagraph, kLongTitle, kLongTitle, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame ok{}, cancel{}, other{};
    SInt16 width = 0;
    LStr255 okTitle;
    // Every measurement is taken while the dialog exists. OK is clicked last so that ShowAlert can
    // return.
    WhenDialogUp answer([&](LWindow* d) {
      ok = FrameOf(d, kAlertOKButton);
      cancel = FrameOf(d, kAlertCancelButton);
      other = FrameOf(d, kAlertOtherButton);
      width = d->GetPaneSize().width;
      d->FindPaneWithId(kAlertOKButton)->GetTitleText(okTitle);
      ClickButton(d, kAlertOKButton);
    });
    ASSERT_EQ(ShowAlert(kList, LStr255("Message"), LStr255("Information"), c.ok, c.cancel, c.other),
              kAlertOK);
    EXPECT_TRUE(ok.shown);
    EXPECT_EQ(cancel.shown, c.cancelShown);
    EXPECT_EQ(other.shown, c.otherShown);
    // OK keeps its right edge; it is at least its title's width plus 20 wide.
    EXPECT_EQ(ok.right, width - 20);
    // A real list index titles OK from the list; either sentinel leaves the layout's "OK".
    const bool listTitle = c.ok != kKeepButtonTitle && c.ok != kHideButton;
    EXPECT_EQ(okTitle.ToStdString(), listTitle ? LStr255(kList, c.ok).ToStdString() : "OK");
    // Only a lower bound of 80 is checked, whatever the title.
    EXPECT_GE(ok.right - ok.left, 80);
    // Cancel and Other move left with every growth on their right: the gaps stay.
    if (c.cancelShown) {
      // With OK 120 wide and its right edge at width - 20, OK's left is width - 140, so Cancel's
      // right must be width - 150.
      EXPECT_EQ(cancel.right + 10, ok.left);
    }
    if (c.otherShown) {
      EXPECT_EQ(other.right + 10, cancel.left);
    }
    // Nothing reaches past the left margin: the dialog widens instead.
    for (const Frame& f : {ok, cancel, other})
      if (f.shown) {
        EXPECT_GE(f.left, 20);
      }
  }
}

// Each case measures the wrapped height its texts need at their pane widths, under the two text
// traits applied below. It checks that the panes got exactly that height and that the spacing
// around them stayed. The "no information" case measures an empty information text like any other.
TEST_F(Alerts, TheDialogGrowsToItsWrappedTexts) {
  const LStr255 paragraph(kList, kParagraph);
  const struct {
    const char* what;
    LStr255 message, info;
  } cases[] = {
      {"one line each", LStr255("Saved."), LStr255("Done.")},
      {"a long message", paragraph, LStr255("Done.")},
      {"a long information text", LStr255("Saved."), paragraph},
      {"no information", paragraph, LStr255()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame message{}, info{}, ok{};
    SInt16 height = 0, messageNeeds = 0, infoNeeds = 0;
    WhenDialogUp answer([&](LWindow* d) {
      message = FrameOf(d, kAlertMessagePane);
      info = FrameOf(d, kAlertInfoPane);
      ok = FrameOf(d, kAlertOKButton);
      height = d->GetPaneSize().height;
      // Makes the dialog's port current before the traits are applied and the text measured.
      d->EstablishPort();
      StTextStateSaver saver;
      ApplyTextTraits(3091);
      messageNeeds =
          MeasureWrappedTextHeight(reinterpret_cast<const char*>(c.message.GetCharsPtr()),
                                   c.message.GetLength(), message.right - message.left);
      ApplyTextTraits(3092);
      infoNeeds = MeasureWrappedTextHeight(reinterpret_cast<const char*>(c.info.GetCharsPtr()),
                                           c.info.GetLength(), info.right - info.left);
      ClickButton(d, kAlertOKButton);
    });
    ASSERT_EQ(ShowAlert(kList, c.message, c.info, kKeepButtonTitle, kHideButton, kHideButton),
              kAlertOK);
    EXPECT_EQ(message.bottom - message.top, messageNeeds);
    EXPECT_EQ(info.bottom - info.top, infoNeeds);
    // The layout's spacing stays: 8 between the texts, 20 above the buttons, 16 below them.
    EXPECT_EQ(info.top, message.bottom + 8);
    EXPECT_EQ(ok.top, info.bottom + 20);
    EXPECT_EQ(height, ok.bottom + 16);
  }
}

TEST_F(Alerts, LooksRight) {
  QImage picture;
  // A settle count of 4 lets four ticks pass after the dialog is up, and processEvents runs before
  // the grab, so the picture is fully drawn.
  WhenDialogUp answer(
      [&](LWindow* d) {
        QApplication::processEvents();
        picture = PlatformWidget(d->GetWindowHandle())->grab().toImage();
        ClickButton(d, kAlertOKButton);
      },
      4);
  ASSERT_EQ(
      ShowAlert(kList, LStr255("Orvane could not save the observing list \"Messier marathon\"."),
                LStr255(kList, kParagraph), kKeepButtonTitle, kKeepButtonTitle, kShortTitle),
      kAlertOK);
  ASSERT_FALSE(picture.isNull());
  picture.save("/tmp/alert.png");
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    picture.save(QString(dir) + "/alert.png");
  // Text is drawn in the message's rows and nothing but the background below the buttons.
  const QColor background = picture.pixelColor(2, picture.height() - 2);
  auto darkIn = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 20; x < picture.width() - 20; ++x) n += picture.pixelColor(x, y).value() < 100;
    return n;
  };
  // Rows 16 to 33, inside the 20-pixel side margins, must hold more than 50 dark pixels. The last
  // 12 rows must hold none.
  EXPECT_GT(darkIn(16, 34), 50);
  EXPECT_EQ(darkIn(picture.height() - 12, picture.height()), 0);
  EXPECT_EQ(picture.pixelColor(picture.width() - 4, 4), background);
}

// Edition 's' makes ConfirmAlert return true without consulting the handler or opening a window.
// After switching to 'p' the handler is asked, and its kAlertNot makes ConfirmAlert return false.
TEST_F(Alerts, TheUnattendedEditionAnswersOKWithoutAWindow) {
  OrvaneTest::UseEdition('s');
  bool asked = false;
  SetAlertTestHandler([&](const SAlertRequest&) {
    asked = true;
    return kAlertNot;
  });
  EXPECT_TRUE(
      ConfirmAlert(kList, LStr255("Overwrite?"), LStr255(), kKeepButtonTitle, kKeepButtonTitle));
  EXPECT_FALSE(asked);
  EXPECT_EQ(GetWindowList().GetCount(), 0);
  OrvaneTest::UseEdition('p');
  EXPECT_FALSE(
      ConfirmAlert(kList, LStr255("Overwrite?"), LStr255(), kKeepButtonTitle, kKeepButtonTitle));
  EXPECT_TRUE(asked);
}

// Records the answer it is given as a command.
class Completion : public TCompletionObject {
 public:
  using TCompletionObject::TCompletionObject;
  // Each call appends the command and reports it handled, so the test sees how many answers
  // arrived and in what order.
  bool HandleCommand(SInt32 command, void*) override {
    answers.push_back(command);
    return true;
  }
  std::vector<SInt32> answers;
};

// The handler stands in for the dialog. It records, at the moment the alert is asked, the request,
// whether the window is busy, whether the completion is the active target, and whether timers are
// suspended. Its kAlertOther must then reach the completion as a command.
TEST_F(Alerts, ACompletionHoldsItsWindowBusyAndReceivesTheAnswer) {
  auto* window = new LWindow(kSkyWindowLayout, kWindowRegular | kWindowEnabledAtCreation, &app);
  window->ShowPane();
  Completion completion(&app);
  SAlertRequest seen;
  bool busy = false, target = false, suspended = false;
  SetAlertTestHandler([&](const SAlertRequest& r) {
    seen = r;
    busy = window->IsBusy();
    target = LCommander::GetActiveTarget() == &completion;
    suspended = completion.SuspendsTimers() && LTimerSuspender::GetCount() > 0;
    return kAlertOther;
  });
  // The answer is checked on the completion, not taken as a return value.
  ShowAlertAndComplete(kList, LStr255("@QX found @V"), LStr255("In @QX."), kKeepButtonTitle,
                       kHideButton, kShortTitle, &completion, window);
  EXPECT_EQ(completion.answers, std::vector<SInt32>{SInt32(kAlertOther)});
  EXPECT_TRUE(busy);
  EXPECT_TRUE(target);
  EXPECT_TRUE(suspended);
  // The texts reach the alert with the edition's placeholders expanded, the window as parent.
  EXPECT_EQ(seen.message, "Orvane Corvel found Orvane Corvel p639c-lx");
  EXPECT_EQ(seen.info, "In Orvane Corvel.");
  EXPECT_EQ(seen.parent, window);
  EXPECT_EQ(seen.otherIndex, kShortTitle);
  // Clears the window's pending completion, which points at the stack object completion, before
  // the window is deleted.
  window->SetPendingCompletion(nullptr);
  delete window;
}

// A real alert with a parent marks the parent busy while it is up.
TEST_F(Alerts, TheParentKnowsItsAlert) {
  // Busy is checked inside the action while the alert is the parent's child dialog, and checked
  // false again after ShowAlert returns.
  auto* parent = new LWindow(kSkyWindowLayout, kWindowRegular | kWindowEnabledAtCreation, &app);
  parent->ShowPane();
  bool busy = false;
  WhenDialogUp answer([&](LWindow* d) {
    busy = parent->IsBusy() && static_cast<LWindow*>(parent->GetChildDialog()) == d;
    ClickButton(d, kAlertCancelButton);
  });
  EXPECT_EQ(ShowAlert(kList, LStr255("Close?"), LStr255(), kKeepButtonTitle, kKeepButtonTitle,
                      kHideButton, parent),
            kAlertNot);
  EXPECT_TRUE(busy);
  EXPECT_FALSE(parent->IsBusy());
  delete parent;
}

}  // namespace
