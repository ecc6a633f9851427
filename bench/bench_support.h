#pragma once
// What the game benchmarks share: the settings of a run, hidden stand-ins for the models when
// nothing is drawn, the window with the real assets, and a count of the heap allocations.
// Each benchmark program is a single .cpp, so this header is included once a program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <system_error>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "play/game.h"
#include "play/star2.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/maincamera.h"
#include "shell/resources.h"
#include "shell/startup.h"

// A program that reports its allocations defines BENCH_COUNT_ALLOCATIONS before including this;
// the others keep the library's allocation functions, so their timings carry no counting.
#ifdef BENCH_COUNT_ALLOCATIONS
#include <atomic>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
}

// Counting replacements of the global allocation functions; GCC cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace bench {

inline constexpr const char* kNoWindow = "no display (run under xvfb-run) or no assets in ../bin";

// The values a run starts from: the 800 x 600 screen unscaled, no joystick, no sound, the built-in
// files and the level list, and the star list (its stars not made yet).
inline void commonSettings(int level) {
  xScale = yScale = 1;
  scaleDifference = 0;
  screenwidth = 800;
  screenheight = 600;
  difficulty = level;
  usejoy = 0;
  sound = 0;
  music = 0;
  registerBuiltInFiles();
  setupLevelFiles();
  starList.clear();
  for (int i = 0; i < kStarCount; ++i) starList.addLast(std::make_shared<star2>());
}

// No window: the scene and the quad batch only record.
inline void openNullDisplay() {
  setNullDisplay(true);
  Graphics3D(800, 600, 32, 2, 60);
}

// Hidden cubes stand in for the models when nothing is drawn: the ones every fight uses, then
// those of the enemy kinds given.
inline void hiddenCubes(std::initializer_list<TMesh*> kinds) {
  const auto hide = [](TMesh* m) {
    *m = CreateCube();
    HideEntity(*m);
  };
  for (TMesh* m : {&targetMesh, &borderMesh, &particleMesh, &sphere4Mesh, &sphere16Mesh, &rescuableMesh,
                   &shipMesh, &bonusMesh, &zapMesh, &ringbulletMesh, &bulletMesh})
    hide(m);
  for (TMesh* m : kinds) hide(m);
  mainCamera = CreateCamera();
  bgSphere1 = CreateSphere(8);
  bgSphere2 = CreateSphere(8);
}

// An 800 x 600 window, drawn as fast as it goes. False with no X display.
inline bool openWindow() {
  if (!std::getenv("DISPLAY")) return false;
  setNullDisplay(false);
  ClearWorld();
  if (Graphics3D(800, 600, 32, 2, 60) != 1) return false;
  setFramePacing(false);
  return true;
}

// The game's models, images and camera; the fonts only where text is drawn. The assets lie in
// build/bin beside the game; this program runs from build/bench.
inline bool loadAssets(bool fonts) {
  setWorkingDirectoryToExecutable();
  std::error_code ec;
  std::filesystem::current_path("../bin", ec);
  if (ec) return false;
  loadIntroResources();
  loadBlobResources();
  loadModels();
  if (fonts) {
    normalFont = loadImageFont("incbin::QM01.TTF", 20, 5);
    bigFont = loadImageFont("incbin::QM01.TTF", 40, 5);
  }
  recreateMainCamera();
  setupBackgroundSpheres();
  ShowEntity(bgSphere1);
  ShowEntity(bgSphere2);
  return true;
}

// Once a program: a fight with nothing drawn, on the given difficulty and enemy kinds.
inline void logicSetUp(int level, std::initializer_list<TMesh*> kinds) {
  static bool ready = false;
  if (ready) return;
  ready = true;
  openNullDisplay();
  commonSettings(level);
  hiddenCubes(kinds);
}

// Once a program: a fight drawn in a window with the real assets. False when that cannot be.
inline bool renderedSetUp(int level) {
  static const bool ready = [level] {
    if (!openWindow()) return false;
    commonSettings(level);
    return loadAssets(true);
  }();
  return ready;
}

// A game kept going between frames: Fixture::topUp() brings it back to its working size first.
template <class Fixture>
class RunningGame {
 public:
  RunningGame() : g(game::Create(0)) { g->cent(); }
  ~RunningGame() { g->freeall(); }

  // A frame outside the timing.
  void frame() {
    static_cast<Fixture&>(*this).topUp();
    g->Update();
    presentFrame(0);
    clearRecordedDraws();
  }

  std::shared_ptr<game> g;
};

#ifdef BENCH_COUNT_ALLOCATIONS
// Times frames of the game: topUp() untimed, then the Update and the presentFrame that shows it,
// then after() untimed. Returns the heap allocations of the timed parts, a frame.
template <class Fixture, class After>
benchmark::Counter timedFrames(benchmark::State& state, RunningGame<Fixture>& running, After after) {
  Fixture& fixture = static_cast<Fixture&>(running);
  long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixture.topUp();
    const long before = allocations.load();
    state.ResumeTiming();
    fixture.g->Update();
    presentFrame(0);
    state.PauseTiming();
    allocated += allocations.load() - before;
    after();
    clearRecordedDraws();
    state.ResumeTiming();
  }
  return benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
#endif

}  // namespace bench
