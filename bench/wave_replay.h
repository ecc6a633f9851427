#pragma once
// Replaying the waves of an Insane run with the test bot, as bench_waves times them and
// bench_frame_shot pictures them: a first pass plays each wave to its end on the null display and
// notes its heaviest frames; a replay plays a wave with the same seed up to a chosen frame.
// Each benchmark program is a single .cpp, so this header is included once a program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "play/game.h"
#include "play/star2.h"
#include "shell/globals.h"
#include "tests/bot/run.h"

namespace {

constexpr int kWaves = 50;
constexpr int kDifficulty = 3;
constexpr int kMaxFrames = 20000;

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline double peakMegabytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb / 1024;
}

// A run's settings with nothing left to award: no settings writes while wave 50 completes.
inline void settings() {
  bench::commonSettings(kDifficulty);
  achievementFlags.fill(1);
}

enum class Display { none, null, real };
Display display = Display::none;

inline bool useNullDisplay() {
  if (display == Display::real) return false;
  if (display == Display::none) {
    bench::openNullDisplay();
    settings();
    if (!bench::loadAssets(false)) return false;
    display = Display::null;
  }
  return true;
}

inline bool useRealDisplay() {
  if (display == Display::real) return true;
  if (!bench::openWindow()) return false;
  settings();
  if (!bench::loadAssets(true)) return false;
  display = Display::real;
  return true;
}

// A fresh game at the start of the wave, the process-wide values as at the start of a run.
inline std::shared_ptr<game> startWave(int wave) {
  seedRandom(static_cast<unsigned>(9000 + wave));
  scriptedInput::reset();
  presentFrame(0);
  clearRecordedDraws();
  starList.clear();
  for (int i = 0; i < kStarCount; ++i) {
    auto s = std::make_shared<star2>();
    s->Create();
    starList.addLast(s);
  }
  difficulty = kDifficulty;
  paused = 0;
  warpFrame = 0;
  fadeAlpha = 1;
  currentEnemyBulletSpeed = 0;
  achievementNotices.clear();
  auto g = game::Create(wave - 1);
  g->cent();
  return g;
}

inline bool waveOver(game& g, int wave) {
  return g.level > wave;
}

struct Profile {
  bool done = false;
  int frames = 0;
  int heaviest = 0;  // 1-based frame with the most objects alive
  std::size_t load = 0;
  int mostQuad = 0;  // frame with the most quad shots alive while three enemies can still go
  std::size_t quad = 0;
  double slowestMs = 0;  // the slowest Update of the pass
};
Profile profiles[kWaves + 1];

inline std::size_t killable(game& g) {
  std::size_t n = 0;
  for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it) n += (*it)->isinv == 0 ? 1 : 0;
  return n;
}

// Plays the wave to its end on the null display, noting its heaviest frames.
inline const Profile& profile(int wave) {
  Profile& p = profiles[wave];
  if (p.done) return p;
  auto g = startWave(wave);
  bot::Bot b;
  for (int f = 1; f <= kMaxFrames && !waveOver(*g, wave); ++f) {
    if (g->lives < 3) g->lives = 3;
    b.drive(*g);
    presentFrame(0);
    clearRecordedDraws();
    const auto t0 = Clock::now();
    const int r = g->Update();
    p.slowestMs = std::max(p.slowestMs, msSince(t0));
    p.frames = f;
    if (bot::load(*g) > p.load) {
      p.load = bot::load(*g);
      p.heaviest = f;
    }
    if (g->glbulletlist.size() > p.quad && g->canexit == 0 && killable(*g) >= 3) {
      p.quad = g->glbulletlist.size();
      p.mostQuad = f;
    }
    if (r == 1) break;
  }
  g->freeall();
  p.done = true;
  return p;
}

inline void profileAll() {
  for (int w = 1; w <= kWaves; ++w) profile(w);
}

// Plays frames 1 to n, then sets and presents the input of frame n + 1 for timedFrame.
inline void replay(game& g, bot::Bot& b, int n) {
  for (int f = 0; f < n; ++f) bot::botFrame(g, b, 3);
  b.drive(g);
  presentFrame(0);
  clearRecordedDraws();
}

struct FrameCost {
  double update = 0;
  double present = 0;
  double total() const { return update + present; }
};

// One frame as the bot plays it, its input already presented; times the Update and the
// presentFrame that shows it (which also applies the bot's input for the frame after).
// beforePresent runs untimed between the two, while the frame is still in the back buffer.
inline FrameCost timedFrame(game& g, bot::Bot& b, const std::function<void()>& beforePresent = {}) {
  if (g.lives < 3) g.lives = 3;
  FrameCost c;
  auto t0 = Clock::now();
  g.Update();
  c.update = msSince(t0);
  if (beforePresent) beforePresent();
  b.drive(g);
  t0 = Clock::now();
  presentFrame(0);
  c.present = msSince(t0);
  clearRecordedDraws();
  return c;
}

// The wave with the most quad shots alive at a moment when three enemies can still be cleared.
inline int quadShotWave() {
  profileAll();
  int best = 1;
  for (int w = 1; w <= kWaves; ++w)
    if (w != 50 && profiles[w].quad > profiles[best].quad) best = w;
  return best;
}

}  // namespace
