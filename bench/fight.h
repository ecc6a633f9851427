#pragma once
// The fight bench_play_frame times and bench_frame_shot pictures: 28 grunts (wave 1 on Insane),
// 100 pods and a given number of explosion pieces and sparks, topped up between frames.
// Each benchmark program is a single .cpp, so this header is included once a program.
#include <cstddef>
#include <memory>

#include "bench/bench_support.h"
#include "platform/runtime.h"
#include "play/enemybase.h"
#include "play/explosion.h"
#include "play/game.h"
#include "play/glshrap.h"
#include "play/grunt.h"
#include "play/player.h"
#include "play/rescuable.h"

namespace {

constexpr std::size_t kGrunts = 28;
constexpr std::size_t kPods = 100;
constexpr int kInsane = 3;

class Fight : public bench::RunningGame<Fight> {
 public:
  Fight(std::size_t pieces, std::size_t sparks) : kPieces(pieces), kSparks(sparks) {
    // Past the warp, with every count at its working size.
    for (int i = 0; i < 150; ++i) frame();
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
};

}  // namespace
