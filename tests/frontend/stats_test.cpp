/*
 * Stores games in the test database, lets the menu read them back, draws the scores screen and
 * checks the texts, lines and images recorded. The reads fill the menu's totals and its progress
 * list, and drawing works from those, so a test must read again after storing and before it draws.
 * Graph checks use the screen's units: the axis lies at y 300, the top at 100, the line starts at
 * x 400 and ten points make one unit. Play time and achievement flags are shared globals that the
 * tests set directly.
 */
#include "frontend/stats.h"

#include <climits>

#include "frontend/online.h"
#include "frontend_testutil.h"
#include "shell/config.h"

namespace {

using namespace fronttest;

struct Game {
  std::int64_t score;
  int level;
  int perfect;
};

class Stats : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    m = makeMenu();
    for (int i = 0; i < kAchievementCount; ++i) {
      achievementNames[i] = "name " + std::to_string(i);
      achievementDescriptions[i] = "description " + std::to_string(i);
      // Separate images for every index and state, so a drawn icon can be recognised by its image
      // alone.
      achievementIcons[i] = plainImage(60, 60);
      achievementLockedIcons[i] = plainImage(60, 60);
    }
    hours = minutes = seconds = 0;
  }
  void store(const std::vector<Game>& games) {
    // One transaction for the whole batch; without it every insert would commit by itself, which
    // is slow for the 100000 games stored below.
    database->executeQuery("BEGIN");
    for (const Game& g : games) insertScore(g.score, g.level, g.perfect);
    database->executeQuery("COMMIT");
  }
  void storeSame(int n, int perfect) { store(std::vector<Game>(n, Game{10, 1, perfect})); }
  // One drawing of the scores screen, as a frame after the buttons have faded in.
  void drawScreen() {
    clearRecordedDraws();
    m->scoresDraw();
  }
  // Returns copies, which stay usable after the recording is cleared, unlike the pointer that
  // text() returns.
  std::vector<DrawRecord> coloured(DrawKind kind, int r, int g, int b) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& d : recordedDraws())
      if (d.kind == kind && d.r == r && d.g == g && d.b == b) out.push_back(d);
    return out;
  }
  const DrawRecord* text(const std::string& t) {
    for (const DrawRecord& d : recordedDraws())
      if (d.kind == DrawKind::Text && d.text == t) return &d;
    return nullptr;
  }
  std::shared_ptr<menu> m;
};

TEST_F(Stats, EmptyHistoryShowsZerosAxesAndNoGraph) {
  // Leftovers from an earlier read: an empty history must reset the record and empty the list, not
  // leave them as they were.
  m->highestScore = 9;
  m->proglist.addLast(abilityStat::Create(1, 1));
  m->readStatisticsAndAchievements();
  drawScreen();
  for (const char* t : {"Highest Score: 0", "Average Score: 0", "Highest Level: 0", "Games Played: 0"})
    EXPECT_TRUE(drew(t)) << t;
  EXPECT_EQ(coloured(DrawKind::Line, 255, 255, 255).size(), 2u);
  EXPECT_EQ(coloured(DrawKind::Line, 50, 50, 50).size(), 1u);
  EXPECT_TRUE(coloured(DrawKind::Line, 255, 0, 0).empty());
  EXPECT_EQ(drawnLines(255, 0, 0).draws, 0);
  for (const std::string& t : drawnTexts()) {
    // rfind from position 0 matches at the start of the text alone, so this is a test for the
    // prefix.
    EXPECT_NE(t.rfind("Pts.", 0), 0u);
    EXPECT_NE(t.rfind("Rank: ", 0), 0u);
  }
}

TEST_F(Stats, ReadsRecordAverageLevelAndCountAs64Bit) {
  const std::int64_t big = 5'000'000'000;
  store({{100, 3, 5}, {big, 12, -2}, {101, 7, 9}});
  const int total = m->readStatisticsWithPoints();
  EXPECT_EQ(total, 12);
  EXPECT_EQ(m->highestScore, big);
  // The sum passes 32 bits, and the division drops the remainder: 5000000201 / 3 gives 1666666733.
  EXPECT_EQ(m->averagescore, (100 + big + 101) / 3);
  EXPECT_EQ(m->toplevel, 12);
  EXPECT_EQ(m->gamesplayed, 3);
  ASSERT_EQ(m->proglist.size(), 3u);
  EXPECT_EQ(m->proglist.first()->score, static_cast<int>(100));
  // The list keeps the score as an int, so 5000000000 becomes 705032704, while highestScore keeps
  // the full value.
  EXPECT_EQ((*++m->proglist.begin())->score, static_cast<int>(big)) << "the low 32 bits";
}

TEST_F(Stats, AverageTruncatesAndEveryReadFillsWhatItShould) {
  store({{100, 1, 4}, {100, 2, 4}, {101, 3, 4}});
  achievementFlags[2] = achievementFlags[5] = 1;
  // A wrong count on purpose: the plain read sets it to 0, and the read with achievements counts
  // the two flags set above.
  achievementCount = 7;
  m->readStatistics();
  EXPECT_EQ(m->averagescore, 100);
  EXPECT_EQ(achievementCount, 0);
  EXPECT_EQ(m->proglist.first()->perfectpoints, 0) << "the plain read leaves out the points";
  m->readStatisticsAndAchievements();
  EXPECT_EQ(achievementCount, 2);
  EXPECT_EQ(m->proglist.first()->perfectpoints, 4);
  // A value that no read would produce from three games, so it survives only if readProgressList
  // leaves the totals alone.
  m->gamesplayed = 99;
  m->readProgressList();
  EXPECT_EQ(m->gamesplayed, 99) << "only the list";
  EXPECT_EQ(achievementCount, 2);
  EXPECT_EQ(m->proglist.size(), 3u);
}

TEST_F(Stats, ProgressListFollowsTheRowIds) {
  // Rows go in with ids 5, 2 and 9, so insertion order and id order differ; the points are ten
  // times the id and show which order the list follows.
  for (auto [id, perfect] : {std::pair{5, 50}, {2, 20}, {9, 90}}) {
    auto q = TDatabaseQuery::Create(database);
    ASSERT_TRUE(q->prepare("INSERT INTO scores values(?,1,1,DATETIME('now'),?)"));
    q->bindInt(0, id);
    q->bindInt(1, perfect);
    ASSERT_TRUE(q->execute());
  }
  m->readProgressList();
  std::vector<int> order;
  for (auto it = m->proglist.begin(); it != m->proglist.end(); ++it) order.push_back((*it)->perfectpoints);
  EXPECT_EQ(order, (std::vector<int>{20, 50, 90}));
}

TEST_F(Stats, PlayTimeHasTwoDigitsEach) {
  EXPECT_EQ(playTimeText(1, 5, 7), "01:05:07");
  EXPECT_EQ(playTimeText(3, 25, 9), "03:25:09");
  EXPECT_EQ(playTimeText(12, 30, 45), "12:30:45");
  EXPECT_EQ(playTimeText(0, 0, 0), "00:00:00");
  hours = 1, minutes = 5, seconds = 7;
  drawScreen();
  EXPECT_TRUE(drew("Play Time (H/M/S): 01:05:07"));
}

TEST_F(Stats, OneGameDrawsOneRisingLineRankAndPoints) {
  store({{10, 1, 35}});
  m->readStatisticsAndAchievements();
  drawScreen();
  auto red = drawnLines(255, 0, 0).segments;
  ASSERT_EQ(red.size(), 1u);
  EXPECT_FLOAT_EQ(red[0].x1, 400);
  EXPECT_FLOAT_EQ(red[0].y1, 300);
  EXPECT_FLOAT_EQ(red[0].x2, 400);
  // 35 points are 3.5 units above the axis at 300. A single game has no width to spread over, so
  // its line is vertical at x 400.
  EXPECT_FLOAT_EQ(red[0].y2, 296.5f);
  const DrawRecord* pts = text("Pts.35");
  ASSERT_NE(pts, nullptr);
  EXPECT_FLOAT_EQ(pts->x, 670);
  EXPECT_FLOAT_EQ(pts->y, 280);
  EXPECT_TRUE(drew("Rank: Novice!"));
}

// The graph keeps its 300-unit width and its axes however long the history grows, and stays one
// antialiased draw.
TEST_F(Stats, GraphFitsTheAxesForAnyNumberOfGames) {
  // Covers few games, both sides of 300, where there is one game for each unit of width, and
  // histories far longer than that.
  for (int n : {7, 300, 301, 2000, 100000}) {
    database->executeQuery("DELETE FROM scores");
    storeSame(n, 3);
    m->readStatisticsAndAchievements();
    drawScreen();
    const DrawnLines drawn = drawnLines(255, 0, 0);
    EXPECT_EQ(drawn.draws, 1) << n;
    const DrawRecord* graph = nullptr;
    for (const DrawRecord& d : recordedDraws())
      if (d.kind == DrawKind::Lines) graph = &d;
    ASSERT_NE(graph, nullptr) << n;
    EXPECT_TRUE(graph->lineSmooth) << n;
    EXPECT_FLOAT_EQ(graph->lineWidth, 2) << n;
    const std::vector<LineSegment>& red = drawn.segments;
    ASSERT_EQ(red.size(), static_cast<std::size_t>(n)) << n;
    // The first game's segment is vertical, so n games make n - 1 steps of 300/n: with 7 games the
    // line ends near x 657.14.
    EXPECT_NEAR(red.back().x2, 400 + 300.0f * static_cast<float>(n - 1) / static_cast<float>(n), 1e-2) << n;
    for (const LineSegment& l : red) {
      ASSERT_GE(l.x2, l.x1) << n;
      ASSERT_GE(std::min(l.y1, l.y2), 100) << n;
      ASSERT_LE(std::max(l.y1, l.y2), 300) << n;
    }
    // At 3 points a game, 300 games reach 90 units and y 210. 2000 games would need 600 units, so
    // the line is held at the top, y 100, while the label still shows the full total.
    EXPECT_FLOAT_EQ(red.back().y2, std::max(100.0f, 300 - 3.0f * static_cast<float>(n) / 10)) << n;
    const DrawRecord* pts = text("Pts." + std::to_string(3 * n));
    ASSERT_NE(pts, nullptr) << n;
    EXPECT_FLOAT_EQ(pts->x, 670);
  }
}

// The line is placed once for a read, so a later read or another display size must place it anew.
TEST_F(Stats, GraphFollowsEveryReadAndTheDisplaySize) {
  store({{10, 1, 35}});
  m->readStatisticsAndAchievements();
  drawScreen();
  ASSERT_EQ(drawnLines(255, 0, 0).segments.size(), 1u);
  store({{10, 1, 500}});
  m->readStatisticsAndAchievements();
  drawScreen();
  auto red = drawnLines(255, 0, 0).segments;
  ASSERT_EQ(red.size(), 2u);
  EXPECT_FLOAT_EQ(red[1].x1, 400);
  // The total is now 35 + 500 = 535, so the line ends 53.5 units above the axis.
  EXPECT_FLOAT_EQ(red[1].y2, 300 - 53.5f);
  EXPECT_TRUE(drew("Pts.535"));
  // The scale changes without a new read, so the line placed by the previous drawing has to be
  // worked out again.
  xScale = 2;
  yScale = 1.5f;
  drawScreen();
  red = drawnLines(255, 0, 0).segments;
  ASSERT_EQ(red.size(), 2u);
  // Two games make a step of 150, so the end at 550 becomes 1100, and the height 246.5 becomes
  // 369.75.
  EXPECT_FLOAT_EQ(red[1].x2, 550 * 2);
  EXPECT_FLOAT_EQ(red[1].y2, (300 - 53.5f) * 1.5f);
}

TEST_F(Stats, NegativeTotalsStayOnTheAxis) {
  store({{10, 1, -40}, {10, 1, -5}});
  m->readStatisticsAndAchievements();
  drawScreen();
  const auto red = drawnLines(255, 0, 0).segments;
  ASSERT_EQ(red.size(), 2u);
  // The totals -40 and -45 would lie below the axis, so the line is held on it; the label and the
  // rank still use the real total.
  for (const LineSegment& l : red) EXPECT_FLOAT_EQ(std::max(l.y1, l.y2), 300);
  EXPECT_TRUE(drew("Pts.-45"));
  EXPECT_TRUE(drew("Rank: Lame Duck!"));
}

TEST_F(Stats, HugeTotalsAndPlayTimesStayOnTheScreen) {
  struct Case {
    int perfect;  // stored in each of three games
    const char* points;
    const char* rank;
  };
  // Three games at either limit of int need a 64-bit total: 3 * 2147483647 = 6442450941.
  const Case cases[] = {
      {INT_MAX, "Pts.6442450941", "Rank: Perfect"},
      {INT_MIN, "Pts.-6442450944", "Rank: Lame Duck!"},
  };
  hours = INT_MAX;
  minutes = seconds = 59;
  for (const Case& c : cases) {
    database->executeQuery("DELETE FROM scores");
    storeSame(3, c.perfect);
    EXPECT_EQ(m->readStatisticsWithPoints(), 3 * std::int64_t{c.perfect});
    m->readStatisticsAndAchievements();
    drawScreen();
    for (const char* t : {c.points, c.rank, "Play Time (H/M/S): 2147483647:59:59"}) {
      const DrawRecord* d = text(t);
      ASSERT_NE(d, nullptr) << t;
      // Such long texts have to fit the 800-unit width of the screen at both ends.
      EXPECT_GE(d->minX, 0) << t;
      EXPECT_LE(d->maxX, 800) << t;
    }
    const auto red = drawnLines(255, 0, 0).segments;
    ASSERT_EQ(red.size(), 3u) << c.points;
    for (const LineSegment& l : red) {
      EXPECT_GE(std::min(l.y1, l.y2), 100) << c.points;
      EXPECT_LE(std::max(l.y1, l.y2), 300) << c.points;
    }
  }
}

TEST_F(Stats, IconsShowUnlockedOrLockedAndHoverNamesThem) {
  achievementFlags[10] = 1;
  m->readStatisticsAndAchievements();
  // Icons stand 66 units apart, ten to a row, so index 10 starts the second row at (90, 420); five
  // units in is well inside it.
  pointAt(90 + 5, 420 + 5);  // the 11th icon, first of the second row
  drawScreen();
  EXPECT_TRUE(drew("Achievements - 1/20"));
  int unlocked = 0;
  for (const DrawRecord& d : recordedDraws())
    if (d.kind == DrawKind::Image && d.image == achievementIcons[10]) {
      ++unlocked;
      EXPECT_FLOAT_EQ(d.x, 90);
      EXPECT_FLOAT_EQ(d.y, 420);
    }
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(drew("name 10"));
  EXPECT_TRUE(drew("description 10"));
  EXPECT_FALSE(drew("name 0"));
  // x is 90 + 594 + 59 = 743, the last unit of the 60-wide icon, so the hover area must reach to
  // its edge.
  pointAt(90 + 66 * 9 + 59, 350);  // the last icon of the first row, at its corner
  drawScreen();
  EXPECT_TRUE(drew("name 9"));
  EXPECT_FALSE(drew("name 10"));
}

TEST_F(Stats, BackLeavesAndOnlineFetchesTheTable) {
  m->menustate = "scores";
  m->scores_backbutton->fadein = 0;
  pointAt(*m->scores_backbutton);
  holdLeft(true);
  m->scoresLogic();
  EXPECT_EQ(m->menustate, "main");
  // Let go between the two clicks, so that the second one is a new press.
  holdLeft(false);
  m->menustate = "scores";
  // With no server page set, opening the online screen still creates the table, which reports
  // notConfigured.
  scoreServerPage.clear();
  pointAt(*m->scores_onlinebutton);
  holdLeft(true);
  m->scoresLogic();
  EXPECT_EQ(m->menustate, "online");
  ASSERT_NE(m->onlineScores, nullptr);
  EXPECT_EQ(m->onlineScores->status, onlineTable::Status::notConfigured);
}

}  // namespace
