// One frame of the particle batch with a heavy fight's worth of effects alive: 12,000 explosion
// pieces, 2,000 sparks and 1,500 quad enemy shots, logic only (no GL context: the batch records).
// Reports the heap allocations made inside the timed frame, which must be 0.
#define BENCH_COUNT_ALLOCATIONS
#include "platform/particles.h"

#include "bench/bench_support.h"
#include "platform/runtime.h"
#include "play/explosion.h"
#include "play/glbullet.h"
#include "play/glshrap.h"
#include "play/particlebatch.h"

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

  // One frame of the batch, as a fight runs it.
  void frame() {
    beginParticleBatch();
    updateSparks(sparks);
    updatePieces(pieces);
    updateQuadShots(shots, true, rect::Create(-100, -100, 1, 1), [](glbullet&) { return true; });
    endParticleBatch();
  }
};

void BM_ParticleFrame(benchmark::State& state) {
  seedRandom(1);
  quadBatchReserve();
  Field field;
  // Warm up: ages spread out and the pools and arrays at their working size.
  for (int i = 0; i < 200; ++i) {
    field.topUp();
    field.frame();
  }
  long frameAllocations = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.topUp();
    const long before = bench::allocations.load();
    state.ResumeTiming();
    field.frame();
    state.PauseTiming();
    frameAllocations += bench::allocations.load() - before;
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
  const long before = bench::allocations.load();
  long made = 0;
  for (auto _ : state) {
    makeEffects(pieces, sparks, shots);
    ++made;
  }
  state.counters["allocs/frame"] = made ? static_cast<double>(bench::allocations.load() - before) / made : 0;
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
