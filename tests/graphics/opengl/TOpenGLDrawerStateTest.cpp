/*
 * Checks how the OpenGL drawer handles state on a live context: presets switched by SwitchState,
 * line width, error reporting, stippled lines, probed extension flags and binding to the facade.
 * The DrawerState fixture starts the test application, initialises the drawer on the test window's
 * pane and starts drawing before each test, so every body runs with drawing under way. Some tests
 * change GL state directly, behind the drawer, to see whether the drawer issues calls again. The
 * DrawerFrame tests build their own drawers to check when drawing refuses to start, and one of
 * them runs in a fresh process because OpenGL is set up once per process.
 */
#include <gtest/gtest.h>

#include "OpenGLTestViews.h"
#include "graphics/GLEntryPoints.h"
#include "graphics/GLExtensions.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "support/TestSupport.h"

namespace {

class DrawerState : public ::testing::Test {
 protected:
  GLTest::TestWindow window;
  TOpenGLDrawer drawer;
  // SetUp asserts availability and a started drawing, so without GL each test stops here rather
  // than failing on state reads.
  void SetUp() override {
    GLTest::Application();
    drawer.Initialize(&window.pane);
    ASSERT_TRUE(drawer.IsOpenGLAvailable());
    ASSERT_TRUE(drawer.StartDrawing(nullptr));
  }
  static bool On(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }
  static GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
  }
};

TEST_F(DrawerState, SwitchingToThePresetInForceIssuesNoGLCalls) {
  // A second switch to the preset in force is skipped, which is why lighting stays off after it is
  // disabled directly. InvalidateState forgets the current preset, so the next switch applies it
  // in full.
  drawer.SwitchState(kLitSurface);
  EXPECT_EQ(drawer.GetCurrentState(), kLitSurface);
  EXPECT_TRUE(On(GL_LIGHTING));
  EXPECT_FALSE(On(GL_BLEND));

  glDisable(GL_LIGHTING);  // behind the drawer's back
  drawer.SwitchState(kLitSurface);
  EXPECT_FALSE(On(GL_LIGHTING)) << "the preset in force was applied again";

  drawer.InvalidateState();
  EXPECT_EQ(drawer.GetCurrentState(), kInvalidState);
  drawer.SwitchState(kLitSurface);
  EXPECT_TRUE(On(GL_LIGHTING));

  // From preset 7, preset 1 alone: lighting off, blending back on.
  drawer.SwitchState(kDefault);
  EXPECT_EQ(drawer.GetCurrentState(), kDefault);
  EXPECT_FALSE(On(GL_LIGHTING));
  EXPECT_TRUE(On(GL_BLEND));

  drawer.StateOn(0);
  drawer.StateOn(21);
  EXPECT_EQ(drawer.GetCurrentState(), kDefault);
}

TEST_F(DrawerState, EachPresetIsTheDefaultPlusItsOwnChanges) {
  struct Case {
    SInt32 preset;
    bool blend;
    GLint blendDestination;
    bool alphaTest;
    bool depthTest;
    GLint shadeModel;
  } cases[] = {
      {kDefault, true, GL_ONE, false, false, GL_FLAT},
      {kAdditiveAlphaTested, true, GL_ONE, true, false, GL_SMOOTH},
      {kAlphaBlend, true, GL_ONE_MINUS_SRC_ALPHA, false, false, GL_SMOOTH},
      {kOpaque, false, GL_ONE, false, false, GL_FLAT},
      {kAlphaTested, false, GL_ONE, true, false, GL_FLAT},
      {kPremultiplied, true, GL_ONE_MINUS_SRC_ALPHA, false, false, GL_FLAT},
      {kLitModels, false, GL_ONE, false, true, GL_SMOOTH},
      {kAdditive, true, GL_ONE, false, false, GL_SMOOTH},
      {kOpaque, false, GL_ONE, false, false, GL_FLAT},  // after lit models: depth test off again
  };
  // The presets are switched in sequence without any reset, so each row also checks that nothing
  // lingers from the previous preset.
  for (const Case& c : cases) {
    drawer.SwitchState(c.preset);
    EXPECT_EQ(On(GL_BLEND), c.blend) << "preset " << c.preset;
    EXPECT_EQ(Integer(GL_BLEND_DST), c.blendDestination) << "preset " << c.preset;
    EXPECT_EQ(On(GL_ALPHA_TEST), c.alphaTest) << "preset " << c.preset;
    EXPECT_EQ(On(GL_DEPTH_TEST), c.depthTest) << "preset " << c.preset;
    EXPECT_EQ(Integer(GL_SHADE_MODEL), c.shadeModel) << "preset " << c.preset;
  }
  // The whole run of switches leaves no GL error pending.
  EXPECT_EQ(CheckForError(), GLenum(GL_NO_ERROR));
}

TEST_F(DrawerState, PointSpritesOnlyWhereSupported) {
  // sHasPointSprites is static and read at each switch, so the test flips it between the two
  // calls.
  TOpenGLDrawer::sHasPointSprites = false;
  drawer.SwitchState(kPointSprites);
  EXPECT_EQ(drawer.GetCurrentState(), kDefault);  // the next switch applies preset 1 again
  TOpenGLDrawer::sHasPointSprites = true;
  drawer.SwitchState(kPointSprites);
  EXPECT_EQ(drawer.GetCurrentState(), kPointSprites);
  EXPECT_TRUE(On(GL_POINT_SPRITE));
}

TEST_F(DrawerState, LineWidthKeepsTheDriverMinimumAndSkipsUnchangedWidths) {
  EXPECT_GT(drawer.GetMinLineWidth(), 0);
  float minimum = drawer.GetMinLineWidth();
  // minimum/20 is raised to the driver minimum. minimum/2 also maps to that minimum, which is
  // already recorded, so no GL call is made and the width of 3 set directly stays.
  drawer.SetLineWidth(minimum / 20);
  EXPECT_EQ(drawer.GetLineWidth(), minimum);
  glLineWidth(3);  // behind the drawer's back
  drawer.SetLineWidth(minimum / 2);
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 3) << "an unchanged width reached GL";
  // minimum + 2 differs from the recorded width, so it reaches GL.
  drawer.SetLineWidth(minimum + 2);
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, minimum + 2);
}

TEST_F(DrawerState, CheckForErrorReportsWhatGLReports) {
  EXPECT_EQ(CheckForError(), GLenum(GL_NO_ERROR));
  // CheckForError returns the pending error and clears it, so the next call reports GL_NO_ERROR.
  glEnable(0x7FFF);  // no such capability
  EXPECT_EQ(CheckForError(), GLenum(GL_INVALID_ENUM));
  EXPECT_EQ(CheckForError(), GLenum(GL_NO_ERROR));
  // A failed read answers false.
  FColour colour;
  // With an error pending, ReadPixelColour fails.
  glEnable(0x7FFF);
  EXPECT_FALSE(drawer.ReadPixelColour(0, 0, colour));
}

TEST_F(DrawerState, StippledLinesAndTheProbedCapabilities) {
  drawer.SwitchState(kOpaque);
  drawer.ClearToColour(FColour(0, 0, 0, 1));
  // The line at v 50.5 covers row 50, and stippling is off again after the call. For x 3 and 19,
  // x/8 is even (0 and 2), so those pixels are lit; for x 11 and 27 it is odd (1 and 3), so they
  // stay dark.
  drawer.DrawLine(FPoint(0, 50.5f), FPoint(200, 50.5f), FColour(1, 1, 1), 1, 0x00FF);
  EXPECT_FALSE(On(GL_LINE_STIPPLE));
  // A 0x00FF stipple draws runs of 8 pixels with gaps of 8 (edges are smoothed).
  for (int x : {3, 11, 19, 27}) {
    FColour c;
    ASSERT_TRUE(drawer.ReadPixelColour(x, 50, c));
    EXPECT_EQ(c.red > 0.5f, (x / 8) % 2 == 0) << "pixel " << x;
  }

  // Mesa offers these; the flags and the slots they gate agree.
  EXPECT_TRUE(HasBlendColour());
  EXPECT_NE(GLEntry::glBlendColorEXT, nullptr);
  EXPECT_EQ(HasCompiledVertexArrays(), GLEntry::glLockArraysEXT != nullptr);
  EXPECT_EQ(TOpenGLDrawer::sHasS3TC, GLEntry::glCompressedTexImage2D != nullptr);
  EXPECT_EQ(drawer.GetDefaultWrapMode(), GLenum(GL_CLAMP_TO_EDGE));
  EXPECT_GE(TOpenGLDrawer::sMaxTextureSize, 1024);
  EXPECT_EQ(TOpenGLDrawer::sTextureSizeLimit, 512);
}

TEST_F(DrawerState, TheFacadeDrawsThroughTheDrawerUntilDrawingStops) {
  // StopDrawing unbinds the drawer from the facade. When the TOpenGLTurnOffForThisCall guard's
  // scope ends, the drawer is drawing and bound again, so the test stops it once more.
  gGDI.SetOpenGLDrawer(&drawer);
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), &drawer);
  drawer.StopDrawing();
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  { TOpenGLTurnOffForThisCall guard(&drawer); }
  EXPECT_TRUE(drawer.IsDrawing());
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), &drawer);
  drawer.StopDrawing();
}

TEST(DrawerFrame, AnEmptyPaneOrAnUninitialisedDrawerDoesNotStart) {
  GLTest::Application();
  TOpenGLDrawer unset;
  // A drawer that was never initialised refuses to start.
  EXPECT_FALSE(unset.StartDrawing(nullptr));

  GLTest::TestWindow window(QDRect(20, 10, 220, 160));
  TOpenGLDrawer drawer;
  drawer.Initialize(&window.pane);
  ASSERT_TRUE(drawer.IsOpenGLAvailable());
  // A zero-width frame also refuses to start, and FillRect then draws nothing.
  GLTest::SetFrame(window.pane, QDRect(20, 10, 20, 160));  // zero width
  EXPECT_FALSE(drawer.StartDrawing(nullptr));
  EXPECT_FALSE(drawer.IsDrawing());
  drawer.FillRect(FRect(0, 0, 10, 10), FColour(1, 0, 0));  // not drawing: nothing happens
}

// OpenGL is set up once a process, at the first drawer: here with the setting off.
TEST(DrawerFrame, UseOpenGLOffLeavesTheDrawerUnavailable) {
  // InFreshProcess gives this test its own one-time set-up, so the setting is read before any
  // drawer in that process exists; turning it back on later does not retry.
  OrvaneTest::InFreshProcess([] {
    GLTest::Application().fUseOpenGL = false;
    GLTest::TestWindow window;
    TOpenGLDrawer drawer;
    drawer.Initialize(&window.pane);
    EXPECT_FALSE(drawer.IsOpenGLAvailable());
    EXPECT_EQ(window.pane.GetOwnHWND(), nullptr);
    GLTest::Application().fUseOpenGL = true;
    drawer.Initialize(&window.pane);  // never set up again
    EXPECT_FALSE(drawer.IsOpenGLAvailable());
    EXPECT_FALSE(IsOpenGLEnabled());
  });
}

TEST(PresetForBlendCode, Codes) {
  struct Case {
    char code;
    SInt32 preset;
  } cases[] = {{0, kOpaque}, {'$', kAlphaTested}, {'%', kAdditiveAlphaTested}, {'A', kAlphaBlend}};
  for (const Case& c : cases) EXPECT_EQ(PresetForBlendCode(c.code), c.preset) << int(c.code);
}

}  // namespace
