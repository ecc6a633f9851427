/*
 * Plays the tutorial one frame at a time and checks its five scripted stages, deaths, pausing,
 * arena limits, display text and panel. A typical test uses before to set the stage clock just
 * ahead of a scripted tick, runs frames with step or runTo, then looks at the lists held by the
 * tutorial or at the recorded draws. Two clocks matter: tutorialtimer drives the script of a
 * stage, while gametimer paces the regular drops of pods and bonuses. Scripted input is set first
 * and followed by playtest::endFrame, so that the next step sees it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "play/bonus.h"
#include "play/bullet.h"
#include "play/glshrap.h"
#include "play/spreader.h"
#include "tutorial_testutil.h"

namespace {

using tutorialtest::TutorialTest;

struct Point {
  float x, y;
};

// The four left columns by the four rows, column by column.
std::vector<Point> leftBlock() {
  std::vector<Point> p;
  for (float x : {20.0f, 70.0f, 120.0f, 170.0f})
    for (float y : {50.0f, 150.0f, 250.0f, 350.0f}) p.push_back({x, y});
  return p;
}

// Points come out in list order, and expectPoints compares them by index, so the tests fix the
// order of spawning as well as the places.
std::vector<Point> enemyPoints(tutorial& t) {
  std::vector<Point> p;
  for (auto it = t.enemylist.begin(); it != t.enemylist.end(); ++it) p.push_back({(*it)->x, (*it)->y});
  return p;
}

void expectPoints(const std::vector<Point>& got, const std::vector<Point>& want) {
  // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
  // carries on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
    EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
  }
}

TEST_F(TutorialTest, CreateentPreparesStageOneInTheUpperArena) {
  EXPECT_EQ(t->tutorialStage, 1);
  EXPECT_EQ(t->tutorialtimer, 0);
  EXPECT_FLOAT_EQ(t->p1->x, 400);
  EXPECT_FLOAT_EQ(t->p1->y, 300);
  EXPECT_EQ(t->lasercount, 5);
  EXPECT_EQ(t->rescuablenumber, 11);
  EXPECT_EQ(t->exittimer, 250);
  // Entity heights are negated screen heights, so -210 stands for screen y 210.
  EXPECT_FLOAT_EQ(EntityY(t->border), -210);
  EXPECT_FLOAT_EQ(EntityScaleX(t->border), 75);
  EXPECT_FLOAT_EQ(EntityScaleX(t->border2), 74);
  EXPECT_TRUE(t->mousesphere);
  // The ship is held still for 29 frames and freed on the thirtieth. Tests that need a moving ship
  // therefore begin with step(31).
  step(29);
  EXPECT_EQ(t->p1->canmove, 0);
  step();
  EXPECT_EQ(t->p1->canmove, 1);
}

TEST_F(TutorialTest, WithAJoystickNoCursorIsMade) {
  t->Free();
  // Both globals must be set before createent, which decides there whether to make the cursor.
  // That is why the fixture's tutorial is freed and a new one built.
  usejoy = 1;
  joyCount = 1;
  t = tutorial::Create();
  t->createent();
  EXPECT_FALSE(t->mousesphere);
  step();
}

TEST_F(TutorialTest, StageOneWarnsThenSendsEightGrunts) {
  before(1, 2750);
  // Starting the sound stores a new channel in the global, so comparing with this copy tells
  // whether the alarm has sounded.
  const Channel quiet = cockpitAlarm3Channel;
  step();
  EXPECT_EQ(t->explosionlist.size(), 0u);  // the flashes start after 2750
  runTo(2755);
  EXPECT_EQ(t->explosionlist.size(), 8u);
  runTo(2799);
  EXPECT_EQ(cockpitAlarm3Channel, quiet);
  runTo(2800);
  EXPECT_NE(cockpitAlarm3Channel, quiet);
  runTo(2909);
  EXPECT_EQ(enemies(), 0);
  runTo(2910);
  std::vector<Point> want;
  for (float x : {20.0f, 780.0f})
    for (float y : {50.0f, 150.0f, 250.0f, 350.0f}) want.push_back({x, y});
  expectPoints(enemyPoints(*t), want);
  EXPECT_EQ(lines("ALERT! "), 1);
  EXPECT_EQ(lines("Watch out! Here come some enemies! "), 1);
  runTo(2915);
  EXPECT_EQ(lines("Shoot them all to procede!"), 1);

  // The stage waits for the last grunt.
  runTo(3000);
  EXPECT_EQ(t->tutorialStage, 1);
  // With no enemy left the next frame moves to stage 2, sets the clock to 0 and drops the old
  // lines. The greeting comes one frame later, from the new stage's own script.
  clearEnemies();
  step();
  EXPECT_EQ(t->tutorialStage, 2);
  EXPECT_EQ(t->tutorialtimer, 0);
  EXPECT_TRUE(t->tutorialtextlist.empty());
  step();
  EXPECT_EQ(lines("OK! :)"), 1);
}

TEST_F(TutorialTest, StageTwoDropsPodsEveryNinetiethFrame) {
  before(2, 300);
  // The drop follows gametimer, not the stage clock: the first step brings it to 89 and the second
  // to 90.
  t->gametimer = 88;
  step();
  EXPECT_TRUE(t->rescuablelist.empty());
  step();  // the game clock reads 90
  ASSERT_EQ(t->rescuablelist.size(), 1u);
  const rescuable& pod = *t->rescuablelist.first();
  EXPECT_GE(pod.x, 20);
  EXPECT_LE(pod.x, 780);
  EXPECT_GE(pod.y, 20);
  EXPECT_LE(pod.y, 410);
  EXPECT_EQ(t->explosionlist.size(), 1u);

  // At 2130 the first stretch's pods and pod count go.
  t->combo = 4;
  before(2, 2130);
  step();
  EXPECT_TRUE(t->rescuablelist.empty());
  EXPECT_EQ(t->combo, 0);
}

TEST_F(TutorialTest, StageTwoSmartBombClearsTheSixteenGrunts) {
  before(2, 2500);
  step();
  expectPoints(enemyPoints(*t), leftBlock());
  ASSERT_EQ(t->rescuablelist.size(), 11u);
  for (auto it = t->rescuablelist.begin(); it != t->rescuablelist.end(); ++it) {
    EXPECT_GE((*it)->x, 500);
    EXPECT_LE((*it)->y, 410);
  }

  // All eleven collected.
  t->combo = 11;
  const Channel quiet = endnoiseChannel;
  const std::int64_t before = t->score;
  step();
  EXPECT_EQ(enemies(), 0);
  EXPECT_EQ(t->score - before, 10000);
  EXPECT_EQ(texts("Cool!"), 1);
  EXPECT_EQ(texts("+ 10000"), 1);
  EXPECT_NE(endnoiseChannel, quiet);
  EXPECT_EQ(t->tutorialStage, 2);  // the stage ends once its clock has passed 2501
  step();
  EXPECT_EQ(t->tutorialStage, 3);
  EXPECT_EQ(t->combo, 0);
}

TEST_F(TutorialTest, AllPodsOfTheFirstStretchGiveTheBonusWithoutCool) {
  before(2, 1000);
  t->combo = 11;
  step();
  EXPECT_EQ(texts("Cool!"), 0);  // no enemy, so the exit was already open
  EXPECT_EQ(texts("+ 10000"), 1);
  // saidcool remembers that the bonus was paid. combo is still 11 on the next frame, and without
  // the flag the 10000 would be given again.
  EXPECT_EQ(t->saidcool, 1);
  step();
  EXPECT_EQ(texts("+ 10000"), 1);  // once only
}

TEST_F(TutorialTest, StageThreeBonusKindsByWindow) {
  struct Case {
    int tick;
    std::vector<int> kinds;
  };
  // The rows sit at window edges: kind 1 is absent at 500 and present at 501. The windows of kinds
  // 3 and 4 overlap, so 2701 yields both, in that order, and 2800 only the later one.
  const Case cases[] = {{500, {}},      {501, {1}},  {1100, {}},  {1301, {2}}, {2101, {3}},
                        {2701, {3, 4}}, {2800, {4}}, {3199, {4}}, {3200, {}}};
  for (const Case& c : cases) {
    freeAll(t->bonuslist);
    before(3, c.tick);
    // The step brings gametimer to 60, the beat on which a bonus drops.
    t->gametimer = 59;
    step();
    std::vector<int> got;
    for (auto it = t->bonuslist.begin(); it != t->bonuslist.end(); ++it) got.push_back((*it)->bonusType);
    EXPECT_EQ(got, c.kinds) << c.tick;
  }
}

TEST_F(TutorialTest, StageThreeEndsByTimeWithItsBonusesRemoved) {
  // Stage three ends by its clock and does not wait for kills. Power-ups and bonuses are taken
  // away so that stage four begins without them.
  before(3, 3500);
  t->bonuslist.addLast(bonus::Create(100, 100, 4));
  t->playerInvincible = 1;
  t->tripleshots = 1;
  t->lasers = 1;
  step();
  EXPECT_EQ(t->tutorialStage, 4);
  EXPECT_TRUE(t->bonuslist.empty());
  EXPECT_EQ(t->playerInvincible, 0);
  EXPECT_EQ(t->tripleshots, 0);
  EXPECT_EQ(t->lasers, 0);
}

TEST_F(TutorialTest, StageFourSends119GruntsFromTheLeftStrip) {
  before(4, 901);
  const Channel quiet = cockpitAlarm3Channel;
  int flashes = 0;
  int created = 0;
  while (t->tutorialtimer < 2300) {
    // Set again before each frame, since a grunt touching the ship could be removed and upset the
    // count, which is taken from changes in the list size.
    t->p1->x = 780;  // out of the grunts' reach
    t->p1->y = 400;
    const int enemiesBefore = enemies();
    step();
    // Adding up the list size counts each flash once because a flash is gone by the next frame.
    // The total is one for each of the 119 grunts and 19 more.
    flashes += static_cast<int>(t->explosionlist.size());
    if (enemies() > enemiesBefore) {
      created += enemies() - enemiesBefore;
      const enemybase& newest = *t->enemylist.last();
      EXPECT_GE(newest.x, 20);
      EXPECT_LE(newest.x, 250);
      EXPECT_LE(newest.y, 390);
      EXPECT_EQ(t->tutorialtimer % 10, 0);
    }
    if (t->tutorialtimer == 1000) {
      EXPECT_NE(cockpitAlarm3Channel, quiet);
    }
  }
  EXPECT_EQ(created, 119);
  EXPECT_EQ(flashes, 19 + 119);
  EXPECT_EQ(t->tutorialStage, 4);
  // A leftover pod, to show that the change of stage clears it.
  t->rescuablelist.addLast(rescuable::Create(100, 100));
  clearEnemies();
  step();
  EXPECT_EQ(t->tutorialStage, 5);
  EXPECT_EQ(t->tripleshots, 1);
  EXPECT_TRUE(t->rescuablelist.empty());
}

TEST_F(TutorialTest, StageFiveTurretsComeAndSuicideKeepsTheClock) {
  before(5, 1740);
  t->gametimer = 100;
  // The button is held from before the lesson, so the frames up to 1749 prove that it is ignored
  // until allowsuicide is set. It takes effect in the frame after 1750.
  scriptedInput::setMouseButton(2, true);
  playtest::endFrame();
  runTo(1749);
  EXPECT_EQ(t->suicide, 0);  // not taught yet
  EXPECT_EQ(t->multiplier, 2);
  EXPECT_EQ(t->tripleshots, 1);
  runTo(1750);
  EXPECT_EQ(t->allowsuicide, 1);
  EXPECT_FLOAT_EQ(currentEnemyBulletSpeed, 4);
  expectPoints(enemyPoints(*t), {{100, 210}, {100, 110}, {100, 310}, {50, 210}});
  for (auto it = t->enemylist.begin(); it != t->enemylist.end(); ++it)
    EXPECT_FLOAT_EQ(static_cast<spreader&>(**it).spinspeed, 0);
  step();
  EXPECT_EQ(t->suicide, 1);
  EXPECT_EQ(t->playerdying, 1);
  // Released at once, so that it is not still held when play resumes after the death.
  scriptedInput::setMouseButton(2, false);
  while (t->playerdying == 1) step();
  // Suicide costs two lives, here 3 to 1, but keeps the multiplier. The stage clock is not rewound
  // either.
  EXPECT_EQ(t->lives, 1);
  EXPECT_EQ(t->multiplier, 2);
  EXPECT_EQ(enemies(), 0);
  EXPECT_GT(t->tutorialtimer, 1750);  // runs on to "Nice Job!"
  runTo(2250);
  EXPECT_EQ(lines("Nice Job!"), 1);
}

TEST_F(TutorialTest, JoystickSuicideButtonIsReadOnTheChosenPort) {
  // Two sticks are present and port 1 is chosen, so the same button on stick 0 must do nothing.
  joyCount = 2;
  joystickport = 1;
  scriptedInput::setJoystickCount(2);
  t->allowsuicide = 1;
  t->gametimer = 100;
  scriptedInput::setJoyButton(0, jsuicideButton, true);
  playtest::endFrame();
  step();
  EXPECT_EQ(t->suicide, 0);
  scriptedInput::setJoyButton(1, jsuicideButton, true);
  playtest::endFrame();
  step();
  EXPECT_EQ(t->suicide, 1);
}

// A lost life in each stage: what the stage clock, the enemies and the pods become.
TEST_F(TutorialTest, RewindsAfterADeathOrSuicide) {
  struct Case {
    int stage, tick, suicide;
    int tickAfter;
    bool enemiesGone, podsGone;
  };
  // A death rewinds the clock only once the stage's attack is under way: stage 1 goes from 2800
  // back to 2750 but stays at 2700. Stage 2 returns to 2131, just past the tick that clears the
  // first stretch. The stage 3 row keeps its clock. Suicide in stage 5 keeps the clock but still
  // removes the enemies.
  const Case cases[] = {
      {1, 2800, 0, 2750, true, false},  {1, 2700, 0, 2700, false, false}, {2, 2200, 0, 2131, true, true},
      {2, 2100, 0, 2100, false, false}, {3, 3000, 0, 3000, false, false}, {4, 1500, 0, 1100, true, false},
      {4, 1000, 0, 1000, false, false}, {5, 2000, 0, 1400, true, false},  {5, 2000, 1, 2000, true, false},
  };
  for (const Case& c : cases) {
    clearEnemies();
    freeAll(t->rescuablelist);
    // One enemy and one pod are put in so that an emptied list can be told from one left alone.
    t->enemylist.addLast(playtest::dummyEnemy::Create(100, 100));
    t->rescuablelist.addLast(rescuable::Create(200, 200));
    t->tutorialStage = c.stage;
    t->tutorialtimer = c.tick;
    t->suicide = c.suicide;
    t->lives = 3;
    t->multiplier = 4;
    t->tripleshots = 1;
    t->Reset();
    EXPECT_EQ(t->tutorialtimer, c.tickAfter) << c.stage << " " << c.tick;
    EXPECT_EQ(t->enemylist.empty(), c.enemiesGone) << c.stage << " " << c.tick;
    EXPECT_EQ(t->rescuablelist.empty(), c.podsGone) << c.stage << " " << c.tick;
    // An ordinary death costs one life and takes the multiplier and triple shots. A suicide costs
    // two lives and leaves both.
    EXPECT_EQ(t->lives, c.suicide ? 1 : 2);
    EXPECT_EQ(t->multiplier, c.suicide ? 4 : 1);
    EXPECT_EQ(t->tripleshots, c.suicide ? 1 : 0);
    EXPECT_EQ(t->suicide, 0);
    EXPECT_FLOAT_EQ(t->p1->x, 400);
  }
}

// Reset keeps the lines, so the rewound stretch lays a second copy of each on the first.
TEST_F(TutorialTest, ARewoundStretchShowsItsLinesTwice) {
  before(1, 2900);
  runTo(2920);
  t->Reset();  // as a death after the grunts came
  EXPECT_EQ(t->tutorialtimer, 2750);
  EXPECT_EQ(enemies(), 0);
  runTo(2920);
  EXPECT_EQ(lines("ALERT! "), 2);
  EXPECT_EQ(lines("Watch out! Here come some enemies! "), 2);
  EXPECT_EQ(lines("Shoot them all to procede!"), 2);
  // Eight and not sixteen: Reset removed the first group before the rewound script sent it again.
  EXPECT_EQ(enemies(), 8);
}

TEST_F(TutorialTest, TheRunEndsAfterStageFive) {
  before(5, 3499);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(step(), 1);
  // A result of 1 with gamequit still 0 means the tutorial was finished. Quitting from the pause
  // screen gives the same result with gamequit at 1.
  EXPECT_EQ(t->gamequit, 0);
}

TEST_F(TutorialTest, TheRunEndsWhenADeathLeavesNoLife) {
  struct Case {
    int lives;
    int result;
  };
  // With one life the death brings the count to 0 and play goes on. Only a further death at 0 ends
  // the run, and the count stays at 0 instead of going negative.
  for (const Case c : {Case{1, 0}, Case{0, 1}}) {
    t->lives = c.lives;
    t->playerdying = 1;
    t->deathtimer = 60;
    EXPECT_EQ(step(), c.result) << c.lives;
  }
  EXPECT_EQ(t->lives, 0);
}

TEST_F(TutorialTest, QOnThePauseScreenQuits) {
  // The key is tapped before pausing to prove that it counts only on the pause screen. After 27
  // has paused the game, the same key ends the run.
  scriptedInput::tapKey(81);
  playtest::endFrame();
  EXPECT_EQ(step(), 0);  // Q means nothing while playing
  scriptedInput::tapKey(27);
  playtest::endFrame();
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(paused, 1);
  scriptedInput::tapKey(81);
  playtest::endFrame();
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(t->gamequit, 1);
}

// A looping track that the silent output reports as playing: one second of 8 kHz 16-bit silence.
Sound loopingTrack() {
  constexpr std::uint32_t kBytes = 16000;
  // The buffer is static so that its bytes outlive this call, as the registered name can be opened
  // later. The flag keeps the file from being registered twice.
  static unsigned char wav[44 + kBytes] = {};
  static bool registered = false;
  if (!registered) {
    registered = true;
    // Writes the low n bytes of v, lowest first, as WAV headers require: 8000 is 0x1F40 and is
    // stored as 40 1F 00 00.
    auto put = [](int at, std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) wav[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const int tagAt[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) wav[tagAt[i] + j] = static_cast<unsigned char>(tags[i][j]);
    // The RIFF size leaves out the first 8 bytes of the file: 44 + 16000 - 8 = 16036.
    put(4, 36 + kBytes, 4);
    put(16, 16, 4);
    put(20, 1, 2);  // PCM
    put(22, 1, 2);  // mono
    put(24, 8000, 4);
    // Bytes per second: 8000 samples of 2 bytes each. The 2 after it is the size of one mono
    // 16-bit sample.
    put(28, 16000, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    put(40, kBytes, 4);
    registerEmbeddedFile("tutorial_test_track.wav", wav, sizeof wav);
  }
  return loadSound("incbin::tutorial_test_track.wav", 1);
}

TEST_F(TutorialTest, PauseOnAScriptFrameHoldsEverythingAndStopsTheMusic) {
  lifeIsPainMusic = loopingTrack();
  lifeIsPainMusicChannel = allocChannel();
  ASSERT_TRUE(lifeIsPainMusic);
  before(1, 2905);
  runTo(2909);
  EXPECT_TRUE(channelPlaying(lifeIsPainMusicChannel));
  const Channel track = lifeIsPainMusicChannel;

  scriptedInput::tapKey(27);  // seen in the frame that would run 2910
  playtest::endFrame();
  step();
  // Taken after the pausing frame, so that the 20 frames below must leave it unchanged.
  const int clock = t->gametimer;
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(t->tutorialtimer, 2909);
  EXPECT_EQ(t->gametimer, clock);
  EXPECT_EQ(enemies(), 0);
  EXPECT_FALSE(channelPlaying(lifeIsPainMusicChannel));

  scriptedInput::tapKey(27);
  playtest::endFrame();
  step();  // unpaused before the clock ticks: this frame runs 2910
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(t->tutorialtimer, 2910);
  EXPECT_EQ(enemies(), 8);
  EXPECT_EQ(lines("ALERT! "), 1);
  // One frame more shows that tick 2910 ran once: a second run would make sixteen grunts.
  step();
  EXPECT_EQ(enemies(), 8);
  EXPECT_TRUE(channelPlaying(lifeIsPainMusicChannel));
  EXPECT_NE(lifeIsPainMusicChannel, track);  // started again from its beginning
  // The track and its channel are globals, so both are cleared before other tests run.
  stopChannel(lifeIsPainMusicChannel);
  lifeIsPainMusic.reset();
}

TEST_F(TutorialTest, ShipAndShotsStayAboveThePanel) {
  step(31);
  // One pixel too low and moving down: the ship is put back to 414 and its downward speed is
  // dropped, so it does not press on against the edge.
  t->p1->y = 415;
  t->p1->yvel = 10;
  step();
  EXPECT_FLOAT_EQ(t->p1->y, 414);
  EXPECT_FLOAT_EQ(t->p1->yvel, 0);

  // A shot straight down from y 410 leaves at 425, throwing its sparks back from y 420.
  t->bulletList.addLast(bullet::Create(600, 410, 90, 0, 1));
  const std::size_t sparks = t->glshraplist.size();
  step();
  EXPECT_TRUE(t->bulletList.empty());
  // Sparks hold negated screen heights, so y + 420 near 0 means a spark close to screen y 420. All
  // 30 new ones must be there.
  int floor = 0;
  for (auto it = t->glshraplist.begin(); it != t->glshraplist.end(); ++it)
    floor += std::abs((*it)->y + 420) < 10 ? 1 : 0;
  EXPECT_EQ(t->glshraplist.size(), sparks + 30);
  EXPECT_EQ(floor, 30);
}

TEST_F(TutorialTest, PointerIsHeldAboveThePanel) {
  scriptedInput::setMouse(300, 500);
  playtest::endFrame();
  step();
  EXPECT_EQ(mouseX(), 300);
  EXPECT_EQ(mouseY(), 429);
  // 430 is the last row left alone. A pointer further down is set to 429, one row above it.
  scriptedInput::setMouse(300, 430);
  playtest::endFrame();
  step();
  EXPECT_EQ(mouseY(), 430);
}

TEST_F(TutorialTest, HudShowsTheStageAndTheMultiplierAboveThePanel) {
  static ImageFont font = loadImageFont("incbin::QM01.TTF", 20);
  normalFont = font;
  // Matches only at the start of a text, so that "MULTI: 1" does not find "NEXT MULTI: 100". The
  // pointer refers into the recorded draws, so each search is made after the frame it is about.
  auto find = [](const std::string& prefix) -> const DrawRecord* {
    for (const DrawRecord& r : recordedDraws())
      if (r.kind == DrawKind::Text && r.text.rfind(prefix, 0) == 0) return &r;
    return nullptr;
  };
  struct Case {
    const char* text;
    float x, y;
  };
  drawnFrame();
  for (const Case c :
       {Case{"SCORE: 0", 10, 10}, Case{"LIVES: 3", 700, 10}, Case{"NEXT MULTI: 100", 650, 410}}) {
    const DrawRecord* r = find(c.text);
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_EQ(r->text, c.text);
    EXPECT_FLOAT_EQ(r->x, c.x);
    EXPECT_FLOAT_EQ(r->y, c.y);
    EXPECT_FLOAT_EQ(r->scaleX, 0.5f);
  }
  ASSERT_NE(find("Stage: 1"), nullptr);
  ASSERT_NE(find("MULTI: 1"), nullptr);
  EXPECT_EQ(find("WAVE"), nullptr);
  EXPECT_EQ(find("TIME"), nullptr);
  // At 10 there is no next multiplier to reach, and the other message takes the same place on the
  // screen.
  t->multiplier = 10;
  drawnFrame();
  const DrawRecord* max = find("MULTIPLIER MAX!");
  ASSERT_NE(max, nullptr);
  EXPECT_FLOAT_EQ(max->x, 650);
  EXPECT_FLOAT_EQ(max->y, 410);
}

TEST_F(TutorialTest, PanelFrameIsDrawnBelowTheArena) {
  containerTop2Image = loadImage(createPixmap(780, 50));
  containerSides2Image = loadImage(createPixmap(780, 60));
  // The two scales differ so that a mix-up of the axes would show in the positions and sizes.
  xScale = 1.25f;
  yScale = 1.5f;
  drawnFrame();
  struct Want {
    const Image* image;
    float x, y, scaleY;
  };
  // The pieces meet: the top is 50 * 0.5 = 25 high and ends at 455, where the sides begin. The
  // sides reach 455 + 60 * 2.1 = 581. The negative scale flips the last piece, which runs up from
  // 600 to 575 and covers their lower end.
  const Want want[] = {{&containerTop2Image, 10, 430, 0.5f},
                       {&containerSides2Image, 10, 455, 2.1f},
                       {&containerTop2Image, 10, 600, -0.5f}};
  std::vector<DrawRecord> images;
  for (const DrawRecord& r : recordedDraws())
    if (r.kind == DrawKind::Image) images.push_back(r);
  ASSERT_EQ(images.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(images[i].image, *want[i].image) << i;
    EXPECT_FLOAT_EQ(images[i].x, want[i].x * xScale) << i;
    EXPECT_FLOAT_EQ(images[i].y, want[i].y * yScale) << i;
    EXPECT_FLOAT_EQ(images[i].scaleX, xScale) << i;
    EXPECT_FLOAT_EQ(images[i].scaleY, want[i].scaleY * yScale) << i;
  }
  containerTop2Image.reset();
  containerSides2Image.reset();
  xScale = yScale = 1;
}

// An enemy whose own bonus always drops.
class generousEnemy : public playtest::dummyEnemy {
 public:
  // Takes chance out of the drop, so that the stage alone decides whether a bonus appears.
  void getbonus(BonusList& bonuses) override { bonuses.addLast(bonus::Create(x, y, 2)); }
};

TEST_F(TutorialTest, KillsDropBonusesFromStageThreeOn) {
  struct Case {
    int stage;
    bool drops;
  };
  step(31);
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{5, true}}) {
    freeAll(t->bonuslist);
    t->tutorialStage = c.stage;
    // An early tick, to keep the stage's scripted attacks and endings out of the single frame that
    // is run.
    t->tutorialtimer = 10;
    auto en = std::make_shared<generousEnemy>();
    en->x = 600;
    en->y = 100;
    en->box();
    t->enemylist.addLast(en);
    // Starts 15 to the left of the enemy and flies right, which brings it onto the enemy within
    // one frame.
    t->bulletList.addLast(bullet::Create(585, 100, 0, 0, 1));
    step();
    EXPECT_EQ(enemies(), 0) << c.stage;
    EXPECT_EQ(!t->bonuslist.empty(), c.drops) << c.stage;
  }
}

}  // namespace
