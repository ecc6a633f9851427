/*
 * Holds the caller to a fixed frame rate by sleeping until ticks counted from a stored origin; a
 * caller that arrives after its tick is not delayed, and the origin moves to now.
 */
#include "platform/pacing.h"

#include <chrono>
#include <thread>
#include <utility>

// A rate of zero or less becomes 60, which also keeps the division by fps_ valid.
FramePacer::FramePacer(Clock clock, Sleeper sleeper, int framesPerSecond)
    : clock_(std::move(clock)),
      sleeper_(std::move(sleeper)),
      fps_(framesPerSecond > 0 ? framesPerSecond : 60) {}

void FramePacer::waitForNextFrame() {
  int64_t now = clock_();
  if (!started_) {
    started_ = true;
    origin_ = now;
    frame_ = 0;
  }
  // Ticks are computed from the origin, so rounding of 1/60 s never accumulates.
  int64_t tick = origin_ + (frame_ + 1) * kSecond / fps_;
  if (now > tick) {
    origin_ = now;
    frame_ = 0;
    return;
  }
  sleeper_(tick);
  ++frame_;
}

void FramePacer::restart() {
  started_ = false;
}

FramePacer& systemPacer() {
  using namespace std::chrono;
  static FramePacer pacer(
      [] { return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count(); },
      [](int64_t until) { std::this_thread::sleep_until(steady_clock::time_point(nanoseconds(until))); });
  return pacer;
}
