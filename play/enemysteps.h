#pragma once
// Steps that several enemy kinds repeat inside their own Update: the shooters' frame, the hives,
// the bouncers, the wall crawlers and the bosses. Each kind's Update says which it uses and in
// what order. wallcrawler and bossbase hold what the two crawlers and the two bosses share; they
// are abstract, never kinds of their own.
#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/runtime.h"
#include "play/enemybase.h"
#include "play/player.h"
#include "shell/globals.h"

// A new enemy at (x, y) with the fields most kinds' Create sets; its box stays empty until its
// first Update.
template <class Kind>
std::shared_ptr<Kind> newEnemy(float x, float y, float speed, float firing, float energy, int value) {
  auto e = std::make_shared<Kind>();
  e->x = x;
  e->y = y;
  e->speed = speed;
  e->firerate = firing;
  e->collrect = rect::Create(0, 0, 0, 0);
  e->energy = energy;
  e->value = value;
  return e;
}

// The enemy shot sound on its own channel, keeping the returned channel.
void playShotSound(float volume);

// Collision box of the given size centred on (cx, cy).
rect centredBox(float cx, float cy, float size);

// The white kill explosion of the given size (count argument 16).
void killExplosion(ExplosionList& explosions, float x, float y, float size);

// A copy of a kind's template: scaled, grey (150, 150, 150), shininess 1.
TMesh greyModel(const TMesh& templ, float sx, float sy, float sz);

// The orbiter model shared by orbiters and straights, turned to 2 x attacktimer on every axis.
TMesh orbiterModel(int attacktimer);

// ---- Shooters -------------------------------------------------------------------------------
// The frame every shooting kind shares: firing clock, homing, turn() (which also places the
// model), the volley when the clock fits, then the collision box.
template <class Turn, class Volley>
void shooterFrame(enemybase& e, const player& ship, float box, Turn&& turn, Volley&& volley) {
  e.firingClockTick();
  e.homingStep(ship);
  turn();
  if (e.firingClockReady()) volley();
  e.collrect = centredBox(e.x, e.y, box);
}

// ---- Hives (shuriken and grunt generators) ----------------------------------------------------
// Clock, spin, homing, 60 by 60 box, the model turned to (0, ang, ang) and placed.
void hiveMove(enemybase& e, float& ang, const player& ship);
// A ring of eight orange to yellow mesh particles, every third frame after frame 60.
void hiveRing(const enemybase& e, MeshParticleList& shrap);
// The hives release only while the enemy list holds fewer than this many objects.
constexpr std::size_t kHiveListCap = 200;

// ---- Bouncers (mines, shurikens) --------------------------------------------------------------
// Velocity drawn between -speed and speed per axis; small nonzero components become full ones.
void drawBounceVelocity(float speed, float& xVel, float& yvel);
// Waits 60 frames, then moves and bounces inside 11..789 by 11..589; rebuilds the 30 by 30 box.
void bounceStep(enemybase& e, float& xVel, float& yvel);

// ---- Wall crawlers ----------------------------------------------------------------------------
// Walls: 1 top, 2 right, 3 bottom, 4 (and any other value) left.
inline bool slidesAlongX(int wall) {
  return wall == 1 || wall == 3;
}
// Puts the enemy on its wall with its firing heading; one random draw along the wall.
void placeOnWall(enemybase& e, int wall);
// Past frame 60: 2 units a frame toward the ship's coordinate along the wall.
void slideAlongWall(enemybase& e, int wall, const player& ship);
// The side-wall turn of both crawler kinds: (0, -80, 90) on the right, (0, -280, 90) on the left.
void turnOnSideWall(const enemybase& e, int wall);
// Places the model with a half-unit shiver (y drawn first).
void placeShivering(const enemybase& e);
// Twenty yellow muzzle sparks at the enemy.
void muzzleSparks(const enemybase& e, SparkList& sparks);

// What the crawler and the triple crawler share: the wall they sit on, held every frame; they
// neither push nor are knocked back; muzzle sparks on the volley frames; a restart only restarts
// their wait.
class wallcrawler : public enemybase {
 public:
  int Sort = 0;  // the wall: 1 top, 2 right, 3 bottom, 4 left

  void checkselfcollisions(EnemyList& enemies) override;
  void keepinbounds() override;
  void nudge() override;
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void shuffle() override;

 protected:
  // Sort from the wall number, the firing interval and the shared values; placed on the wall.
  template <class Kind>
  static std::shared_ptr<Kind> onWall(float wall, float firing) {
    auto e = newEnemy<Kind>(0, 0, 1, firing, std::min(5 * difficulty, 20), 100);
    e->Sort = floatToInt(wall);
    placeOnWall(*e, e->Sort);
    return e;
  }
};

// ---- Bosses -----------------------------------------------------------------------------------
struct BossTraits {
  float halfWidth;       // of the ellipse around (400, 100); the half-height is 50
  float yaw;             // of the model
  float singleInterval;  // mode 1 interval after a switch
  float ringInterval;    // mode 2 interval
  float ringSpeed;
  int ghostMesh;
  float explosionSize;
  const TMesh* model;
};

// What the two bosses share: the ellipse, the mode clock, rings, ghosts and their entities. A
// boss neither pushes nor is knocked back, and a restart only restarts its wait.
class bossbase : public enemybase {
 public:
  int mode = 1;      // 1 single shots, 2 rings
  int anglemod = 1;  // degrees added to Angle each moving frame

  virtual const BossTraits& traits() const = 0;

  void checkselfcollisions(EnemyList& enemies) override;
  void nudge() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  // One magenta ghost of the model a frame.
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void shuffle() override;
  // The model and its blue halo.
  void createEnt() override;

 protected:
  // Arguments as the kinds' Create: angular step, starting angle, firing interval.
  template <class Kind>
  static std::shared_ptr<Kind> make(float step, float startAngle, float firing, float energy, int value) {
    auto b = newEnemy<Kind>(0, 0, 1, firing, energy, value);
    b->anglemod = floatToInt(step);
    b->Angle = startAngle;
    b->attacktimer = randomInt(0, 120);
    b->onEllipse();
    return b;
  }
  // Places (x, y) on the ellipse at Angle.
  void onEllipse();
  // time, and past frame 60 the mode clock and the step along the ellipse.
  void move();
  // Turns the model (nod and roll) and places it and the halo.
  void place();
  // The frame's volley when the clock fits: single() then the sound in mode 1, the sound then
  // the 36 shots of a ring in mode 2.
  template <class Single>
  void fire(QuadShotList& shots, Single&& single) {
    if (!firingClockReady()) return;
    if (mode == 1) {
      single();
      playShotSound(1);
    } else if (mode == 2) {
      playShotSound(1);
      ring(shots);
    }
  }
  void ring(QuadShotList& shots);
};
