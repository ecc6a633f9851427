// One frame of play in the middle of a fight: 28 grunts (wave 1 on Insane), 100 pods, 12,000
// explosion pieces and 2,000 sparks alive (and, for comparison, the same with no particles).
// BM_PlayFrameLogic runs with no display (nothing is drawn, the quad batch only records);
// BM_PlayFrameRendered opens a window and draws the frame with the real assets (run it under xvfb-run -a -s
// "-screen 0 1024x768x24"). Between frames the field is topped up again outside the timing.
#define BENCH_COUNT_ALLOCATIONS
#include "bench/fight.h"
#include "platform/particles.h"
#include "platform/runtime.h"

namespace {

// range(0): explosion pieces, range(1): sparks kept alive.
void run(benchmark::State& state) {
  Fight fight(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  state.counters["allocs/frame"] = bench::timedFrames(state, fight, [] {});
  state.counters["pieces"] = static_cast<double>(fight.g->glspritelist.size());
  state.counters["sparks"] = static_cast<double>(fight.g->glshraplist.size());
  state.counters["enemies"] = static_cast<double>(fight.g->enemylist.size());
  state.counters["pods"] = static_cast<double>(fight.g->rescuablelist.size());
}

void BM_PlayFrameLogic(benchmark::State& state) {
  bench::logicSetUp(kInsane, {&spawnedGruntMesh, &grunt1Mesh, &grunt2Mesh, &grunt3Mesh, &grunt4Mesh,
                              &grunt5Mesh, &grunt6Mesh, &grunt7Mesh});
  seedRandom(1);
  quadBatchReserve();
  run(state);
}
BENCHMARK(BM_PlayFrameLogic)->Args({12000, 2000})->Args({0, 0})->Unit(benchmark::kMillisecond);

void BM_PlayFrameRendered(benchmark::State& state) {
  if (!bench::renderedSetUp(kInsane)) {
    state.SkipWithError(bench::kNoWindow);
    return;
  }
  seedRandom(1);
  run(state);
}
BENCHMARK(BM_PlayFrameRendered)->Args({12000, 2000})->Args({0, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
