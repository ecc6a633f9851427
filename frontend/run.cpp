/*
 * Takes a game or the tutorial from the menu to its end, and a game on through the screens that
 * follow. runGame steps a runnableGame frame by frame, ranks and stores the result, frees the game
 * and then shows the screens in turn. It reaches the game, the stored data and the screens through
 * m.hooks, for which the runHooks methods here supply the real steps. The loops share
 * m.closeRequested: once pollClose has set it, play ends and the screens that wait for input are
 * skipped.
 */
#include "frontend/run.h"

#include <memory>

#include "frontend/menu.h"
#include "frontend/postgame.h"
#include "frontend/ranking.h"
#include "platform/audio.h"
#include "platform/database.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "play/game.h"
#include "play/particlebatch.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/achievements.h"
#include "shell/globals.h"
#include "shell/maincamera.h"
#include "shell/settings.h"

namespace {

// Fits game to the runnableGame interface. report copies plain values out, so a gameReport taken
// before freeall can still be used after it.
class liveGame : public runnableGame {
 public:
  explicit liveGame(int startwave) : g_(game::Create(startwave)) {}
  void cent() override { g_->cent(); }
  int Update() override { return g_->Update(); }
  void freeall() override { g_->freeall(); }
  void quit() override { g_->gamequit = 1; }
  gameReport report() const override {
    gameReport r;
    r.level = g_->level;
    r.startwave = g_->startwave;
    r.totalDeath = g_->totalDeath;
    r.score = g_->score;
    r.canexit = g_->canexit;
    r.totalBullets = g_->totalBullets;
    r.lives = g_->lives;
    r.liveslost = g_->liveslost;
    r.multiplier = g_->multiplier;
    r.totalSuicide = g_->totalSuicide;
    r.gamecompleted = g_->gamecompleted;
    r.gamequit = g_->gamequit;
    r.Seconds = g_->Seconds;
    r.Minutes = g_->Minutes;
    return r;
  }

 private:
  std::shared_ptr<game> g_;
};

void hideSky() {
  HideEntity(skySphere1);
  HideEntity(skySphere3);
  HideEntity(skySphere2);
}

void showSky() {
  ShowEntity(skySphere1);
  ShowEntity(skySphere3);
  ShowEntity(skySphere2);
}

void stopIfPlaying(const Channel& channel) {
  if (channelPlaying(channel)) stopChannel(channel);
}

// One post-game screen until step returns 1; a screen that waits for input also ends on a close
// request.
template <class Step>
void postGameLoop(menu& m, TList<glsprite>& sprites, bool starfield, bool waitsForInput, Step step) {
  for (;;) {
    if (starfield) menu::starfieldStep();
    RenderWorld();
    beginParticleBatch();
    // The pieces are handled before step runs, so those that a burst adds in this frame get their
    // first turn here in the next one.
    updatePieces(sprites);
    endParticleBatch();
    begin2D();
    const int over = step();
    end2D();
    presentFrame(-1);
    clearScreen();
    if (over == 1) return;
    // pollClose stands first so that a request is recorded even on a screen that does not wait for
    // input and plays on to its end.
    if (pollClose(m) && waitsForInput) return;
  }
}

}  // namespace

// ---- Real steps ------------------------------------------------------------------------------

std::unique_ptr<runnableGame> runHooks::newGame(int startwave) {
  return std::make_unique<liveGame>(startwave);
}
int runHooks::closeRequest() {
  return appTerminate();
}
void runHooks::award(int index) {
  awardAchievement(index);
}
std::int64_t runHooks::readStatisticsWithPoints(menu& m) {
  return m.readStatisticsWithPoints();
}
void runHooks::readStatistics(menu& m) {
  m.readStatistics();
}
// The leading :: picks the free function; without it the method would call itself. saveSetup needs
// it for the same reason.
void runHooks::insertScore(std::int64_t score, int level, int perfect) {
  ::insertScore(score, level, perfect);
}
void runHooks::saveSetup() {
  ::saveSetup();
}

int runHooks::countStoredGames() {
  // Without an open database the count is 0, so the award for 100 games cannot be given.
  if (!database || !database->isOpen()) return 0;
  auto q = database->executeQuery("SELECT * from scores");
  int n = 0;
  while (q->nextRow()) ++n;
  return n;
}

void runHooks::gameOverScreen(menu& m) {
  auto screen = Gameoverscreen::Create();
  postGameLoop(m, screen->sprites, false, false, [&] { return screen->do_(); });
}

void runHooks::completionScreen(menu& m) {
  auto screen = completescreen::Create();
  postGameLoop(m, screen->sprites, true, true, [&] { return screen->do_(); });
}

void runHooks::enterNameAndSubmitScore(menu& m, std::int64_t score) {
  m.enterNameAndSubmitScore(score);
}

void runHooks::rankingPointsScreen(menu& m, int points) {
  // The history is read once: the screen adds nothing to it while it runs.
  m.readProgressList();
  addPerfectPointsScreen screen(points);
  postGameLoop(m, screen.sprites, true, true, [&] {
    // The result is held back until the button is drawn, so that the closing frame shows it too.
    const int r = screen.do_(m.proglist);
    screen.donebutton->draw(0, 0);
    resetDrawing();
    return r;
  });
}

void runHooks::recreateCamera() {
  recreateMainCamera();
}

// ---- The runs --------------------------------------------------------------------------------

std::uint32_t inRunAchievements(const gameReport& g, int difficulty) {
  // Each entry sets the bit of its own index: reaching level 11 from wave 0 without a death and
  // with 1300000 points gives bits 6 and 11, 0x840. runGame asks in every frame, so a bit comes
  // back for as long as its condition holds.
  struct Check {
    int index;
    bool earned;
  };
  const bool fromStart = g.startwave == 0;
  const bool deathless = fromStart && g.totalDeath == 0;
  const Check checks[] = {
      {3, g.level == 21 && fromStart},
      {6, g.level == 11 && deathless},
      {7, g.level == 21 && deathless},
      {8, g.level == 31 && deathless},
      {9, g.level == 41 && deathless},
      {11, g.level == 11 && g.score >= 1200000},
      {12, g.level == 3 && g.canexit == 1 && g.totalBullets == 0},
      {14, difficulty == 1 && g.score >= 20000000},
      {15, difficulty == 3 && g.score >= 60000000},
  };
  std::uint32_t bits = 0;
  for (const Check& c : checks)
    if (c.earned) bits |= 1u << c.index;
  return bits;
}

void addPlayTime(int& hours, int& minutes, int& seconds, int gameMinutes, int gameSeconds) {
  // Widened to 64 bits before the multiplication, which therefore cannot overflow. 2 minutes and 5
  // seconds are passed on as 125.
  addToPlayTime(hours, minutes, seconds, std::int64_t{gameMinutes} * 60 + gameSeconds);
}

// The flag stays set: after the first request the hook is not asked again, and each later call
// returns true at once.
bool pollClose(menu& m) {
  if (m.closeRequested == 0 && m.hooks->closeRequest() != 0) m.closeRequested = 1;
  return m.closeRequested != 0;
}

void runTutorial(menu& m) {
  hideMouse();
  hideSky();
  stopChannel(menuMusicChannel);
  tutorialRunning = 1;
  m.tutorialStart();
  ShowEntity(bgSphere1);
  ShowEntity(bgSphere2);
  for (bool over = false; !over;) {
    over = m.tutorialFrame() == 1;
    if (pollClose(m)) over = true;
    if (appSuspended() == 1) paused = 1;
    begin2D();
    end2D();
    presentFrame(-1);
  }
  // The fire button is usually still held as the tutorial ends, and a click may have come with its
  // last frame; either would press whatever play-screen button lies under the aim. A button held
  // through this reads as up until it is let go and pressed again.
  flushKeys();
  flushMouse();
  showMouse();
  tutorialRunning = 0;
  // The loop only sets this on suspension, so it is cleared here to keep a pause from outliving
  // the tutorial.
  paused = 0;
  m.tutorialFree();
  HideEntity(bgSphere1);
  HideEntity(bgSphere2);
  m.beginnewgame = -1;
  showSky();
  m.hooks->recreateCamera();
  m.menustate = "play";
  stopIfPlaying(lifeIsPainMusicChannel);
}

void runGame(menu& m) {
  runHooks& hooks = *m.hooks;
  hideMouse();
  hideSky();
  stopChannel(menuMusicChannel);

  std::unique_ptr<runnableGame> g = hooks.newGame(m.begingame);
  ShowEntity(bgSphere1);
  ShowEntity(bgSphere2);
  g->cent();
  for (bool over = false; !over;) {
    // pollClose below is asked even in the frame in which the game ends. The request is then
    // recorded, but quit is not called, so a game that finished by itself is not ranked as one
    // that was quit.
    over = g->Update() == 1;
    // A close request ends the game as if quit, so it is still stored and ranked.
    if (pollClose(m) && !over) {
      g->quit();
      over = true;
    }
    if (appSuspended() == 1) paused = 1;
    begin2D();
    // Checked after Update and also in the last frame, so what the final step earned still counts.
    const std::uint32_t earned = inRunAchievements(g->report(), difficulty);
    for (int i = 0; i < kAchievementCount; ++i)
      if ((earned >> i) & 1u) hooks.award(i);
    if (!achievementNotices.empty()) updateAchievementNotices();
    end2D();
    presentFrame(-1);
  }

  showMouse();
  paused = 0;
  // Read before insertScore, because the ranking compares this game with the earlier ones; the new
  // score must not be part of its own record and average.
  const std::int64_t storedTotal = hooks.readStatisticsWithPoints(m);
  // Taken after any quit, so that gamequit is included, and before freeall.
  const gameReport r = g->report();
  rankingGame rg;
  rg.difficulty = difficulty;
  rg.score = r.score;
  rg.lives = r.lives;
  rg.liveslost = r.liveslost;
  rg.multiplier = r.multiplier;
  rg.totalDeath = r.totalDeath;
  rg.totalSuicide = r.totalSuicide;
  rg.gamecompleted = r.gamecompleted;
  rg.gamequit = r.gamequit;
  rg.startwave = r.startwave;
  rg.highest = m.highestScore;
  rg.average = m.averagescore;
  const int stored = storedRankingPoints(difficulty, rankingPoints(rg), storedTotal);
  hooks.insertScore(r.score, r.level, stored);
  const bool completed = r.gamecompleted == 1;

  g->freeall();
  HideEntity(bgSphere1);
  HideEntity(bgSphere2);
  m.begingame = -1;
  showSky();

  addPlayTime(hours, minutes, seconds, r.Minutes, r.Seconds);
  hooks.saveSetup();
  // Counted after insertScore so that this game is included: the hundredth stored game earns the
  // award at once.
  m.gamesplayed = hooks.countStoredGames();
  if (m.gamesplayed >= 100) hooks.award(5);

  // Shown even after a close request, as it ends by itself after 181 frames.
  if (!completed) {
    hooks.gameOverScreen(m);
    flushKeys();
    flushMouse();
  }
  // After a close request the screens that wait for input are skipped.
  if (completed && !pollClose(m)) {
    hooks.completionScreen(m);
    flushKeys();
    flushMouse();
  }
  // The request is polled anew before each screen, since the window may have been closed during
  // the one before.
  if (!pollClose(m)) hooks.enterNameAndSubmitScore(m, r.score);
  if (!pollClose(m)) {
    // Shows the stored value rather than the points earned, and comes after insertScore so that
    // the history it reads can hold this game.
    hooks.rankingPointsScreen(m, stored);
    flushKeys();
    flushMouse();
  }
  // From here on everything runs after a close request too, and the statistics are read again now
  // that the game is stored.
  hooks.recreateCamera();
  hooks.readStatistics(m);
  stopIfPlaying(strafingrunMusicChannel);
  stopIfPlaying(wndrflMusicChannel);
  stopIfPlaying(towerOfOneMusicChannel);
  hooks.saveSetup();
}
