/*
 * Sets up a test window and a drawer on its pane, then starts drawing. It points the gGDI facade
 * at the drawer and empties the texture memory budget, giving it a large budget of 1000 so uploads
 * are not purged unless a test lowers it. TearDown undoes these in reverse.
 */
#include "TextureGLFixture.h"

#include "graphics/TTavroGDI.h"
#include "graphics/TTextureMemoryBudget.h"
#include "support/GLTestWindow.h"

namespace TexTest {

struct GLFixture::Window : GLTest::TestWindow {
  Window() : TestWindow(QDRect(0, 0, GLTest::kWindowWidth, GLTest::kWindowHeight), "Textures") {}
};

GLFixture::GLFixture() = default;
GLFixture::~GLFixture() = default;

void GLFixture::SetUp() {
  GLTest::Application();
  fWindow = std::make_unique<Window>();
  fDrawer.Initialize(&fWindow->pane);
  ASSERT_TRUE(fDrawer.IsOpenGLAvailable());
  GLTest::Settle();
  ASSERT_TRUE(fDrawer.StartDrawing(nullptr));
  gGDI.SetOpenGLDrawer(&fDrawer);
  gTextureMemoryBudget.Clear();
  gTextureMemoryBudget.SetBudget(1000);
}

void GLFixture::TearDown() {
  gTextureMemoryBudget.Clear();
  gGDI.SetOpenGLDrawer(nullptr);
  fDrawer.StopDrawing();
  // The drawer goes before the window it draws into (members end in reverse order).
}

GLint GLFixture::LevelParameter(GLenum target, GLint level, GLenum parameter) {
  GLint value = -1;
  // If the query does not write the value, -1 comes back.
  glGetTexLevelParameteriv(target, level, parameter, &value);
  return value;
}

}  // namespace TexTest
