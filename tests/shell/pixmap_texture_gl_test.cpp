// Needs a GL context: runs only under the X server the xvfb tests provide (PB_GL_TESTS=1).
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display.h"
#include "shell/helpers.h"

namespace {

TEST(ShellGL, PixmapTextureGetsTheWholeMipChainAndRestoresTheBinding) {
  if (!std::getenv("PB_GL_TESTS")) GTEST_SKIP() << "needs an X display (tests/xvfb/shell_gl.sh)";
  setNullDisplay(false);
  ASSERT_EQ(Graphics3D(320, 240, 32, 7, 60), 1);
  // A texture of the test's own is bound first, so that leaving either the new texture or 0 bound
  // would be noticed.
  GLuint before = 0;
  glGenTextures(1, &before);
  glBindTexture(GL_TEXTURE_2D, before);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

  Pixmap p = createPixmap(200, 50, PixelFormat::RGB888);  // stretched to 256 by 64
  unsigned int name = pixmapToGLTexture(p, 1);
  ASSERT_NE(name, 0u);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), before);
  // Starts at -1 so that a query that writes nothing is not mistaken for the expected 0.
  GLint rowLength = -1;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  EXPECT_EQ(rowLength, 0);

  glBindTexture(GL_TEXTURE_2D, name);
  // Each side halves on its own and stops at 1, so 8 by 2 is followed by 4 by 1 and then 2 by 1.
  // From 256 down to 1 that makes nine levels, 0 to 8.
  const int sizes[][2] = {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
  for (int level = 0; level < 9; ++level) {
    GLint w = 0, h = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(w, sizes[level][0]) << level;
    EXPECT_EQ(h, sizes[level][1]) << level;
    EXPECT_EQ(format, GL_RGBA8) << level;
  }
  // A level that was never defined reports width 0, which shows that the chain ends at level 8.
  GLint none = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 9, GL_TEXTURE_WIDTH, &none);
  EXPECT_EQ(none, 0);

  // With 0 as the second argument only the base level is made, so level 1 is already undefined.
  unsigned int plain = pixmapToGLTexture(createPixmap(16, 16), 0);
  glBindTexture(GL_TEXTURE_2D, plain);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &none);
  EXPECT_EQ(none, 0);
  endGraphics();
}

}  // namespace
