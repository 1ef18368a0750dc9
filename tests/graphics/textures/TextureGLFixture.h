// A shown window with a GL pane and a drawer set up on it, current for drawing, for the texture
// tests that upload.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "framework/win32/LView.h"
#include "graphics/TOpenGLDrawer.h"

namespace TexTest {

class GLFixture : public ::testing::Test {
 protected:
  GLFixture();
  ~GLFixture() override;
  void SetUp() override;
  void TearDown() override;
  // The size of a level of the texture bound to the target.
  static GLint LevelParameter(GLenum target, GLint level, GLenum parameter);

  struct Window;
  std::unique_ptr<Window> fWindow;
  TOpenGLDrawer fDrawer;
};

}  // namespace TexTest
