#include "platform/display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// However many kinds of close signal arrive, and however they meet the window's taking of them, they
// are one close request (systemd sends SIGTERM and SIGHUP together when it ends a session, and a
// closing terminal sends its hangup twice at once). Only the same signal again, later, ends the
// program at once: another kind 300 ms after the first is still the same close. In a child each, so
// that the test program itself keeps the default meaning of the signals.
TEST_F(NullDisplay, CloseSignalsAreOneRequestAndOnlyALaterRepeatEndsAtOnce) {
  auto laterAgain = [](int sig) {
    std::fputs("one request\n", stderr);
    usleep(300'000);
    std::raise(sig);
    std::exit(20);
  };
  struct Case {
    int first, second;
    useconds_t gapUs;  // between the two
  };
  const Case signals[] = {{SIGTERM, SIGHUP, 0},  {SIGHUP, SIGTERM, 0}, {SIGINT, SIGTERM, 300'000},
                          {SIGTERM, SIGTERM, 0}, {SIGINT, SIGINT, 0},  {SIGHUP, SIGHUP, 0}};
  for (auto [first, second, gapUs] : signals) {
    for (bool takenBetween : {false, true}) {
      EXPECT_EXIT(
          {
            catchCloseSignals();
            Graphics3D(800, 600, 32, 7, 60);
            std::raise(first);
            if (!closeRequestPending()) std::exit(10);
            if (takenBetween) presentFrame(-1);
            usleep(gapUs);
            std::raise(second);
            presentFrame(-1);
            if (appTerminate() != 1) std::exit(11);
            presentFrame(-1);
            if (appTerminate() != 0 || closeRequestPending()) std::exit(12);
            laterAgain(second);
          },
          testing::KilledBySignal(second), "one request")
          << strsignal(first) << ", then " << strsignal(second) << " " << gapUs / 1000 << " ms later"
          << (takenBetween ? ", a frame between" : "");
    }
  }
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
