#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BrowserFixture.h"
#include "framework/win32/LMenuBar.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMessages.h"
#include "scene/TTracker.h"
#include "widgets/TPopupHelper.h"

namespace {

// A pop-up with two items that records its choices and builds.
class TwoItems : public TPopupHelper {
 public:
  explicit TwoItems(LMenu* menu = nullptr) : TPopupHelper(131, true, menu) {}
  bool OnItemChosen(SInt32 command) override {
    chosen.push_back(command);
    return TPopupHelper::OnItemChosen(command);
  }
  void BuildMenu(LMenu* menu) override {
    ++builds;
    menu->InsertItem(LStr255("One"), 11, menu->GetItemCount());
    menu->InsertItem(LStr255("Two"), 12, menu->GetItemCount());
  }
  std::vector<SInt32> chosen;
  int builds = 0;
};

// A pane that counts the presses that reach it through the window.
class PressCounter : public LPane {
 public:
  PressCounter() : LPane(PaneRecord('cntr', 0, 0, 200, 150)) {}
  void OnClick(const SMouseDownRecord&) override { ++presses; }
  int presses = 0;
};

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST(PopupHelper, ChoicesDismissalsAndGivenMenus) {
  TestRoot root;
  auto* pane = new PressCounter;
  root.CompleteCreation();
  // A chosen item reaches OnItemChosen once.
  {
    TwoItems popup;
    PlatformSetPopupMenuHandler([](HMENU) -> UINT { return 12; });
    popup.PopUpAt(pane, QDPoint(20, 20));
    Pump();
    EXPECT_EQ(popup.chosen, std::vector<SInt32>{12});
    EXPECT_EQ(popup.GetChosenCommand(), 12);
    EXPECT_EQ(popup.builds, 1);
  }
  // A dismissal by a click outside the menu calls nothing, and that click never reaches the
  // pane below.
  {
    TwoItems popup;
    QDPoint outside(150, 100);
    root.PortToGlobal(outside);
    PlatformScriptPointer({outside.h, outside.v}, 0);
    PlatformSetPopupMenuHandler([](HMENU) -> UINT { return kPopupDismissedByClick; });
    popup.PopUpAt(pane, QDPoint(20, 20));
    PlatformEndPointerScript();
    Pump();
    EXPECT_TRUE(popup.chosen.empty());
    EXPECT_EQ(popup.GetChosenCommand(), 0);
    EXPECT_EQ(pane->presses, 0);
  }
  // Without the helper taking it out, that click would have reached the pane.
  {
    QDPoint outside(150, 100);
    root.PortToGlobal(outside);
    PlatformScriptPointer({outside.h, outside.v}, 0);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 5, "Five");
    EXPECT_TRUE(TrackPopupMenuEx(menu, 0, 10, 10, root.GetWindowHandle(), nullptr));
    PlatformEndPointerScript();
    MSG msg;
    EXPECT_TRUE(
        PeekMessageA(&msg, root.GetWindowHandle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    DestroyMenu(menu);
  }
  // A given menu that has items is neither rebuilt nor deleted.
  {
    LMenu given(CreatePopupMenu(), nullptr, 0);
    given.InsertItem(LStr255("Kept"), 7, 0);
    {
      TwoItems popup(&given);
      PlatformSetPopupMenuHandler([](HMENU) -> UINT { return 0; });
      popup.PopUpAt(pane, QDPoint(20, 20));
      EXPECT_EQ(popup.builds, 0);
    }
    EXPECT_EQ(given.GetItemCount(), 1);
  }
  PlatformSetPopupMenuHandler(nullptr);
}

// A tracker that logs its operations and draws a line as exclusive-or feedback.
class LoggingTracker : public TTracker {
 public:
  LoggingTracker(QDPoint start, LPane* view, bool feedback, bool click = false)
      : TTracker(start, view), fFeedback(feedback), fClick(click) {}
  void Begin() override { log.push_back("begin"); }
  void Move(QDPoint from, QDPoint& to, bool moved) override {
    moves.push_back({from, to});
    log.push_back(std::string("move") + (moved ? "+" : "-"));
  }
  void End() override { log.push_back("end"); }
  bool WantsFeedback() override { return fFeedback; }
  bool IsClick() override { return fClick; }
  void DrawFeedback(QDPoint from, QDPoint to) override {
    log.push_back("draw " + std::to_string(to.h) + "," + std::to_string(to.v));
    gGDI.MoveTo(from.h, from.v);
    gGDI.LineTo(to.h, to.v);
  }
  std::vector<std::string> log;
  std::vector<std::pair<QDPoint, QDPoint>> moves;
  bool fFeedback, fClick;
};

std::vector<std::pair<POINT, UINT>> Path(TestRoot& root, std::vector<std::pair<SInt16, SInt16>> at,
                                         bool releaseAtEnd = true) {
  std::vector<std::pair<POINT, UINT>> steps;
  for (size_t i = 0; i < at.size(); ++i) {
    QDPoint p(at[i].first, at[i].second);
    root.PortToGlobal(p);
    const bool last = i + 1 == at.size();
    steps.push_back({POINT{p.h, p.v}, last && releaseAtEnd ? 0u : UINT(MK_LBUTTON)});
  }
  return steps;
}

TEST(Tracker, StepsAndFeedback) {
  TestRoot root(200, 150);
  auto* pane = new PressCounter;
  root.CompleteCreation();
  // A release before the first step: Begin and End only, nothing drawn.
  {
    PlatformScriptPointer({0, 0}, 0);
    LoggingTracker t(QDPoint(50, 50), pane, true);
    t.Track();
    EXPECT_EQ(t.log, (std::vector<std::string>{"begin", "end"}));
  }
  // A click tracker makes one Move with equal points.
  {
    PlatformScriptPointer({0, 0}, MK_LBUTTON);
    LoggingTracker t(QDPoint(50, 50), pane, true, true);
    t.Track();
    ASSERT_EQ(t.moves.size(), 1u);
    EXPECT_EQ(t.moves[0].first.h, t.moves[0].second.h);
    EXPECT_EQ(t.moves[0].first.v, t.moves[0].second.v);
    EXPECT_EQ(t.log, (std::vector<std::string>{"begin", "move+", "end"}));
  }
  // A pointer held on the start point: every step uses the point one pixel to its right.
  {
    PlatformScriptPointerPath(Path(root, {{50, 50}, {50, 50}, {50, 50}, {50, 50}}));
    LoggingTracker t(QDPoint(50, 50), pane, false);
    t.Track();
    ASSERT_FALSE(t.moves.empty());
    for (const auto& [from, to] : t.moves) {
      EXPECT_EQ(to.h, 51);
      EXPECT_EQ(to.v, 50);
    }
  }
  // A drag outside the view keeps the point on the frame's edge; feedback is erased before it
  // is drawn again, and none is left after the release.
  {
    root.DrawAll();
    const QImage before = root.Buffer().copy();
    PlatformScriptPointerPath(Path(root, {{60, 60}, {90, 80}, {400, 300}, {400, 300}}));
    LoggingTracker t(QDPoint(50, 50), pane, true);
    t.Track();
    EXPECT_EQ(t.moves.back().second.h, 200);
    EXPECT_EQ(t.moves.back().second.v, 150);
    std::vector<std::string> draws;
    for (const std::string& line : t.log)
      if (line.rfind("draw", 0) == 0) draws.push_back(line);
    EXPECT_EQ(draws, (std::vector<std::string>{"draw 60,60", "draw 60,60", "draw 90,80",
                                               "draw 90,80", "draw 200,150", "draw 200,150"}));
    EXPECT_EQ(root.Buffer(), before);
  }
  PlatformEndPointerScript();
}

}  // namespace
