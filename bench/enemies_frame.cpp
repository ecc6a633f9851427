// One frame of play in the busiest shooting waves: 80 orbiters, 70 straights, 15 spreaders and
// 7 electrodes with their quad shots alive (about 1,500). BM_EnemiesFrameLogic runs with no
// display (the quad batch only records); BM_EnemiesFrameRendered opens a window and draws the
// frame with the real assets (run it under xvfb-run -a -s "-screen 0 1024x768x24").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/particles.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "play/electrode.h"
#include "play/enemybase.h"
#include "play/game.h"
#include "play/glbullet.h"
#include "play/orbiter.h"
#include "play/player.h"
#include "play/rescuable.h"
#include "play/spreader.h"
#include "play/star2.h"
#include "play/straight.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/resources.h"
#include "shell/startup.h"

// Counting replacements of the global allocation functions; GCC cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

void commonSettings() {
  xScale = yScale = 1;
  scaleDifference = 0;
  screenwidth = 800;
  screenheight = 600;
  difficulty = 1;
  usejoy = 0;
  sound = 0;
  music = 0;
  registerBuiltInFiles();
  setupLevelFiles();
  starList.clear();
  for (int i = 0; i < kStarCount; ++i) starList.addLast(std::make_shared<star2>());
}

// Hidden cubes stand in for the models when nothing is drawn.
void cubeTemplates() {
  TMesh* all[] = {&targetMesh, &borderMesh,    &particleMesh,   &sphere4Mesh,  &sphere16Mesh,
                  &shipMesh,   &rescuableMesh, &orbiterMesh,    &spreaderMesh, &electrodeMesh,
                  &bonusMesh,  &zapMesh,       &ringbulletMesh, &bulletMesh};
  for (TMesh* m : all) {
    *m = CreateCube();
    HideEntity(*m);
  }
  mainCamera = CreateCamera();
  bgSphere1 = CreateSphere(8);
  bgSphere2 = CreateSphere(8);
}

class Battle {
 public:
  Battle() {
    g = game::Create(0);
    g->cent();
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
  ~Battle() { g->freeall(); }

  void frame() {
    topUp();
    g->Update();
    presentFrame(0);
    clearRecordedDraws();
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

  std::shared_ptr<game> g;
};

void run(benchmark::State& state) {
  Battle battle;
  long allocated = 0;
  double shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.topUp();
    const long before = allocations.load();
    state.ResumeTiming();
    battle.g->Update();
    presentFrame(0);
    state.PauseTiming();
    allocated += allocations.load() - before;
    shots += static_cast<double>(battle.g->glbulletlist.size());
    clearRecordedDraws();
    state.ResumeTiming();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["quad shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
  state.counters["enemies"] = static_cast<double>(battle.g->enemylist.size());
  state.counters["deaths"] = static_cast<double>(battle.g->totalDeath);
}

void BM_EnemiesFrameLogic(benchmark::State& state) {
  static bool ready = false;
  if (!ready) {
    ready = true;
    setNullDisplay(true);
    Graphics3D(800, 600, 32, 2, 60);
    commonSettings();
    cubeTemplates();
  }
  seedRandom(1);
  quadBatchReserve(20000);
  run(state);
}
BENCHMARK(BM_EnemiesFrameLogic)->Unit(benchmark::kMillisecond);

void BM_EnemiesFrameRendered(benchmark::State& state) {
  static int ready = -1;
  if (ready < 0) {
    ready = 0;
    if (std::getenv("DISPLAY")) {
      setNullDisplay(false);
      ClearWorld();
      // The assets lie in build/bin beside the game; this program runs from build/bench.
      setWorkingDirectoryToExecutable();
      std::error_code ec;
      std::filesystem::current_path("../bin", ec);
      ready = Graphics3D(800, 600, 32, 7, 60) == 1 && !ec ? 1 : 0;
      setFramePacing(false);
      if (ready) {
        commonSettings();
        loadIntroResources();
        loadBlobResources();
        loadModels();
        normalFont = loadImageFont("incbin::QM01.TTF", 20, 5);
        bigFont = loadImageFont("incbin::QM01.TTF", 40, 5);
        recreateMainCamera();
        setupBackgroundSpheres();
        ShowEntity(bgSphere1);
        ShowEntity(bgSphere2);
      }
    }
  }
  if (ready != 1) {
    state.SkipWithError("no display (run under xvfb-run) or no assets in ../bin");
    return;
  }
  seedRandom(1);
  quadBatchReserve(20000);
  run(state);
}
BENCHMARK(BM_EnemiesFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
