// One frame of play in the busiest shooting waves: 80 orbiters, 70 straights, 15 spreaders and
// 7 electrodes with their quad shots alive (about 1,500). BM_EnemiesFrameLogic runs with no
// display (the quad batch only records); BM_EnemiesFrameRendered opens a window and draws the
// frame with the real assets (run it under xvfb-run -a -s "-screen 0 1024x768x24").
#define BENCH_COUNT_ALLOCATIONS
#include <memory>

#include "bench/bench_support.h"
#include "platform/particles.h"
#include "platform/runtime.h"
#include "play/electrode.h"
#include "play/enemybase.h"
#include "play/game.h"
#include "play/glbullet.h"
#include "play/orbiter.h"
#include "play/player.h"
#include "play/rescuable.h"
#include "play/spreader.h"
#include "play/straight.h"

namespace {

constexpr int kNormal = 1;

class Battle : public bench::RunningGame<Battle> {
 public:
  Battle() {
    for (auto it = g->enemylist.begin(); it != g->enemylist.end(); ++it) {
      (*it)->Free();
      it.remove();
    }
    for (auto it = g->rescuablelist.begin(); it != g->rescuablelist.end(); ++it) {
      (*it)->Free();
      it.remove();
    }
    currentEnemyBulletSpeed = 3;
    for (int i = 0; i < 80; ++i) g->enemylist.addLast(orbiter::Create(0, 0, "", 0, 0, 25));
    for (int i = 0; i < 70; ++i) g->enemylist.addLast(straight::Create(0, 0, "", 0, 0, 30));
    for (int i = 0; i < 15; ++i) {
      float x = 0, y = 0;
      enemybase::spawnPoint(x, y);
      g->enemylist.addLast(spreader::Create(x, y, "", 3, 0, 15));
    }
    for (int i = 0; i < 7; ++i) {
      float x = 0, y = 0;
      enemybase::spawnPoint(x, y);
      g->enemylist.addLast(electrode::Create(x, y, "", 0.5f, 0, 0));
    }
    // Past the warp and the enemies' wait, with the shots at their working count.
    for (int i = 0; i < 500; ++i) frame();
  }

  // The ship waits below the arena, where no shot reaches it: the wave clock stays under the
  // ship's start, so it never moves. Electrodes drawn down to it go back to the edges.
  void topUp() {
    g->gametimer = 5;
    g->p1->x = 400;
    g->p1->y = 900;
    for (auto it = g->enemylist.begin(); it != g->enemylist.end(); ++it) {
      enemybase& e = **it;
      if (dynamic_cast<electrode*>(&e) && e.y > 500) enemybase::spawnPoint(e.x, e.y);
    }
  }
};

void run(benchmark::State& state) {
  Battle battle;
  double shots = 0;
  state.counters["allocs/frame"] =
      bench::timedFrames(state, battle, [&] { shots += static_cast<double>(battle.g->glbulletlist.size()); });
  state.counters["quad shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
  state.counters["enemies"] = static_cast<double>(battle.g->enemylist.size());
  state.counters["deaths"] = static_cast<double>(battle.g->totalDeath);
}

void BM_EnemiesFrameLogic(benchmark::State& state) {
  bench::logicSetUp(kNormal, {&orbiterMesh, &spreaderMesh, &electrodeMesh});
  seedRandom(1);
  quadBatchReserve();
  run(state);
}
BENCHMARK(BM_EnemiesFrameLogic)->Unit(benchmark::kMillisecond);

void BM_EnemiesFrameRendered(benchmark::State& state) {
  if (!bench::renderedSetUp(kNormal)) {
    state.SkipWithError(bench::kNoWindow);
    return;
  }
  seedRandom(1);
  quadBatchReserve();
  run(state);
}
BENCHMARK(BM_EnemiesFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
