// Frame cost of every wave on Insane, with the test bot playing. A first pass plays each wave to its
// end and finds its heaviest moment (the frame with the most objects alive); the benchmarks replay
// the wave with the same seed up to that frame and time it and the nine frames after it.
//   BM_WaveHeaviestLogic/N     wave N, no display (nothing is drawn, the quad batch only records)
//   BM_WaveHeaviestRendered/N  wave N drawn in an 800x600 window with the real assets (run under
//                              xvfb-run -a -s "-screen 0 800x600x24")
//   BM_WaveEndQuadShots*       the wave-end frame that turns every live quad shot into explosions:
//                              the last pod is taken at the moment the most quad shots are alive
// Every benchmark reports the process's peak resident memory so far (peak_MB).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double peakMegabytes() {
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
void settings() {
  bench::commonSettings(kDifficulty);
  achievementFlags.fill(1);
}

enum class Display { none, null, real };
Display display = Display::none;

bool useNullDisplay() {
  if (display == Display::real) return false;
  if (display == Display::none) {
    bench::openNullDisplay();
    settings();
    if (!bench::loadAssets(false)) return false;
    display = Display::null;
  }
  return true;
}

bool useRealDisplay() {
  if (display == Display::real) return true;
  if (!bench::openWindow()) return false;
  settings();
  if (!bench::loadAssets(true)) return false;
  display = Display::real;
  return true;
}

// A fresh game at the start of the wave, the process-wide values as at the start of a run.
std::shared_ptr<game> startWave(int wave) {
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

bool waveOver(game& g, int wave) {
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

std::size_t killable(game& g) {
  std::size_t n = 0;
  for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it) n += (*it)->isinv == 0 ? 1 : 0;
  return n;
}

// Plays the wave to its end on the null display, noting its heaviest frames.
const Profile& profile(int wave) {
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

void profileAll() {
  for (int w = 1; w <= kWaves; ++w) profile(w);
}

// Plays frames 1 to n, then sets and presents the input of frame n + 1 for timedFrame.
void replay(game& g, bot::Bot& b, int n) {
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
FrameCost timedFrame(game& g, bot::Bot& b) {
  if (g.lives < 3) g.lives = 3;
  FrameCost c;
  auto t0 = Clock::now();
  g.Update();
  c.update = msSince(t0);
  b.drive(g);
  t0 = Clock::now();
  presentFrame(0);
  c.present = msSince(t0);
  clearRecordedDraws();
  return c;
}

void report(benchmark::State& state, game& g, const Profile& p) {
  state.counters["frame"] = p.heaviest;
  state.counters["load"] = static_cast<double>(bot::load(g));
  state.counters["profiled_load"] = static_cast<double>(p.load);
  state.counters["enemies"] = static_cast<double>(g.enemylist.size());
  state.counters["quad"] = static_cast<double>(g.glbulletlist.size());
  state.counters["pieces"] = static_cast<double>(g.glspritelist.size());
  state.counters["sparks"] = static_cast<double>(g.glshraplist.size());
  state.counters["slowest_logic_ms"] = p.slowestMs;
  state.counters["peak_MB"] = peakMegabytes();
}

// The heaviest frame and the nine after it; the time is their mean.
void heaviest(benchmark::State& state) {
  constexpr int kFrames = 10;
  const int wave = static_cast<int>(state.range(0));
  const Profile& p = profile(wave);
  for (auto _ : state) {
    auto g = startWave(wave);
    bot::Bot b;
    replay(*g, b, p.heaviest - 1);
    const FrameCost first = timedFrame(*g, b);
    report(state, *g, p);
    FrameCost sum = first;
    double worst = first.total();
    for (int f = 1; f < kFrames; ++f) {
      const FrameCost c = timedFrame(*g, b);
      sum.update += c.update;
      sum.present += c.present;
      worst = std::max(worst, c.total());
    }
    state.SetIterationTime(sum.total() / kFrames / 1000);
    state.counters["heaviest_ms"] = first.total();
    state.counters["update_ms"] = sum.update / kFrames;
    state.counters["present_ms"] = sum.present / kFrames;
    state.counters["worst_ms"] = worst;
    g->freeall();
  }
}

// Readies the display the benchmark draws on, or says why it cannot. The heaviest frames are
// found with no display, before the window opens.
bool ready(benchmark::State& state, bool rendered) {
  if (!rendered || display != Display::real) {
    if (!useNullDisplay()) {
      state.SkipWithError("no assets in ../bin");
      return false;
    }
    if (!rendered) return true;
    profileAll();
  }
  if (!useRealDisplay()) {
    state.SkipWithError(bench::kNoWindow);
    return false;
  }
  return true;
}

void BM_WaveHeaviestLogic(benchmark::State& state) {
  if (ready(state, false)) heaviest(state);
}
BENCHMARK(BM_WaveHeaviestLogic)
    ->DenseRange(1, kWaves)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WaveHeaviestRendered(benchmark::State& state) {
  if (ready(state, true)) heaviest(state);
}
BENCHMARK(BM_WaveHeaviestRendered)
    ->DenseRange(1, kWaves)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The wave with the most quad shots alive at a moment when three enemies can still be cleared.
int quadShotWave() {
  profileAll();
  int best = 1;
  for (int w = 1; w <= kWaves; ++w)
    if (w != 50 && profiles[w].quad > profiles[best].quad) best = w;
  return best;
}

// The wave-end frame and the 60 after it, while the explosions of the shots burst.
void waveEnd(benchmark::State& state, int wave) {
  const Profile& p = profiles[wave];
  for (auto _ : state) {
    auto g = startWave(wave);
    bot::Bot b;
    replay(*g, b, p.mostQuad - 1);
    // The bot takes the last pod in this frame.
    g->combo = g->rescuablenumber;
    const std::size_t before = g->glbulletlist.size();
    const double endMs = timedFrame(*g, b).total();
    const std::size_t cleared = before - g->glbulletlist.size();
    double worstAfter = 0;
    double sumAfter = 0;
    int worstAt = 0;
    std::size_t worstPieces = 0;
    for (int f = 1; f <= 60; ++f) {
      const double ms = timedFrame(*g, b).total();
      sumAfter += ms;
      if (ms > worstAfter) {
        worstAfter = ms;
        worstAt = f;
        worstPieces = g->glspritelist.size();
      }
    }
    state.counters["mean_next60_ms"] = sumAfter / 60;
    state.counters["worst_at"] = worstAt;
    state.counters["worst_pieces"] = static_cast<double>(worstPieces);
    state.SetIterationTime(endMs / 1000);
    state.counters["wave"] = wave;
    state.counters["quad_cleared"] = static_cast<double>(cleared);
    state.counters["worst_next60_ms"] = worstAfter;
    state.counters["peak_MB"] = peakMegabytes();
    g->freeall();
  }
}

void BM_WaveEndQuadShotsLogic(benchmark::State& state) {
  if (ready(state, false)) waveEnd(state, quadShotWave());
}
BENCHMARK(BM_WaveEndQuadShotsLogic)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WaveEndQuadShotsRendered(benchmark::State& state) {
  if (ready(state, true)) waveEnd(state, quadShotWave());
}
BENCHMARK(BM_WaveEndQuadShotsRendered)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
