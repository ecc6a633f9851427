#pragma once
// enemybase: every hostile object of the arena (enemy kinds, mesh projectiles, bosses). The game
// and the tutorial drive all of them through these virtuals, in this order each unpaused frame:
// Update, addeffects, checkselfcollisions, keepinbounds, then the shot tests (checkcollisions,
// damage, nudge or makeExplosions/Free/tripleval/getbonus) and checkplayercollisions.
#include <memory>
#include <string>

#include "platform/scene.h"
#include "platform/tlist.h"
#include "ruzirurevozido/ruzirurevozido.h"

class player;
class rescuable;
class glbullet;
class glshrap;
class shrapnel;
class explosion;
class bonus;

class enemybase;
using EnemyList = TList<enemybase>;
using PodList = TList<rescuable>;
using QuadShotList = TList<glbullet>;
using SparkList = TList<glshrap>;
using MeshParticleList = TList<shrapnel>;
using ExplosionList = TList<explosion>;
using BonusList = TList<bonus>;

class enemybase {
 public:
  enemybase() = default;
  enemybase(const enemybase&) = delete;
  enemybase& operator=(const enemybase&) = delete;
  virtual ~enemybase() = default;

  float x = 0;
  float y = 0;
  float Angle = 0;   // heading: a step adds (cos, sin) of it
  float radius = 0;  // this frame's step length (homing kinds), distance flown (projectiles)
  rect collrect;
  float energy = 1;
  int value = 10;
  TMesh entity;
  TMesh e;
  float speed = 1;
  int attacktimer = 0;
  float firerate = 0;
  int canNudge = 1;
  int orbit = 0;
  int isbullet = 0;
  int isinv = 0;
  int time = 0;
  int isgen = 0;
  int bulletinv = 0;
  int isCrawl = 0;
  int originalenergy = 0;

  // Each kind also has its own type function:
  //   static std::shared_ptr<kind> Create(float x, float y, const std::string& image, float speed,
  //                                       float fifth, float firing);
  // One frame of the kind; 1 asks the owner to drop it (no score, explosion or bonus).
  virtual int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
                     QuadShotList& quadShots) = 0;
  virtual void setoriginalenergy();
  virtual int checkplayercollisions(const rect& r);
  virtual int checkcollisions(const rect& r);
  virtual void checkselfcollisions(EnemyList& enemies);
  // 1 when this destroys the object (energy 0 counts).
  virtual int damage(float amount, MeshParticleList& shrap);
  virtual void keepinbounds();
  virtual void nudge();
  virtual void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap);
  virtual void addeffects(MeshParticleList& shrap, SparkList& sparks);
  virtual void shuffle();
  // The kind Parts spell it createent or createEnt; it is one operation.
  virtual void createEnt();
  void createent() { createEnt(); }
  virtual int tripleval();
  virtual void getbonus(BonusList& bonuses);
  virtual void skippause();
  virtual int getEntity();
  // Frees the meshes and clears their handles.
  virtual void Free();

  // ---- Steps the kinds share ----
  // Turns toward the ship, copies speed into radius, counts time and, past 60, steps.
  void homingStep(const player& ship);
  // orbit += 6, turns the main mesh to the rocking pitch with the given roll, places it at (x, -y, 0).
  void rockingTilt(float roll, float k = 10);
  // The rocking pitch for a phase in degrees: getAngle(0, 0, k, 1.5 sin(phase)) - 100.
  static float rockingPitch(float phase, float k = 10);
  // attacktimer += 1; at the start of every Update.
  void firingClockTick() { attacktimer += 1; }
  // The fire test of the firing clock: time above 90, firerate above 0, attacktimer a multiple.
  bool firingClockReady() const;
  // A random point outside the arena's centre ninth, drawn in the wave spawner's order.
  static void spawnPoint(float& px, float& py);
};
