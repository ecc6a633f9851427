#pragma once
// What bench_stats_graph times and bench_graph_shot pictures: the statistics screen and the
// ranking-points screen in an 800 x 600 window with the real assets, over a score history of a
// given length in a temporary database.
// Each benchmark program is a single .cpp, so this header is included once a program.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "frontend/menu.h"
#include "frontend/postgame.h"
#include "play/particlebatch.h"
#include "shell/achievements.h"
#include "shell/backdrop.h"
#include "shell/settings.h"

namespace statsbench {

// Once a program: the window, what the menu draws, and an empty history. False with no display.
inline bool setUp() {
  static const bool ready = [] {
    if (!bench::openWindow()) return false;
    bench::commonSettings(1);
    if (!bench::loadAssets(true)) return false;
    autoMidHandle(true);
    setMaskColor(0, 0, 0);
    buildAchievementTables();
    loadAchievementIcons();
    loadMenuImages();
    createStars();
    createFlowField();
    buildMenuSky();
    char folder[] = "/tmp/pb-stats-XXXXXX";
    if (!mkdtemp(folder)) return false;
    return openDatabase(std::string(folder) + "/PB3D.dtb") && initDatabase();
  }();
  return ready;
}

// The total after game i of n: three waves between about 300 and 1700 points, with a few points of
// noise a game, so the line climbs and dips at every length and stays inside the axes.
inline int totalAfter(int i, int n) {
  const double wave = std::sin(6.283185307 * 3 * (i + 1) / n);
  const int noise = static_cast<int>((static_cast<unsigned>(i) * 2654435761u) >> 26) - 32;
  return static_cast<int>(1000 + 700 * wave) + noise;
}

// n stored games, in one transaction; nothing happens when the history holds n already.
inline void storeGames(int n) {
  static int stored = -1;
  if (stored == n) return;
  stored = n;
  database->executeQuery("DELETE FROM scores");
  database->executeQuery("BEGIN");
  int total = 0;
  for (int i = 0; i < n; ++i) {
    const int perfect = totalAfter(i, n) - total;
    total += perfect;
    insertScore(10000 + 37 * i % 90000, i % 50, perfect);
  }
  database->executeQuery("COMMIT");
}

// The menu, made once, seeded so that its backdrop is the same in every run.
inline menu& theMenu() {
  static const std::shared_ptr<menu> m = [] {
    seedRandom(1);
    auto made = menu::Create();
    made->createMouseTrail();
    return made;
  }();
  return *m;
}

// What the Scores button does: the read, then the screen's frames; these as after the buttons
// have faded in, since the screen draws in their alpha.
inline void openScores(menu& m) {
  m.readStatisticsAndAchievements();
  m.menustate = "scores";
  m.scores_backbutton->buttonalpha = 1;
  m.scores_onlinebutton->buttonalpha = 1;
}

// One frame of the statistics screen, as the menu's loop runs it.
inline void scoresFrame(menu& m) {
  m.Update();
  clearRecordedDraws();
}

// The ranking-points screen of a game that stored `points`, past its timeline: the label, its bar
// and the rank all shown at full strength.
inline std::unique_ptr<addPerfectPointsScreen> rankingScreen(menu& m, int points) {
  m.readProgressList();
  auto s = std::make_unique<addPerfectPointsScreen>(points);
  s->time = 200;
  s->Alpha = 1;
  s->alpha2 = 1;
  s->played = 1;
  return s;
}

// One frame of the ranking-points screen, as the post-game loop runs it; before (if given) runs
// after the drawing, just before the frame is shown.
template <class Before>
void rankingFrame(menu& m, addPerfectPointsScreen& s, Before before) {
  menu::starfieldStep();
  RenderWorld();
  beginParticleBatch();
  updatePieces(s.sprites);
  endParticleBatch();
  begin2D();
  s.do_(m.proglist);
  s.donebutton->draw(0, 0);
  resetDrawing();
  end2D();
  before();
  presentFrame(0);
  clearScreen();
  clearRecordedDraws();
}

}  // namespace statsbench
