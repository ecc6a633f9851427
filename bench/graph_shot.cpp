// Writes one seeded frame of a screen that draws the progress graph as a PPM:
//   bench_graph_shot scores|ranking GAMES OUT.ppm
// scores: the statistics screen's fourth frame after its opening; ranking: the ranking-points
// screen's fourth frame past its timeline. Run under an X server from build/bench (it reads
// ../bin); bench/graph_ab.sh builds it against two trees and compares their frames.
#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/stats_screens.h"

namespace {

// The back buffer, rows top first.
bool writeBackBuffer(const std::string& path) {
  const int w = graphicsWidth(), h = graphicsHeight();
  std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  for (int y = h - 1; y >= 0; --y)
    std::fwrite(&rgb[std::size_t(y) * std::size_t(w) * 3], 1, std::size_t(w) * 3, f);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string screen = argc > 1 ? argv[1] : "";
  if (argc < 4 || (screen != "scores" && screen != "ranking")) {
    std::fprintf(stderr, "usage: %s scores|ranking GAMES OUT.ppm\n", argv[0]);
    return 2;
  }
  if (!statsbench::setUp()) {
    std::fprintf(stderr, "%s\n", bench::kNoWindow);
    return 1;
  }
  statsbench::storeGames(std::atoi(argv[2]));
  menu& m = statsbench::theMenu();
  bool ok = false;
  if (screen == "scores") {
    statsbench::openScores(m);
    for (int i = 0; i < 3; ++i) statsbench::scoresFrame(m);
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
