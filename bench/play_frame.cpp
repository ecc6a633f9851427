// One frame of play in the middle of a fight: 28 grunts (wave 1 on Insane), 100 pods, 12,000
// explosion pieces and 2,000 sparks alive (and, for comparison, the same with no particles).
// BM_PlayFrameLogic runs with no display (nothing is drawn, the quad batch only records);
// BM_PlayFrameRendered opens a window and draws the frame with the real assets (run it under xvfb-run -a -s
// "-screen 0 1024x768x24"). Between frames the field is topped up again outside the timing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/particles.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/stream.h"
#include "play/enemybase.h"
#include "play/explosion.h"
#include "play/game.h"
#include "play/glshrap.h"
#include "play/grunt.h"
#include "play/player.h"
#include "play/rescuable.h"
#include "play/star2.h"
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

constexpr std::size_t kGrunts = 28;
constexpr std::size_t kPods = 100;

void commonSettings() {
  xScale = yScale = 1;
  scaleDifference = 0;
  screenwidth = 800;
  screenheight = 600;
  difficulty = 3;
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
  TMesh* all[] = {&targetMesh,   &borderMesh,    &particleMesh,   &spawnedGruntMesh, &sphere4Mesh,
                  &sphere16Mesh, &rescuableMesh, &shipMesh,       &grunt1Mesh,       &grunt2Mesh,
                  &grunt3Mesh,   &grunt4Mesh,    &grunt5Mesh,     &grunt6Mesh,       &grunt7Mesh,
                  &bonusMesh,    &zapMesh,       &ringbulletMesh, &bulletMesh};
  for (TMesh* m : all) {
    *m = CreateCube();
    HideEntity(*m);
  }
  mainCamera = CreateCamera();
  bgSphere1 = CreateSphere(8);
  bgSphere2 = CreateSphere(8);
}

class Fight {
 public:
  Fight(std::size_t pieces, std::size_t sparks) : kPieces(pieces), kSparks(sparks) {
    g = game::Create(0);
    g->cent();
    // Past the warp, with every count at its working size.
    for (int i = 0; i < 150; ++i) frame();
  }
  ~Fight() { g->freeall(); }

  void frame() {
    topUp();
    g->Update();
    presentFrame(0);
    clearRecordedDraws();
  }

  // The ship never dies and the wave never ends: grunts that came close go back to the edges.
  void topUp() {
    g->playerdying = 0;
    g->deathtimer = 0;
    std::size_t grunts = 0;
    for (auto it = g->enemylist.begin(); it != g->enemylist.end(); ++it) {
      enemybase& e = **it;
      ++grunts;
      const float dx = e.x - g->p1->x;
      const float dy = e.y - g->p1->y;
      if (dx * dx + dy * dy < 80 * 80) enemybase::spawnPoint(e.x, e.y);
    }
    for (; grunts < kGrunts; ++grunts) {
      float x = 0, y = 0;
      enemybase::spawnPoint(x, y);
      g->enemylist.addLast(grunt::Create(x, y, "grunt3", 0.7f, 0, 0));
    }
    while (g->rescuablelist.size() < kPods) g->rescuablelist.addLast(rescuable::Create(0, 0));
    while (g->glspritelist.size() + 100 <= kPieces) {
      const float x = randomFloat(100, 700);
      const float y = randomFloat(100, 500);
      explosion::Create(x, y, 255, 128, 0, 16, 7, 0, 0, 0)->Update(g->glspritelist);
    }
    while (g->glshraplist.size() < kSparks) {
      const float x = randomFloat(0, 800);
      const float y = randomFloat(-600, 0);
      const float angle = randomFloat(0, 360);
      const float speedmax = randomFloat(0, 8);
      auto s = glshrap::Create(x, y, angle, 255, 255, 0, 1, speedmax, 0.6f, 0.6f);
      s->grow = 1;
      g->glshraplist.addLast(s);
    }
  }

  const std::size_t kPieces;
  const std::size_t kSparks;
  std::shared_ptr<game> g;
};

// range(0): explosion pieces, range(1): sparks kept alive.
void run(benchmark::State& state) {
  Fight fight(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fight.topUp();
    const long before = allocations.load();
    state.ResumeTiming();
    fight.g->Update();
    presentFrame(0);
    state.PauseTiming();
    allocated += allocations.load() - before;
    clearRecordedDraws();
    state.ResumeTiming();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["pieces"] = static_cast<double>(fight.g->glspritelist.size());
  state.counters["sparks"] = static_cast<double>(fight.g->glshraplist.size());
  state.counters["enemies"] = static_cast<double>(fight.g->enemylist.size());
  state.counters["pods"] = static_cast<double>(fight.g->rescuablelist.size());
}

void BM_PlayFrameLogic(benchmark::State& state) {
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
BENCHMARK(BM_PlayFrameLogic)->Args({12000, 2000})->Args({0, 0})->Unit(benchmark::kMillisecond);

void BM_PlayFrameRendered(benchmark::State& state) {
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
  run(state);
}
BENCHMARK(BM_PlayFrameRendered)->Args({12000, 2000})->Args({0, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
