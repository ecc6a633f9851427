// Needs a GL context: runs only under the X server the xvfb tests provide (PB_GL_TESTS=1,
// tests/xvfb/tutorial_stages.sh). Each stage is rendered for real and its frame read back.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tutorial_testutil.h"

namespace {

struct Frame {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;  // top row first
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
  // Pixels in the box for which test holds.
  template <class Test>
  int count(int x0, int y0, int bw, int bh, Test test) const {
    int n = 0;
    for (int y = y0; y < y0 + bh; ++y)
      for (int x = x0; x < x0 + bw; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
  int bright(int x0, int y0, int bw, int bh) const {
    return count(x0, y0, bw, bh,
                 [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
  }
  int navy(int x0, int y0, int bw, int bh) const {
    return count(x0, y0, bw, bh, [](const std::uint8_t* p) { return p[2] > 12 && p[2] > p[0] + 8; });
  }
};

Frame readBack() {
  Frame f;
  f.w = 800;
  f.h = 600;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(f.w) * f.h * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, f.w, f.h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  f.rgb.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(f.w) * 3;
  for (int y = 0; y < f.h; ++y)
    std::copy(raw.begin() + (f.h - 1 - y) * row, raw.begin() + (f.h - y) * row, f.rgb.begin() + y * row);
  return f;
}

void savePpm(const Frame& f, const std::string& name) {
  const char* dir = std::getenv("PB_TEST_OUT");
  if (!dir) return;
  const std::string path = std::string(dir) + "/" + name + ".ppm";
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", f.w, f.h);
    std::fwrite(f.rgb.data(), 1, f.rgb.size(), out);
    std::fclose(out);
  }
}

// The 2D stretch of the frame is closed again: nothing is left on the attribute or matrix stacks.
void expect2DClosed(const char* what) {
  GLint attribs = -1, modelview = -1, projection = -1;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribs);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
  EXPECT_EQ(attribs, 0) << what;
  EXPECT_EQ(modelview, 1) << what;
  EXPECT_EQ(projection, 1) << what;
}

// A panel image: dark blue with a lighter rim.
Image panelImage(int w, int h) {
  Pixmap p = createPixmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool rim = x < 2 || x >= w - 2 || y < 2;
      p->writePixel(x, y, rim ? 0xff5070b0u : 0xe0101840u);
    }
  return loadImage(p, kImageFiltered);
}

class TutorialGL : public tutorialtest::TutorialTest {
 protected:
  void SetUp() override {
    if (!std::getenv("PB_GL_TESTS")) GTEST_SKIP() << "needs an X display (tests/xvfb/tutorial_stages.sh)";
    playtest::resetWorld();
    setNullDisplay(false);
    ASSERT_EQ(Graphics3D(800, 600, 32, 7, 60), 1);
    static ImageFont small = loadImageFont("incbin::QM01.TTF", 20, kFontSmooth | kFontBold);
    static ImageFont big = loadImageFont("incbin::QM01.TTF", 40, kFontSmooth | kFontBold);
    normalFont = small;
    bigFont = big;
    containerTop2Image = panelImage(780, 58);
    containerSides2Image = panelImage(780, 59);
    tutorialRunning = 1;
    t = tutorial::Create();
    t->createent();
    warpFrame = 200;  // no fade over the frames read back
    fadeAlpha = 0;
  }
  void TearDown() override {
    if (!t) return;
    TutorialTest::TearDown();
    containerTop2Image.reset();
    containerSides2Image.reset();
    endGraphics();
    setNullDisplay(true);
  }
  // n frames presented, the last one read back before it is shown.
  Frame frames(int n) {
    for (int i = 0; i < n - 1; ++i) {
      t->Update();
      expect2DClosed("a frame of play");
      playtest::endFrame();
    }
    EXPECT_EQ(t->Update(), 0);
    expect2DClosed("a frame of play");
    Frame f = readBack();
    playtest::endFrame();
    return f;
  }
};

TEST_F(TutorialGL, EveryStageShowsItsInstructionPanel) {
  struct Stage {
    int stage;
    int from;               // the stage clock is set just before a lesson's lines
    int frames;             // frames run from there
    std::vector<int> rows;  // panel rows that then hold a line
  };
  const Stage stages[] = {
      {1, 199, 23, {450, 490, 520, 550}}, {2, 219, 23, {450, 490, 520, 550}},
      {3, 219, 23, {450, 490, 520, 550}}, {4, 209, 13, {490, 520, 550}},
      {5, 219, 28, {450, 490, 520}},
  };
  for (const Stage& s : stages) {
    const std::string name = "stage" + std::to_string(s.stage);
    t->tutorialStage = s.stage;
    t->tutorialtimer = s.from;
    t->tutorialtextlist.clear();
    const Frame f = frames(s.frames);
    savePpm(f, name);
    EXPECT_GT(f.navy(20, 440, 760, 150), 40000) << name << ": no instruction panel";
    for (int row : s.rows) EXPECT_GT(f.bright(40, row - 11, 720, 22), 60) << name << ": no line at y " << row;
    EXPECT_LT(f.bright(20, 566, 760, 20), 20) << name << ": text below the last row";
    EXPECT_GT(f.bright(350, 0, 100, 22), 15) << name << ": no stage number";
  }
}

TEST_F(TutorialGL, EveryWayOutOfAFrameClosesItsDrawing) {
  frames(2);
  t->tutorialStage = 5;
  t->tutorialtimer = 3499;
  EXPECT_EQ(t->Update(), 1);
  expect2DClosed("the end of stage 5");
  playtest::endFrame();

  t->tutorialtimer = 100;
  scriptedInput::tapKey(27);
  playtest::endFrame();
  EXPECT_EQ(t->Update(), 0);
  expect2DClosed("the pause screen");
  playtest::endFrame();
  scriptedInput::tapKey(81);
  playtest::endFrame();
  EXPECT_EQ(t->Update(), 1);
  expect2DClosed("Q on the pause screen");
}

}  // namespace
