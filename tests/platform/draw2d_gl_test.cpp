// Needs a GL context: runs only under the X server the xvfb tests provide (PB_GL_TESTS=1).
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/draw2d.h"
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

// The frame with the list drawn whole, or segment by segment with drawLine, over a colour that
// shows how the edges blend in every channel.
std::vector<unsigned char> picture(const LineList& list, bool whole) {
  setClearColor(40, 90, 160);
  clearScreen();
  begin2D();
  setColor(255, 0, 0);
  setLineWidth(2);
  setLineSmoothing(true);
  if (whole)
    drawLines(list);
  else
    for (const LineSegment& s : lineSegments(list)) drawLine(s.x1, s.y1, s.x2, s.y2);
  setLineSmoothing(false);
  end2D();
  std::vector<unsigned char> rgb(std::size_t(kW) * kH * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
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

using Draw2dGL = testimg::Draw2dTest;

TEST_F(Draw2dGL, LineListDrawsWhatItsSegmentsDrawOneByOneOnEveryContext) {
  if (!std::getenv("PB_GL_TESTS")) GTEST_SKIP() << "needs an X display (tests/xvfb/draw2d_gl.sh)";
  setNullDisplay(false);
  ASSERT_EQ(Graphics3D(kW, kH, 32, 7, 60), 1);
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
  endGraphics();
}

}  // namespace
