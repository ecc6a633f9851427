/*
 * Checks what happens around a game: adding its play time, judging achievements while it runs, and
 * the steps from its end back to the menu. The first tests call the plain functions with tables of
 * cases. The others set begingame or beginnewgame, run the menu or runGame, and compare the log in
 * which the fake hooks record the steps, so the order of storing, counting and showing screens is
 * part of the contract. Scripted input and close requests are timed by the number of the close
 * check, to prove that input from one screen does not act on the next.
 */
#include "frontend/run.h"

#include <climits>

#include "frontend/menu.h"
#include "frontend/postgame.h"
#include "frontend_testutil.h"
#include "shell/AchievementLogo.h"

namespace {

using namespace fronttest;
using Log = std::vector<std::string>;

class Runs : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    m = makeMenu();
  }
  std::shared_ptr<menu> m;
};

TEST(PlayTime, CarriesSecondsAndMinutes) {
  struct Case {
    int h, m, s, gameMinutes, gameSeconds, wantH, wantM, wantS;
  };
  // Seconds carry into minutes and minutes into hours: 0:59:50 plus 1:20 gives 70 seconds, so
  // 1:01:10. A game may bring more than 59 minutes: 50 + 75 = 125 minutes make 2:05:00.
  const Case cases[] = {
      {0, 59, 50, 1, 20, 1, 1, 10},
      {0, 50, 0, 75, 0, 2, 5, 0},
      {3, 0, 59, 0, 1, 3, 1, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int h = c.h, mi = c.m, s = c.s;
    addPlayTime(h, mi, s, c.gameMinutes, c.gameSeconds);
    EXPECT_EQ(h, c.wantH);
    EXPECT_EQ(mi, c.wantM);
    EXPECT_EQ(s, c.wantS);
  }
}

TEST(PlayTime, SaturatesInsteadOfWrapping) {
  struct Case {
    int h, m, s, gameMinutes, gameSeconds, wantH, wantM, wantS;
  };
  // A sum too large for the hours stops at INT_MAX:59:59. In the third row INT_MAX minutes are
  // 35791394 h 7 min and INT_MAX seconds are 596523 h 14 min 7 s, together 36387917:21:07.
  // Negative stored values count as 0, so the last row gives just the game's 0:01:05.
  const Case cases[] = {
      {INT_MAX, 59, 50, 0, 20, INT_MAX, 59, 59},
      {INT_MAX - 1, 30, 0, INT_MAX, INT_MAX, INT_MAX, 59, 59},
      {0, 0, 0, INT_MAX, INT_MAX, 36387917, 21, 7},
      {INT_MIN, INT_MIN, INT_MIN, 1, 5, 0, 1, 5},
  };
  for (const Case& c : cases) {
    int h = c.h, mi = c.m, s = c.s;
    addPlayTime(h, mi, s, c.gameMinutes, c.gameSeconds);
    EXPECT_EQ(h, c.wantH) << c.h;
    EXPECT_EQ(mi, c.wantM) << c.h;
    EXPECT_EQ(s, c.wantS) << c.h;
  }
}

TEST(InRunAchievements, ConditionsOnTheRunningGame) {
  struct Case {
    const char* what;
    gameReport g;
    int difficulty;
    std::uint32_t bits;
  };
  // Five bullets keep the achievement for not shooting out of the rows built here; noShots sets
  // the count to 0 for itself.
  auto at = [](int level, int startwave, int deaths, std::int64_t score) {
    gameReport r;
    r.level = level;
    r.startwave = startwave;
    r.totalDeath = deaths;
    r.score = score;
    r.totalBullets = 5;
    return r;
  };
  gameReport noShots = at(3, 0, 1, 0);
  noShots.canexit = 1;
  noShots.totalBullets = 0;
  gameReport exitClosed = noShots;
  exitClosed.canexit = 0;
  // The whole mask is compared, so a bit too many fails as well. The wave 21 rows lack bit 6,
  // which shows that the wave 11 condition no longer holds there. Starting from wave 5 (startwave
  // 4) rules out the wave bits but not the score bit 11, and deaths do not prevent bits 3, 11, 14
  // or 15. The 20M score counts on difficulty 1 and not on 2.
  const Case cases[] = {
      {"wave 11 deathless", at(11, 0, 0, 0), 1, 1u << 6},
      {"wave 11 deathless, 1.2M", at(11, 0, 0, 1200000), 2, 1u << 6 | 1u << 11},
      {"wave 21 deathless", at(21, 0, 0, 0), 1, 1u << 3 | 1u << 7},
      {"wave 21 with a death", at(21, 0, 1, 0), 1, 1u << 3},
      {"wave 31", at(31, 0, 0, 0), 1, 1u << 8},
      {"wave 41", at(41, 0, 0, 0), 1, 1u << 9},
      {"wave 21 from wave 5", at(21, 4, 0, 0), 1, 0},
      {"eleven from wave 5", at(11, 4, 3, 1200000), 1, 1u << 11},
      {"no shots at the open exit", noShots, 1, 1u << 12},
      {"exit not open", exitClosed, 1, 0},
      {"normal 20M", at(30, 4, 9, 20000000), 1, 1u << 14},
      {"hard 20M", at(30, 4, 9, 20000000), 2, 0},
      {"insane 60M", at(30, 4, 9, 60000000), 3, 1u << 15},
      {"insane just short", at(30, 4, 9, 59999999), 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(inRunAchievements(c.g, c.difficulty), c.bits) << c.what;
}

TEST_F(Runs, StepsAfterALostGameInOrder) {
  difficulty = 2;  // keeps the score challenge of Normal out of the log
  hours = 0;
  minutes = 59;
  seconds = 50;
  hooks->game.level = 4;
  // Too large for 32 bits, so the log shows whether the score reaches both the insert and the name
  // entry whole.
  hooks->game.score = 5000000123LL;
  hooks->game.lives = 0;
  hooks->game.liveslost = 4;
  hooks->game.totalDeath = 4;
  hooks->game.Minutes = 1;
  hooks->game.Seconds = 20;
  hooks->gameFrames = 3;
  hooks->storedTotal = 40;
  m->menustate = "continue";
  m->begingame = 4;
  // Set before the start so that the check for 0 below proves the run clears it.
  paused = 1;
  m->Update();
  // The stored figures are read before the insert, so they do not yet include this game. The row
  // is saved and the games counted before the first screen appears, and the statistics are read
  // again and saved once the screens are over.
  const Log want = {"newGame 4", "cent",  "stats+points", "insert 5000000123 4 68", "freeall",
                    "save",      "count", "gameover",     "name 5000000123",        "ranking 68",
                    "camera",    "stats", "save"};
  EXPECT_EQ(hooks->log, want);
  // Back at -1, or the next Update would start another game.
  EXPECT_EQ(m->begingame, -1);
  EXPECT_EQ(m->menustate, "continue");
  EXPECT_EQ(paused, 0);
  // The stored 0:59:50 plus the game's 1:20 makes 1:01:10.
  EXPECT_EQ(hours, 1);
  EXPECT_EQ(minutes, 1);
  EXPECT_EQ(seconds, 10);
  EXPECT_FALSE(EntityHidden(skySphere1));
  EXPECT_TRUE(EntityHidden(bgSphere1));
}

TEST_F(Runs, CompletedGameGetsTheCompletionScreenAndRankedOnItsDifficulty) {
  difficulty = 2;
  hooks->game.gamecompleted = 1;
  hooks->game.level = 50;
  hooks->game.score = 300;
  hooks->highest = 200;
  hooks->average = 100;
  hooks->game.multiplier = 4;
  hooks->game.liveslost = 0;
  hooks->game.totalDeath = 1;
  hooks->storedTotal = 5000;
  m->begingame = 0;
  runGame(*m);
  // 40 + 30 - 6 (under 10000) + 8 + 5; the death keeps the flawless bonus away.
  const Log want = {"newGame 0", "cent",     "stats+points", "insert 300 50 77", "freeall", "save", "count",
                    "complete",  "name 300", "ranking 77",   "camera",           "stats",   "save"};
  EXPECT_EQ(hooks->log, want);
}

TEST_F(Runs, HundredthGameUnlocksHardcoreBeforeTheScreens) {
  hooks->storedGames = 100;
  m->begingame = 0;
  runGame(*m);
  const auto& log = hooks->log;
  // A step missing from the log gets the position past its end, so an award that never came fails
  // the comparison with "gameover".
  auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  EXPECT_LT(pos("count"), pos("award 5"));
  EXPECT_LT(pos("award 5"), pos("gameover"));
  EXPECT_EQ(achievementFlags[5], 1);
  EXPECT_EQ(m->gamesplayed, 100);
}

TEST_F(Runs, AchievementsAwardedOnceWhileTheGamePlays) {
  hooks->gameFrames = 30;
  // Wave 11 without a death, the condition for achievement 6, holds from frame 10 to frame 30,
  // which makes the 21 awards expected below.
  hooks->script = [](gameReport& r, int frame) { r.level = frame < 10 ? 10 : 11; };
  m->begingame = 0;
  runGame(*m);
  // Checked every frame from wave 11 on; only the first award unlocks.
  EXPECT_EQ(std::count(hooks->log.begin(), hooks->log.end(), "award 6"), 21);
  EXPECT_EQ(achievementFlags[6], 1);
  ASSERT_EQ(achievementNotices.size(), 1u);
  EXPECT_EQ(achievementNotices.first()->atype, 6);
}

TEST_F(Runs, CloseRequestEndsTheGameAsQuitStoresItAndSkipsTheWaitingScreens) {
  hooks->gameFrames = 1000;
  hooks->closeOnCall = 5;
  hooks->game.score = 20000;
  m->menustate = "play";
  m->begingame = 0;
  EXPECT_EQ(m->Update(), 1);
  EXPECT_EQ(hooks->framesPlayed, 5);
  // The cut-off game is logged as "quit" and then stored and counted like any other. Name entry
  // and ranking are left out because they wait for input, while the game-over screen stays, since
  // it ends by its own frame count.
  const Log want = {"newGame 0",         "cent",    "quit",  "stats+points",
                    "insert 20000 0 31", "freeall", "save",  "count",
                    "gameover",          "camera",  "stats", "save"};
  EXPECT_EQ(hooks->log, want);
  EXPECT_EQ(m->closeRequested, 1);
}

TEST_F(Runs, CloseRequestInTheLastFrameKeepsTheGameAsItEnded) {
  hooks->gameFrames = 3;
  // The request comes with the frame in which the game ends anyway, so no "quit" is logged and the
  // game still counts as completed. The completion screen is left out because it waits for a
  // click.
  hooks->closeOnCall = 3;
  hooks->game.gamecompleted = 1;
  m->begingame = 0;
  runGame(*m);
  const Log want = {"newGame 0", "cent",  "stats+points", "insert 0 0 186", "freeall",
                    "save",      "count", "camera",       "stats",          "save"};
  EXPECT_EQ(hooks->log, want);
}

TEST_F(Runs, TutorialRunStoresNothingAndReturnsToPlay) {
  // A close request ends the tutorial after its fifth frame; the program then ends.
  hooks->closeOnCall = 5;
  m->menustate = "play";
  m->beginnewgame = 0;
  EXPECT_EQ(m->Update(), 1);
  // The camera step is the whole log: no new game, insert, count or save.
  EXPECT_TRUE(hooks->log == Log{"camera"});
  EXPECT_EQ(m->menustate, "play");
  EXPECT_EQ(m->beginnewgame, -1);
  EXPECT_EQ(m->tutorialRun, nullptr);
  EXPECT_EQ(tutorialRunning, 0);
  EXPECT_EQ(paused, 0);
  EXPECT_FALSE(EntityHidden(skySphere2));
  EXPECT_TRUE(EntityHidden(bgSphere2));
}

TEST_F(Runs, NothingHeldOrClickedInTheTutorialPressesAPlayScreenButton) {
  struct Case {
    const char* what;
    bool held;        // the left button pressed in the first frame and held to the end
    bool quickClick;  // a click pressed and let go within the last frame
    bool escape;      // Esc pressed and let go within the last frame
  };
  const Case cases[] = {
      {"fire held to the end", true, false, false},
      {"a click with the last frame", false, true, false},
      {"Esc with the last frame", false, false, true},
  };
  m->menustate = "play";
  for (const Case& c : cases) {
    hooks->log.clear();
    m->ticker = 0;  // keeps the menu's periodic flush, every 20th frame, out of every case
    // The pointer rests on the button that starts a new game, so a press left over from the
    // tutorial would show up as "newGame 0" in the log.
    const Pixel start = centreOf(*m->play_newbutton);
    // Frame 2 pauses, frame 3 takes Q and so ends the tutorial on frame 4.
    hooks->onCloseCheck = [&](int frame) {
      if (frame == 1) {
        scriptedInput::setMouse(start.x, start.y);
        if (c.held) scriptedInput::setMouseButton(1, true);
      }
      if (frame == 2) scriptedInput::tapKey(27);
      if (frame == 3) scriptedInput::tapKey(81);
      // Press and release are queued together, so the button is up again afterwards and just the
      // click itself could leak into the menu.
      if (frame == 4 && c.quickClick) {
        scriptedInput::setMouseButton(1, true);
        scriptedInput::setMouseButton(1, false);
      }
      if (frame == 4 && c.escape) scriptedInput::tapKey(27);
    };
    // The script goes by the number of the check, so the count must start again for each case.
    hooks->closeCalls = 0;
    m->beginnewgame = 0;
    m->Update();
    // Removed before the menu runs on, or the script could queue its keys and clicks again in a
    // later run.
    hooks->onCloseCheck = nullptr;
    // The case means something only if the tutorial ended on frame 4 and the pointer is still on
    // the button; otherwise the checks below could pass without testing anything.
    ASSERT_EQ(hooks->closeCalls, 4) << c.what << ": the tutorial did not end on Q";
    ASSERT_EQ(mouseX(), start.x) << c.what;
    ASSERT_EQ(mouseY(), start.y) << c.what;

    // Three ordinary menu frames give leftover input time to act.
    for (int frame = 0; frame < 3; ++frame) m->Update();
    EXPECT_TRUE(hooks->log == Log{"camera"}) << c.what << ": a game started by itself";
    EXPECT_EQ(m->menustate, "play") << c.what;

    if (c.escape) {
      // The tutorial started next from the play screen plays on, unpaused.
      EXPECT_EQ(pausedInATutorialStartedByClick(*m, *hooks, 3), (std::vector<int>{0, 0, 0}))
          << c.what << ": the next tutorial paused by itself";
      continue;
    }

    // A fresh press acts at once.
    holdLeft(false);
    holdLeft(true);
    m->Update();
    holdLeft(false);
    ASSERT_GE(hooks->log.size(), 2u) << c.what;
    EXPECT_EQ(hooks->log[1], "newGame 0") << c.what;
  }
}

// The run's own name entry and ranking-points screen; every other step only recorded.
class realScreenHooks : public fakeHooks {
 public:
  std::string screen;  // which of the two is running, empty between them
  // The fake records the step first, then the real screen runs. The name in `screen` is set just
  // around the real call, so a close check can tell which screen it belongs to.
  void enterNameAndSubmitScore(menu& m, std::int64_t score) override {
    fakeHooks::enterNameAndSubmitScore(m, score);
    screen = "name";
    runHooks::enterNameAndSubmitScore(m, score);
    screen.clear();
  }
  void rankingPointsScreen(menu& m, int points) override {
    fakeHooks::rankingPointsScreen(m, points);
    screen = "ranking";
    runHooks::rankingPointsScreen(m, points);
    screen.clear();
  }
};

TEST_F(Runs, NothingHeldOrClickedInNameEntryEndsTheRankingScreen) {
  struct Case {
    const char* what;
    bool held;  // pressed before the Return and held through it; else a click that comes with it
  };
  const Case cases[] = {
      {"held while the name is confirmed", true},
      {"a click with the last frame", false},
  };
  scoreServerPage.clear();  // nothing is submitted
  // A throwaway screen supplies the place of the Done button. The pointer stays there from name
  // entry on, so a leaked press would end the ranking screen early.
  const Pixel done = centreOf(*addPerfectPointsScreen(0).donebutton);
  for (const Case& c : cases) {
    auto owned = std::make_unique<realScreenHooks>();
    // The reference stays good after the move because the menu now owns the same object, until the
    // next case replaces it.
    realScreenHooks& h = *owned;
    m->hooks = std::move(owned);
    h.closeOnCall = 60;  // ends a ranking screen that never takes the fresh click
    // Both screens check for a close after presenting each frame: input queued at check n is
    // taken in with frame n + 1 and read in frame n + 2.
    int nameChecks = 0;
    int rankingChecks = 0;
    // Captures this pass's counters by reference, so these hooks must not be used after the pass;
    // the next case installs new ones before it calls Update.
    h.onCloseCheck = [&](int) {
      // The counter goes up in the condition, on every name check whichever branch is taken. The
      // next branch therefore compares nameChecks without raising it again.
      if (h.screen == "name" && ++nameChecks == 1) {
        scriptedInput::setMouse(done.x, done.y);
        if (c.held) scriptedInput::setMouseButton(1, true);
        scriptedInput::tapKey(13);  // read in frame 3, the last
      } else if (h.screen == "name" && nameChecks == 2 && !c.held) {
        scriptedInput::setMouseButton(1, true);
        scriptedInput::setMouseButton(1, false);
      } else if (h.screen == "ranking" && ++rankingChecks == 3) {
        // The release comes first because in the held case the button is still down, and a second
        // press without it would not be a fresh one.
        scriptedInput::setMouseButton(1, false);
        scriptedInput::setMouseButton(1, true);  // read in frame 5
      }
    };
    m->begingame = 0;
    m->Update();
    // Lets the button go and takes that in, so the next case starts with it up.
    scriptedInput::setMouseButton(1, false);
    takeInput();
    EXPECT_EQ(nameChecks, 2) << c.what << ": the name was not confirmed in frame 3";
    // The click is queued at check 3 and read in frame 5, which ends the screen before a fifth
    // check. Fewer checks mean that older input ended it.
    EXPECT_EQ(rankingChecks, 4) << c.what << ": the ranking screen did not end on the fresh click alone";
    // Rules out that the fallback close at check 60 ended the screen.
    EXPECT_EQ(m->closeRequested, 0) << c.what;
  }
}

}  // namespace
