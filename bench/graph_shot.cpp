// Writes one seeded frame of a screen that draws the progress graph as a PPM:
//   bench_graph_shot scores|fade|ranking GAMES OUT.ppm
// scores: the statistics screen's fourth frame after its opening; fade: the same with its buttons,
// and so the graph, half faded in, as on its first opening; ranking: the ranking-points screen's
// fourth frame past its timeline. Run under an X server from build/bench (it reads
// ../bin); bench/graph_ab.sh builds it against two trees and compares their frames.
#include <cstdio>
#include <string>

#include "bench/backbuffer.h"
#include "bench/stats_screens.h"

namespace {

bool writeBackBuffer(const std::string& path) {
  const int w = graphicsWidth(), h = graphicsHeight();
  return bench::writePpm(path, bench::readBackBuffer(w, h), w, h);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string screen = argc > 1 ? argv[1] : "";
  if (argc < 4 || (screen != "scores" && screen != "fade" && screen != "ranking")) {
    std::fprintf(stderr, "usage: %s scores|fade|ranking GAMES OUT.ppm\n", argv[0]);
    return 2;
  }
  if (!statsbench::setUp()) {
    std::fprintf(stderr, "%s\n", bench::kNoWindow);
    return 1;
  }
  statsbench::storeGames(std::atoi(argv[2]));
  menu& m = statsbench::theMenu();
  bool ok = false;
  if (screen != "ranking") {
    statsbench::openScores(m);
    const float alpha = screen == "fade" ? 0.5f : 1.0f;
    const auto hold = [&] { m.scores_backbutton->buttonalpha = m.scores_onlinebutton->buttonalpha = alpha; };
    for (int i = 0; i < 3; ++i) {
      hold();
      statsbench::scoresFrame(m);
    }
    hold();
    // The menu's frame, taken before it is shown.
    m.backdropFrame();
    m.scoresDraw();
    m.mouseTrailStep();
    m.drawCursor();
    end2D();
    ok = writeBackBuffer(argv[3]);
    presentFrame(0);
  } else {
    auto s = statsbench::rankingScreen(m, 5);
    for (int i = 0; i < 3; ++i) statsbench::rankingFrame(m, *s, [] {});
    statsbench::rankingFrame(m, *s, [&] { ok = writeBackBuffer(argv[3]); });
  }
  return ok ? 0 : 1;
}
