// Writes one seeded frame as a PPM and, beside it, a PGM mask of the pixels around the rings (the
// pods' halos and ring shots), so that two builds' pictures of one frame compare outside them:
//   bench_frame_shot fight OUT.ppm MASK.pgm
//       the fight of bench_play_frame (12,000 pieces, 2,000 sparks) 10 frames past its warm-up
//   bench_frame_shot waveend OUT.ppm MASK.pgm [WAVE [AFTER]]
//       bench_waves' replay of WAVE (30) to its wave-end burst, AFTER (19) frames past it
// Run under an X server from build/bench (it reads ../bin); bench/shots.sh builds it against two
// trees and compares their frames.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/backbuffer.h"
#include "bench/fight.h"
#include "bench/wave_replay.h"
#include "play/enemybullet.h"

namespace {

// The ring's outer radius at the scale pods and ring shots give it, with a margin for its edge.
constexpr float kRingReach = 15;

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb, mask;

  void grab() {
    w = graphicsWidth();
    h = graphicsHeight();
    rgb = bench::readBackBuffer(w, h);
    mask.assign(std::size_t(w) * std::size_t(h), 0);
  }

  void ringAt(float arenaX, float arenaY) {
    const ScreenPoint p = cameraProject(mainCamera, arenaX, -arenaY, 0, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (std::hypot(float(x) + 0.5f - p.x, float(y) + 0.5f - p.y) < kRingReach)
          mask[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 255;
  }

  void rings(game& g) {
    for (auto it = g.rescuablelist.begin(); it != g.rescuablelist.end(); ++it) ringAt((*it)->x, (*it)->y);
    for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it)
      if (auto* b = dynamic_cast<enemybullet*>(&**it); b && b->m == 2) ringAt(b->x, b->y);
  }

  // The mask was made top first already.
  bool write(const std::string& image, const std::string& maskPath) const {
    if (!bench::writePpm(image, rgb, w, h)) return false;
    FILE* m = std::fopen(maskPath.c_str(), "wb");
    if (!m) return false;
    std::fprintf(m, "P5\n%d %d\n255\n", w, h);
    std::fwrite(mask.data(), 1, mask.size(), m);
    return std::fclose(m) == 0;
  }
};

bool fight(Shot& shot) {
  if (!bench::renderedSetUp(kInsane)) return false;
  seedRandom(1);
  Fight f(12000, 2000);
  for (int i = 0; i < 10; ++i) f.frame();
  f.topUp();
  f.g->Update();
  shot.grab();
  shot.rings(*f.g);
  presentFrame(0);
  clearRecordedDraws();
  return true;
}

bool waveEnd(Shot& shot, int wave, int after) {
  if (!useNullDisplay()) return false;
  const Profile& p = profile(wave);
  if (!useRealDisplay()) return false;
  auto g = startWave(wave);
  bot::Bot b;
  replay(*g, b, p.mostQuad - 1);
  g->combo = g->rescuablenumber;  // the bot takes the last pod in this frame
  for (int f = 0; f < after; ++f) timedFrame(*g, b);
  timedFrame(*g, b, [&] {
    shot.grab();
    shot.rings(*g);
  });
  g->freeall();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 4 || (mode != "fight" && mode != "waveend")) {
    std::fprintf(stderr, "usage: %s fight|waveend OUT.ppm MASK.pgm [WAVE [AFTER]]\n", argv[0]);
    return 2;
  }
  Shot shot;
  const bool ok = mode == "fight" ? fight(shot)
                                  : waveEnd(shot, argc > 4 ? std::atoi(argv[4]) : 30, argc > 5 ? std::atoi(argv[5]) : 19);
  if (!ok) {
    std::fprintf(stderr, "%s\n", bench::kNoWindow);
    return 1;
  }
  return shot.write(argv[2], argv[3]) ? 0 : 1;
}
