/*
 * Checks the shell's small helpers: the list of display modes, level paths, joystick axes and fire
 * angle, power-of-two sizes, centred text and texture creation. They run on a null display with
 * scripted input and recorded draws, so no window or device is needed. Many of them read globals,
 * so a test sets those first and then calls the helper.
 */
#include "shell/helpers.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "shell/resources.h"

namespace {

// A mode is dropped if it is too small or has the height of the mode offered just before it,
// listed or not. In the worked case 800x600 at 32 bits follows the 16-bit one and goes, while
// 1280x768 stays because 720 came between it and the earlier 768.
TEST(GraphicsModeList, SkipsSmallModesAndARepeatedHeight) {
  struct Case {
    const char* what;
    std::vector<DisplayMode> offered;  // the platform reports them in ascending order
    // The refresh rate is 0 here because the loop below compares only width, height and depth.
    std::vector<DisplayMode> listed;
  };
  const Case cases[] = {
      {"the worked case",
       {{640, 480, 32, 60},
        {800, 600, 16, 60},
        {800, 600, 32, 60},
        {1024, 768, 32, 60},
        {1280, 720, 32, 60},
        {1280, 768, 32, 60}},
       {{800, 600, 16, 0}, {1024, 768, 32, 0}, {1280, 720, 32, 0}, {1280, 768, 32, 0}}},
      {"1024x600 qualifies", {{640, 480, 32, 60}, {1024, 600, 32, 60}}, {{1024, 600, 32, 0}}},
      {"a height repeated by the next size is dropped",
       {{800, 600, 32, 60}, {1024, 600, 32, 60}, {1024, 768, 32, 60}},
       {{800, 600, 32, 0}, {1024, 768, 32, 0}}},
      {"the height of a mode too small still counts",
       {{640, 600, 32, 60}, {800, 600, 32, 60}, {800, 700, 32, 60}},
       {{800, 700, 32, 0}}},
      {"repeats apart from each other are both listed",
       {{800, 600, 32, 60}, {800, 700, 32, 60}, {900, 600, 32, 60}},
       {{800, 600, 32, 0}, {800, 700, 32, 0}, {900, 600, 32, 0}}},
      {"nothing offered", {}, {}},
  };
  setNullDisplay(true);
  for (const auto& c : cases) {
    setNullDisplayModes(c.offered);
    // The list is global, so it is emptied to keep one case's modes out of the next.
    graphicsModeList.clear();
    buildGraphicsModeList();
    auto modes = graphicsModeList.toVector();
    ASSERT_EQ(modes.size(), c.listed.size()) << c.what;
    for (std::size_t i = 0; i < modes.size(); ++i) {
      EXPECT_EQ(modes[i]->getWidth(), c.listed[i].width) << c.what << " " << i;
      EXPECT_EQ(modes[i]->getHeight(), c.listed[i].height) << c.what << " " << i;
      EXPECT_EQ(modes[i]->getDepth2(), c.listed[i].depth) << c.what << " " << i;
      EXPECT_EQ(modes[i]->depth, "Full Screen") << c.what << " " << i;
    }
  }
  setNullDisplayModes({});
  graphicsModeList.clear();
}

// The file number is the index plus one, padded to two digits: index 0 gives w01 and index 49
// gives w50.
TEST(LevelFiles, EmbeddedPathsInWaveOrder) {
  setupLevelFiles();
  EXPECT_EQ(levelFiles[0], "incbin::Levels\\w01.pb");
  EXPECT_EQ(levelFiles[9], "incbin::Levels\\w10.pb");
  EXPECT_EQ(levelFiles[49], "incbin::Levels\\w50.pb");
}

// The order is x, y, z, r, u, v, None and round again. Names are case sensitive, and an unknown
// one gives an empty string.
TEST(JoyAxisNames, CycleAndUnknownNames) {
  const char* cases[][2] = {{"joyx", "joyy"}, {"joyy", "joyz"}, {"joyz", "joyr"}, {"joyr", "joyu"},
                            {"joyu", "joyv"}, {"joyv", "None"}, {"None", "joyx"}, {"JOYX", ""},
                            {"", ""},         {"joyw", ""}};
  for (const auto& c : cases) EXPECT_EQ(nextJoyAxisName(c[0]), c[1]) << c[0];
}

class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    setNullDisplay(true);
    scriptedInput::reset();
    joystickport = 1;
    jThreshhold = 0.4f;
    jFireXAxis = "joyz";
    jFireYAxis = "joyr";
  }
  void TearDown() override {
    scriptedInput::reset();
    joystickport = 0;
  }
  // Two joysticks are reported so that port 1 exists. Axes 2 and 3 are the ones joyz and joyr
  // read, and the presented frame makes the scripted values visible.
  void stick(float x, float y) {
    scriptedInput::setJoystickCount(2);
    scriptedInput::setJoyAxis(1, 2, x);
    scriptedInput::setJoyAxis(1, 3, y);
    presentFrame(0);
  }
};

TEST_F(Joystick, FireAngleFromTheConfiguredAxes) {
  struct Case {
    float x, y, angle;
  };
  // The stick counts once either axis reaches the threshold of 0.4, and then both raw values are
  // used: at (-0.5, 0.3) the small y still turns the angle from 270 to about 301. With both axes
  // below it the result is 0.
  const Case cases[] = {
      {0.39f, -0.39f, 0},
      {0, 0, 0},
      {0.4f, 0, 90},
      {0, -1, 180},
      {-1, 0, 270},
      {1, 1, 45},
      {-0.5f, 0.3f, 300.963757f},
      // Straight down is 180 - (-180): the bearing of straight down is -180, not 180.
      {0, 1, 360},
  };
  for (const auto& c : cases) {
    stick(c.x, c.y);
    EXPECT_NEAR(joyFireAngle(), c.angle, 1e-3) << c.x << "," << c.y;
  }
}

TEST_F(Joystick, AxesReadByNameOnTheConfiguredPort) {
  stick(0.25f, -0.75f);
  EXPECT_FLOAT_EQ(joyFireX(), 0.25f);
  EXPECT_FLOAT_EQ(joyFireY(), -0.75f);
  // The stick is still deflected, so the zeros come from the names: None and an unknown name both
  // read as rest.
  jFireXAxis = "None";
  jFireYAxis = "joyq";
  EXPECT_EQ(joyFireX(), 0);
  EXPECT_EQ(joyFireY(), 0);
  jMoveXAxis = "joyr";
  EXPECT_FLOAT_EQ(joyMoveX(), -0.75f);
  joystickport = 0;  // the other port is at rest
  EXPECT_EQ(joyMoveX(), 0);
}

// Anything up to 1 gives 1, and exact powers are kept. The size version changes its arguments in
// place, each on its own.
TEST(NextPow2, SmallestPowerNotBelow) {
  const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {65, 128}, {1000, 1024}};
  for (const auto& c : cases) EXPECT_EQ(nextPow2(c[0]), c[1]) << c[0];
  int w = 100, h = 64;
  roundToPow2Size(w, h);
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 64);
}

TEST(DrawTextCentred, HalfTheUnscaledSizeTimesTheScale) {
  registerBuiltInFiles();
  ImageFont font = loadImageFont("incbin::QM01.TTF", 20, 5);
  ASSERT_TRUE(font);
  setFont(font);
  const std::string text = "Loading...";
  const int w = textWidth(text);
  const int h = textHeight();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  struct Case {
    float sx, sy;
    int centreY;
    float x, y;
  };
  // The size is halved as an integer before scaling: a width of 101 at scale 0.5 moves the text
  // left by 25, not 25.25. Only a centreY of 1 shifts y; 0 and 2 leave it at 300.
  const Case cases[] = {
      {0.5f, 0.5f, 1, 400 - (w / 2) * 0.5f, 300 - (h / 2) * 0.5f},
      {1, 1, 1, 400.0f - w / 2, 300.0f - h / 2},
      {2, 3, 0, 400 - (w / 2) * 2.0f, 300},
      {2, 3, 2, 400 - (w / 2) * 2.0f, 300},
  };
  for (const auto& c : cases) {
    setScale(c.sx, c.sy);
    clearRecordedDraws();
    drawTextCentred(text, 400, 300, c.centreY);
    ASSERT_EQ(recordedDraws().size(), 1u);
    EXPECT_FLOAT_EQ(recordedDraws()[0].x, c.x) << c.sx;
    EXPECT_FLOAT_EQ(recordedDraws()[0].y, c.y) << c.sy << " centreY " << c.centreY;
    EXPECT_EQ(recordedDraws()[0].text, text);
  }
  // Scale and current font are shared state, so both are put back for later tests.
  setScale(1, 1);
  setFont(nullptr);
}

// OpenGL never hands out 0 as a new texture name, so a caller can tell this result from a real
// texture.
TEST(PixmapToGLTexture, NothingWithoutAContext) {
  EXPECT_EQ(pixmapToGLTexture(createPixmap(5, 3), 1), 0u);
  EXPECT_EQ(pixmapToGLTexture(nullptr, 1), 0u);
}

}  // namespace
