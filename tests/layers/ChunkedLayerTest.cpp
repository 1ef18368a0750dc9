/*
 * Tests TChunkedLayer's ordering of chunkers, its draw passes, release budgets and picking. It
 * uses FakeDI interfaces that record each ReleaseMemory call, and a TestChunkedLayer that logs
 * draw and pending passes by the catalogue's minimum level. The fixture turns mapping off and
 * reports 1 << 33 bytes of physical memory; afterwards it turns mapping back on and sets memory to
 * zero. Catalogues fainter than the limit level are not drawn but still release memory. The budget
 * comes from the bytes wanted and the headroom, and is clamped to 32 bits. A mapped interface's -1
 * budget reaches the interfaces after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/LFileStream.h"
#include "layers/TChunkedLayer.h"
#include "layers/TOptions.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "stars/ChunkedHeader.h"
#include "stars/TChunkerBase.h"
#include "support/TestSupport.h"
#include "utilities/FGeometry.h"

namespace {

// A data interface of a given minimum level that records the releases it is asked for; a
// "mapped" one ends the budget as mapped files do.
class FakeDI : public TChunkedDI {
 public:
  // The stream names a file that is never created or opened. The header sets only the format, the
  // grid size and the levels.
  FakeDI(SInt16 minimumLevel, bool mapped = false)
      : TChunkedDI(new LFileStream(LFile(OrvaneTest::MakeTempDir("di") + "/none")),
                   Header(minimumLevel)),
        fMapped(mapped) {}
  void VisitVisibleChunks(TChunkUser*, TChunkerBase*, ChunkCallback, TChunkActionMixin*) override {}
  // Records each request. A mapped fake sets the budget to -1, which the real mapped interface is
  // expected to do.
  void ReleaseMemory(SInt32& budget, bool force) override {
    fReleases.push_back({budget, force});
    if (fMapped) budget = -1;
  }
  struct SRelease {
    SInt32 budget;
    bool force;
  };
  std::vector<SRelease> fReleases;

 private:
  static ChunkedHeader Header(SInt16 level) {
    ChunkedHeader header;
    header.fFormat = 2000;
    header.fRows = 4;
    header.fColumns = 4;
    header.fMinimumLevel = level;
    header.fMaximumLevel = 2000;
    return header;
  }
  bool fMapped;
};

class Star : public TSelection {
 public:
  Star(double distance, double magnitude) : TSelection(0, 0, 0), fMagnitude(magnitude) {
    fPickDistance = distance;
  }
  TSelection* Clone() const override { return new Star(fPickDistance, fMagnitude); }
  void GetPositionVector(TSituation*, TCartesian& out) override { out = TCartesian(); }
  double GetMagnitude(TSituation*) override { return fMagnitude; }
  UInt32 GetKey(TSituation*) override { return 1; }
  bool IsSameAs(const TSelection& other) const override { return &other == this; }
  double fMagnitude;
};

// A layer whose chunkers each offer one star, and that records the passes over them.
class TestChunkedLayer : public TChunkedLayer {
 public:
  // Factory defaults leave the layer on, which the draw tests rely on until one turns it off.
  explicit TestChunkedLayer(bool pickable = true) : TChunkedLayer(nullptr, nullptr, 4, pickable) {
    fOptions = new TOptions;
    fOptions->SetFactoryDefaults();
  }
  void DrawChunker(TChunkerBase* chunker, TScene*) override {
    fLog.push_back("draw " + Level(chunker));
    // Each draw adds fWantPerChunker to fBytesWanted, and that total is what the budget test
    // varies.
    fBytesWanted += fWantPerChunker;
  }
  void DrawChunkerPending(TChunkerBase* chunker, TScene*) override {
    fLog.push_back("pending " + Level(chunker));
  }
  // Returns a new copy of the star assigned to this chunker, for PickObject to weigh and the
  // caller to own.
  TSelection* PickInChunker(TChunkerBase* chunker, FPoint, double) override {
    for (auto& [c, star] : fStars)
      if (c == chunker) return new Star(star);
    return nullptr;
  }
  SInt16 GetLimitLevel() override { return fLimit; }
  double GetMemoryHeadroom() override { return fHeadroom; }
  static std::string Level(TChunkerBase* chunker) {
    return std::to_string(chunker->GetDataInterface()->GetMinimumLevel());
  }
  std::vector<std::string> fLog;
  std::vector<std::pair<TChunkerBase*, Star>> fStars;
  SInt32 fWantPerChunker = 0;
  SInt16 fLimit = 0x7FFF;
  double fHeadroom = 0;
};

class ChunkedLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    TMetaChunkedDI::SetMappingUsable(false);
    TMetaChunkedDI::SetPhysicalMemory(1ull << 33, true);
  }
  void TearDown() override {
    TMetaChunkedDI::SetMappingUsable(true);
    TMetaChunkedDI::SetPhysicalMemory(0, false);
  }
  // fDIs keeps the interfaces alive; the chunker itself is handed to the layer.
  TChunkerBase* Add(TestChunkedLayer& layer, SInt16 level, bool mapped = false) {
    fDIs.push_back(std::make_unique<FakeDI>(level, mapped));
    auto* chunker = new TChunkerBase(4, 4, fDIs.back().get());
    layer.AddChunker(chunker);
    return chunker;
  }
  std::vector<std::unique_ptr<FakeDI>> fDIs;
};

// -1 marks a chunker with no interface.
std::vector<SInt16> Levels(const TChunkedLayer& layer) {
  std::vector<SInt16> levels;
  for (TChunkerBase* chunker : layer.GetChunkers())
    levels.push_back(chunker->GetDataInterface() ? chunker->GetDataInterface()->GetMinimumLevel()
                                                 : -1);
  return levels;
}

// Expected order: rising minimum level, the newer chunker first when two levels are equal, and one
// with no interface last.
TEST_F(ChunkedLayer, ChunkersComeBrightestFirstEqualLevelsNewestFirst) {
  TestChunkedLayer layer;
  Add(layer, 100);
  TChunkerBase* older = Add(layer, 300);
  Add(layer, 200);
  layer.AddChunker(new TChunkerBase(4, 4, nullptr));  // no interface: at the end
  TChunkerBase* newer = Add(layer, 300);
  EXPECT_EQ(Levels(layer), (std::vector<SInt16>{100, 200, 300, 300, -1}));
  EXPECT_EQ(layer.GetChunkers()[2], newer);
  EXPECT_EQ(layer.GetChunkers()[3], older);
}

// The limit is 500, so the level-900 catalogue is neither drawn nor pending. Its release is still
// requested, and forced when the draw is not interactive.
TEST_F(ChunkedLayer, TwoPassesSkipTooFaintCataloguesWhoseReleaseIsForcedUnlessInteractive) {
  TestChunkedLayer layer;
  Add(layer, 100);
  Add(layer, 900);
  layer.fLimit = 500;
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  EXPECT_EQ(layer.fLog, (std::vector<std::string>{"draw 100", "pending 100"}));
  ASSERT_EQ(fDIs[1]->fReleases.size(), 1u);  // the faint one still releases, forced
  EXPECT_FALSE(fDIs[0]->fReleases[0].force);
  EXPECT_TRUE(fDIs[1]->fReleases[0].force);
  layer.Draw(nullptr, FRect(0, 0, 300, 400), true);
  EXPECT_FALSE(fDIs[1]->fReleases[1].force);

  // A layer that is off draws and releases nothing.
  layer.GetOptions()->SetOn(false);
  layer.fLog.clear();
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  EXPECT_TRUE(layer.fLog.empty());
  // Off, the layer makes no new request, so the count stays at the two from the earlier draws.
  EXPECT_EQ(fDIs[0]->fReleases.size(), 2u);
}

TEST_F(ChunkedLayer, ReleaseBudgetFromFiveThousandBytesWanted) {
  TestChunkedLayer layer;
  Add(layer, 100);
  layer.fHeadroom = 200000;
  layer.fWantPerChunker = 4999;
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  EXPECT_EQ(fDIs[0]->fReleases.back().budget, 0);
  layer.fWantPerChunker = 5000;
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  // Below 5000 bytes wanted, the budget is 0. At 5000 with 200000 of headroom it is 5000 - 200000
  // + 1000000 = 805000.
  EXPECT_EQ(fDIs[0]->fReleases.back().budget, 5000 - 200000 + 1000000);

  // Mapped files or unknown memory: no budget.
  TMetaChunkedDI::SetPhysicalMemory(0, false);
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  EXPECT_EQ(fDIs[0]->fReleases.back().budget, 0);
  TMetaChunkedDI::SetPhysicalMemory(1ull << 33, true);
  TMetaChunkedDI::SetMappingUsable(true);
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  EXPECT_EQ(fDIs[0]->fReleases.back().budget, 0);
}

// 5000 - 6e9 + 1e6 lies far below the SInt32 range, so it clamps to kMin rather than wrapping.
// kMax + 6e9 + 1e6 clamps to kMax.
TEST(ChunkedLayerBudget, HeadroomBeyondThirtyTwoBitsClampsInsteadOfTurningAround) {
  constexpr SInt32 kMax = std::numeric_limits<SInt32>::max();
  constexpr SInt32 kMin = std::numeric_limits<SInt32>::min();
  EXPECT_EQ(ComputeReleaseBudget(4999, 0), 0);
  EXPECT_EQ(ComputeReleaseBudget(5000, 6e9), kMin);   // 6 GB free: release nothing
  EXPECT_EQ(ComputeReleaseBudget(kMax, -6e9), kMax);  // give back all it can
  EXPECT_EQ(ComputeReleaseBudget(10000, 3000000), 10000 - 3000000 + 1000000);
}

TEST_F(ChunkedLayer, AMappedInterfaceLeavesTheLaterOnesNoBudget) {
  TestChunkedLayer layer;
  Add(layer, 100, true);
  Add(layer, 200);
  layer.fWantPerChunker = 100000;
  layer.Draw(nullptr, FRect(0, 0, 300, 400), false);
  EXPECT_GT(fDIs[0]->fReleases.back().budget, 0);
  // The second interface is still called, with the -1 the mapped one left, so it can still purge.
  ASSERT_EQ(fDIs[1]->fReleases.size(), 1u);  // still asked, so it still purges
  EXPECT_EQ(fDIs[1]->fReleases.back().budget, -1);
}

TEST_F(ChunkedLayer, PickKeepsTheBetterCandidate) {
  TScene scene;  // its projector's scale turns pick distances into pixels
  // One pixel in pick distance units, so each case can be written in pixels.
  const double pixel = scene.GetProjector()->GetInverseScale();
  struct Case {
    double firstDistance, firstMagnitude, secondDistance, secondMagnitude;
    int winner;
  } cases[] = {
      {5 * pixel, 6.0, 4 * pixel, 2.0, 2},  // within two pixels: the brighter
      {4 * pixel, 2.0, 5 * pixel, 6.0, 1},  // the same, either order
      {5 * pixel, 2.0, 4 * pixel, 6.0, 1},  // nearer by one pixel but fainter
      {9 * pixel, 2.0, 4 * pixel, 6.0, 2},  // more than two pixels nearer wins
  };
  for (const Case& c : cases) {
    TestChunkedLayer layer;
    layer.fStars.push_back({Add(layer, 100), Star(c.firstDistance, c.firstMagnitude)});
    layer.fStars.push_back({Add(layer, 200), Star(c.secondDistance, c.secondMagnitude)});
    std::unique_ptr<TSelection> best(layer.PickObject(&scene, FPoint(10, 10), 0.01, false));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(static_cast<Star*>(best.get())->fMagnitude,
              c.winner == 1 ? c.firstMagnitude : c.secondMagnitude)
        << c.firstDistance / pixel << " px against " << c.secondDistance / pixel << " px";
  }
}

TEST_F(ChunkedLayer, ANonPickableOrHiddenLayerAnswersNone) {
  TScene scene;
  TestChunkedLayer hidden;
  hidden.fStars.push_back({Add(hidden, 100), Star(0, 1)});
  hidden.GetOptions()->SetOn(false);
  // A hidden layer answers nothing unless the last argument forces the pick. A layer built as not
  // pickable answers nothing even when forced.
  EXPECT_EQ(hidden.PickObject(&scene, FPoint(10, 10), 0.01, false), nullptr);
  std::unique_ptr<TSelection> forced(hidden.PickObject(&scene, FPoint(10, 10), 0.01, true));
  EXPECT_NE(forced, nullptr);

  TestChunkedLayer unpickable(false);
  unpickable.fStars.push_back({Add(unpickable, 100), Star(0, 1)});
  EXPECT_EQ(unpickable.PickObject(&scene, FPoint(10, 10), 0.01, true), nullptr);
}

}  // namespace
