/*
 * Checks the display layer with its null display, which records sizes and modes but has no GL
 * context, so the tests need no screen. The mode list and the open display are global to the
 * process, and the fixture resets them after each test.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/runtime.h"

namespace {

class NullDisplay : public ::testing::Test {
 protected:
  void SetUp() override { setNullDisplay(true); }
  void TearDown() override {
    endGraphics();
    setNullDisplayModes({});
  }
};

}  // namespace

TEST_F(NullDisplay, RecordsTheAskedSizeWithoutAContext) {
  EXPECT_EQ(Graphics3D(1024, 768, 32, 7, 60), 0);
  EXPECT_EQ(graphicsWidth(), 1024);
  EXPECT_EQ(graphicsHeight(), 768);
  EXPECT_FALSE(hasGLContext());
  endGraphics();
  EXPECT_EQ(graphicsWidth(), 0);
}

TEST_F(NullDisplay, ANonsenseSizeOpens800By600) {
  Graphics3D(0, -5, 32, 1, 60);
  EXPECT_EQ(graphicsWidth(), 800);
  EXPECT_EQ(graphicsHeight(), 600);
}

TEST_F(NullDisplay, WithoutAWindowNothingIsSuspendedOrClosing) {
  Graphics3D(800, 600, 32, 7, 60);
  presentFrame(-1);
  EXPECT_EQ(appSuspended(), 0);
  EXPECT_EQ(appTerminate(), 0);
}

// In a child, so that the test program itself keeps the default meaning of the signals.
TEST_F(NullDisplay, CloseSignalsBecomeOneCloseRequestEach) {
  // Exit codes name the failing signal and step: 10 to 13 for SIGTERM, 20 to 23 for SIGINT, 30 to
  // 33 for SIGHUP.
  EXPECT_EXIT(
      {
        catchCloseSignals();
        Graphics3D(800, 600, 32, 7, 60);
        int code = 10;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
          std::raise(sig);
          if (!closeRequestPending()) std::exit(code);
          // Presenting a frame must leave the request pending; appTerminate is what takes it,
          // answering 1 once and then 0.
          presentFrame(-1);
          if (!closeRequestPending()) std::exit(code + 1);
          if (appTerminate() != 1) std::exit(code + 2);
          if (appTerminate() != 0 || closeRequestPending()) std::exit(code + 3);
          code += 10;
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(NullDisplay, ModesAreOfferedInAscendingOrder) {
  setNullDisplayModes({{1024, 768, 32, 60}, {800, 600, 32, 60}, {800, 600, 16, 60}, {640, 480, 32, 60}});
  ASSERT_EQ(countGraphicsModes(), 4);
  // Width sorts first; between the two 800 by 600 modes the depth decides, 16 before 32.
  int expected[][3] = {{640, 480, 32}, {800, 600, 16}, {800, 600, 32}, {1024, 768, 32}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(graphicsModeWidth(i), expected[i][0]);
    EXPECT_EQ(graphicsModeHeight(i), expected[i][1]);
    EXPECT_EQ(graphicsModeDepth(i), expected[i][2]);
    EXPECT_EQ(graphicsModeRate(i), 60);
  }
  EXPECT_EQ(graphicsModeWidth(4), 0);
  EXPECT_EQ(graphicsModeHeight(-1), 0);
}

TEST_F(NullDisplay, HasNoDesktop) {
  int w = -7, h = -7;
  EXPECT_FALSE(queryDesktopSize(w, h));
  // On failure the outputs keep what the caller put in them.
  EXPECT_EQ(w, -7);
}
