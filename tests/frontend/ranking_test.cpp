/*
 * Checks how a finished game becomes ranking points, how those points become the value that is
 * stored, and how a player's summed points become a rank name. The points tests start from one
 * plain game, change a few fields and compare with a sum written out term by term. The rank tests
 * feed totals straight to rankName, or build a list that progressTotal adds up first, including
 * sums too wide for an int.
 */
#include "frontend/ranking.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Baseline for the points tests: a game on Normal with neither the flawless nor the completion
// bonus. Its multiplier of 1 costs one point, the -1 seen in several expected sums.
rankingGame normalGame() {
  rankingGame g;
  g.difficulty = 1;
  g.score = 50000;
  g.lives = 3;
  g.liveslost = 4;
  g.multiplier = 1;
  g.totalDeath = 4;
  return g;
}

TEST(RankingPoints, FormulaOnATableOfGames) {
  struct Case {
    const char* what;
    rankingGame g;
    int points;
  };
  rankingGame first = normalGame();  // no earlier games: record and average are 0
  rankingGame hard = normalGame();
  // Terms grow with the difficulty: beating the record gives 20 * 2 = 40, beating the average 15 *
  // 2 = 30, and the multiplier of 4 gives 4 * 2 = 8, so 78 in all.
  hard.difficulty = 2;
  hard.score = 250000;
  hard.highest = 200000;
  hard.average = 120000;
  hard.multiplier = 4;
  rankingGame perfect = normalGame();
  perfect.score = 9000000;
  perfect.highest = 100;
  perfect.average = 50;
  perfect.lives = 12;
  perfect.liveslost = 0;
  perfect.multiplier = 10;
  perfect.totalDeath = 0;
  perfect.gamecompleted = 1;
  rankingGame quit = normalGame();
  quit.score = 5000;
  quit.highest = 80000;
  quit.average = 40000;
  quit.liveslost = 0;
  quit.totalDeath = 0;
  quit.gamequit = 1;
  rankingGame late = perfect;  // the flawless bonus needs a start from wave 1
  // Start waves count from 0, so 4 means wave 5. The sum falls from 202 to 52.
  late.startwave = 4;
  rankingGame insane = normalGame();
  insane.difficulty = 3;
  insane.score = 9999;
  insane.highest = 10000;
  insane.average = 10000;
  insane.liveslost = 11;
  insane.totalSuicide = 1;
  insane.multiplier = 2;
  const Case cases[] = {
      {"first game", first, 35 - 1},
      {"hard above record", hard, 40 + 30 + 8},
      {"flawless normal", perfect, 20 + 15 + 2 + 10 + 150 + 5},
      {"quit", quit, -5 - 3 - 1 - 3},
      {"flawless from wave 5", late, 202 - 150},
      {"insane weak", insane, -15 - 9 + 6 - 9 + 6},
  };
  for (const Case& c : cases) EXPECT_EQ(rankingPoints(c.g), c.points) << c.what;
}

TEST(RankingPoints, ScoreComparisonsAre64Bit) {
  rankingGame g = normalGame();
  // The three scores are neighbours above the int range. A float comparison would find them equal,
  // as its steps are 512 wide there.
  g.score = 5000000000LL;
  g.highest = 4999999999LL;
  g.average = 5000000001LL;
  EXPECT_EQ(rankingPoints(g), 20 - 5 - 1);
}

// On Normal a positive value shrinks to 1 once the stored total exceeds 1000; exactly 1000 still
// stores it whole. Negative values pass unchanged, and 0 becomes 1 on each difficulty tried.
TEST(RankingPoints, StoredValueNeverZeroAndNormalCappedPastAThousand) {
  struct Case {
    int difficulty, points, storedTotal, stored;
  };
  const Case cases[] = {
      {1, 202, 1000, 202}, {1, 202, 1001, 1},   {1, 5, 1000, 5},   {1, 5, 1001, 1}, {1, 1, 5000, 1},
      {1, 0, 0, 1},        {1, -12, 5000, -12}, {2, 78, 5000, 78}, {3, 0, 5000, 1}, {3, -4, 0, -4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(storedRankingPoints(c.difficulty, c.points, c.storedTotal), c.stored)
        << c.difficulty << " " << c.points << " " << c.storedTotal;
}

// Pairs the lowest total of a rank with the highest of the rank below, so a bound moved by one
// fails here.
TEST(RankName, BoundsOfEveryRank) {
  struct Case {
    int total;
    const char* name;
  };
  const Case cases[] = {
      {-1, "Lame Duck!"}, {0, "Novice!"},           {49, "Novice!"},          {50, "Average!"},
      {149, "Average!"},  {150, "Good!"},           {299, "Good!"},           {300, "Great!"},
      {999, "Great!"},    {1000, "Ace!"},           {1499, "Ace!"},           {1500, "Special!"},
      {1799, "Special!"}, {1800, "Super Special!"}, {1899, "Super Special!"}, {1900, "Master"},
      {1999, "Master"},   {2000, "Almost Perfect"}, {2499, "Almost Perfect"}, {2500, "Perfect"},
  };
  for (const Case& c : cases) EXPECT_EQ(rankName(c.total), c.name) << c.total;
}

TEST(RankName, TotalOfAProgressList) {
  TList<abilityStat> list;
  EXPECT_EQ(progressTotal(list), 0);
  for (int v : {500, -12, 1}) list.addLast(abilityStat::Create(0, v));
  EXPECT_EQ(progressTotal(list), 489);
}

TEST(RankName, TotalsBeyond32Bits) {
  TList<abilityStat> list;
  for (int i = 0; i < 3; ++i) list.addLast(abilityStat::Create(0, INT_MAX));
  EXPECT_EQ(progressTotal(list), 3 * std::int64_t{INT_MAX});
  EXPECT_EQ(rankName(progressTotal(list)), "Perfect");
  list.clear();
  for (int i = 0; i < 3; ++i) list.addLast(abilityStat::Create(0, INT_MIN));
  EXPECT_EQ(progressTotal(list), 3 * std::int64_t{INT_MIN});
  EXPECT_EQ(rankName(progressTotal(list)), "Lame Duck!");
  // Cut to 32 bits this total would read 5, below the limit, and the game would store 5 instead of
  // 1.
  EXPECT_EQ(storedRankingPoints(1, 5, (std::int64_t{1} << 32) + 5), 1) << "past 1000 in 64 bits";
}

}  // namespace
