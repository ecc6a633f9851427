/*
 * Checks the timing of a 60 Hz frame schedule in whole nanoseconds. The pacer gets its clock and
 * its sleep from FakeClock, so the tests run without real waiting and can compare times exactly.
 */
#include "platform/pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A simulated clock: sleeping jumps it to the wake-up time.
struct FakeClock {
  // Starts away from zero, so a schedule counted from clock zero would show up.
  int64_t now = 7 * FramePacer::kSecond;
  std::vector<int64_t> wakeUps;
  // Both functions capture this, so a FakeClock must stay where it was created and not be copied.
  FramePacer pacer{[this] { return now; },
                   [this](int64_t until) {
                     wakeUps.push_back(until);
                     if (until > now) now = until;
                   }};
};

constexpr int64_t kMs = 1000000;

}  // namespace

TEST(FramePacer, SixtyFramesTakeOneSecond) {
  FakeClock c;
  int64_t start = c.now;
  for (int i = 0; i < 60; ++i) c.pacer.waitForNextFrame();
  // Sixty periods cut to 16666666 ns would end 40 ns short, so rounding must not add up.
  EXPECT_EQ(c.now - start, FramePacer::kSecond);
}

TEST(FramePacer, WorkWithinTheFrameDoesNotDrift) {
  FakeClock c;
  int64_t start = c.now;
  c.pacer.waitForNextFrame();
  for (int i = 0; i < 120; ++i) {
    c.now += 5 * kMs + i * 1000;  // uneven work, always shorter than a frame
    c.pacer.waitForNextFrame();
  }
  // One wait before the loop and 120 inside it.
  EXPECT_EQ(c.now - start, 121 * FramePacer::kSecond / 60);
  for (size_t i = 1; i < c.wakeUps.size(); ++i) {
    int64_t step = c.wakeUps[i] - c.wakeUps[i - 1];
    EXPECT_TRUE(step == 16666666 || step == 16666667) << step;
  }
}

TEST(FramePacer, LateFrameRestartsTheScheduleWithoutCatchUp) {
  FakeClock c;
  for (int i = 0; i < 10; ++i) c.pacer.waitForNextFrame();
  c.now += 50 * kMs;  // three frames' worth of work
  size_t sleepsBefore = c.wakeUps.size();
  c.pacer.waitForNextFrame();
  EXPECT_EQ(c.wakeUps.size(), sleepsBefore) << "a late frame presents at once";
  int64_t late = c.now;
  c.pacer.waitForNextFrame();
  EXPECT_EQ(c.now, late + 16666666) << "the next frame is a full period later";
  // With the wait above this makes 60 frames since the late one.
  for (int i = 0; i < 59; ++i) c.pacer.waitForNextFrame();
  EXPECT_EQ(c.now, late + FramePacer::kSecond);
}

TEST(FramePacer, RestartBeginsANewSchedule) {
  FakeClock c;
  c.pacer.waitForNextFrame();
  c.pacer.restart();
  // The new schedule counts from the next wait, not from restart(), so these 3 ms don't shorten
  // the frame.
  c.now += 3 * kMs;
  int64_t from = c.now;
  c.pacer.waitForNextFrame();
  EXPECT_EQ(c.now, from + 16666666);
}
