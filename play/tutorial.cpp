/*
 * Plays a five stage lesson, one frame for each call of Update. A frame runs the game unless
 * paused, draws it, then advances tutorialtimer and runs the script, which creates text and spawns
 * enemies, pods or bonuses at set times. Most stages end when their wave is gone, the third and
 * fifth by the clock alone. Reset rewinds that clock after a death so that a wave can be tried
 * again. createent must come before the first Update, and much of the state, such as lives and
 * multiplier, is global.
 */
#include "play/tutorial.h"

#include <span>

#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "play/bonus.h"
#include "play/controls.h"
#include "play/grunt.h"
#include "play/player.h"
#include "play/rescuable.h"
#include "play/spreader.h"
#include "play/warpstars.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// One instruction line of the script: created when the stage clock reads t.
struct Line {
  // Matched by equality, so a line whose time the clock jumps over is not created.
  int t;
  // In units of the 600 high virtual screen; line() scales it to the display.
  float y;
  float size;
  // The very large values keep a line up until the list is cleared, by nextStage or by stage five
  // at 2200.
  float life;
  const char* text;
};

// The alert at 2910 goes with the grunts that stageOne creates on the same tick; change both
// together.
constexpr Line kStageOneLines[] = {
    {1, 450, 1, 20, "How To Play!"},
    {200, 450, 1, 120, "Movement!"},
    {210, 490, 0.8f, 60, "Move your ship using the arrow keys, the W, A, S and D"},
    {215, 520, 0.8f, 60, "keys. If you are using a joystick or controller,"},
    {220, 550, 0.8f, 60, "use the the left thumbstick "},
    {810, 490, 0.8f, 60, "If you are unhappy with these keys, you can change"},
    {815, 520, 0.8f, 60, "them to whatever you like in the setup menu"},
    {1400, 450, 1, 150, "Aiming and Shooting!"},
    {1410, 490, 0.8f, 60, "Move you mouse to aim your ship. if you are using a "},
    {1415, 520, 0.8f, 60, "joystick or controller, use the right stick or"},
    {1420, 550, 0.8f, 60, "buttons to aim."},
    {2010, 490, 0.8f, 90, "Hold down the left mouse button to shoot! Aiming and"},
    {2015, 520, 0.8f, 90, "shooting are independent of movement. This means you"},
    {2020, 550, 0.8f, 90, "can move and shoot in different directions!."},
    {2910, 450, 1, 11160, "ALERT! "},
    {2910, 490, 0.8f, 11160, "Watch out! Here come some enemies! "},
    {2915, 520, 0.8f, 11160, "Shoot them all to procede!"},
};

// Reset can rewind to 2131, which is past the line at 2130 but before those at 2135 and 2140, so
// these two are created again.
constexpr Line kStageTwoLines[] = {
    {1, 490, 2, 20, "OK! :)"},
    {220, 450, 1, 2500000, "Power Ups!"},
    {230, 490, 0.8f, 60, "These are power pods!"},
    {235, 520, 0.8f, 60, "They appear on every level, and are key to obtaining"},
    {240, 550, 0.8f, 60, "high scores and special weaponary!"},
    {930, 490, 0.8f, 60, "If you collect more than half of the pods on any"},
    {935, 520, 0.8f, 60, "level, you get the laser weapon upgrade! this is much"},
    {940, 550, 0.8f, 60, "more powerful than your standard gun!"},
    {1530, 490, 0.8f, 60, "If you collect ALL the pods in a level, you"},
    {1535, 520, 0.8f, 60, "trigger the SMART BOMB, which kills all enemies!"},
    {1540, 550, 0.8f, 60, "You also get a big score bonus!"},
    {2130, 490, 0.8f, 60000, "Watch out! Enemies approaching!"},
    {2135, 520, 0.8f, 60000, "Try to collect ALL the pods to activate the "},
    {2140, 550, 0.8f, 60000, "SMART BOMB"},
};

// The bonus texts follow the order in which stageThree drops kinds 1 to 4.
constexpr Line kStageThreeLines[] = {
    {1, 490, 2, 20, "OK! :)"},
    {220, 450, 1, 2500000, "Power Ups!"},
    {230, 490, 0.8f, 30, "Next up are Bonus Items!"},
    {235, 520, 0.8f, 30, "These appear seemingly at random"},
    {240, 550, 0.8f, 30, "when you destroy enemies!"},
    {630, 490, 0.8f, 60, "Bonuses come in 3 flavours"},
    {635, 520, 0.8f, 60, "These yellow ones are Score bonuses, and once"},
    {640, 550, 0.8f, 60, "collected they add extra points to your score!"},
    {1235, 520, 0.8f, 60, "Red bonuses give you extra lives!"},
    {2135, 520, 0.8f, 60, "Blue bonuses give you Triple Shots!"},
    {2735, 490, 0.8f, 60, "Green Bonuses Make you INVINCIBLE!"},
    {2740, 520, 0.8f, 60, "They also give you Tripleshots and lasers!"},
};

constexpr Line kStageFourLines[] = {
    {1, 450, 1, 2500000, "Scoring!"},
    {210, 490, 0.8f, 40, "You score points for everything you shoot"},
    {215, 520, 0.8f, 40, "and collect! Everything you score in affected"},
    {220, 550, 0.8f, 40, "by you score multiplier!"},
    {710, 490, 0.8f, 40, "You can increase your score multiplier by killing"},
    {715, 520, 0.8f, 40, "enemies. the number in the bottom right tells you"},
    {720, 550, 0.8f, 40, "how many you need to kill before it increases!"},
    {1110, 490, 0.8f, 40000, "Watch out! enemies approaching!"},
    {1115, 520, 0.8f, 40000, "Shoot these enemies and increase your multiplier!"},
    {1120, 550, 0.8f, 40000, "Keeping your multiplier up is key to high scores!"},
};

constexpr Line kStageFiveLines[] = {
    {1, 490, 2, 20, "OK! :)"},
    {220, 450, 1, 2500000, "Suicide!"},
    {230, 490, 0.8f, 60, "When you loose a life, you score multiplier goes"},
    {245, 520, 0.8f, 60, "Back to 1, and you loose your weapons."},
    {910, 490, 0.8f, 60, "Sometimes you get in a tricky spot and can't escape."},
    {915, 520, 0.8f, 60, "When this happens you can use suicide to preserve "},
    {920, 550, 0.8f, 60, "your multiplier and weapon upgrades!"},
    {1510, 490, 0.8f, 40000, "Avoid being killed by these enemy bullets and loosing"},
    {1515, 520, 0.8f, 40000, "your power ups! Press the right mouse button or"},
    {1520, 550, 0.8f, 40000, "your joystick suicide button to commit suicide!"},
    {2250, 490, 0.8f, 60, "Nice Job!"},
    {2255, 520, 0.8f, 60, "Be careful though, Suicide cost 2 lives instead of 1!"},
    {2910, 490, 0.8f, 40, "That's all you need to know!"},
    {2915, 520, 0.8f, 40, "At the end of each game you are awarded skill points!"},
    {2920, 550, 0.8f, 40, "You can track you progress on the scores screen!"},
    {3320, 550, 0.8f, 40, "Good Luck!"},
};

// The four left columns by the four rows, column by column.
constexpr float kColumns[] = {20, 70, 120, 170};
// Stage one uses these rows alone, along both side edges.
constexpr float kRows[] = {50, 150, 250, 350};

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

tutorial::tutorial() {
  lasercount = 5;
  // Must equal the number of pods stageTwo creates at 2500, because smartBomb waits for combo to
  // reach it.
  rescuablenumber = 11;
}

std::shared_ptr<tutorial> tutorial::Create() {
  return std::make_shared<tutorial>();
}

void tutorial::createent() {
  createArenaEntities();
  setupStage();
  setupPlayCamera();
}

// Run once, from createent. Later stages start through nextStage, which does not clear the arena.
void tutorial::setupStage() {
  // Steps on from the number already held, so it must be 0 beforehand for the lesson to open at
  // stage 1.
  tutorialStage += 1;
  setupArena(75, 210);
  clearArena();
  restartClocks();
  playerInvincible = 0;
  lasers = 0;
  combo = 0;
  canexit = 0;
  exittimer = 250;
  saidcool = 0;
}

// Puts the lesson back to a point shortly before the current wave. Deaths earlier in stages one,
// two and four leave the clock alone, as no wave has to be repeated.
void tutorial::Reset() {
  clearAfterDeath();
  if (tutorialStage == 5) {
    // Back before the turrets of 1750, so the player must try again; a suicide lets the clock run
    // on to the closing texts. This reads the flag before it is cleared below.
    if (suicide != 1) tutorialtimer = 1400;
    freeEnemies();
  }
  restartClocks();
  if (suicide == 1) {
    // Suicide costs two lives but skips deathPenalty.
    lives -= 2;
    suicide = 0;
  } else {
    deathPenalty();
  }
  // Update gives control back once gametimer passes 29.
  p1->canmove = 0;
  saidcool = 0;

  if (tutorialStage == 1 && tutorialtimer > 2750) {
    // A death at 3200, say, returns to 2750: the flashes and the alarm at 2800 play again and new
    // grunts come at 2910. The old ones go first, or both waves would be present.
    tutorialtimer = 2750;
    freeEnemies();
  }
  if (tutorialStage == 2 && tutorialtimer > 2131) {
    tutorialtimer = 2131;
    freeEnemies();
    // Leftover pods would add to the 11 that stageTwo creates again at 2500.
    removePods();
  }
  if (tutorialStage == 4 && tutorialtimer > 1100) {
    tutorialtimer = 1100;
    freeEnemies();
  }
}

void tutorial::Free() {
  freeall();
}

// ---- The frame ---------------------------------------------------------------------------------

int tutorial::Update() {
  // A pause stops the game and the script, but everything below is still drawn.
  if (paused == 0) {
    // Repeats the music when it ends, and also starts it again after a pause has stopped it.
    if (!channelPlaying(lifeIsPainMusicChannel))
      lifeIsPainMusicChannel = playSoundOnChannel(lifeIsPainMusic, lifeIsPainMusicChannel, 1, 1);
    gametimer += 1;
    updateCamera();
    spinBackground();
    updateBackgroundStars();
    // Leaves before begin2D, so there is no end2D to match.
    if (updateDeath() == 1) return 1;
    if (gametimer > 29) p1->canmove = 1;
    // Follows the line that grants movement so that a dying ship stays locked.
    if (playerdying == 1) p1->canmove = 0;
    p1->Update(camx, camy);
    // The panel starts at 430, so the ship is held above it. Clearing yvel stops its inertia from
    // pressing on downward.
    if (p1->y > 415) {
      p1->y = 414;
      p1->yvel = 0;
    }
    if (playerInvincible == 1 && gametimer % 3 == 0) shipSparkRing(*p1, glshraplist, 0, 255, 0, 4.2f, false);
    suicideControl();
    fire();
    updateShots(420);
    updateBonuses();
    enemyPass();
    updatePods();
    updateMeshParticles();
    updateExplosions();
    smartBomb();
    laserAward();
    multiplierStep();
    holdPointer();
    updateCursor();
  }

  RenderWorld();
  drawParticles();

  begin2D();
  drawHud();
  drawTexts();
  if (keyHit(27)) {
    flushKeys();
    paused = paused == 0 ? 1 : 0;
  }
  // Read after the toggle. The frame that pauses has already run the game but not the script, and
  // the frame that resumes does the reverse, so gametimer and tutorialtimer can drift apart.
  const bool advanced = paused == 0;
  // Counted before the script runs, so a stage that starts at 0 sees 1 first, the earliest time in
  // the tables.
  if (advanced) tutorialtimer += 1;
  drawPanel();
  drawLines();
  // Comes after drawLines, so a new line first shows on the next frame.
  if (advanced && runScript() == 1) {
    end2D();
    return 1;
  }
  resetDrawing();
  setFont(normalFont);
  fade();
  resetDrawing();
  updateWarpStars();
  if (paused == 1) {
    drawPauseScreen();
    if (keyHit(81)) {
      // Sets this run's return of 1 apart from the one at the end of the script.
      gamequit = 1;
      end2D();
      return 1;
    }
    if (channelPlaying(lifeIsPainMusicChannel)) stopChannel(lifeIsPainMusicChannel);
  }
  end2D();
  return 0;
}

void tutorial::spinBackground() {
  EntityColor(bgSphere1, 0, 255, 255);
  EntityColor(bgSphere2, 0, 255, 255);
  spinBackgroundSpheres();
}

void tutorial::suicideControl() {
  // stageFive switches allowsuicide on at 1750. A suicide that Reset has not yet dealt with blocks
  // a second one.
  if (allowsuicide != 1 || gametimer <= 30 || playerInvincible != 0 || playerdying != 0 || suicide != 0 ||
      tutorialended != 0)
    return;
  suicideControls();
}

void tutorial::killBonuses(enemybase& en) {
  // Bonuses are first explained in stage three, so earlier kills leave none.
  if (tutorialStage < 3) return;
  en.getbonus(bonuslist);
  // Both draws are made on every kill, though the kind matters only about once in 50.
  const int chance = randomInt(0, 50);
  const int kind = randomInt(1, 4);
  if (chance == 20) bonuslist.addLast(bonus::Create(en.x, en.y, kind));
}

void tutorial::smartBomb() {
  // Pods of the opening lesson count too: about 14 appear between 220 and 1500, so this can happen
  // before the wave.
  if (combo != rescuablenumber) return;
  // At difficulty 1 with multiplier 2 the value is 20000.
  podsBonus(difficulty * 10000 * multiplier);
  if (tutorialStage != 2) return;
  for (auto it = enemylist.begin(); it != enemylist.end(); ++it) {
    // The copied pointer keeps the enemy alive until its explosions are made and its entity freed.
    // Emptying the list is also what lets stageTwo finish.
    auto en = *it;
    en->makeExplosions(explosionlist, shraplist);
    en->Free();
    it.remove();
  }
  if (tutorialtimer > 2300) endnoiseChannel = playSoundOnChannel(endnoiseSound, endnoiseChannel, 1, 1);
}

// The aim stays above the instruction panel.
void tutorial::holdPointer() {
  if (!mouseScheme()) return;
  // The test is in arena units but moveMouse takes display pixels: with yScale 2 the pointer goes
  // to 858. Using 429 keeps it just inside the limit.
  if (arenaMouseY() > 430) moveMouse(mouseX(), static_cast<int>(429 * yScale));
}

// The game's display without its time, frame-rate and wave lines, the bottom row raised above the
// instruction panel and the stage in the wave's place.
void tutorial::drawHud() {
  hudStyle();
  drawText("SCORE: " + longToString(score), 10 * xScale, 10 * yScale);
  drawTextCentred("MULTI: " + intToString(multiplier), 400 * xScale, 410 * yScale, 1);
  drawText("LIVES: " + intToString(lives), 700 * xScale, 10 * yScale);
  drawText(nextMultiText(), 650 * xScale, 410 * yScale);
  drawTextCentred("Stage: " + intToString(tutorialStage), 400 * xScale, 10 * yScale, 1);
}

void tutorial::drawPanel() {
  resetDrawing();
  // With the handle at the top left, y 430 is the panel's upper edge, and the negative scale
  // further down draws upward from 600.
  setImageHandle(containerTop2Image, 0, 0);
  setScale(xScale, 0.5f * yScale);
  drawImage(containerTop2Image, 10 * xScale, 430 * yScale, 0);
  setImageHandle(containerSides2Image, 0, 0);
  setScale(xScale, 2.1f * yScale);
  drawImage(containerSides2Image, 10 * xScale, 455 * yScale, 0);
  // The top edge again, mirrored, closes the panel at the bottom.
  setScale(xScale, -0.5f * yScale);
  drawImage(containerTop2Image, 10 * xScale, 600 * yScale, 0);
  resetDrawing();
  setFont(normalFont);
}

void tutorial::drawLines() {
  for (auto it = tutorialtextlist.begin(); it != tutorialtextlist.end(); ++it)
    if ((*it)->do_() == 1) it.remove();
  resetDrawing();
  setFont(normalFont);
}

// ---- The stage script --------------------------------------------------------------------------

int tutorial::runScript() {
  struct Stage {
    std::span<const Line> lines;
    int (tutorial::*steps)();
  };
  static constexpr Stage kStages[] = {
      {kStageOneLines, &tutorial::stageOne},     {kStageTwoLines, &tutorial::stageTwo},
      {kStageThreeLines, &tutorial::stageThree}, {kStageFourLines, &tutorial::stageFour},
      {kStageFiveLines, &tutorial::stageFive},
  };
  // The table below has five entries, so any other number must not be used as an index.
  if (tutorialStage < 1 || tutorialStage > 5) return 0;
  const Stage& stage = kStages[tutorialStage - 1];
  // Lines come before the steps because a step may call nextStage, which clears the text and
  // resets the clock.
  for (const Line& l : stage.lines)
    if (l.t == tutorialtimer) line(l.y, l.size, l.life, l.text);
  return (this->*stage.steps)();
}

int tutorial::stageOne() {
  const int t = tutorialtimer;
  const float sides[] = {20, 780};
  // Every fifth tick from 2755 to 2925 marks the eight places where the grunts appear.
  if (t > 2750 && t < 2930 && t % 5 == 0)
    for (float x : sides)
      for (float y : kRows) flash(x, y, 0);
  if (t == 2800) alarm();
  if (t == 2910)
    for (float x : sides)
      for (float y : kRows) stageGrunt(x, y, "grunt1");
  // The time test is needed because the list is also empty before the wave.
  if (t > 2910 && enemylist.empty()) nextStage(2);
  return 0;
}

int tutorial::stageTwo() {
  const int t = tutorialtimer;
  auto pod = [this](int xmin) {
    // x is drawn before y, each in its own statement, so the order of the draws is fixed.
    const int x = randomInt(xmin, 780);
    const int y = randomInt(20, 410);
    flash(static_cast<float>(x), static_cast<float>(y), 255);
    rescuablelist.addLast(rescuable::Create(static_cast<float>(x), static_cast<float>(y)));
  };
  // The window follows the script clock, but the spacing follows gametimer, so the pods need not
  // fall on multiples of 90 in t.
  if (t > 220 && t < 1500 && gametimer % 90 == 0) pod(20);
  // Pods taken during the lesson must not count toward the 11 of the wave.
  if (t == 2130) {
    combo = 0;
    lasers = 0;
    GotLasers = 0;
    removePods();
  }
  // Warns of the 16 grunts due at 2500 on the left; the pods come at x 500 and beyond, so the
  // player has to cross over.
  if (t > 2131 && t < 2560 && t % 15 == 0)
    for (float x : kColumns)
      for (float y : kRows) flash(x, y, 0);
  if (t == 2400) alarm();
  if (t == 2500) {
    for (float x : kColumns)
      for (float y : kRows) stageGrunt(x, y, "grunt1");
    for (int i = 0; i < 11; ++i) pod(500);
  }
  if (t > 2501 && enemylist.empty()) {
    combo = 0;
    lasers = 0;
    GotLasers = 0;
    nextStage(3);
  }
  return 0;
}

int tutorial::stageThree() {
  const int t = tutorialtimer;
  auto drop = [this](int kind) {
    const int y = randomInt(20, 400);
    const int x = randomInt(20, 780);
    bonuslist.addLast(bonus::Create(static_cast<float>(x), static_cast<float>(y), kind));
  };
  // Between 2700 and 2800 two windows overlap, so kinds 3 and 4 drop together.
  const bool due = gametimer % 60 == 0;
  if (t > 500 && t < 1100 && due) drop(1);
  if (t > 1300 && t < 2000 && due) drop(2);
  if (t > 2100 && t < 2800 && due) drop(3);
  if (t > 2700 && t < 3200 && due) drop(4);
  // No enemies here, so time alone ends the stage. The powers gained are taken away before the
  // next one.
  if (t == 3500) {
    playerInvincible = 0;
    removeBonuses();
    lasers = 0;
    GotLasers = 0;
    tripleshots = 0;
    nextStage(4);
  }
  return 0;
}

int tutorial::stageFour() {
  const int t = tutorialtimer;
  // These flashes fall at random in the strip and do not mark later arrivals.
  if (t > 900 && t < 1100 && t % 10 == 0) stripFlash();
  if (t == 1000) alarm();
  // One grunt every tenth tick from 1110 to 2290, 119 in all if no death rewinds the clock, each
  // exactly where its flash is.
  if (t > 1100 && t < 2300 && t % 10 == 0) {
    float x = 0;
    float y = 0;
    stripFlash(&x, &y);
    stageGrunt(x, y, "grunt2");
  }
  if (t > 2300 && enemylist.empty()) {
    combo = 0;
    GotLasers = 0;
    lasers = 0;
    // Gives the player an upgrade to protect in the suicide lesson.
    tripleshots = 1;
    playerInvincible = 0;
    removePods();
    removeBonuses();
    nextStage(5);
  }
  return 0;
}

int tutorial::stageFive() {
  const int t = tutorialtimer;
  // Set again on every tick, so a death cannot take either away for long.
  tripleshots = 1;
  multiplier = 2;
  if (t > 1200 && t < 1800 && t % 10 == 0) stripFlash();
  if (t == 1650) alarm();
  if (t == 1750) {
    allowsuicide = 1;
    currentEnemyBulletSpeed = 4;
    // Heading 0 points right and no spin is given, so all four fire across the arena from its left
    // side.
    const float turrets[][2] = {{100, 210}, {100, 110}, {100, 310}, {50, 210}};
    for (const auto& at : turrets) {
      auto turret = spreader::Create(at[0], at[1], "", 0, 0, 5);
      enemylist.addLast(turret);
      turret->spinspeed = 0;
    }
  }
  // Removes the long lasting warnings before the closing texts start at 2250.
  if (t == 2200) tutorialtextlist.clear();
  // Ends 180 ticks after the last line, whether or not turrets remain.
  return t == 3500 ? 1 : 0;
}

// ---- Script pieces -----------------------------------------------------------------------------

// A line the script creates again after a rewind lies on its earlier copy, which Reset keeps.
void tutorial::line(float y, float size, float life, const std::string& text) {
  tutorialtextlist.addLast(tutorialText::Create(400 * xScale, y * yScale, size, life, text));
}

// Red (g 0) or yellow (g 255).
void tutorial::flash(float x, float y, int g) {
  explosionAt(x, y, 255, g, 0, 16, 7, 0);
}

// Either pointer may be null. stageFour passes both to put a grunt on the flash.
void tutorial::stripFlash(float* px, float* py) {
  const int x = randomInt(20, 250);
  const int y = randomInt(20, 390);
  flash(static_cast<float>(x), static_cast<float>(y), 0);
  if (px) *px = static_cast<float>(x);
  if (py) *py = static_cast<float>(y);
}

void tutorial::alarm() {
  cockpitAlarm3Channel = playSoundOnChannel(cockpitAlarm3Sound, cockpitAlarm3Channel, 1, 1);
}

void tutorial::stageGrunt(float x, float y, const char* image) {
  enemylist.addLast(grunt::Create(x, y, image, 0.1f, 0, 0));
}

void tutorial::freeEnemies() {
  freeAll(enemylist);
}

void tutorial::removePods() {
  freeAll(rescuablelist);
}

void tutorial::removeBonuses() {
  freeAll(bonuslist);
}

// Leaves enemies, pods and bonuses in place; a stage that must not hand them on removes them
// before calling this.
void tutorial::nextStage(int stage) {
  tutorialStage = stage;
  tutorialtimer = 0;
  tutorialtextlist.clear();
}
