#pragma once
// One tutorial run: five scripted lessons played on the game's own machinery, squeezed into the top
// 420 units of the arena with the instruction panel below. The front end sets tutorialRunning,
// creates it, calls createent once, Update every frame until it returns 1, then Free. Nothing of a
// run is stored.
#include <memory>
#include <string>

#include "platform/tlist.h"
#include "play/game.h"
#include "play/tutorialtext.h"

class tutorial : protected game {
 public:
  int allowsuicide = 0;   // the suicide control works only once stage 5 has taught it
  int tutorialtimer = 0;  // the stage clock
  int tutorialended = 0;
  int tutorialStage = 0;  // 1 to 5 once createent has run
  TList<tutorialText> tutorialtextlist;

  // The game's state the lessons run on.
  using game::bgspin;
  using game::bonuslist;
  using game::border;
  using game::border2;
  using game::camx;
  using game::camy;
  using game::canexit;
  using game::combo;
  using game::deathtimer;
  using game::enemylist;
  using game::exittimer;
  using game::explosionlist;
  using game::gamequit;
  using game::gametimer;
  using game::glbulletlist;
  using game::glshraplist;
  using game::GotLasers;
  using game::invinciblenumber;
  using game::lasercount;
  using game::lasers;
  using game::light2;
  using game::light3;
  using game::lives;
  using game::mousesphere;
  using game::multicount;
  using game::multiplier;
  using game::p1;
  using game::playerdying;
  using game::playerInvincible;
  using game::rescuablelist;
  using game::rescuablenumber;
  using game::saidcool;
  using game::score;
  using game::shraplist;
  using game::suicide;
  using game::textlist;
  using game::tripleshots;
  TList<bullet>& bulletList = bulletlist;
  TEntity& cament = camEnt;
  TList<glsprite>& glSpritelist = glspritelist;

  tutorial();

  static std::shared_ptr<tutorial> Create();
  void createent();
  // Prepares the arena and moves on to the next stage.
  void setupStage();
  // Frees every entity and object of the run.
  void Free();
  // After a lost life: the ship back, and the stretch of the stage that killed it comes again.
  void Reset() override;
  // One frame; 1 when the run is over (stage 5 done, no life left, or quit from the pause screen).
  int Update();

 protected:
  void killBonuses(enemybase& enemy) override;

 private:
  void spinBackground();
  void suicideControl();
  void smartBomb();
  void holdPointer();
  void drawHud();
  void drawPanel();
  void drawLines();
  // The current stage's lines and steps for this value of the stage clock; 1 when the tutorial is
  // complete.
  int runScript();
  int stageOne();
  int stageTwo();
  int stageThree();
  int stageFour();
  int stageFive();
  void line(float y, float size, float life, const std::string& text);
  void flash(float x, float y, int g);
  // A red flash at a random point of the left strip, which it reports.
  void stripFlash(float* x = nullptr, float* y = nullptr);
  void alarm();
  void stageGrunt(float x, float y, const char* image);
  void freeEnemies();
  void removePods();
  void removeBonuses();
  void nextStage(int stage);
};
