#pragma once
// One game, from its starting wave to game over, completion after wave 50, or quit. The front end
// creates it, calls cent once, then Update every frame until it returns 1, then freeall.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene.h"
#include "platform/tlist.h"
#include "play/enemybase.h"

class bullet;
class cText;
class glsprite;
class waveData;

class game {
 public:
  game();
  game(const game&) = delete;
  game& operator=(const game&) = delete;
  virtual ~game();

  int gamecompleted = 0;
  int gamequit = 0;
  int startwave = 0;
  int totalCombo = 0;
  int totalSuicide = 0;
  int totalDeath = 0;
  int totalBullets = 0;
  int GotLasers = 0;
  int timeTicker = 0;
  int Seconds = 0;
  int Minutes = 0;
  QuadShotList glbulletlist;
  TMesh mousesphere;
  TList<cText> textlist;
  int saidcool = 0;
  int suicide = 0;
  int enemiesshot = 0;
  int liveslost = 0;
  int triplecount = 0;
  int scorecount = 0;
  int lifecount = 0;
  TEntity camEnt;
  TMesh border;
  TMesh border2;
  TLight light2;
  TLight light3;
  float camx = 400;
  float camy = 300;
  float bgspin = 0;
  TList<waveData> wavelist;  // never filled
  TList<glsprite> glspritelist;
  int level = 0;  // 0-based file index before setupwave, then the 1-based wave number
  int invinciblenumber = 0;
  int gametimer = 0;
  int tripleshots = 0;
  std::shared_ptr<player> p1;
  MeshParticleList shraplist;
  TList<bullet> bulletlist;
  PodList rescuablelist;
  EnemyList enemylist;
  ExplosionList explosionlist;
  SparkList glshraplist;
  int old_ms = 0;
  int renders = 0;
  int fps = 0;
  int time = 0;
  BonusList bonuslist;
  int64_t score = 0;
  int multiplier = 1;
  int combo = 0;
  int lives = 3;
  int lasers = 0;
  int lasercount = 0;
  int multicount = 100;
  int bulletsActive = 0;
  int canexit = 0;
  int exittimer = 180;
  int playerInvincible = 0;
  int rescuablenumber = 0;
  int playerdying = 0;
  int deathtimer = 0;

  static std::shared_ptr<game> Create(int startwave);
  void cent();
  // The camera target, borders, lights and ship meshes; the warp begins.
  void createArenaEntities();
  // The fade starts black and the camera looks at the arena.
  void setupPlayCamera();
  void freeall();
  void setupwave();
  // Quad shots cleared, the cursor, the borders (borderWidth across, centred on arena y borderY) and
  // the camera target set up for a wave.
  void setupArena(float borderWidth, float borderY);
  // Frees and drops every pod, enemy, shot, explosion, bonus, mesh particle and floating text.
  void clearArena();
  virtual void Reset();
  // The first steps of Reset: warp stars, enemies shuffled, projectiles and generators dropped,
  // quad shots, texts and effects cleared.
  void clearAfterDeath();
  // A death (not a suicide) costs a life, the weapon upgrades and the multiplier.
  void deathPenalty();
  // Appends the bosses of the wave being set up.
  void spawnBosses();
  // Camera, wave clock and death sequence back to the start; the ship still and centred.
  void restartClocks();
  // One frame; 1 when the game is over, completed or quit.
  int Update();

  // ---- Steps of the frame, in the order Update runs them ----
  void playMusic();
  void tickClock();
  void updateBackgroundStars();
  void updateCamera();
  // The death sequence; 1 when it ends with no life left.
  int updateDeath();
  void updateBackgroundSpheres();
  void spinBackgroundSpheres();
  void shipSparkles();
  void checkSuicide();
  void fire();
  // A shot also goes when its y passes bottom.
  void updateShots(float bottom = 600);
  void updateBonuses();
  void enemyPass();
  void updatePods();
  void updateMeshParticles();
  void updateExplosions();
  void allPodsBonus();
  // Every pod collected: "Cool!" while enemies are left, the bonus once, then the exit is open.
  void podsBonus(int amount);
  // The exit sequence; 1 when it completes the game.
  int exitSequence();
  void laserAward();
  void multiplierStep();
  void updateCursor();
  // Room made ahead for the wave end to turn every quad shot into an explosion in one frame.
  void readyForBurst();
  void drawParticles();
  void drawHud();
  // The heads-up display's drawing state and its next-multiplier line, shared with the tutorial's.
  void hudStyle();
  std::string nextMultiText() const;
  void drawTexts();
  void fade();
  // Esc and the pause screen; 1 on Q while paused.
  int pauseScreen();
  // The cover and the three lines of the pause screen.
  void drawPauseScreen();

  // ---- Events the frame settles ----
  void startSuicide(float explosionSize);
  // The right mouse button, else the joystick's suicide button, starts a suicide.
  void suicideControls();
  void shipDies();
  // A player shot destroys or only hits an enemy; the iterators stand on the two objects.
  void killEnemy(EnemyList::iterator& enemyIt, const std::shared_ptr<enemybase>& enemy,
                 TList<bullet>::iterator& shotIt, const std::shared_ptr<bullet>& shot);
  void hitEnemy(enemybase& enemy, TList<bullet>::iterator& shotIt, const std::shared_ptr<bullet>& shot);
  // The kill counters and the bonuses a kill drops.
  virtual void killBonuses(enemybase& enemy);
  // A destroyed enemy's score and its floating text, offset by the camera.
  void scoreKill(const enemybase& enemy);
  void enemyContact(EnemyList::iterator& enemyIt, const std::shared_ptr<enemybase>& enemy);
  void takeBonus(int bonusType);
  void completionAchievements();
  // Drops every player shot, explosion, bonus and mesh particle, freeing their meshes.
  void clearEffects();
  // A rising floating text, in normalFont or bigFont.
  void floatingText(float tx, float ty, float size, const std::string& message, bool big = false);
  void explosionAt(float ex, float ey, int r, int g, int b, int n, float size, int small);
};

// Frees and drops every object of a list whose objects own meshes.
template <class T>
void freeAll(TList<T>& list) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    (*it)->Free();
    it.remove();
  }
}

// The 30 sparks a player shot throws back from each arena edge it crossed (bottom: the floor's y).
void shotWallSparks(const bullet& shot, SparkList& sparks, float bottom = 600);
// The ring of 8 slow sparkles around the ship (invincibility, wave end).
void shipSparkRing(const player& ship, SparkList& sparks, int r, int g, int b, float scale, bool randomGreen);
