#pragma once
// The game and tutorial runs that a menu frame starts, and every step after a game. A run happens
// inside one menu::Update, after that frame has been presented.
#include <cstdint>
#include <memory>

class menu;

// The fields of a game the run reads, during play and afterwards.
struct gameReport {
  int level = 0;
  int startwave = 0;
  int totalDeath = 0;
  std::int64_t score = 0;
  int canexit = 0;
  int totalBullets = 0;
  int lives = 0;
  int liveslost = 0;
  int multiplier = 1;
  int totalSuicide = 0;
  int gamecompleted = 0;
  int gamequit = 0;
  int Seconds = 0;
  int Minutes = 0;
};

// A game as a run drives it; newGame wraps play/game.h.
class runnableGame {
 public:
  virtual ~runnableGame() = default;
  virtual void cent() = 0;
  virtual int Update() = 0;  // 1 when the game has ended
  virtual void freeall() = 0;
  // Ends the game as if quit from the pause screen.
  virtual void quit() = 0;
  virtual gameReport report() const = 0;
};

// Every step a run takes outside itself, one call each, so that tests can stand in for them and
// watch their order. The defaults are the real steps.
class runHooks {
 public:
  virtual ~runHooks() = default;
  virtual std::unique_ptr<runnableGame> newGame(int startwave);
  // Non-zero once after a close request of the window.
  virtual int closeRequest();
  virtual void award(int index);
  virtual std::int64_t readStatisticsWithPoints(menu& m);
  virtual void readStatistics(menu& m);
  virtual void insertScore(std::int64_t score, int level, int perfect);
  virtual void saveSetup();
  virtual int countStoredGames();
  // The screens after a game. Each returns when it is over or the window was asked to close.
  virtual void gameOverScreen(menu& m);
  virtual void completionScreen(menu& m);
  virtual void enterNameAndSubmitScore(menu& m, std::int64_t score);
  virtual void rankingPointsScreen(menu& m, int points);
  virtual void recreateCamera();
};

// The achievements a running game earns in this frame, as a bit per achievement index, on the
// difficulty being played.
std::uint32_t inRunAchievements(const gameReport& g, int difficulty);
// Adds a game's play time to hours, minutes and seconds, carrying so both stay in 0..59; the hours
// saturate rather than wrap.
void addPlayTime(int& hours, int& minutes, int& seconds, int gameMinutes, int gameSeconds);

// Reads the window's close request into m.closeRequested; true once one has been seen.
bool pollClose(menu& m);

void runTutorial(menu& m);
// The game from wave index m.begingame, then every step after it.
void runGame(menu& m);
