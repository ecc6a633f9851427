#pragma once
// The 60 Hz frame schedule, on an injectable clock so the rule can be tested without waiting.
#include <cstdint>
#include <functional>

class FramePacer {
 public:
  using Clock = std::function<int64_t()>;        // monotonic nanoseconds
  using Sleeper = std::function<void(int64_t)>;  // sleeps until that clock reading

  static constexpr int64_t kSecond = 1000000000;

  FramePacer(Clock clock, Sleeper sleeper, int framesPerSecond = 60);

  // Waits for the next tick of the schedule. The schedule starts at the first call; a call that
  // comes after its tick does not wait and restarts the schedule from now (no catch-up).
  void waitForNextFrame();
  // Forgets the schedule; the next call starts a new one.
  void restart();

 private:
  Clock clock_;
  Sleeper sleeper_;
  int fps_;
  bool started_ = false;
  int64_t origin_ = 0;
  int64_t frame_ = 0;  // ticks since origin_
};

// The pacer on the real monotonic clock, as presentFrame uses it.
FramePacer& systemPacer();
