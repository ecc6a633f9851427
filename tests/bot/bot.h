#pragma once
// A player for tests and benchmarks: reads the play field after a frame and sets the scripted input
// for the next one. It steers away from what is about to touch the ship, walls included, aims at the
// nearest enemy that a shot can hurt (leading it a little), holds fire while it has a target, and
// drifts toward the nearest pod or bonus when nothing is close. It plays the same game for the same
// seed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/input.h"
#include "play/bonus.h"
#include "play/enemybase.h"
#include "play/game.h"
#include "play/glbullet.h"
#include "play/player.h"
#include "play/rescuable.h"

namespace bot {

struct Vec {
  float x = 0;
  float y = 0;
};

class Bot {
 public:
  // Sets keys, mouse and fire for the frame after this one.
  void drive(game& g) {
    const player& ship = *g.p1;
    Vec push = avoidEnemies(g, ship);
    const Vec shots = avoidQuadShots(g, ship);
    push.x += shots.x;
    push.y += shots.y;
    const Vec walls = avoidWalls(ship);
    push.x += walls.x;
    push.y += walls.y;
    const float danger = std::sqrt(push.x * push.x + push.y * push.y);
    if (danger < 0.5f) {
      const Vec pull = seekPickup(g, ship);
      push.x += pull.x;
      push.y += pull.y;
    }
    steer(push);
    aim(g, ship);
    remember(g);
  }

 private:
  static constexpr float kEnemyRange = 110;
  static constexpr float kShotRange = 40;
  static constexpr int kShotLookAhead = 24;
  static constexpr float kWallRange = 40;
  static constexpr float kShotSpeed = 15;

  static Vec away(const player& ship, float fromX, float fromY, float weight) {
    float dx = ship.x - fromX;
    float dy = ship.y - fromY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.01f) {
      dx = 1;
      dy = 0;
    } else {
      dx /= d;
      dy /= d;
    }
    return {dx * weight, dy * weight};
  }

  Vec avoidEnemies(game& g, const player& ship) {
    Vec v;
    for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it) {
      const enemybase& e = **it;
      const float size = std::fmax(e.collrect.w, e.collrect.h) * 0.5f;
      // Where it will be in a few frames, going the way it went the last frame.
      Vec vel = velocityOf(e);
      const float ex = e.x + vel.x * 8;
      const float ey = e.y + vel.y * 8;
      const float d = std::hypot(ship.x - ex, ship.y - ey) - size;
      if (d >= kEnemyRange) continue;
      const float t = (kEnemyRange - std::fmax(d, 0.0f)) / kEnemyRange;
      const Vec a = away(ship, ex, ey, t * t * 3);
      v.x += a.x;
      v.y += a.y;
    }
    return v;
  }

  static Vec avoidQuadShots(game& g, const player& ship) {
    Vec v;
    for (auto it = g.glbulletlist.begin(); it != g.glbulletlist.end(); ++it) {
      const glbullet& s = **it;
      const float rad = s.Angle * static_cast<float>(M_PI) / 180;
      const float c = std::cos(rad) * s.speed;
      const float sn = std::sin(rad) * s.speed;
      // The closest the shot comes to the ship's present place over the next frames.
      float best = 1e9f;
      int bestT = 0;
      for (int t = 0; t <= kShotLookAhead; t += 2) {
        const float d = std::hypot(ship.x - (s.x + c * t), ship.y - (s.y + sn * t));
        if (d < best) {
          best = d;
          bestT = t;
        }
      }
      if (best >= kShotRange) continue;
      const float px = s.x + c * bestT;
      const float py = s.y + sn * bestT;
      const float urgency = (kShotRange - best) / kShotRange * (1.0f - bestT / (kShotLookAhead + 8.0f));
      // Step off the shot's line, to whichever side the ship already is.
      float nx = -sn;
      float ny = c;
      if ((ship.x - px) * nx + (ship.y - py) * ny < 0) {
        nx = -nx;
        ny = -ny;
      }
      const float n = std::hypot(nx, ny);
      if (n < 0.01f) {
        const Vec a = away(ship, s.x, s.y, urgency * 4);
        v.x += a.x;
        v.y += a.y;
        continue;
      }
      v.x += nx / n * urgency * 4;
      v.y += ny / n * urgency * 4;
    }
    return v;
  }

  static Vec avoidWalls(const player& ship) {
    auto wall = [](float d) { return d < kWallRange ? (kWallRange - d) / kWallRange * 1.5f : 0.0f; };
    return {wall(ship.x) - wall(800 - ship.x), wall(ship.y) - wall(600 - ship.y)};
  }

  static Vec seekPickup(game& g, const player& ship) {
    float best = 1e9f;
    float tx = 400;
    float ty = 300;
    for (auto it = g.rescuablelist.begin(); it != g.rescuablelist.end(); ++it) {
      const float d = std::hypot((*it)->x - ship.x, (*it)->y - ship.y);
      if (d < best) {
        best = d;
        tx = (*it)->x;
        ty = (*it)->y;
      }
    }
    for (auto it = g.bonuslist.begin(); it != g.bonuslist.end(); ++it) {
      const float d = std::hypot((*it)->x - ship.x, (*it)->y - ship.y) * 0.8f;
      if (d < best) {
        best = d;
        tx = (*it)->x;
        ty = (*it)->y;
      }
    }
    const float dx = tx - ship.x;
    const float dy = ty - ship.y;
    const float d = std::hypot(dx, dy);
    if (d < 4) return {};
    return {dx / d, dy / d};
  }

  void steer(const Vec& v) {
    // Full thrust along an axis where the wish is clear; a slow wish lets friction stop the ship.
    const float t = 0.2f;
    scriptedInput::setKeyDown(37, v.x < -t);
    scriptedInput::setKeyDown(39, v.x > t);
    scriptedInput::setKeyDown(38, v.y < -t);
    scriptedInput::setKeyDown(40, v.y > t);
  }

  void aim(game& g, const player& ship) {
    // Nearest first; after a long spell without a kill the bot turns to the next nearest, and so
    // on, so one enemy it cannot hit never holds up the wave.
    if (g.enemiesshot != kills_) {
      kills_ = g.enemiesshot;
      sinceKill_ = 0;
    }
    ++sinceKill_;
    candidates_.clear();
    for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it) {
      const enemybase& e = **it;
      if (e.isbullet != 0 || e.isinv != 0) continue;
      candidates_.push_back({std::hypot(e.x - ship.x, e.y - ship.y), &e});
    }
    if (candidates_.empty()) {
      scriptedInput::setMouseButton(1, false);
      return;
    }
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    const Candidate& pick = candidates_[(sinceKill_ / kPatience) % candidates_.size()];
    const enemybase* target = pick.enemy;
    const float best = pick.distance;
    const Vec vel = velocityOf(*target);
    const float lead = best / kShotSpeed;
    float tx = target->x + vel.x * lead;
    float ty = target->y + vel.y * lead;
    // The shot flies toward the pointer; keep the pointer in the window along the same bearing.
    float dx = tx - ship.x;
    float dy = ty - ship.y;
    const float d = std::hypot(dx, dy);
    if (d < 1) {
      dx = 0;
      dy = -1;
    } else {
      dx /= d;
      dy /= d;
    }
    float k = std::fmax(d, 30.0f);
    auto fit = [&k](float from, float dir, float hi) {
      if (dir > 0 && from + dir * k > hi) k = (hi - from) / dir;
      if (dir < 0 && from + dir * k < 0) k = -from / dir;
    };
    fit(ship.x, dx, 799);
    fit(ship.y, dy, 599);
    if (k < 1) k = 1;
    scriptedInput::setMouse(static_cast<int>(std::lround(ship.x + dx * k)),
                            static_cast<int>(std::lround(ship.y + dy * k)));
    scriptedInput::setMouseButton(1, true);
  }

  // Movement of an enemy over the last frame, from where the bot saw it then.
  Vec velocityOf(const enemybase& e) const {
    auto it = last_.find(&e);
    if (it == last_.end()) return {};
    const float vx = e.x - it->second.at.x;
    const float vy = e.y - it->second.at.y;
    // A jump (a respawn, a shuffle after a death) is no velocity.
    if (vx * vx + vy * vy > 40 * 40) return {};
    return {vx, vy};
  }

  void remember(game& g) {
    last_.clear();
    for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it)
      last_[(*it).get()] = {*it, {(*it)->x, (*it)->y}};
  }

  struct Seen {
    // Holds the object's storage for a frame, so no newcomer can take its address and be mistaken
    // for it: the bot plays the same way whatever the heap looks like.
    std::weak_ptr<enemybase> keep;
    Vec at;
  };
  std::unordered_map<const enemybase*, Seen> last_;

  static constexpr int kPatience = 300;  // frames without a kill before the next target
  struct Candidate {
    float distance;
    const enemybase* enemy;
  };
  std::vector<Candidate> candidates_;
  int kills_ = 0;
  int sinceKill_ = 0;
};

}  // namespace bot
