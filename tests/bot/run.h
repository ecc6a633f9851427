#pragma once
// Runs a game frame by frame with the bot at the controls, the way the front end does (input set,
// frame presented, then one Update), and keeps the largest size each object list reached.
#include <algorithm>
#include <cstddef>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "play/game.h"
#include "tests/bot/bot.h"

namespace bot {

struct ListPeaks {
  std::size_t enemies = 0;
  std::size_t quadShots = 0;
  std::size_t shots = 0;
  std::size_t pods = 0;
  std::size_t bonuses = 0;
  std::size_t explosions = 0;
  std::size_t meshParticles = 0;
  std::size_t sparks = 0;
  std::size_t pieces = 0;
  std::size_t texts = 0;

  void take(game& g) {
    enemies = std::max(enemies, g.enemylist.size());
    quadShots = std::max(quadShots, g.glbulletlist.size());
    shots = std::max(shots, g.bulletlist.size());
    pods = std::max(pods, g.rescuablelist.size());
    bonuses = std::max(bonuses, g.bonuslist.size());
    explosions = std::max(explosions, g.explosionlist.size());
    meshParticles = std::max(meshParticles, g.shraplist.size());
    sparks = std::max(sparks, g.glshraplist.size());
    pieces = std::max(pieces, g.glspritelist.size());
    texts = std::max(texts, g.textlist.size());
  }
};

// Objects alive now: a rough measure of how heavy a frame is.
inline std::size_t load(game& g) {
  return g.enemylist.size() + g.glbulletlist.size() + g.bulletlist.size() + g.rescuablelist.size() +
         g.bonuslist.size() + g.shraplist.size() + g.glshraplist.size() + g.glspritelist.size();
}

struct RunResult {
  int frames = 0;
  int lastUpdate = 0;  // the last Update's result
  ListPeaks peaks;
};

// One frame: the bot's input for it, the frame presented, then the game's Update.
inline int botFrame(game& g, Bot& b, int minLives) {
  if (g.lives < minLives) g.lives = minLives;
  b.drive(g);
  presentFrame(0);
  clearRecordedDraws();
  return g.Update();
}

// Plays until done(g) holds, Update returns 1, or maxFrames have run. The ship never runs out of
// lives: they are topped up to minLives before every frame.
template <class Done>
RunResult play(game& g, Bot& b, int maxFrames, Done&& done, int minLives = 3) {
  RunResult r;
  while (r.frames < maxFrames && !done(g)) {
    r.lastUpdate = botFrame(g, b, minLives);
    ++r.frames;
    r.peaks.take(g);
    if (r.lastUpdate == 1) break;
  }
  return r;
}

}  // namespace bot
