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
#include <cstddef>

#include "bench/wave_replay.h"

namespace {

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
