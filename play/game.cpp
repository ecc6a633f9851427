/*
 * Runs the waves of play: it fills the arena's lists, advances them one frame per Update, and
 * loads the next wave when the exit countdown ends. Unless paused, Update first steps the state,
 * then in every case renders the world, the particles and the 2D layer. Ship, enemies, shots and
 * pods meet through shared lists, whose entries are removed through the iterator that walks them.
 * canexit ties the steps together: the enemy pass recomputes it, the pods bonus may force it, and
 * the exit sequence acts on it, in that order. Update returns 1 when play is over.
 */
#include "play/game.h"

#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/stream.h"
#include "play/bonus.h"
#include "play/boss1.h"
#include "play/boss2.h"
#include "play/bullet.h"
#include "play/controls.h"
#include "play/ctext.h"
#include "play/explosion.h"
#include "play/glbullet.h"
#include "play/glshrap.h"
#include "play/glsprite.h"
#include "play/particlebatch.h"
#include "play/particlepool.h"
#include "play/player.h"
#include "play/rescuable.h"
#include "play/shrapnel.h"
#include "play/star2.h"
#include "play/warpstars.h"
#include "play/wavedata.h"
#include "shell/achievements.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// Stores the returned channel in the caller's variable, since playMusic and pauseScreen later
// query and stop the music through it.
void play(const Sound& sound, Channel& channel, float volume) {
  channel = playSoundOnChannel(sound, channel, volume, 1);
}

std::string plus(int amount) {
  return "+ " + intToString(amount);
}

// The yellow sparks of a shot's hit: scattered up to `scatter` around (sx, sy) in world units,
// flying along `heading` within `spread` degrees.
void hitSparks(SparkList& sparks, int count, float sx, float sy, int scatter, float heading, int spread) {
  for (int i = 0; i < count; ++i) {
    const int dx = randomInt(-scatter, scatter);
    const int dy = randomInt(-scatter, scatter);
    const int turn = randomInt(-spread, spread);
    const float speedmax = randomFloat(0, 8);
    auto s = glshrap::Create(sx + dx, sy + dy, heading + turn, 255, 255, 0, 1.0f, speedmax, 0.6f, 0.6f);
    s->grow = 1;
    sparks.addLast(s);
  }
}

}  // namespace

// Each wall is tested separately, so a shot past a corner throws two sets of 30 sparks. One
// coordinate is pinned to the wall itself, not to where the shot ended, and y is negated for world
// space: a bottom of 600 puts the sparks at -600.
void shotWallSparks(const bullet& shot, SparkList& sparks, float bottom) {
  const float a = shot.Angle;
  auto spark = [&](bool alongX, float fixed) {
    for (int i = 0; i < 30; ++i) {
      const int jitter = randomInt(-5, 5);
      const int spread = randomInt(-65, 65);
      const float speedmax = randomFloat(0, 8);
      if (alongX) {
        sparks.addLast(
            glshrap::Create(shot.x + jitter, fixed, 180 - a + spread, 200, 0, 255, 3.2f, speedmax, 0.2f, 0));
      } else {
        sparks.addLast(
            glshrap::Create(fixed, -shot.y + jitter, a + 180 + spread, 200, 0, 255, 3.2f, speedmax, 0.2f, 0));
      }
    }
  };
  if (shot.y < 0) spark(true, 0);
  if (shot.y > bottom) spark(true, -bottom);
  if (shot.x < 0) spark(false, 0);
  if (shot.x > 800) spark(false, 800);
}

void shipSparkRing(const player& ship, SparkList& sparks, int r, int g, int b, float scale,
                   bool randomGreen) {
  for (int i = 0; i < 8; ++i) {
    // With randomGreen set, g is ignored and each of the eight sparks draws its own green.
    const int green = randomGreen ? randomInt(50, 100) : g;
    auto s =
        glshrap::Create(ship.x, -ship.y, static_cast<float>(i * 45), r, green, b, scale, 0.1f, 0.6f, 0.6f);
    s->Alpha = 3;
    s->speed = 0.5f;
    s->speedmod = 0.1f;
    s->grow = 1;
    sparks.addLast(s);
  }
}

// ---- Lifecycle ---------------------------------------------------------------------------------

game::game() : p1(player::Create(400, 300)), old_ms(systemMillis()), time(systemMillis()) {}

game::~game() = default;

std::shared_ptr<game> game::Create(int startwave) {
  auto g = std::make_shared<game>();
  g->startwave = startwave;
  // level is the zero-based index of the wave to load until setupwave raises it; during play it is
  // the one-based wave number. startwave keeps the starting index for the completion achievements.
  g->level = startwave;
  return g;
}

// The entities must exist before setupwave, because setupArena scales and places the border, the
// light and the camera target.
void game::cent() {
  createArenaEntities();
  setupwave();
  setupPlayCamera();
}

void game::createArenaEntities() {
  camEnt = CopyEntity(sphere4Mesh);
  border = CopyMesh(borderMesh);
  border2 = CopyMesh(borderMesh);
  light2 = CreateLight(2);
  light3 = CreateLight(1);
  p1->createent();
  startWarpStars();
}

void game::setupPlayCamera() {
  // Starts fully black; fade() clears it once warpFrame reaches 70.
  fadeAlpha = 1;
  CameraRange(mainCamera, 1, 4000);
  CameraProjMode(mainCamera, 2);
  // The projection is orthographic, so zoom alone sets the scale. A clearly uneven screen scale
  // takes the smaller zoom, which shows a third more of the world (0.0024 / 0.0018).
  CameraZoom(mainCamera, (xScale == yScale || scaleDifference < 0.15f) ? 0.0024f : 0.0018f);
  PositionEntity(mainCamera, 400, -300, -400);
}

// Sparks in glshraplist and pieces in glspritelist are left alone, so those already flying carry
// on through a wave change or a death.
void game::clearEffects() {
  freeAll(bulletlist);
  explosionlist.clear();
  freeAll(bonuslist);
  freeAll(shraplist);
}

void game::setupwave() {
  setupArena(105, 300);

  p1->x = 400;
  p1->y = 300;
  playerInvincible = 0;

  clearArena();

  // An index outside the table falls back to the first file, though waveData still receives the
  // unchanged level.
  const int index = level >= 0 && level < kLevelCount ? level : 0;
  auto wave = waveData::Create(openReadStream(levelFiles[index]), level);
  wave->generateRescuableList(rescuablelist);
  wave->generateEnemyList(enemylist);
  invinciblenumber = wave->invincibleNumber;
  rescuablenumber = wave->numberOfRescuables;
  currentEvilRescuableSpeed = wave->evilRescuableSpeed;
  // Must come after clearArena, which would empty the list again, and before level is raised,
  // because spawnBosses compares the zero-based index.
  spawnBosses();

  restartClocks();
  // Lasers and combo start over with each wave. tripleshots, multiplier and multicount are not
  // touched here, so they carry over.
  lasers = 0;
  combo = 0;
  // Half the pods, rounded down, plus one: 10 pods ask for a combo of 6. The plus one also keeps a
  // combo of 0 from earning lasers in a wave without pods.
  lasercount = static_cast<int>(rescuablelist.size()) / 2 + 1;
  canexit = 0;
  level += 1;
  // level is one-based by now. With 250 the first exit frame reaches 249 and starts the closing
  // sounds at once; with 850, after waves 11, 21, 31 and 41, 600 more frames pass first.
  exittimer = (level == 11 || level == 21 || level == 31 || level == 41) ? 850 : 250;
  bulletsActive = 0;
  playerInvincible = 0;
  saidcool = 0;
  enemiesshot = 0;
  liveslost = 0;
}

void game::setupArena(float borderWidth, float borderY) {
  glbulletlist.clear();
  if (mouseScheme()) {
    // The cursor mesh is made once and reused by later waves; freeall releases it.
    if (!mousesphere) mousesphere = CopyMesh(targetMesh);
    ScaleEntity(mousesphere, 25, 25, 25);
    EntityShininess(mousesphere, 1);
    EntityColor(mousesphere, 0, 255, 0);
    EntityFX(mousesphere, 1);
    EntityAlpha(mousesphere, 0.8f);
    EntityBlend(mousesphere, 3);
  }
  flushJoy(-1);

  ScaleEntity(border, borderWidth, 105, 110);
  EntityShininess(border, 1);
  EntityColor(border, 0, 0, 0);
  PositionEntity(border, 400, -borderY, 0);
  RotateEntity(border, 0, 0, 90);
  PositionEntity(light2, 400, -300, -100);
  EntityAlpha(border, 1);

  EntityBlend(border2, 3);
  ScaleEntity(border2, borderWidth - 1, 104, 110);
  EntityShininess(border2, 1);
  PositionEntity(border2, 400, -borderY, 0);
  RotateEntity(border2, 0, 0, 90);
  EntityFX(border2, 1);
  EntityAlpha(border2, 0.8f);

  ScaleEntity(camEnt, 5, 5, 5);
  PositionEntity(camEnt, 400, -300, 0);
}

// Does not touch the quad shots in glbulletlist: setupwave clears them through setupArena, and
// freeall does it directly.
void game::clearArena() {
  freeAll(rescuablelist);
  freeAll(enemylist);
  clearEffects();
  textlist.clear();
}

// Zeroing gametimer also locks the controls, because Update gives them back only from frame 30 on.
void game::restartClocks() {
  camx = 400;
  camy = 300;
  gametimer = 0;
  deathtimer = 0;
  playerdying = 0;
  p1->canmove = 0;
  p1->x = 400;
  p1->y = 300;
  p1->xvel = 0;
  p1->yvel = 0;
}

// Indices 48 and 49 are waves 49 and 50. The two first bosses start at opposite ends of the
// ellipse, 180 and 0 degrees, and step 2 degrees a frame in opposite directions.
void game::spawnBosses() {
  if (level == 48) {
    enemylist.addLast(boss1::Create(2, 0, "", 0, 180, 7));
    enemylist.addLast(boss1::Create(-2, 0, "", 0, 0, 7));
  } else if (level == 49) {
    enemylist.addLast(boss2::Create(2, 0, "", 0, 180, 3));
  }
}

// Resumes the same wave rather than reloading it: pods already collected stay collected and killed
// enemies stay dead.
void game::clearAfterDeath() {
  flushJoy(-1);
  startWarpStars();
  for (auto it = enemylist.begin(); it != enemylist.end(); ++it) (*it)->shuffle();
  for (auto it = enemylist.begin(); it != enemylist.end(); ++it) {
    auto en = *it;
    // Entries flagged isbullet or isgen are dropped unless isinv is set; the others stay, with
    // only what their shuffle() restarts.
    if ((en->isbullet == 1 || en->isgen == 1) && en->isinv == 0) {
      en->Free();
      it.remove();
    }
  }
  glbulletlist.clear();
  textlist.clear();
  clearEffects();
}

// A suicide costs two lives but keeps triple shots, lasers, multiplier and combo; an ordinary
// death costs one life and goes through deathPenalty, which takes all four.
void game::Reset() {
  clearAfterDeath();
  restartClocks();
  if (suicide == 1) {
    lives -= 2;
    suicide = 0;
    if (multiplier == 10 && tripleshots == 1) awardAchievement(17);
  } else {
    deathPenalty();
  }
  saidcool = 0;
  // Counts suicides as well as deaths, so either one forfeits the PERFECT bonus of the wave.
  liveslost += 1;
}

void game::deathPenalty() {
  tripleshots = 0;
  lasers = 0;
  multiplier = 1;
  combo = 0;
  lives -= 1;
  // The multiplier is back at 1, and 100 hits or kills are needed to reach x2 again.
  multicount = 100;
}

void game::freeall() {
  FreeEntity(mousesphere);
  FreeEntity(camEnt);
  FreeEntity(border);
  FreeEntity(border2);
  FreeEntity(light2);
  FreeEntity(light3);
  p1->Free();
  clearArena();
  glbulletlist.clear();
  glspritelist.clear();
  glshraplist.clear();
}

// ---- The frame ---------------------------------------------------------------------------------

int game::Update() {
  // Pausing stops the whole game step, including the play clock, while rendering and the pause
  // keys below go on.
  if (paused == 0) {
    playMusic();
    tickClock();
    updateBackgroundStars();
    updateCamera();
    // Remembers for the rest of the run that lasers were held, which rules out achievement 18.
    if (lasers == 1) GotLasers = 1;
    // While the warp runs, gametimer is set to 0 here and raised to 1 below, over and over. In the
    // first frame with warpFrame at 80 it is therefore still 1 on the next line, and the wave text
    // appears once.
    if (warpFrame < 80) gametimer = 0;
    if (gametimer == 1) floatingText(400, 300, 2.5f, "Wave " + intToString(level), true);
    gametimer += 1;
    // Runs before the ship moves, since it may end the play or call Reset, which puts the ship
    // back in the centre and restarts gametimer.
    if (updateDeath() == 1) return 1;
    updateBackgroundSpheres();
    // The order matters: the next line takes control away again from a ship that is dying after
    // frame 30.
    if (gametimer >= 30) p1->canmove = 1;
    if (playerdying == 1) p1->canmove = 0;
    p1->Update(camx, camy);
    shipSparkles();
    checkSuicide();
    fire();
    updateShots();
    updateBonuses();
    enemyPass();
    updatePods();
    updateMeshParticles();
    updateExplosions();
    // Has to follow enemyPass, which overwrites canexit, and precede exitSequence, which reads it.
    allPodsBonus();
    if (exitSequence() == 1) return 1;
    laserAward();
    multiplierStep();
    updateCursor();
    // Comes last in the step, when the number of quad shots that may burst next frame is known.
    readyForBurst();
  }

  if (wireframeMode == 1) Wireframe(true);
  RenderWorld();
  renders += 1;
  // Switched off before the particles and the 2D layer, so only the rendered world shows as wires.
  if (wireframeMode == 1) Wireframe(false);
  const int now = systemMillis();
  // Unsigned subtraction stays right when the millisecond counter wraps: from 2147483000 to
  // -2147483296 still gives 1000.
  if (static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(old_ms) >= 1000u) {
    old_ms = now;
    fps = renders;
    renders = 0;
  }
  drawParticles();

  begin2D();
  drawHud();
  drawTexts();
  fade();
  resetDrawing();
  updateWarpStars();
  // On quitting, pauseScreen has already called end2D, so returning here does not close the 2D
  // layer twice.
  if (pauseScreen() == 1) return 1;
  end2D();
  return 0;
}

// Called every unpaused frame, so it also restarts a track that ran out or that the pause screen
// stopped. Each band of levels first stops the track of the band before it; the first band stops
// that of the last.
void game::playMusic() {
  auto band = [](Channel& other, const Sound& track, Channel& trackChannel, float volume) {
    if (channelPlaying(other)) stopChannel(other);
    if (!channelPlaying(trackChannel)) play(track, trackChannel, volume);
  };
  if (level <= 24) {
    band(wndrflMusicChannel, strafingrunMusic, strafingrunMusicChannel, 0.7f);
  } else if (level <= 44) {
    band(strafingrunMusicChannel, towerOfOneMusic, towerOfOneMusicChannel, 1.0f);
  } else {
    band(towerOfOneMusicChannel, wndrflMusic, wndrflMusicChannel, 1.0f);
  }
}

// Counts frames, 60 to a second, rather than reading the system clock, so TIME depends on the
// frame rate and excludes pauses.
void game::tickClock() {
  timeTicker += 1;
  if (timeTicker == 60) {
    Seconds += 1;
    timeTicker = 0;
  }
  if (Seconds == 60) {
    Minutes += 1;
    Seconds = 0;
  }
}

void game::updateBackgroundStars() {
  for (auto it = starList.begin(); it != starList.end(); ++it) {
    auto star = *it;
    if (!star->entity) star->Create();
    star->Update(camx, camy);
  }
}

void game::updateCamera() {
  if (p1->canmove == 1) {
    // The camera target drifts by a twentieth of the ship's velocity: an xvel of 4 moves it 0.2
    // units a frame.
    camx += p1->xvel / 20;
    camy += p1->yvel / 20;
  }
  PositionEntity(camEnt, camx, -camy, 0);
  // The camera keeps its position and only turns toward the target, which is itself hidden.
  PointEntity(mainCamera, camEnt);
  PointEntity(light2, camEnt);
  PositionEntity(light3, p1->x, -p1->y, -20);
  PointEntity(light3, p1->entity);
  HideEntity(camEnt);
}

int game::updateDeath() {
  if (playerdying != 1) return 0;
  deathtimer += 1;
  if (gametimer % 3 == 0) {
    // Green sparks mark a suicide, red ones an ordinary death.
    const int r = suicide == 1 ? 0 : 255;
    const int g = suicide == 1 ? 255 : 0;
    for (int i = 0; i < 8; ++i) {
      auto s = shrapnel::Create(p1->x, p1->y, static_cast<float>(i * 45), r, g, 0, 4.0f, 0.1f, 1);
      s->Alpha = 3;
      s->speed = 0.5f;
      s->speedmod = 0.2f;
      shraplist.addLast(s);
    }
  }
  // The dying ship burns for 60 frames. Lives are tested before Reset takes one, so a death with 1
  // life left continues at 0, and a death at 0 ends the play.
  if (deathtimer > 60) {
    if (lives < 1) return 1;
    Reset();
  }
  return 0;
}

void game::updateBackgroundSpheres() {
  struct Band {
    int last;
    int r, g, b;
  };
  static constexpr Band bands[] = {
      {4, 255, 255, 255}, {9, 0, 255, 255},  {14, 100, 255, 0}, {19, 0, 0, 255},     {24, 150, 0, 255},
      {29, 0, 100, 250},  {34, 255, 0, 255}, {39, 0, 255, 255}, {44, 160, 255, 160}, {50, 255, 255, 255}};
  // The first band whose last level is not below the current one wins: level 12 passes 4 and 9 and
  // takes the colour of 14. Above 50 the colours stay as they are.
  for (const Band& band : bands) {
    if (level <= band.last) {
      EntityColor(bgSphere1, band.r, band.g, band.b);
      EntityColor(bgSphere2, band.r, band.g, band.b);
      break;
    }
  }
  spinBackgroundSpheres();
}

void game::spinBackgroundSpheres() {
  bgspin += 0.05f;
  RotateEntity(bgSphere1, bgspin, bgspin, bgspin);
  const float back = -1.2f * bgspin;
  RotateEntity(bgSphere2, back, back, back);
  PositionEntity(bgSphere1, 400, -300, -400);
  PositionEntity(bgSphere2, 400, -300, -400);
}

void game::shipSparkles() {
  // Tested before invincibility because exitSequence makes the ship invincible too; the green ring
  // would otherwise show during the exit.
  if (canexit == 1) {
    if (gametimer % 2 == 0 && exittimer <= 250) shipSparkRing(*p1, glshraplist, 255, 0, 0, 3.0f, true);
  } else if (playerInvincible == 1 && gametimer % 3 == 0) {
    shipSparkRing(*p1, glshraplist, 0, 255, 0, 4.2f, false);
  }
}

void game::checkSuicide() {
  // canexit still holds the previous frame's result here, since enemyPass runs later in the step.
  // A finished wave therefore rules out suicide.
  if (gametimer <= 30 || playerInvincible != 0 || playerdying != 0 || suicide != 0 || canexit != 0) return;
  suicideControls();
}

void game::suicideControls() {
  // Both controls held in one frame make one suicide.
  if (mouseDown(2)) {
    startSuicide(20);
  } else if (joyCount > 0 && joyDown(jsuicideButton, joystickport)) {
    flushJoy(-1);
    startSuicide(50);
  }
}

void game::startSuicide(float explosionSize) {
  // Counted apart from totalDeath, so a suicide spoils achievement 13 but not 10.
  totalSuicide += 1;
  flushJoy(-1);
  // updateDeath reads this flag for the spark colour, and Reset uses it to choose the penalty and
  // then clears it.
  suicide = 1;
  playerdying = 1;
  floatingText(400, 300, 5.0f, "Suicide", true);
  explosionAt(p1->x, p1->y, 255, 255, 255, 8, explosionSize, 0);
  play(destroy11Sound, destroy11Channel, 1.5f);
}

void game::fire() {
  // One volley every fifth frame, or 12 a second at 60 frames.
  if (p1->canmove != 1 || gametimer % 5 != 0) return;
  if (!(mouseDown(1) || p1->shooting == 1)) return;
  auto shoot = [&](float angle) {
    bulletlist.addLast(bullet::Create(p1->x, p1->y, angle, lasers, 1));
    totalBullets += 1;
  };
  // p1->shooting takes precedence over the mouse button. Triple shots add one shot 15 degrees to
  // each side: with a ship angle of 0 the three go out at 90, 105 and 75.
  if (p1->shooting == 1) {
    const float a = p1->Angle;
    shoot(90 - a);
    if (tripleshots == 1) {
      shoot(105 - a);
      shoot(75 - a);
    }
  } else {
    const float a = getAngle(p1->x, p1->y, arenaMouseX(), arenaMouseY());
    shoot(a - 90);
    if (tripleshots == 1) {
      shoot(a - 75);
      shoot(a - 105);
    }
  }
}

void game::updateShots(float bottom) {
  for (auto it = bulletlist.begin(); it != bulletlist.end(); ++it) {
    auto shot = *it;
    if (!shot->entity) shot->createent();
    // The extra test on y removes shots below the given bottom even when do_ would let them fly
    // on.
    if (shot->do_(bulletlist) == 1 || shot->y > bottom) {
      shotWallSparks(*shot, glshraplist, bottom);
      shot->Free();
      it.remove();
    }
  }
}

void game::updateBonuses() {
  for (auto it = bonuslist.begin(); it != bonuslist.end(); ++it) {
    auto b = *it;
    if (b->getEntity() == 0) b->createEnt();
    if (b->Update() == 1) {
      b->Free();
      it.remove();
      // An expired bonus is already out of the list, so it must not be tested against the ship as
      // well.
      continue;
    }
    if (b->checkCollisions(p1->collrect) == 1) {
      b->Free();
      it.remove();
      takeBonus(b->bonusType);
    }
  }
}

void game::takeBonus(int bonusType) {
  switch (bonusType) {
    case 1: {
      // Difficulty 2 and multiplier 4 give 16000 points.
      const int amount = difficulty * 2000 * multiplier;
      score += amount;
      floatingText(p1->x, p1->y - 10, 1.0f, plus(amount));
      explosionAt(p1->x, p1->y, 255, 255, 0, 16, 7, 0);
      play(scoreupSound, scoreupChannel, 1.0f);
      play(scoreup2Sound, scoreup2Channel, 0.8f);
      break;
    }
    case 2:
      lives += 1;
      floatingText(p1->x, p1->y - 20, 1.0f, "1-up");
      explosionAt(p1->x, p1->y, 255, 0, 0, 16, 7, 0);
      play(oneupSound, oneupChannel, 0.5f);
      play(oneup2Sound, oneup2Channel, 0.8f);
      break;
    case 3:
      tripleshots = 1;
      floatingText(p1->x, p1->y - 20, 1.0f, "Triple Shots");
      explosionAt(p1->x, p1->y, 0, 0, 255, 16, 7, 0);
      play(threewaySound, threewayChannel, 0.5f);
      play(threeway2Sound, threeway2Channel, 0.8f);
      break;
    // Bonus kind 4 lands here: invincibility together with triple shots and lasers. The
    // invincibility lasts until setupwave clears it.
    default:
      playerInvincible = 1;
      tripleshots = 1;
      lasers = 1;
      floatingText(p1->x, p1->y - 20, 1.0f, "Invincible");
      explosionAt(p1->x, p1->y, 0, 255, 0, 16, 7, 0);
      play(invincibleSound, invincibleChannel, 1.0f);
      play(inv2Sound, inv2Channel, 0.6f);
      break;
  }
}

// Each enemy is updated, separated from the others and kept in bounds before it is tested against
// shots and then the ship, so the hits use this frame's box.
void game::enemyPass() {
  canexit = 1;
  for (auto it = enemylist.begin(); it != enemylist.end(); ++it) {
    auto en = *it;
    // Holding time at 0 during the warp, and below while the ship dies, keeps kinds that wait out
    // a number of frames from starting.
    if (warpFrame < 80) en->time = 0;
    if (en->getEntity() == 0) en->createEnt();
    if (playerdying == 1) en->time = 0;
    // A result of 1 means the enemy leaves by itself, without explosion, score or bonus counts.
    if (en->Update(*p1, enemylist, currentEnemyBulletSpeed, rescuablelist, glbulletlist) == 1) {
      en->Free();
      it.remove();
      continue;
    }
    // Projectiles do not hold the wave open. This runs before the shots are tested, so an enemy
    // killed below still delays the exit by one frame.
    if (en->isbullet == 0) canexit = 0;
    en->addeffects(shraplist, glshraplist);
    en->checkselfcollisions(enemylist);
    en->keepinbounds();

    bool killed = false;
    for (auto bt = bulletlist.begin(); bt != bulletlist.end(); ++bt) {
      auto shot = *bt;
      if (en->checkcollisions(shot->collrect) != 1) continue;
      // Lasers do four times the damage of plain shots.
      if (en->damage(lasers == 1 ? 4.0f : 1.0f, shraplist) == 1) {
        killEnemy(it, en, bt, shot);
        killed = true;
        break;
      }
      hitEnemy(*en, bt, shot);
    }
    // The enemy has already been freed and removed, so it must not also touch the ship.
    if (killed) continue;
    if (en->checkplayercollisions(p1->collrect) == 1) enemyContact(it, en);
  }
}

void game::killEnemy(EnemyList::iterator& enemyIt, const std::shared_ptr<enemybase>& en,
                     TList<bullet>::iterator& shotIt, const std::shared_ptr<bullet>& shot) {
  en->makeExplosions(explosionlist, shraplist);
  en->Free();
  enemyIt.remove();
  play(zap2Sound, zap2Channel, 1.0f);
  // A plain shot is spent on the kill; a laser flies on and can hit further enemies in the same
  // pass.
  if (lasers == 0) {
    shot->Free();
    shotIt.remove();
  }
  hitSparks(glshraplist, 35, en->x, -en->y, 20, -shot->Angle, 60);
  scoreKill(*en);
  multicount -= 1;
  killBonuses(*en);
}

// The three bonus counters are not reset by setupwave, so kills add up across waves.
void game::killBonuses(enemybase& en) {
  enemiesshot += 1;
  scorecount += 1;
  triplecount += en.tripleval();
  lifecount += 1;
  if (randomInt(0, 10) == 10) triplecount += 1;
  en.getbonus(bonuslist);
  const int chance = randomInt(0, 50);
  // Drawn even when the chance fails, so every kill uses the same two random draws here.
  const int kind = randomInt(1, 4);
  if (chance == 20) bonuslist.addLast(bonus::Create(en.x, en.y, kind));
  // At difficulty 3 this takes 60 kills, and the extra life below takes 150.
  if (scorecount >= 20 * difficulty) {
    scorecount = 0;
    bonuslist.addLast(bonus::Create(en.x, en.y, 1));
  }
  if (triplecount >= 10) {
    // The count restarts even when the ship already has triple shots, so no bonus is saved up for
    // later.
    triplecount = 0;
    if (tripleshots == 0) bonuslist.addLast(bonus::Create(en.x, en.y, 3));
  }
  if (lifecount >= 50 * difficulty) {
    lifecount = 0;
    bonuslist.addLast(bonus::Create(en.x, en.y, 2));
  }
}

void game::hitEnemy(enemybase& en, TList<bullet>::iterator& shotIt, const std::shared_ptr<bullet>& shot) {
  en.nudge();
  play(chinkSound, chinkChannel, 0.4f);
  // Lasers pass through enemies that survive a hit too, except those with isinv set, which stop
  // every shot.
  if (lasers == 0 || en.isinv == 1) {
    shot->Free();
    shotIt.remove();
  }
  explosionAt(en.x, en.y, 255, 255, 255, 16, 7, 1);
  hitSparks(glshraplist, 13, shot->x, -shot->y, 5, -shot->Angle, 20);
  // Hits that do not kill also count toward the next multiplier, so tough enemies speed it up.
  multicount -= 1;
}

void game::scoreKill(const enemybase& en) {
  // A value of 30 at multiplier 4 and difficulty 2 shows 120 and scores 240. The text position is
  // shifted by the camera target's drift away from (400, 300).
  const int worth = en.value * multiplier;
  score += worth * difficulty;
  // The text leaves out the difficulty.
  floatingText(en.x + 400 - camx, en.y - 10 + 300 - camy, 1.0f, plus(worth));
}

void game::enemyContact(EnemyList::iterator& enemyIt, const std::shared_ptr<enemybase>& en) {
  // An invincible ship destroys whatever it touches, whatever energy is left. It earns the score,
  // but killBonuses is not called, so enemiesshot and the bonus counters stay as they are.
  if (playerInvincible == 1) {
    en->makeExplosions(explosionlist, shraplist);
    en->Free();
    enemyIt.remove();
    scoreKill(*en);
  } else if (playerdying == 0) {
    shipDies();
  }
}

void game::shipDies() {
  totalDeath += 1;
  p1->canmove = 0;
  // From here updateDeath takes over, beginning with the next frame.
  playerdying = 1;
  explosionAt(p1->x, p1->y, 255, 255, 255, 8, 50, 0);
  play(destroy11Sound, destroy11Channel, 1.5f);
}

void game::updatePods() {
  for (auto it = rescuablelist.begin(); it != rescuablelist.end(); ++it) {
    auto pod = *it;
    if (!pod->entity) pod->createent();
    pod->Update(*p1);
    if (pod->checkcollisions(p1->collrect) != 1) continue;
    totalCombo += 1;
    play(rescgetSound, rescgetChannel, 0.2f);
    pod->Free();
    it.remove();
    // Raised before the amount is worked out, so each pod in a row is worth more: at multiplier 2
    // four pods bring 200, 400, 600 and 800 points.
    combo += 1;
    const int amount = multiplier * 100 * combo;
    score += amount;
    floatingText(p1->x, p1->y, 1.0f, plus(amount));
    explosionAt(p1->x, p1->y, 255, 255, 0, 16, 8, 0);
  }
}

void game::updateMeshParticles() {
  for (auto it = shraplist.begin(); it != shraplist.end(); ++it) {
    auto s = *it;
    if (s->getEntity() == 0) s->createent();
    if (s->Update() == 1) {
      s->Free();
      it.remove();
    }
  }
}

void game::updateExplosions() {
  for (auto it = explosionlist.begin(); it != explosionlist.end(); ++it)
    if ((*it)->Update(glspritelist) == 1) it.remove();
}

void game::allPodsBonus() {
  // Since deathPenalty zeroes combo, an ordinary death after collecting pods forfeits this bonus.
  // Wave 50 is excluded, so its boss cannot be skipped by collecting pods.
  if (combo != rescuablenumber || level == 50) return;
  podsBonus(level * 1000 * difficulty * multiplier);
}

void game::podsBonus(int amount) {
  // Pays and announces once per wave, although it is called every frame while the combo is
  // complete.
  if (saidcool == 0) {
    if (canexit == 0) floatingText(p1->x, p1->y - 20, 2.0f, "Cool!");
    saidcool = 1;
    play(coolSound, coolChannel, 1.0f);
    floatingText(p1->x, p1->y - 60, 2.0f, plus(amount));
    score += amount;
  }
  // Outside the test because enemyPass sets canexit back to 0 every frame while enemies remain.
  canexit = 1;
}

int game::exitSequence() {
  if (canexit != 1) return 0;
  playerInvincible = 1;
  // Drops by exactly one per call, so each case below fires once in a wave.
  exittimer -= 1;
  const int factor = multiplier * 100 * difficulty;
  switch (exittimer) {
    case 249:
      play(endnoiseSound, endnoiseChannel, 0.8f);
      play(completeSound, completeChannel, 0.5f);
      break;
    case 200:
      floatingText(400, 300, 2.5f, "Shot: " + intToString(enemiesshot) + "x" + intToString(factor), true);
      // 40 kills at multiplier 2 and difficulty 3 bring 40 x 600 = 24000 points.
      score += enemiesshot * factor;
      break;
    case 120:
      floatingText(400, 300, 2.5f, "Combo: " + intToString(combo) + "x" + intToString(factor), true);
      score += combo * factor;
      break;
    case 60:
      if (liveslost == 0) {
        const int perfect = multiplier * 10000 * difficulty;
        floatingText(400, 300, 2.5f, "PERFECT! +" + intToString(perfect), true);
        score += perfect;
        play(perfectSound, perfectChannel, 1.0f);
      } else {
        floatingText(400, 300, 2.5f, "NICE ONE!", true);
      }
      break;
    case 20:
      // Twenty frames remain until setupwave, as many as fade() needs at 0.05 a frame to go from
      // clear to black.
      startWarpStars();
      break;
    default:
      break;
  }

  // Up to three objects go per frame, enemies first, then quad shots.
  int count = 0;
  for (auto it = enemylist.begin(); it != enemylist.end(); ++it) {
    auto en = *it;
    if (en->isinv != 0) continue;
    en->Free();
    en->makeExplosions(explosionlist, shraplist);
    it.remove();
    // Projectiles vanish without score. The others score as in scoreKill but are not added to
    // enemiesshot.
    if (en->isbullet == 0) {
      const int worth = en->value * multiplier;
      score += worth * difficulty;
      floatingText(en->x, en->y, 1.0f, plus(worth));
    }
    count += 1;
    if (count == 3) {
      play(zap2Sound, zap2Channel, 1.0f);
      break;
    }
  }
  for (auto it = glbulletlist.begin(); it != glbulletlist.end(); ++it) {
    auto shot = *it;
    explosionAt(shot->x, shot->y, 255, 255, 255, 16, 7, 0);
    it.remove();
    count += 1;
    if (count == 3) {
      play(zap2Sound, zap2Channel, 1.0f);
      break;
    }
  }

  for (auto it = enemylist.begin(); it != enemylist.end(); ++it) {
    auto en = *it;
    if (en->isinv != 1) continue;
    // Enemies with isinv set stay and throw green sparks every fourth frame until the countdown
    // reaches 90, then blow up without score.
    if (exittimer > 90) {
      if (gametimer % 4 == 0) {
        for (int i = 0; i < 4; ++i) {
          const float speedmax = randomFloat(1, 6);
          auto s =
              glshrap::Create(en->x, -en->y, static_cast<float>(i * 90), 0, 255, 0, 5.0f, speedmax, 0.2f, 0);
          s->grow = 1;
          glshraplist.addLast(s);
        }
      }
    } else {
      en->makeExplosions(explosionlist, shraplist);
      play(endnoiseSound, endnoiseChannel, 0.8f);
      en->Free();
      it.remove();
    }
  }

  // Wave 50 ends the run; otherwise setupwave loads the next wave and sets a new countdown within
  // this same frame.
  if (exittimer <= 0) {
    if (level == 50) {
      gamecompleted = 1;
      completionAchievements();
      return 1;
    }
    setupwave();
  }
  return 0;
}

// Most awards require a run begun at the first wave; the one for 40 lives does not.
void game::completionAchievements() {
  const bool fromStart = startwave == 0;
  if (difficulty == 1 && fromStart) awardAchievement(0);
  if (difficulty == 2 && fromStart) awardAchievement(1);
  if (difficulty == 3 && fromStart) awardAchievement(2);
  if (totalCombo >= 800 && fromStart) awardAchievement(4);
  if (totalDeath == 0 && fromStart) awardAchievement(10);
  if (totalDeath == 0 && totalSuicide == 0 && fromStart) awardAchievement(13);
  if (lives >= 40) awardAchievement(16);
  if (GotLasers == 0 && fromStart) awardAchievement(18);
  // The play time as a whole: at most 11 minutes 30 seconds.
  if (Minutes * 60 + Seconds <= 11 * 60 + 30 && fromStart) awardAchievement(19);
}

void game::laserAward() {
  if (combo < lasercount) return;
  // The text and sound come only on the change. Lasers gained earlier from a bonus stay silent
  // here.
  if (lasers == 0) {
    floatingText(p1->x, p1->y - 20, 1.0f, "Lasers!");
    play(laserSound, laserChannel, 1.0f);
  }
  lasers = 1;
}

void game::multiplierStep() {
  // multicount falls with each hit or kill. The steps ask for 500 more after x2 and 1000 more
  // after x4; at x10 no branch matches, text stays null and later calls do nothing.
  if (multicount >= 1) return;
  const char* text = nullptr;
  if (multiplier == 1) {
    multiplier = 2;
    multicount = 500;
    text = "Mulitiplier x2!";
  } else if (multiplier == 2) {
    multiplier = 4;
    multicount = 1000;
    text = "Mulitiplier x4!";
  } else if (multiplier == 4) {
    multiplier = 10;
    multicount = 0;
    text = "Mulitiplier MAX!";
  }
  if (!text) return;
  floatingText(p1->x, p1->y - 10, 1.0f, text);
  play(multiSound, multiChannel, 1.0f);
}

void game::updateCursor() {
  if (!mouseScheme()) return;
  const float a = getAngle(0, 0, 10, static_cast<float>(5.5 * sinDegrees(gametimer))) - 100;
  RotateEntity(mousesphere, a, a, static_cast<float>(gametimer));
  PositionEntity(mousesphere, arenaMouseX() + 400 - camx, -arenaMouseY() + 300 - camy, -10);
}

// Reserves as if every quad shot could burst within one frame, so that such a burst does not have
// to grow the pools or lists.
void game::readyForBurst() {
  // Besides the shots: the enemies cleared with them and the shots fired next frame.
  constexpr std::size_t kShotSlack = 64;
  // The kill sparks and sparkles of one frame.
  constexpr std::size_t kSparkSlack = 256;
  reservePooled<glshrap>(kSparkSlack);
  glshraplist.reserve(roomFor(glshraplist.size() + kSparkSlack));
  readyForExplosions(glbulletlist.size() + kShotSlack, explosionlist, glspritelist);
}

// ---- Presentation ------------------------------------------------------------------------------

void game::drawParticles() {
  beginParticleBatch();
  updateSparks(glshraplist);
  updatePieces(glspritelist);
  // Quad shots meet the ship here, in the drawing part of the frame, not in enemyPass. They are
  // told whether the game is paused, as this runs during a pause too.
  updateQuadShots(glbulletlist, paused == 0, p1->collrect, [this](glbullet&) {
    if (playerInvincible == 1) {
      explosionAt(p1->x, p1->y, 255, 255, 255, 16, 7, 0);
      return true;
    }
    // Several shots may touch the ship in one frame; only the first starts its death.
    if (playerdying == 0) shipDies();
    return false;
  });
  endParticleBatch();
}

void game::hudStyle() {
  setFont(normalFont);
  setBlendMode(3);
  setColor(255, 255, 255);
  setScale(0.5f * xScale, 0.5f * yScale);
}

std::string game::nextMultiText() const {
  return multiplier == 10 ? std::string("MULTIPLIER MAX!") : "NEXT MULTI: " + intToString(multicount);
}

void game::drawHud() {
  hudStyle();
  drawText("SCORE: " + longToString(score), 10 * xScale, 10 * yScale);
  // Seconds below 10 get a leading zero: 3 minutes 7 seconds reads 3:07.
  drawText("TIME: " + intToString(Minutes) + (Seconds < 10 ? ":0" : ":") + intToString(Seconds), 10 * xScale,
           30 * yScale);
  drawTextCentred("MULTI: " + intToString(multiplier), 400 * xScale, 580 * yScale, 1);
  drawText("LIVES: " + intToString(lives), 700 * xScale, 10 * yScale);
  drawText(nextMultiText(), 650 * xScale, 580 * yScale);
  if (FPSCounter == 1) drawText("FPS: " + intToString(fps), 10 * xScale, 580 * yScale);
  drawTextCentred("WAVE: " + intToString(level), 400 * xScale, 10 * yScale, 1);
}

void game::drawTexts() {
  setBlendMode(3);
  for (auto it = textlist.begin(); it != textlist.end(); ++it) {
    auto t = *it;
    // Painted before its Update, so even a text that ends this frame is still seen once.
    t->paint();
    if (t->Update() == 1) it.remove();
  }
  setFont(normalFont);
}

// Drawn after the HUD and the texts, so the black covers them as well. Darkening takes 20 frames,
// clearing 10.
void game::fade() {
  if (warpFrame == 70) play(rezinSound, rezinChannel, 0.4f);
  if (warpFrame < 70) {
    fadeAlpha += 0.05f;
    if (fadeAlpha > 1) fadeAlpha = 1;
  } else {
    fadeAlpha -= 0.1f;
    if (fadeAlpha < 0) fadeAlpha = 0;
  }
  setAlpha(fadeAlpha);
  setColor(0, 0, 0);
  setScale(1, 1);
  // Cleared, the black rectangle would only cost a full-screen pass.
  if (fadeAlpha > 0) drawRect(0, 0, static_cast<float>(graphicsWidth()), static_cast<float>(graphicsHeight()));
}

int game::pauseScreen() {
  if (keyHit(27)) {
    // Drops key presses already waiting, so that a Q pressed earlier does not quit as soon as the
    // pause begins.
    flushKeys();
    paused = paused == 0 ? 1 : 0;
  }
  if (paused != 1) return 0;
  drawPauseScreen();
  if (keyHit(81)) {
    gamequit = 1;
    end2D();
    return 1;
  }
  // The level bands must match those of playMusic, which starts the same track again on the first
  // unpaused frame.
  Channel& track = level <= 24   ? strafingrunMusicChannel
                   : level <= 44 ? towerOfOneMusicChannel
                                 : wndrflMusicChannel;
  if (channelPlaying(track)) stopChannel(track);
  return 0;
}

void game::drawPauseScreen() {
  setAlpha(0.5f);
  setScale(1, 1);
  setColor(0, 0, 0);
  drawRect(0, 0, static_cast<float>(graphicsWidth()), static_cast<float>(graphicsHeight()));
  resetDrawing();
  setScale(xScale, yScale);
  setFont(bigFont);
  const float midX = static_cast<float>(screenwidth / 2);
  drawTextCentred("Paused", midX, static_cast<float>(screenheight / 2), 1);
  setScale(0.7f * xScale, 0.7f * yScale);
  setFont(normalFont);
  drawTextCentred("Press ESC to resume", midX, 450 * yScale, 1);
  drawTextCentred("Press Q to quit", midX, 475 * yScale, 1);
}

// ---- Small helpers -----------------------------------------------------------------------------

void game::floatingText(float tx, float ty, float size, const std::string& message, bool big) {
  textlist.addLast(cText::Create(tx, ty, 1, size, message, big ? bigFont : ImageFont{}));
}

void game::explosionAt(float ex, float ey, int r, int g, int b, int n, float size, int small) {
  // size has an effect only when small is 0; otherwise explosion::Create draws from fixed ranges,
  // as for the 7 passed by hitEnemy.
  explosionlist.addLast(explosion::Create(ex, ey, r, g, b, n, size, small, 0, 0));
}
