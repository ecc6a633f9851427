// One menu frame of the backdrop's logic: the origin's drift, 1681 noise-steered blobs and the
// mouse trail, without the drawing (which needs a GL context to mean anything). A second case adds
// the draw calls on the recording backend, as an upper bound.
#include "shell/backdrop.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/mousetrail.h"
#include "frontend/perlin.h"
#include "frontend/vehicle.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "shell/globals.h"

namespace {

void setUpField() {
  seedRandom(1234);
  xScale = 1;
  yScale = 1;
  blobImage = loadImage(createPixmap(64, 64));
  createFlowField();
}

// The pointer circles away from the centre, so the field slides and the trail keeps moving.
void pointerPosition(int frame, float& x, float& y) {
  const double a = frame * 3.0;
  x = static_cast<float>(400 + 250 * cosDegrees(a));
  y = static_cast<float>(300 + 200 * sinDegrees(a));
}

// The menu's frames with the pointer circling: frame(trail, pointer x, pointer y) is what is timed.
template <class Frame>
void menuFrames(benchmark::State& state, Frame frame) {
  setUpField();
  auto trail = tstreak2d::Create(400, 300, 255, 255, 255);
  int n = 0;
  for (auto _ : state) {
    float mx, my;
    pointerPosition(n++, mx, my);
    frame(*trail, mx, my);
  }
}

void BM_BackdropLogic(benchmark::State& state) {
  menuFrames(state, [](tstreak2d& trail, float mx, float my) {
    flowFieldOriginX += ((400 - mx / xScale) / 60) * xScale;
    flowFieldOriginY += ((300 - my / yScale) / 60) * yScale;
    for (auto& row : vehicleGrid) {
      for (auto& v : row) {
        v->findVelocity();
        v->move();
      }
    }
    trail.add(mx, my);
    benchmark::DoNotOptimize(vehicleGrid[20][20]->x);
  });
}
BENCHMARK(BM_BackdropLogic)->Unit(benchmark::kMicrosecond);

void BM_BackdropWithRecordedDraws(benchmark::State& state) {
  menuFrames(state, [&state](tstreak2d& trail, float mx, float my) {
    updateFlowField();
    trail.add(mx, my);
    trail.draw();
    state.PauseTiming();
    clearRecordedDraws();
    state.ResumeTiming();
  });
}
BENCHMARK(BM_BackdropWithRecordedDraws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
