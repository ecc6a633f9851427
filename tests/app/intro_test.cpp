#include <gtest/gtest.h>

#include <functional>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "shell/globals.h"
#include "shell/resources.h"
#include "shell/startup.h"
#include "tests/frontend/frontend_testutil.h"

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

// The menu that follows the intro: a button held to skip it, or a click or key that came with its
// last frame or while the game loaded, presses nothing on the main screen.
class IntroThenMenu : public fronttest::FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    logoMesh = CreateSphere(8);
    scene = setupIntroScene();
  }
  void TearDown() override {
    FreeEntity(scene.camera);
    FreeEntity(scene.light);
    FreeEntity(logoMesh);
    FrontEnd::TearDown();
  }
  IntroScene scene;
};

TEST_F(IntroThenMenu, NothingHeldOrClickedForTheIntroPressesAMainScreenButton) {
  using namespace fronttest;
  constexpr int kLoading = 0;  // after the intro's last frame, before the menu
  struct Case {
    const char* what;
    int pressedWith;  // the frame whose presenting takes the press in, or kLoading
    bool letGo;       // let go at once
    int frames;       // the intro's length
  };
  const Case cases[] = {
      {"held from frame 10 to skip", 10, false, 11 + 51},
      {"a click with the last frame", 201, true, 201},
      {"a click while loading", kLoading, true, 201},
  };
  const Pixel exit = centreOf(*menu::Create()->exitbutton);
  auto press = [](bool letGo) {
    scriptedInput::setMouseButton(1, true);
    if (letGo) scriptedInput::setMouseButton(1, false);
  };
  for (const Case& c : cases) {
    scriptedInput::reset();
    const int frames = playIntro([&](int frame) {
      if (frame == 1) scriptedInput::setMouse(exit.x, exit.y);
      if (frame == c.pressedWith) press(c.letGo);
    });
    ASSERT_EQ(frames, c.frames) << c.what;
    if (c.pressedWith == kLoading) press(c.letGo);
    auto m = createFrontEnd();
    bool ended = false;
    for (int frame = 1; frame <= 3 && !ended; ++frame) {
      ended = m->Update() != 0;
      EXPECT_FALSE(ended) << c.what << ": Exit acted in the menu's frame " << frame;
      EXPECT_EQ(m->menustate, "main") << c.what << ", frame " << frame;
    }
    if (ended) continue;
    holdLeft(false);
    holdLeft(true);
    EXPECT_EQ(m->Update(), 1) << c.what << ": a fresh click on Exit did not end the program";
    holdLeft(false);
  }
}

TEST_F(IntroThenMenu, EscWithTheIntrosLastFrameDoesNotPauseATutorialStartedAtOnce) {
  using namespace fronttest;
  playIntro([](int frame) {
    if (frame == 201) scriptedInput::tapKey(27);
  });
  auto m = createFrontEnd();
  auto recording = std::make_unique<fakeHooks>();
  hooks = recording.get();
  m->hooks = std::move(recording);
  // Play, then Tutorial, in the menu's first two frames.
  pointAt(*m->playbutton);
  holdLeft(true);
  m->Update();
  holdLeft(false);
  ASSERT_EQ(m->menustate, "play");
  EXPECT_EQ(pausedInATutorialStartedByClick(*m, *hooks, 2), (std::vector<int>{0, 0}))
      << "the tutorial paused by itself";
}

}  // namespace
