// One frame of the particle batch with a heavy fight's worth of effects alive: 12,000 explosion
// pieces, 2,000 sparks and 1,500 quad enemy shots, logic only (no GL context: the batch records).
// Reports the heap allocations made inside the timed frame, which must be 0.
#include "platform/particles.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/runtime.h"
#include "play/explosion.h"
#include "play/glbullet.h"
#include "play/glshrap.h"
#include "play/particlebatch.h"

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

constexpr std::size_t kPieces = 12000;
constexpr std::size_t kSparks = 2000;
constexpr std::size_t kShots = 1500;

struct Field {
  TList<glsprite> pieces;
  TList<glshrap> sparks;
  TList<glbullet> shots;

  // Brings every list back to its count, as a fight keeps making effects.
  void topUp() {
    while (pieces.size() + 100 <= kPieces) {
      const float x = randomFloat(100, 700);
      const float y = randomFloat(100, 500);
      explosion::Create(x, y, 255, 128, 0, 16, 7, 0, 0, 0)->Update(pieces);
    }
    while (sparks.size() < kSparks) {
      const float x = randomFloat(0, 800);
      const float y = randomFloat(-600, 0);
      const float angle = randomFloat(0, 360);
      auto s = glshrap::Create(x, y, angle, 255, 255, 0, 1, randomFloat(0, 8), 0.6f, 0.6f);
      s->grow = 1;
      sparks.addLast(s);
    }
    while (shots.size() < kShots) {
      const float angle = randomFloat(0, 360);
      const int kind = randomInt(1, 4);
      shots.addLast(glbullet::Create(400, 300, 1.5f, angle, kind));
    }
  }
};

void BM_ParticleFrame(benchmark::State& state) {
  seedRandom(1);
  quadBatchReserve(20000);
  Field field;
  // Warm up: ages spread out and the pools and arrays at their working size.
  for (int i = 0; i < 200; ++i) {
    field.topUp();
    beginParticleBatch();
    updateSparks(field.sparks);
    updatePieces(field.pieces);
    updateQuadShots(field.shots, true, rect::Create(-100, -100, 1, 1), [](glbullet&) { return true; });
    endParticleBatch();
  }
  long frameAllocations = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.topUp();
    const long before = allocations.load();
    state.ResumeTiming();
    beginParticleBatch();
    updateSparks(field.sparks);
    updatePieces(field.pieces);
    updateQuadShots(field.shots, true, rect::Create(-100, -100, 1, 1), [](glbullet&) { return true; });
    endParticleBatch();
    state.PauseTiming();
    frameAllocations += allocations.load() - before;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["quads"] = quadBatchQuadCount();
  state.counters["allocs/frame"] = frames ? static_cast<double>(frameAllocations) / frames : 0;
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

// Empties a list in one walk, as the batch drops finished particles.
template <class T>
void dropAll(TList<T>& list) {
  for (auto it = list.begin(); it != list.end(); ++it) it.remove();
}

// Making the effects of a frame of heavy fighting: 3 kills (100 pieces and 35 sparks each) and 36
// quad shots, from warm pools.
void makeEffects(TList<glsprite>& pieces, TList<glshrap>& sparks, TList<glbullet>& shots) {
  for (int k = 0; k < 3; ++k) {
    explosion::Create(400, 300, 255, 255, 255, 16, 7, 0, 0, 0)->Update(pieces);
    for (int i = 0; i < 35; ++i)
      sparks.addLast(glshrap::Create(400, -300, i * 10.0f, 255, 255, 0, 1, 4, 0, 0));
  }
  for (int i = 0; i < 36; ++i) shots.addLast(glbullet::Create(400, 300, 2, i * 10.0f, 1));
  dropAll(pieces);
  dropAll(sparks);
  dropAll(shots);
}

void BM_MakeEffects(benchmark::State& state) {
  seedRandom(2);
  TList<glsprite> pieces;
  TList<glshrap> sparks;
  TList<glbullet> shots;
  makeEffects(pieces, sparks, shots);
  const long before = allocations.load();
  long made = 0;
  for (auto _ : state) {
    makeEffects(pieces, sparks, shots);
    ++made;
  }
  state.counters["allocs/frame"] = made ? static_cast<double>(allocations.load() - before) / made : 0;
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
