// The colour picker answered as a user would, and waiting by ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "platform/quicktime/QTColorPicker.h"
#include "platform/quicktime/QTDelay.h"
#include "platform/win32/WinWindows.h"

namespace {

// Answers the picker that is about to open: picks the colour and confirms, or cancels.
void AnswerPicker(const QColor& colour, bool confirm, std::string* title) {
  QTimer::singleShot(50, [=] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    *title = dialog->windowTitle().toStdString();
    dialog->setCurrentColor(colour);
    if (confirm)
      dialog->accept();
    else
      dialog->reject();
  });
}

TEST(ColorPicker, ConfirmGivesTheColourAndCancelKeepsIt) {
  PlatformInitialize(0, nullptr);
  const unsigned char prompt[] = "\x0dPick a colour";
  const RGBColor start{0x1111, 0x2222, 0x3333};
  RGBColor out{1, 2, 3};
  std::string title;
  AnswerPicker(QColor(0, 128, 255), true, &title);
  EXPECT_TRUE(GetColor(Point{-1, -1}, prompt, &start, &out));
  EXPECT_EQ(title, "Pick a colour");
  EXPECT_EQ(out.red, 0);
  EXPECT_EQ(out.green, 0x8080);
  EXPECT_EQ(out.blue, 0xFFFF);

  RGBColor kept{7, 8, 9};
  AnswerPicker(QColor(255, 0, 0), false, &title);
  EXPECT_FALSE(GetColor(Point{-1, -1}, prompt, &start, &kept));
  EXPECT_EQ(kept.red, 7);
}

TEST(Delay, WaitsTheTicksAndReportsTheEnd) {
  PlatformInitialize(0, nullptr);
  const UInt32 start = TickCount();
  UInt32 end = 0;
  Delay(6, &end);
  EXPECT_GE(end, start + 6);
  EXPECT_LE(TickCount(), end + 30);  // did not wait much longer
  Delay(0, nullptr);
}

}  // namespace
