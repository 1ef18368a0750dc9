// The drawing layer's hooks: alone (no program answers) it has no folders, no scene and the
// factory preferences; an install that leaves slots empty keeps the layer's answers for them.
#include <gtest/gtest.h>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTexture.h"
#include "graphics/UDrawingHooks.h"
#include "utilities/TCartesian.h"

namespace {

// The partial install fills only the frame slot, with this function, so frameNumber is the one
// answer that changes.
SInt32 FrameSeven() {
  return 7;
}

// Every slot answers, and as the layer does with no application.
void ExpectOwnAnswers(const SDrawingHooks& h, SInt32 frame) {
  // The point and direction give the conversion hooks somewhere to write; only their results are
  // checked.
  FPoint point(3, 4);
  TCartesian direction(1, 0, 0);
  EXPECT_FALSE(h.skyToWindow(nullptr, 0, direction, point));
  EXPECT_FALSE(h.viewToWindow(nullptr, direction, point));
  h.windowToView(nullptr, point, direction);
  EXPECT_EQ(h.projectionScale(nullptr), 0);
  EXPECT_EQ(h.projectionId(nullptr), 0);
  EXPECT_EQ(h.viewFrame(nullptr).Width(), 0);
  EXPECT_FALSE(h.isPrinting(nullptr));
  EXPECT_EQ(h.frameNumber(), frame);
  EXPECT_FALSE(h.isRenderEdition());
  EXPECT_FALSE(h.isDomeEdition());
  EXPECT_FALSE(h.usesDomeProjection());
  // The text comes back unchanged, so the layer alone expands no placeholders.
  LStr255 text("@QX");
  h.expandPlaceholders(text);
  EXPECT_EQ(text.ToStdString(), "@QX");
  EXPECT_FALSE(h.useOpenGL());
  EXPECT_FALSE(h.smoothPolygons());
  EXPECT_FALSE(h.nicestSmoothing());
  EXPECT_FALSE(h.multisample());
  EXPECT_EQ(h.multisampleLevel(), 2);
  EXPECT_TRUE(h.smoothLabelPositions());
  EXPECT_EQ(h.pixelFormatOverride(), 0);
  EXPECT_EQ(h.videoMemoryOverride(), 0);
  EXPECT_EQ(h.lineWidthFactor(), 1);
  EXPECT_EQ(h.starImageSet(), "");
  EXPECT_FALSE(h.compressTextures());
  EXPECT_TRUE(h.starVertexArrays());
  EXPECT_FALSE(h.specularHighlights());
  QDColour colour{};
  EXPECT_FALSE(h.backdropColour(colour));
  LFile file;
  EXPECT_FALSE(h.findDataFile(LStr255("Textures"), LStr255("a.png"), file));
  // With no application the layer gives the file no path.
  h.userFile(LStr255("OpenGLInit.log"), file);
  EXPECT_TRUE(file.IsPathEmpty());
}

TEST(DrawingHooks, AnInstallKeepsTheLayersOwnAnswersForTheSlotsItLeavesEmpty) {
  // Before any install the frame number is 0.
  ExpectOwnAnswers(DrawingHooks(), 0);
  SDrawingHooks some;
  some.frameNumber = &FrameSeven;
  InstallDrawingHooks(some);
  ExpectOwnAnswers(DrawingHooks(), 7);
  // Installing an empty set brings the frame number back to 0, so an earlier install's filled slot
  // is not kept.
  InstallDrawingHooks(SDrawingHooks{});
  ExpectOwnAnswers(DrawingHooks(), 0);
}

TEST(DrawingHooks, AloneTheLayerFindsNoDataFilesAndKeepsNoTrace) {
  LFile file;
  EXPECT_EQ(FindTextureFile(LStr255("TestButtonNormal.png"), file), -43);
  TTexture texture;
  EXPECT_FALSE(texture.LoadNamed(LStr255("TestButtonNormal.png")));
  // With no log path the trace has nowhere to go, and the path stays empty.
  TOpenGLDrawer::Trace("nothing to write to");
  EXPECT_EQ(TOpenGLDrawer::OpenGLInitLogPath(), "");
}

}  // namespace
