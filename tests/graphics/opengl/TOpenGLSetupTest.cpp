/*
 * Tests how the drawer sets itself up: two pixel-format searches, the texture-memory budget, a
 * hardware-mipmap probe with driver quirks, context sharing between views, and the fatal path when
 * no pixel format can be used. Pixel formats and adapter memory come from test hooks, which the
 * DrawerSetup fixture resets after each test so one test's offers do not carry into the next. Many
 * tests note the trace length before a call and erase the older lines, so each count covers only
 * what that call wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "OpenGLTestViews.h"
#include "application/TProduct.h"
#include "framework/win32/UModalAlerts.h"
#include "graphics/GLExtensions.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLDrawerProbe.h"
#include "graphics/TTextureMemoryBudget.h"
#include "platform/quicktime/QTResources.h"
#include "platform/wgl/WGLPixelFormats.h"
#include "platform/wmi/WbemServices.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

using GLTest::TestWindow;

// Counts exact matches, so a test can require a trace line to appear exactly once in one call's
// slice.
int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

class DrawerSetup : public ::testing::Test {
 protected:
  TestWindow window;
  TOpenGLDrawer drawer;
  void SetUp() override {
    GLTest::Application();
    drawer.Initialize(&window.pane);
    // Every test in this fixture needs a working drawer, so a failure here stops the test before
    // any case runs.
    ASSERT_TRUE(drawer.IsOpenGLAvailable());
  }
  void TearDown() override {
    WGLSetOfferedPixelFormats({});
    WMISetAdapterMemoryForTesting(std::nullopt);
  }
};

// Fields not set here keep WGLPixelFormat's defaults. The default arguments give an accelerated,
// double-buffered format with no multisampling.
WGLPixelFormat Format(int colour, int alpha, int stencil, int samples = 0, bool accelerated = true,
                      bool doubleBuffer = true) {
  WGLPixelFormat f;
  f.colourBits = colour;
  f.alphaBits = alpha;
  f.stencilBits = stencil;
  f.samples = samples;
  f.accelerated = accelerated;
  f.doubleBuffer = doubleBuffer;
  return f;
}

// The expected value is the chosen 1-based index, and 0 means no format was chosen. In "equal
// scores" two identical formats give 1, so the lower index wins a tie.
TEST_F(DrawerSetup, ScoredSearchTakesTheHighestScoreAndTheLowerIndexOfEquals) {
  // The scored search runs only once this WGL extension is loaded.
  ASSERT_TRUE(LoadExtension("WGL_ARB_pixel_format"));
  struct Case {
    const char* what;
    std::vector<WGLPixelFormat> formats;
    bool multisample;
    SInt32 expected;
    bool usingMultisample;
  } cases[] = {
      {"equal scores", {Format(32, 8, 8), Format(32, 8, 8)}, false, 1, false},
      {"32 colour bits beat 24", {Format(24, 8, 8), Format(32, 8, 8)}, false, 2, false},
      {"more than 8 stencil bits beat 8", {Format(32, 8, 8), Format(32, 8, 16)}, false, 2, false},
      {"alpha outweighs stencil", {Format(32, 0, 16), Format(32, 8, 0)}, false, 2, false},
      {"unaccelerated and single-buffered score 0",
       {Format(32, 8, 8, 0, false), Format(16, 0, 0), Format(32, 8, 8, 0, true, false)},
       false,
       2,
       false},
      {"nothing usable", {Format(32, 8, 8, 0, false)}, false, 0, false},
      {"samples ignored unless wanted", {Format(32, 8, 8), Format(32, 8, 8, 4)}, false, 1, false},
      {"samples count when wanted", {Format(32, 8, 8), Format(32, 8, 8, 4)}, true, 2, true},
      {"six samples beat four", {Format(32, 8, 8, 4), Format(32, 8, 8, 6)}, true, 2, true},
  };
  for (const Case& c : cases) {
    // fOpenGLSwitch168 says whether multisampling is wanted. sUsingMultisample must then report
    // whether the chosen format was a multisampled one.
    GLTest::Application().fPreferences.fOpenGLSwitch168 = c.multisample;
    WGLSetOfferedPixelFormats(c.formats);
    EXPECT_EQ(drawer.SelectBestPixelFormatUsingWGL(nullptr), c.expected) << c.what;
    EXPECT_EQ(TOpenGLDrawer::sUsingMultisample, c.usingMultisample) << c.what;
  }
  // A multisample level outside 1 to 3 is not wanted.
  GLTest::Application().fPreferences.fOpenGLNumber169 = 4;
  WGLSetOfferedPixelFormats({Format(32, 8, 8), Format(32, 8, 8, 4)});
  // The switch is still on from the last case, yet level 4 is not wanted, so the 4-sample format
  // at index 2 loses to index 1.
  EXPECT_EQ(drawer.SelectBestPixelFormatUsingWGL(nullptr), 1);
}

// The expectations show the rule. A stencil format is replaced by each later stencil format, so in
// case two the third format wins. The first format with both stencil and alpha ends the choice: 2
// wins, not the 16-bit stencil at 3. Unaccelerated and single-buffered formats never qualify.
TEST_F(DrawerSetup, DescriptorSearchPrefersStencilThenStencilWithAlpha) {
  struct Case {
    const char* what;
    std::vector<WGLPixelFormat> formats;
    SInt32 expected;
  } cases[] = {
      {"first qualifying", {Format(24, 0, 0), Format(32, 0, 0)}, 1},
      {"later with stencil replaces", {Format(24, 0, 0), Format(24, 0, 8), Format(24, 0, 8)}, 3},
      {"stencil and alpha taken at once",
       {Format(24, 0, 8), Format(32, 8, 8), Format(32, 8, 16)},
       2},
      {"generic formats left out", {Format(32, 8, 8, 0, false), Format(24, 0, 0)}, 2},
      {"none qualifies", {Format(32, 8, 8, 0, true, false)}, 0},
  };
  for (const Case& c : cases) {
    WGLSetOfferedPixelFormats(c.formats);
    EXPECT_EQ(drawer.SelectBestPixelFormat(nullptr), c.expected) << c.what;
  }
}

TEST_F(DrawerSetup, VideoMemoryFromOverrideAdapterOrTextureSize) {
  struct Case {
    SInt32 override;
    std::optional<uint64_t> adapterBytes;
    SInt32 megaBytes;
    const char* line;  // a trace line the case writes
  } cases[] = {
      {33, 128u << 20, 33, "Using OpenGLAvailableVRAMOverride!"},
      {32, 256u << 20, 256, "ramDetermined: Yes"},         // 32 is no override
      {0, uint64_t(6) << 30, 4095, "ramDetermined: Yes"},  // the property saturates at 32 bits
      {0, std::nullopt, 64, "Calling glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize)."},
  };
  // In case three the adapter reports 6 GiB, but the property is capped at 2^32 - 1 bytes.
  // Shifting that right by 20 gives 4095 MB. With no adapter memory, the budget falls back to the
  // maximum texture size, which gives 64 here.
  for (const Case& c : cases) {
    GLTest::Application().fPreferences.fOpenGLSetting180 = c.override;
    WMISetAdapterMemoryForTesting(c.adapterBytes);
    // Only lines written by this call are counted, so the earlier length is kept and those lines
    // are erased below.
    size_t before = GLTest::TraceLines().size();
    drawer.DetermineTextureMemory();
    EXPECT_EQ(gTextureMemoryBudget.GetBudget(), c.megaBytes) << "override " << c.override;
    std::vector<std::string> lines = GLTest::TraceLines();
    lines.erase(lines.begin(), lines.begin() + before);
    EXPECT_EQ(Count(lines, c.line), 1) << c.line;
    EXPECT_EQ(Count(lines, "megaBytesForRAMCache=" + std::to_string(c.megaBytes)), 1);
  }
  struct Fallback {
    SInt32 maxTextureSize, megaBytes;
  } fallbacks[] = {{512, 32}, {1023, 32}, {1024, 64}, {2048, 64}};
  // The fallback is 32 MB below a maximum texture size of 1024 and 64 MB from 1024 up: 1023 gives
  // 32, 1024 gives 64.
  for (const Fallback& f : fallbacks)
    EXPECT_EQ(FallbackVideoMegabytes(f.maxTextureSize), f.megaBytes) << f.maxTextureSize;
}

TEST(DrawerProbe, HardwareMipmapsAndTheDriverQuirks) {
  struct Case {
    const char* extensions;
    const char* renderer;
    const char* vendor;
    bool vista;
    GLenum expected;
  } cases[] = {
      {"GL_SGIS_generate_mipmap", "Mesa", "Mesa", true, 0x8191},
      {"GL_ARB_imaging", "Mesa", "Mesa", true, 0},
      {"GL_SGIS_generate_mipmap", "ati Radeon 9000 Pro DDR", "ATI", false, 0},
      {"GL_SGIS_generate_mipmap", "GMA", "intel corp", true, 0},
      {"GL_SGIS_generate_mipmap", "GMA", "intel corp", false, 0x8191},
      {"GL_SGIS_generate_mipmap", nullptr, "Intel", true, 0x8191},  // no renderer: no quirk check
  };
  // The nonzero parameter comes back only when the extensions include GL_SGIS_generate_mipmap and
  // no quirk matches. The quirks shown are an ATI Radeon 9000 renderer, and an intel GMA renderer
  // under vista. A null renderer skips the quirk checks.
  for (const Case& c : cases)
    EXPECT_EQ(HardwareMipmapParameter(c.extensions, c.renderer, c.vendor, c.vista), c.expected)
        << (c.renderer ? c.renderer : "(none)") << " / " << c.vendor;
}

TEST(DrawerSharing, LaterViewsShareWithTheMasterContext) {
  GLTest::Application();
  TestWindow first, second;
  TOpenGLDrawer a;
  a.Initialize(&first.pane);
  ASSERT_EQ(TOpenGLDrawer::sContexts.GetCount(), 2);
  // The context at item 1 is taken as the master, and the test checks that it is still there after
  // b is destroyed.
  HGLRC master = TOpenGLDrawer::sContexts.ItemAt(1);
  {
    // Setting 178 forces pixel format 5. The trace then shows the override in place of the basic
    // pixel-format search.
    GLTest::Application().fPreferences.fOpenGLSetting178 = 5;
    TOpenGLDrawer b;
    size_t before = GLTest::TraceLines().size();
    b.Initialize(&second.pane);
    ASSERT_TRUE(b.IsOpenGLAvailable());
    EXPECT_EQ(TOpenGLDrawer::sContexts.GetCount(), 3);
    EXPECT_NE(b.GetContext(), a.GetContext());
    // b's own context can join the master's lists.
    EXPECT_TRUE(wglShareLists(master, b.GetContext()));

    std::vector<std::string> lines = GLTest::TraceLines();
    lines.erase(lines.begin(), lines.begin() + before);
    EXPECT_EQ(Count(lines, "OpenGLPixelFormatIndexOverride=5"), 1);
    EXPECT_EQ(Count(lines, "bestPixelFormat=5"), 1);
    EXPECT_EQ(Count(lines, "Getting basic pixel format."), 0);
    EXPECT_EQ(Count(lines, "Calling wglCreateContext()."), 0);  // the master exists
    EXPECT_EQ(Count(lines, "Calling wglShareLists()."), 1);

    // A texture made in one view is known in the other.
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The texture is made in the context that is current after b's set-up. Switching to a then
    // shows that a also knows the name.
    ASSERT_TRUE(b.StartDrawing(nullptr));
    ASSERT_TRUE(a.StartDrawing(nullptr));
    EXPECT_TRUE(glIsTexture(name));
  }
  // The drawer's own context goes; the master stays.
  EXPECT_EQ(TOpenGLDrawer::sContexts.GetCount(), 2);
  EXPECT_EQ(TOpenGLDrawer::sContexts.ItemAt(1), master);
}

// The render edition's first context is every view's: shown in a process that has none yet.
TEST(DrawerSharing, TheRenderEditionDrawsEveryViewWithOneContext) {
  // A fresh process is needed because the render edition's single context must be the first one
  // created.
  OrvaneTest::InFreshProcess([] {
    GLTest::Application();
    OrvaneTest::ScopedEdition render('s');
    TestWindow first, second;
    {
      TOpenGLDrawer a, b;
      a.Initialize(&first.pane);
      b.Initialize(&second.pane);
      ASSERT_TRUE(b.IsOpenGLAvailable());
      EXPECT_EQ(TOpenGLDrawer::sContexts.GetCount(), 1);
      EXPECT_EQ(a.GetContext(), b.GetContext());
      // The second Initialize reuses the existing context and traces the skip once.
      EXPECT_EQ(Count(GLTest::TraceLines(), "Skipping additional call to wglCreateContext()."), 1);
      ASSERT_TRUE(b.StartDrawing(nullptr));
      EXPECT_EQ(wglGetCurrentContext(), a.GetContext());
    }
    // Contexts are never deleted in the render edition: the shared one still works.
    EXPECT_EQ(CheckForError(), GLenum(GL_NO_ERROR));
  });
}

TEST(DrawerFailureDeathTest, NoUsablePixelFormatAlertsAndEndsTheProgram) {
  // The threadsafe style runs the block in a re-executed copy of the test program, not in a fork
  // of this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The only offered format cannot draw to a window, so no format is usable. The alert handler
  // prints the message to stderr, where EXPECT_EXIT matches it, and the child must exit with code
  // 1.
  EXPECT_EXIT(
      {
        OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
        GLTest::Application();
        TestWindow window;
        WGLPixelFormat bitmapOnly;
        bitmapOnly.drawToWindow = false;
        WGLSetOfferedPixelFormats({bitmapOnly});
        SetAlertTestHandler([](const SAlertRequest& alert) {
          // The message goes to stderr because that is the stream the death-test matcher reads.
          std::fprintf(stderr, "alert: %s\n", alert.message.c_str());
          return kAlertOK;
        });
        TOpenGLDrawer drawer;
        drawer.Initialize(&window.pane);
      },
      ::testing::ExitedWithCode(1), "alert: Orvane could not start OpenGL");
  // In this process nothing was set up.
  EXPECT_FALSE(IsOpenGLEnabled());
}

}  // namespace
