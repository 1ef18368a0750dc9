// Clusters titled by a check box or a drop-down list, and wells.
#include <gtest/gtest.h>

#include "WidgetRoot.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "widgets/TCluster.h"

namespace {

constexpr FourCharCode kClusterId = 'clus';

void WriteCluster(LStream& stream, SInt16 width, SInt16 height, bool initial) {
  WritePane(stream, kClusterId, 10, 10, width, height);
  stream.WriteViewRecord(SViewRecord());
  stream.WriteBool(initial);
  stream.WriteUInt16(9400);  // text traits
  stream.WritePString(LStr255("Show the grid"));
}

struct Clusters : ::testing::Test {
  void SetUp() override { PrepareWidgetTests(); }
  WidgetRoot root{400, 300};
};

TEST_F(Clusters, ACheckBoxClusterSwitchesItsGroupAndSpeaksForItsBox) {
  LHandleStream stream;
  WriteCluster(stream, 200, 100, false);
  auto* cluster = Build<TClusteredCheckBox>(stream);
  auto* member = new LPane(PaneRecord('memb', 20, 30, 40, 20));
  member->PutInside(cluster);
  Recorder owner;
  cluster->Subscribe(&owner);
  root.FinishHierarchy();
  ASSERT_NE(cluster->GetTitleControl(), nullptr);
  EXPECT_EQ(cluster->GetNumericValue(), 0);
  EXPECT_FALSE(member->IsEnabledAndShown());  // off from the start
  EXPECT_TRUE(cluster->GetTitleControl()->IsEnabledAndShown());

  // Turning the box on enables the group; the owner hears the box's message from the cluster.
  cluster->GetTitleControl()->SetNumericValue(1);
  EXPECT_TRUE(member->IsEnabledAndShown());
  ASSERT_EQ(owner.heard.size(), 1u);
  EXPECT_EQ(owner.heard[0].number, SInt32(kClusterId));
  EXPECT_EQ(owner.heard[0].param, 1);

  // A pane added later keeps its state until the box next changes.
  auto* late = new LPane(PaneRecord('late', 20, 60, 40, 20));
  late->PutInside(cluster);
  late->CompleteCreation();
  late->DisablePane();
  EXPECT_FALSE(late->IsEnabledAndShown());
  cluster->SetNumericValue(0);
  cluster->SetNumericValue(1);
  EXPECT_TRUE(late->IsEnabledAndShown());
  EXPECT_EQ(cluster->GetNumericValue(), 1);
}

TEST_F(Clusters, ADropDownClusterMeasuresItsListAndFramesTheGroupAroundIt) {
  LHandleStream stream;
  WritePane(stream, kClusterId, 0, 0, 200, 100);
  stream.WriteViewRecord(SViewRecord());
  stream.WriteBool(false);
  stream.WriteUInt16(9400);
  stream.WritePString(LStr255("Planet"));
  stream.WriteUInt16(9400);  // menu
  stream.WriteUInt16(60);    // list width
  auto* cluster = Build<TClusteredPopup>(stream);
  root.FinishHierarchy();
  auto* list = dynamic_cast<LPopupButton*>(cluster->GetTitleControl());
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->GetItemCount(), 0);
  EXPECT_EQ(cluster->GetTitleMaxValue(), list->GetItemCount());

  // The etched frame: the dark line leaves a gap from x = 9 to 69 at the ascent.
  gGDI.SetDC(root.Window(), root.GetDrawingContext());
  root.DrawAll();
  ApplyTextTraits(9400);
  FontInfo font{};
  gGDI.GetFontMetrics(font);
  const int t = font.ascent;
  const uint32_t dark = root.At(5, t);
  EXPECT_LT(dark & 0xFF, 0xA0u) << std::hex << dark;
  EXPECT_EQ(root.At(0, t + 20), dark);                 // left side
  EXPECT_EQ(root.At(199, t), dark);                    // right end of the top line
  EXPECT_EQ(root.At(75, t), dark);                     // after the gap
  EXPECT_EQ(root.At(5, t + 1) & 0xFFFFFF, 0xFFFFFFu);  // the light line below
}

TEST_F(Clusters, AWellErasesItsFrameWithItsBackground) {
  LHandleStream stream;
  WritePane(stream, 'well', 50, 50, 60, 40);
  stream.WriteViewRecord(SViewRecord());
  auto* well = Build<TWellView>(stream);
  root.FinishHierarchy();
  root.Buffer().fill(Qt::red);
  well->DrawClipped(nullptr, 0, true);
  EXPECT_NE(root.At(60, 60), 0xFF0000u);
  EXPECT_EQ(root.At(40, 40), 0xFF0000u);
}

}  // namespace
