// Needs a GL context: runs only under the X server the xvfb tests provide (PB_GL_TESTS=1).
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/scene.h"
#include "tests/platform/draw2d_test_support.h"

namespace {

constexpr int kW = 320, kH = 240;

// A zigzag of steep, flat and sub-pixel segments with fractional ends, joined end to start, as
// the progress graph is over a long history.
LineList zigzag() {
  LineList list = createLineList();
  float x = 20, y = 200;
  for (int i = 0; i < 400; ++i) {
    const float nx = x + (i % 7 == 0 ? 3.3f : 0.55f);
    const float ny = y + static_cast<float>((i * 37) % 23 - 11) * 0.9f;
    addLine(list, x, y, nx, ny);
    x = nx;
    y = ny;
  }
  return list;
}

// The frame as GL reads it back from buffer, rows bottom first.
std::vector<unsigned char> readFrame(GLenum buffer = GL_BACK) {
  std::vector<unsigned char> rgb(std::size_t(kW) * kH * 3);
  glReadBuffer(buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// The list whole, or segment by segment with drawLine, in the graph's line state.
void drawList(const LineList& list, bool whole) {
  setLineWidth(2);
  setLineSmoothing(true);
  if (whole)
    drawLines(list);
  else
    for (const LineSegment& s : lineSegments(list)) drawLine(s.x1, s.y1, s.x2, s.y2);
  setLineSmoothing(false);
}

// The frame with the list drawn whole, or segment by segment with drawLine, over a colour that
// shows how the edges blend in every channel.
std::vector<unsigned char> picture(const LineList& list, bool whole) {
  setClearColor(40, 90, 160);
  clearScreen();
  begin2D();
  setColor(255, 0, 0);
  drawList(list, whole);
  end2D();
  return readFrame();
}

struct Difference {
  int pixels = 0;   // that differ in any channel
  int largest = 0;  // in any channel
};
Difference difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  Difference d;
  for (std::size_t i = 0; i < a.size(); i += 3) {
    int most = 0;
    for (std::size_t c = i; c < i + 3; ++c) most = std::max(most, std::abs(int(a[c]) - int(b[c])));
    d.pixels += most > 0;
    d.largest = std::max(d.largest, most);
  }
  return d;
}

// The list is drawn once into a layer that is then blended as a whole: where segments overlap
// only the rounding of the blends differs from drawing them one by one, end points included: a
// few units in the edges' pixels.
void expectSamePicture(const std::vector<unsigned char>& separate, const std::vector<unsigned char>& whole) {
  const Difference d = difference(separate, whole);
  EXPECT_LE(d.largest, 2) << d.pixels << " pixels differ";
}

int litPixels(const std::vector<unsigned char>& rgb) {
  int n = 0;
  for (std::size_t i = 0; i < rgb.size(); i += 3) n += rgb[i] > 40;
  return n;
}

// Every test on a window of its own.
class Draw2dGL : public testimg::Draw2dTest {
 protected:
  void SetUp() override {
    testimg::Draw2dTest::SetUp();
    if (!std::getenv("PB_GL_TESTS")) GTEST_SKIP() << "needs an X display (tests/xvfb/draw2d_gl.sh)";
    setNullDisplay(false);
    ASSERT_EQ(Graphics3D(kW, kH, 32, 7, 60), 1);
  }
  void TearDown() override {
    endGraphics();
    testimg::Draw2dTest::TearDown();
  }
};

TEST_F(Draw2dGL, LineListDrawsWhatItsSegmentsDrawOneByOneOnEveryContext) {
  const LineList list = zigzag();
  const auto separate = picture(list, false);
  const auto whole = picture(list, true);
  EXPECT_GT(litPixels(separate), 1000);
  expectSamePicture(separate, whole);

  // A change after the upload shows in the next drawing.
  addLine(list, 10, 10, 300, 10);
  EXPECT_GT(litPixels(picture(list, true)), litPixels(whole) + 250);
  clearLines(list);
  EXPECT_EQ(litPixels(picture(list, true)), 0);

  // A new context has none of the old one's buffers: the list is uploaded again.
  const LineList again = zigzag();
  picture(again, true);
  endGraphics();
  ASSERT_EQ(Graphics3D(kW, kH, 32, 7, 60), 1);
  expectSamePicture(separate, picture(again, true));
}

// A history of 3,000 games in a graph 270 pixels wide: ten segments to a pixel column, each
// crossing the pixels of its neighbours many times over.
LineList denseHistory() {
  LineList list = createLineList();
  float x = 30, y = 120;
  for (int i = 0; i < 3000; ++i) {
    const float nx = x + 0.09f;
    const auto noise =
        static_cast<float>(static_cast<int>((static_cast<unsigned>(i) * 2654435761u) >> 27) - 16);
    const float ny = 120 + 60 * std::sin(static_cast<float>(i) * 0.004f) + noise * 0.8f;
    addLine(list, x, y, nx, ny);
    x = nx;
    y = ny;
  }
  return list;
}

// Cells of unlike colours, none black or white, so that every blend shows in every channel.
void background() {
  setBlendMode(kBlendSolid);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 6; ++j) {
      setColor(50 + 22 * i, 210 - 28 * j, 80 + 15 * ((i + j) % 6));
      drawRect(static_cast<float>(40 * i), static_cast<float>(40 * j), 40, 40);
    }
}

// One frame: the background, then draw() in the graph's colour under blend and alpha.
template <class Draw>
std::vector<unsigned char> frame(int blend, float alpha, Draw draw, GLenum buffer = GL_BACK) {
  setClearColor(0, 0, 0);
  clearScreen();
  begin2D();
  background();
  setBlendMode(blend);
  setAlpha(alpha);
  setColor(255, 140, 60);
  draw();
  end2D();
  setBlendMode(kBlendAlpha);
  setAlpha(1);
  return readFrame(buffer);
}

// Drawn whole and one by one, a list shows the same picture to the blends' rounding.
constexpr int kRounding = 4;

bool offersFramebuffers() {
  return draw2d_detail::offersFramebufferObjects(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                                 reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
}

TEST_F(Draw2dGL, DenseLineListShowsItsSegmentsUnderEveryBlendAndAlpha) {
  // draw2d_gl.sh runs the tests again on a context that says it has no framebuffer objects.
  if (std::getenv("PB_GL_NO_FRAMEBUFFERS")) {
    ASSERT_FALSE(offersFramebuffers()) << glGetString(GL_VERSION);
  }
  const LineList list = denseHistory();
  for (int blend : {kBlendAlpha, kBlendSolid, kBlendMasked, kBlendAdditive, kBlendMultiply})
    for (float alpha : {1.0f, 0.5f, 0.2f}) {
      SCOPED_TRACE(testing::Message() << "blend " << blend << ", alpha " << alpha);
      const auto separate = frame(blend, alpha, [&] { drawList(list, false); });
      const auto whole = frame(blend, alpha, [&] { drawList(list, true); });
      const Difference d = difference(separate, whole);
      EXPECT_LE(d.largest, kRounding) << d.pixels << " pixels differ";
    }
}

// Drawn into a viewport away from the corner, whose edge the list stays inside or crosses, or into
// a framebuffer of the caller's, the list lands where its segments do, and the caller's framebuffer
// stays bound.
TEST_F(Draw2dGL, LineListDrawsIntoTheViewportAndFramebufferItIsGiven) {
  const LineList list = denseHistory();
  struct Viewport {
    int x, y, w, h;
  };
  for (const Viewport v : {Viewport{7, 13, 310, 220}, Viewport{37, 23, 250, 190}}) {
    const auto inset = [&](bool whole) {
      return [&, whole] {
        glViewport(v.x, v.y, v.w, v.h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, v.w, v.h, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        drawList(list, whole);
      };
    };
    const Difference d = difference(frame(kBlendAlpha, 1, inset(false)), frame(kBlendAlpha, 1, inset(true)));
    EXPECT_LE(d.largest, kRounding) << "viewport " << v.w << "x" << v.h << " at " << v.x << ", " << v.y
                                    << ": " << d.pixels << " pixels differ";
  }

  if (offersFramebuffers()) {
    GLuint target = 0, fbo = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // A list of its own, so that its layer is made while the caller's framebuffer is bound.
    const LineList fresh = denseHistory();
    const auto into = [&](bool whole) {
      return frame(
          kBlendAlpha, 1, [&] { drawList(fresh, whole); }, GL_COLOR_ATTACHMENT0);
    };
    const auto separate = into(false);
    const auto whole = into(true);
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    EXPECT_EQ(draw, GLint(fbo));
    EXPECT_EQ(read, GLint(fbo));
    const Difference d = difference(separate, whole);
    EXPECT_LE(d.largest, kRounding) << "in the caller's framebuffer: " << d.pixels << " pixels differ";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &target);
  }
}

// A pixel-unpack buffer too small for the layer stands bound while the list is drawn: the layer's
// texture cannot be made, so the segments are drawn directly, on every frame.
TEST_F(Draw2dGL, LineListWhoseLayerCannotBeMadeStillShowsEveryFrame) {
  const LineList list = denseHistory();
  const auto separate = frame(kBlendAlpha, 1, [&] { drawList(list, false); });
  GLuint small = 0;
  glGenBuffers(1, &small);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, small);
  glBufferData(GL_PIXEL_UNPACK_BUFFER, 16, nullptr, GL_STREAM_DRAW);
  for (int i = 0; i < 2; ++i) {
    const Difference d = difference(separate, frame(kBlendAlpha, 1, [&] { drawList(list, true); }));
    EXPECT_LE(d.largest, kRounding) << "frame " << i << ": " << d.pixels << " pixels differ";
  }
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glDeleteBuffers(1, &small);
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Which contexts give line lists their layers: version 3 and later, or an older one with the
// extension that has the core names the layer calls, told apart from the extensions near it.
TEST(Draw2dFramebuffers, OfferedFromVersionThreeOrByTheExtensionWithTheCoreNames) {
  struct Case {
    const char* version;
    const char* extensions;
    bool offered;
  };
  const Case cases[] = {
      {"4.5 (Compatibility Profile) Mesa 22.3.6", nullptr, true},
      {"3.0 Mesa 22.3.6", "", true},
      {"2.1 Mesa 22.3.6", "GL_ARB_multitexture GL_ARB_framebuffer_object GL_EXT_blend_minmax ", true},
      {"2.1", "GL_ARB_framebuffer_object", true},
      {"2.1", "GL_ARB_multitexture  GL_ARB_framebuffer_object ", true},
      {"2.1 Mesa 22.3.6", "GL_ARB_multitexture GL_EXT_framebuffer_object GL_EXT_framebuffer_blit ", false},
      {"2.1", "GL_ARB_framebuffer_objects GL_ARB_framebuffer_sRGB", false},
      {"2.1", "GL_ARB_framebuffer_objec", false},
      {"1.4", nullptr, false},
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(draw2d_detail::offersFramebufferObjects(c.version, c.extensions), c.offered)
        << (c.version ? c.version : "(none)") << " / " << (c.extensions ? c.extensions : "(none)");
}

}  // namespace
