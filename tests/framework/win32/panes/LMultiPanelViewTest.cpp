// Multi-panel views: the panel record, lazy building, switching and the panel list.
#include <gtest/gtest.h>

#include <vector>

#include "PaneFixture.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/LMultiPanelView.h"

namespace {

// Bytes appends big-endian values. i16 writes the high byte first and i32 the high 16 bits first;
// i16(0x1234) appends 0x12 and then 0x34, and -1 becomes 0xFF 0xFF.
struct Bytes {
  std::vector<unsigned char> data;
  Bytes& u8(unsigned v) {
    data.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  Bytes& i16(int v) { return u8((v >> 8) & 0xFF).u8(v & 0xFF); }
  Bytes& i32(SInt32 v) { return i16((v >> 16) & 0xFFFF).i16(v & 0xFFFF); }
};

// Pane record (visible, in the default view), empty view record, then the panel record.
Bytes MultiPanelRecord(std::vector<int> layouts, int initial, SInt32 message, bool listen) {
  // The fields go in order: class code, width 100, height 80, six flag bytes with the first two
  // set, four 32-bit values ending in -1, and six more with the last two set to 1. Then come a
  // 16-bit zero and the panel part: a count, that many layout ids, the initial index, the message
  // and a listen byte.
  Bytes b;
  b.i32('mpvw').i16(100).i16(80);
  b.u8(1).u8(1).u8(0).u8(0).u8(0).u8(0);
  b.i32(0).i32(0).i32(0).i32(-1);
  for (int i = 0; i < 6; ++i) b.i32(i >= 4 ? 1 : 0);
  b.i16(0);
  b.i16(static_cast<int>(layouts.size()));
  for (int id : layouts) b.i16(id);
  b.i16(initial).i32(message).u8(listen ? 1 : 0);
  return b;
}

// Builds a hidden 10 x 10 pane with the layout id as pane id, counting the builds; layout 666
// fails.
class BuilderScope {
 public:
  // The builder is swapped in for the scope's lifetime and the old one is restored in the
  // destructor. Every call is counted, including one for layout 666 before it raises. Each pane id
  // equals its layout id, so index 1 of {128, 129, 130} gives pane id 128.
  BuilderScope() {
    fOld = SetPaneBuilder([this](SInt16 id, LView* super, LCommander*) -> LPane* {
      ++builds;
      if (id == 666) RaiseError('fail');
      SPaneRecord r = PaneRecord(static_cast<FourCharCode>(id), 0, 0, 10, 10);
      r.visible = false;
      return new LPane(r, super);
    });
  }
  ~BuilderScope() { SetPaneBuilder(fOld); }
  int builds = 0;

 private:
  PaneBuilderFunc fOld;
};

// A superview that can broadcast, so that the switch message can come from it when the record sets
// listen.
class BroadcastingView : public LView, public LBroadcaster {
 public:
  using LView::LView;
};

// Every view uses switch message 5000. When super is given, it becomes the default view before the
// stream is read, so the new view ends up inside it.
LMultiPanelView* MakeView(std::vector<int> layouts, int initial, LView* super = nullptr,
                          bool listen = false) {
  Bytes b = MultiPanelRecord(layouts, initial, 5000, listen);
  if (super) SetDefaultView(super);
  LDataStream stream(b.data.data(), static_cast<SInt32>(b.data.size()));
  return new LMultiPanelView(&stream);
}

// Cases: 5 with three layouts clamps to 3, -1 clamps to 0, and 2 and 0 stay. Building waits for
// CompleteCreation. Index i gives pane id 127 + i, and index 0 has no panel, so that case skips
// the checks.
TEST(MultiPanelView, RecordClampsTheInitialPanelAndBuildsLazily) {
  TestRoot root;
  BuilderScope builder;
  const struct {
    int initial;
    UInt16 expected;
  } cases[] = {{5, 3}, {2, 2}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initial);
    SetDefaultView(&root);
    LMultiPanelView* view = MakeView({128, 129, 130}, c.initial);
    EXPECT_EQ(view->GetPanelCount(), 3);
    EXPECT_EQ(view->GetCurrentIndex(), c.expected);
    EXPECT_EQ(view->GetSwitchMessage(), 5000u);
    EXPECT_EQ(view->GetCurrentPanel(), nullptr);  // not built before creation completes
    EXPECT_EQ(builder.builds, 0);
    view->CompleteCreation();
    if (c.expected) {
      ASSERT_NE(view->GetCurrentPanel(), nullptr);
      EXPECT_EQ(view->GetCurrentPanel()->GetPaneID(), 127u + c.expected);
      EXPECT_TRUE(view->GetCurrentPanel()->IsShown());
    }
    delete view;
    builder.builds = 0;
  }
}

TEST(MultiPanelView, SwitchMessageShowsAndHidesPanels) {
  TestRoot root;
  BuilderScope builder;
  auto* super = new BroadcastingView(PaneRecord('supr', 0, 0, 150, 100), SViewRecord());
  LMultiPanelView* view = MakeView({128, 129, 130}, 1, super, true);
  super->CompleteCreation();
  LPane* first = view->GetCurrentPanel();
  ASSERT_NE(first, nullptr);

  // Panel 1 was the first build. Value 2 builds layout 129 as the second, hides panel 1 and keeps
  // it.
  super->Broadcast(TMessage(5000, 2));
  EXPECT_EQ(view->GetCurrentIndex(), 2);
  EXPECT_EQ(builder.builds, 2);
  EXPECT_FALSE(first->IsShown());
  EXPECT_EQ(view->GetPanelAt(1), first);  // kept, only hidden
  ASSERT_NE(view->GetCurrentPanel(), nullptr);
  EXPECT_EQ(view->GetCurrentPanel()->GetPaneID(), 129u);
  EXPECT_TRUE(view->GetCurrentPanel()->IsShown());

  super->Broadcast(TMessage(4999, 1));  // other messages are ignored
  super->Broadcast(TMessage(5000, 2));  // the current one: nothing
  super->Broadcast(TMessage(5000, 9));  // beyond the count: nothing
  EXPECT_EQ(view->GetCurrentIndex(), 2);
  EXPECT_EQ(builder.builds, 2);

  LPane* second = view->GetCurrentPanel();
  // With false the old panel is only hidden; index 0 leaves no current panel.
  view->SwitchToPanel(0, false);
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  EXPECT_FALSE(second->IsShown());
  EXPECT_EQ(view->GetCurrentPanel(), nullptr);

  // Panel 1 is still kept, so switching back builds nothing. Moving to 3 with true builds layout
  // 130 as the third build and deletes panel 1, which CreateAllPanels rebuilds as the fourth.
  view->SwitchToPanel(1, false);
  view->SwitchToPanel(3, true);  // deletes panel 1
  EXPECT_EQ(view->GetPanelAt(1), nullptr);
  EXPECT_EQ(view->FindPanelWithLayoutId(130), view->GetCurrentPanel());
  EXPECT_EQ(view->CreateAllPanels(), 3);
  EXPECT_EQ(builder.builds, 4);  // only panel 1 again
}

// The throw for layout 666 does not escape CompleteCreation. Index 1 stays current with an empty
// entry, and index 2, layout 128, still builds.
TEST(MultiPanelView, FailedBuildLeavesTheEntryEmpty) {
  TestRoot root;
  BuilderScope builder;
  SetDefaultView(&root);
  LMultiPanelView* view = MakeView({666, 128}, 1);
  view->CompleteCreation();
  EXPECT_EQ(view->GetCurrentIndex(), 1);
  EXPECT_EQ(view->GetCurrentPanel(), nullptr);
  view->SwitchToPanel(2, false);
  EXPECT_NE(view->GetCurrentPanel(), nullptr);
}

TEST(MultiPanelView, AddingAndRemovingKeepTheCurrentPanel) {
  TestRoot root;
  BuilderScope builder;
  SetDefaultView(&root);
  LMultiPanelView* view = MakeView({128, 129}, 2);
  view->CompleteCreation();
  LPane* current = view->GetCurrentPanel();
  ASSERT_NE(current, nullptr);

  // Adding at 1 moves the current panel from index 2 to 3 without changing it. kPanelAtEnd appends
  // the new panel and returns its index, 4.
  EXPECT_EQ(view->AddPanel(200, nullptr, 1), 1);  // at the front
  EXPECT_EQ(view->GetCurrentIndex(), 3);
  EXPECT_EQ(view->GetCurrentPanel(), current);
  EXPECT_EQ(view->AddPanel(201, nullptr, kPanelAtEnd), 4);
  EXPECT_EQ(view->GetCurrentIndex(), 3);

  // Indexes 0 and 5 are outside 1 to 4. Removing the unbuilt entry 1 returns nullptr and moves the
  // current index down to 2.
  EXPECT_EQ(view->RemovePanel(0), nullptr);
  EXPECT_EQ(view->RemovePanel(5), nullptr);
  EXPECT_EQ(view->RemovePanel(1), nullptr);  // never built
  EXPECT_EQ(view->GetCurrentIndex(), 2);
  EXPECT_EQ(view->GetCurrentPanel(), current);

  // The removed current panel comes back still shown with index 0 current. The caller now owns it,
  // so the test deletes it.
  EXPECT_EQ(view->RemovePanel(2), current);  // the current one: handed back as it was
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  EXPECT_TRUE(current->IsShown());
  EXPECT_EQ(view->GetPanelCount(), 2);
  delete current;

  // Replacing the current panel hides the old one and shows the new.
  view->SwitchToPanel(1, false);
  LPane* old = view->GetCurrentPanel();
  ASSERT_NE(old, nullptr);
  SPaneRecord r = PaneRecord('repl', 0, 0, 5, 5);
  r.visible = false;
  auto* replacement = new LPane(r, view);
  // Index 1 is current, so the old panel hides and the replacement shows, though it was made
  // hidden, and it is found under layout id 300.
  view->SetPanel(300, replacement, 1, false);
  EXPECT_FALSE(old->IsShown());
  EXPECT_TRUE(replacement->IsShown());
  EXPECT_EQ(view->FindPanelWithLayoutId(300), replacement);
}

}  // namespace
