// Star sprites: the quads a star adds, the size classes, the full arrays, the immediate path and
// a missing star file.
#include <gtest/gtest.h>

#include <filesystem>

#include "SkyGLFixture.h"
#include "application/TXApplication.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TStarSprites.h"
#include "graphics/TTavroGDI.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

using SVA = TStarVertexArray;

// Each test starts with no star textures loaded, all six arrays emptied and no array current for
// any class. Tests can therefore count vertices from zero and load textures themselves. TearDown
// turns the vertex-array path back on because one test switches to immediate drawing, and it
// releases whatever textures the test loaded.
class StarSprites : public SkyTest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    ReleaseStarTextures();
    for (TStarVertexArray* a : SVA::sStarArrays) a->Flush();
    // The current slot is cleared after the flush, so the first DrawStar of a test picks its array
    // afresh.
    for (auto& c : SVA::sCurrentStarArray) c = nullptr;
  }
  void TearDown() override {
    TXApplication::GetApplication()->fStarVertexArrays = true;
    ReleaseStarTextures();
    GLFixture::TearDown();
  }
};

// Each case gives the quad count a star adds, the colour byte on all its vertices and the half
// side of its first quad. A white star of size 1 adds five quads (20 vertices). A dim star of size
// 4 adds one, and a white star of size 10 adds two.
TEST(StarVertexArray, AStarAddsTheQuadsOfItsBrightnessAndSize) {
  struct Case {
    const char* what;
    float size;
    FColour colour;
    int quads;
    UInt8 byte;
    float half;
  } cases[] = {
      {"white, size 1", 1, FColour(1, 1, 1, 1), 5, 61, 0.75f},
      {"dim, size 4", 4, FColour(0.1f, 0.1f, 0.1f, 1), 1, 45, 2},
      {"white, size 10", 10, FColour(1, 1, 1, 1), 2, 229, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStarVertexArray array(10);
    EXPECT_TRUE(array.AddStar(FPoint(50, 30), c.size, c.colour));
    // Four vertices per quad, so the count is 20, 4 or 8.
    ASSERT_EQ(array.GetCount(), 4 * c.quads);
    for (int i = 0; i < array.GetCount(); ++i) {
      const TStarVertex& v = array.GetVertices()[i];
      EXPECT_EQ(v.red, c.byte);
      EXPECT_EQ(v.green, c.byte);
      EXPECT_EQ(v.blue, c.byte);
      EXPECT_EQ(v.alpha, 255);
      EXPECT_EQ(v.z, 0);
    }
    // The first quad's corners, (0, 0) (0, 1) (1, 1) (1, 0), about its centre.
    const float shift = c.quads == 2 ? -0.25f : 0;
    const TStarVertex* v = array.GetVertices();
    const float s[4] = {0, 0, 1, 1}, t[4] = {0, 1, 1, 0}, dx[4] = {-1, -1, 1, 1},
                dy[4] = {-1, 1, 1, -1};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(v[k].s, s[k]);
      EXPECT_EQ(v[k].t, t[k]);
      EXPECT_FLOAT_EQ(v[k].x, 50 + shift + dx[k] * c.half);
      EXPECT_FLOAT_EQ(v[k].y, 30 + shift + dy[k] * c.half);
    }
  }
}

TEST_F(StarSprites, AStarGoesToTheClassOfItsSize) {
  ASSERT_TRUE(TOpenGLDrawer::sHasCompiledVertexArrays);
  // The small/medium boundary lies between 2.4 and 2.5.
  EXPECT_EQ(StarSizeClass(2.4f), kSmallStars);
  EXPECT_EQ(StarSizeClass(2.5f), kMediumStars);
  EXPECT_EQ(StarSizeClass(7), kLargeStars);
  // 2.4 made larger is 3.6: medium.
  DrawStar(FPoint(10, 10), 2.4f, nullptr, true, false);
  // Each class owns the pair of arrays 2k and 2k+1, so a medium star lands in array 2 and leaves
  // the small class's array 0 empty.
  EXPECT_EQ(SVA::sStarArrays[0]->GetCount(), 0);
  EXPECT_GT(SVA::sStarArrays[2]->GetCount(), 0);
}

TEST_F(StarSprites, AFullArrayIsDrawnAndItsPartnerTakesOver) {
  const FColour dim(0.1f, 0.1f, 0.1f, 1);
  TStarVertexArray* a = SVA::sStarArrays[0];
  TStarVertexArray* b = SVA::sStarArrays[1];
  // A dim star of size 1.5 adds one quad (4 vertices). 3499 stars fill 13996 of the 14000 places,
  // and the 3500th reaches the capacity exactly.
  ASSERT_EQ(a->GetCapacity(), 14000);
  ASSERT_EQ(a->GetBufferSize(), 700 * 480 + 960);
  for (int i = 0; i < 3499; ++i) DrawStar(FPoint(100, 100), 1.5f, &dim, false, false);
  EXPECT_EQ(a->GetCount(), 13996);
  EXPECT_EQ(SVA::sCurrentStarArray[0], a);
  DrawStar(FPoint(100, 100), 1.5f, &dim, false, false);
  EXPECT_EQ(a->GetCount(), 0) << "the 3500th star filled the array, which was drawn";
  EXPECT_EQ(SVA::sCurrentStarArray[0], b);
  // A lit pixel at the stars' position shows that the full array was really drawn into the back
  // buffer before it was emptied.
  EXPECT_GT(Brightness(100, 100), 0);
  DrawStar(FPoint(100, 100), 1.5f, &dim, false, false);
  EXPECT_EQ(b->GetCount(), 4);
  EXPECT_EQ(a->GetCount(), 0);
  // The flush makes the emptier array current and draws both.
  FlushStarArrays();
  EXPECT_EQ(b->GetCount(), 0);
  EXPECT_EQ(SVA::sCurrentStarArray[0], a);
}

// Stars of every class and brightness, as a frame would draw them.
void DrawStarField() {
  // Eight sizes times three colours give 24 stars on a grid eight per row: x = 25 + 36 * (i % 8)
  // and y = 30 + 60 * (i / 8). For example, i = 9 gives (61, 90). All of them fit inside the 320 x
  // 240 window.
  const float sizes[] = {0.8f, 1.5f, 2.2f, 3, 5, 6.5f, 8, 12};
  const FColour colours[] = {FColour(1, 1, 1, 1), FColour(0.2f, 0.2f, 0.3f, 1),
                             FColour(1, 0.7f, 0.4f, 1)};
  int i = 0;
  for (float size : sizes)
    for (const FColour& colour : colours) {
      const float x = 25 + 36 * (i % 8), y = 30 + 60 * float(i / 8);
      DrawStar(FPoint(x, y), size, &colour, false, false);
      ++i;
    }
  // Without the flush, stars still waiting in partly filled arrays would be missing from the grab.
  FlushStarArrays();
}

// Each class's texture must load with a size scale between 1.2 and 2.5 and be bound to the class's
// first array. The same field is then drawn batched and immediately, and the two grabs are
// compared pixel by pixel.
TEST_F(StarSprites, TheImmediatePathDrawsTheSamePixelsAsTheBatches) {
  LoadStarTextures(&fScene);
  ASSERT_TRUE(SVA::sStarTexturesLoaded);
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(SVA::sStarTextures[k], nullptr);
    EXPECT_TRUE(SVA::sStarTextures[k]->IsLoaded());
    // A soft sprite averages well below white: the class is drawn larger.
    EXPECT_GT(SVA::sStarSizeScale[k], 1.2f) << k;
    EXPECT_LT(SVA::sStarSizeScale[k], 2.5f) << k;
    EXPECT_EQ(SVA::sStarArrays[2 * k]->GetTexture(), SVA::sStarTextures[k]->GetTextureID());
    EXPECT_EQ(SVA::sStarArrays[2 * k]->GetPreset(), kStarSprites);
  }
  DrawStarField();
  const QImage batched = Grab();
  // The clear keeps the batched stars out of the second grab, so it holds only the immediate
  // path's pixels.
  fDrawer.ClearToColour(FColour(0, 0, 0, 0));
  TXApplication::GetApplication()->fStarVertexArrays = false;
  DrawStarField();
  const QImage immediate = Grab();
  // The batches carry colour bytes, the immediate quads float colours: each of the up to five
  // overlapping copies may round one level apart, never more.
  int lit = 0, worst = 0;
  double total = 0;
  std::string worstAt;
  for (int y = 0; y < SkyTest::kHeight; ++y)
    for (int x = 0; x < SkyTest::kWidth; ++x) {
      const QRgb p = batched.pixel(x, y), q = immediate.pixel(x, y);
      // Pixels black in both images are skipped. Counting them would pull the average difference
      // towards zero.
      if (qRed(p) + qGreen(p) + qBlue(p) == 0 && qRed(q) + qGreen(q) + qBlue(q) == 0) continue;
      ++lit;
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
      total += d;
      if (d > worst) {
        worst = d;
        worstAt = std::to_string(x) + "," + std::to_string(y);
      }
    }
  EXPECT_GT(lit, 300);
  EXPECT_LE(worst, 5) << worstAt;
  EXPECT_LT(total / lit, 1.0) << "on average within one level";
  // Printing draws with the print preset.
  fScene.SetPrinting(true);
  // Loading again with printing on switches the arrays' preset. Array 0 is checked.
  LoadStarTextures(&fScene);
  EXPECT_EQ(SVA::sStarArrays[0]->GetPreset(), kStarSpritesPrint);
}

// The temporary data folder holds only the small and large star files. The data folder is set back
// right after loading, so later tests read the normal files.
TEST_F(StarSprites, AMissingStarFileLeavesTheOtherClassesDrawn) {
  namespace fs = std::filesystem;
  const std::string data = OrvaneTest::MakeTempDir("data");
  fs::create_directories(data + "/Stars/Default");
  for (const char* name : {"Small.png", "Large.png"})
    fs::copy_file(std::string(ORVANE_TEST_DATA_DIR) + "/Stars/Default/" + name,
                  data + "/Stars/Default/" + name);
  SkyTest::UseDataFolder(data);
  LoadStarTextures(&fScene);
  SkyTest::UseDataFolder(ORVANE_TEST_DATA_DIR);
  EXPECT_TRUE(SVA::sStarTexturesLoaded);
  EXPECT_TRUE(SVA::sStarTextures[kSmallStars] && SVA::sStarTextures[kSmallStars]->IsLoaded());
  EXPECT_TRUE(SVA::sStarTextures[kLargeStars] && SVA::sStarTextures[kLargeStars]->IsLoaded());
  EXPECT_FALSE(SVA::sStarTextures[kMediumStars] && SVA::sStarTextures[kMediumStars]->IsLoaded());
  // With no medium texture the medium scale stays 1.
  EXPECT_EQ(SVA::sStarSizeScale[kMediumStars], 1);
  // Size 1.5 is in the small class and size 10 in the large one. Both have textures, so both stars
  // must show.
  DrawStar(FPoint(60, 60), 1.5f, nullptr, false, false);
  DrawStar(FPoint(200, 60), 10, nullptr, false, false);
  FlushStarArrays();
  EXPECT_GT(Brightness(60, 60), 100);
  EXPECT_GT(Brightness(200, 60), 100);
}

}  // namespace
