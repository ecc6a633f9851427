// Writes one seeded frame as a PPM and, beside it, a PGM mask of the pixels around the rings (the
// pods' halos and ring shots), so that two builds' pictures of one frame compare outside them:
//   bench_frame_shot fight OUT.ppm MASK.pgm
//       the fight of bench_play_frame (12,000 pieces, 2,000 sparks) 10 frames past its warm-up
//   bench_frame_shot waveend OUT.ppm MASK.pgm [WAVE [AFTER]]
//       bench_waves' replay of WAVE (30) to its wave-end burst, AFTER (19) frames past it
// Run under an X server from build/bench (it reads ../bin); bench/shots.sh builds it against two
// trees and compares their frames.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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
    rgb.assign(std::size_t(w) * std::size_t(h) * 3, 0);
    mask.assign(std::size_t(w) * std::size_t(h), 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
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

  // Rows top first: GL reads them from the bottom.
  bool write(const std::string& image, const std::string& maskPath) const {
    FILE* f = std::fopen(image.c_str(), "wb");
    FILE* m = std::fopen(maskPath.c_str(), "wb");
    bool ok = f && m;
    if (ok) {
      std::fprintf(f, "P6\n%d %d\n255\n", w, h);
      std::fprintf(m, "P5\n%d %d\n255\n", w, h);
      for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[std::size_t(y) * std::size_t(w) * 3], 1, std::size_t(w) * 3, f);
      // The mask was made top first already.
      std::fwrite(mask.data(), 1, mask.size(), m);
    }
    if (f) ok = std::fclose(f) == 0 && ok;
    if (m) ok = std::fclose(m) == 0 && ok;
    return ok;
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
