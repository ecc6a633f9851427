#include <gtest/gtest.h>

#include <functional>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "shell/globals.h"
#include "shell/resources.h"
#include "shell/startup.h"

namespace {

class Intro : public ::testing::Test {
 protected:
  void SetUp() override {
    setNullDisplay(true);
    scriptedInput::reset();
    screenwidth = 800;
    screenheight = 600;
    computeScreenScale();
    Graphics3D(800, 600, 32, 7, 60);
    registerBuiltInFiles();
    bigFont = loadImageFont("incbin::QM01.TTF", 40, 5);
    logoMesh = CreateSphere(8);
    scene = setupIntroScene();
    clearRecordedDraws();
  }
  void TearDown() override {
    FreeEntity(scene.camera);
    FreeEntity(scene.light);
    FreeEntity(logoMesh);
    scriptedInput::reset();
  }
  bool loadingDrawn() {
    for (const auto& d : recordedDraws())
      if (d.kind == DrawKind::Text && d.text == "Loading...") return true;
    return false;
  }
  // Runs the intro; press(frame) may script input that the next frame reads.
  int run(const std::function<void(int)>& press = {}) {
    firstLoadingFrame = 0;
    return playIntro([&](int frame) {
      if (firstLoadingFrame == 0 && loadingDrawn()) firstLoadingFrame = frame;
      if (frame == 100) alphaAt100 = entityData(logoMesh)->alpha;
      clearRecordedDraws();
      if (press) press(frame);
    });
  }

  IntroScene scene;
  int firstLoadingFrame = 0;
  float alphaAt100 = 0;
};

TEST_F(Intro, TwoHundredAndOneFramesLoadingFromTheHundredAndFirst) {
  EXPECT_EQ(run(), 201);
  EXPECT_EQ(firstLoadingFrame, 101);
  EXPECT_NEAR(alphaAt100, 1.0f, 0.001f);
  EXPECT_LT(alphaAt100, 1.0f);
  const EntityData* cam = entityData(scene.camera);
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->pz, -20);
  EXPECT_EQ(cam->projMode, PROJ_PERSPECTIVE);
}

TEST_F(Intro, ASkipLeavesFiftyOneFramesWhateverTheTime) {
  struct Case {
    const char* what;
    int pressAfter;  // frame after which the press is made; the next frame reads it
    std::function<void()> press;
  };
  const Case cases[] = {
      {"Space early", 10, [] { scriptedInput::tapKey(32); }},
      {"Esc at 99", 99, [] { scriptedInput::tapKey(27); }},
      {"left button late", 170, [] { scriptedInput::setMouseButton(1, true); }},
  };
  for (const auto& c : cases) {
    scriptedInput::reset();
    int frames = run([&](int frame) {
      if (frame == c.pressAfter) c.press();
      if (frame == c.pressAfter + 1) scriptedInput::setMouseButton(1, false);
    });
    const int hitFrame = c.pressAfter + 1;
    EXPECT_EQ(frames, hitFrame + 51) << c.what;
    if (hitFrame < 100) {
      EXPECT_EQ(firstLoadingFrame, hitFrame + 1) << c.what;
    }
  }
}

TEST_F(Intro, KeysAreAskedInOrderAndStopAtTheFirstHit) {
  int frames = run([](int frame) {
    if (frame == 20) {
      scriptedInput::tapKey(32);
      scriptedInput::tapKey(27);
    }
  });
  // Frame 21 takes the Space hit and leaves Esc's, which frame 22 takes: the skip starts again.
  EXPECT_EQ(frames, 22 + 51);
  EXPECT_EQ(keyHit(27), 0);
}

}  // namespace
