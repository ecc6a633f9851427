// The screens that draw the progress graph, over 10, 1,000 and 100,000 stored games: the median
// frame of the statistics screen and of the ranking-points screen, a frame of the statistics
// screen's fade-in, the time to open the statistics screen (the read of the history and the first
// frame) and that of the read alone. "median_ms" is the median over the iterations. Run under
// xvfb-run -a -s "-screen 0 1024x768x24" from build/bench (it reads ../bin); bench/graph_ab.sh
// runs two builds in turns.
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/stats_screens.h"

namespace {

// Times body() once an iteration and reports the median as median_ms.
template <class Body>
void medianOf(benchmark::State& state, Body body) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["games"] = static_cast<double>(state.range(0));
}

bool ready(benchmark::State& state) {
  if (statsbench::setUp()) return true;
  state.SkipWithError(bench::kNoWindow);
  return false;
}

void BM_StatsScreenFrame(benchmark::State& state) {
  if (!ready(state)) return;
  menu& m = statsbench::theMenu();
  statsbench::storeGames(static_cast<int>(state.range(0)));
  statsbench::openScores(m);
  // Past the buttons' fade-in and the first frame's uploads.
  for (int i = 0; i < 3; ++i) statsbench::scoresFrame(m);
  medianOf(state, [&] { statsbench::scoresFrame(m); });
}

// A frame of the fade-in on the screen's first opening: the buttons, and the graph in the alpha
// they leave, half faded in.
void BM_StatsScreenFadeFrame(benchmark::State& state) {
  if (!ready(state)) return;
  menu& m = statsbench::theMenu();
  statsbench::storeGames(static_cast<int>(state.range(0)));
  statsbench::openScores(m);
  const auto fading = [&] {
    m.scores_backbutton->buttonalpha = m.scores_onlinebutton->buttonalpha = 0.5f;
    statsbench::scoresFrame(m);
  };
  for (int i = 0; i < 3; ++i) fading();
  medianOf(state, fading);
}

void BM_StatsScreenOpen(benchmark::State& state) {
  if (!ready(state)) return;
  menu& m = statsbench::theMenu();
  statsbench::storeGames(static_cast<int>(state.range(0)));
  medianOf(state, [&] {
    statsbench::openScores(m);
    statsbench::scoresFrame(m);
  });
}

// The read alone, the part of the opening that does not draw.
void BM_StatsRead(benchmark::State& state) {
  if (!ready(state)) return;
  menu& m = statsbench::theMenu();
  statsbench::storeGames(static_cast<int>(state.range(0)));
  medianOf(state, [&] { m.readStatisticsAndAchievements(); });
}

void BM_RankingScreenFrame(benchmark::State& state) {
  if (!ready(state)) return;
  menu& m = statsbench::theMenu();
  statsbench::storeGames(static_cast<int>(state.range(0)));
  auto screen = statsbench::rankingScreen(m, 5);
  for (int i = 0; i < 3; ++i) statsbench::rankingFrame(m, *screen, [] {});
  medianOf(state, [&] { statsbench::rankingFrame(m, *screen, [] {}); });
}

// Fewer iterations at the longest history: a frame of it took a second before it was batched.
BENCHMARK(BM_StatsScreenFrame)->Arg(10)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenFrame)->Arg(100000)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenFadeFrame)->Arg(10)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenFadeFrame)->Arg(100000)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenOpen)->Arg(10)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenOpen)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsRead)->Arg(10)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsRead)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingScreenFrame)->Arg(10)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankingScreenFrame)->Arg(100000)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
