/*
 * Works out what a finished game earns in ranking points, limits what is stored for it, and names
 * the rank that a total of stored values reaches.
 */
#include "frontend/ranking.h"

int rankingPoints(const rankingGame& g) {
  const int d = g.difficulty;
  int p = 0;
  if (g.score >= g.highest) p += 20 * d;
  if (g.score >= g.average)
    p += 15 * d;
  else
    p -= 5 * d;
  if (g.lives > 10) p += 2 * d;
  if (g.score < 10000) p -= 3 * d;
  if (g.multiplier >= 2)
    p += g.multiplier * d;
  else
    p -= d;
  if (g.totalDeath == 0 && g.gamecompleted == 1 && g.startwave == 0) p += 150 * d;
  if (g.liveslost <= 3 && g.gamequit == 0) p += 5;
  if (g.liveslost > 10) p -= 3 * d;
  if (g.totalSuicide > 0) p += 2 * d;
  if (g.gamequit == 1) p -= 3;
  return p;
}

int storedRankingPoints(int difficulty, int points, std::int64_t storedTotal) {
  // Past 1000 stored points a Normal game adds 1 at the most, while a loss still counts in full:
  // 39 becomes 1, -9 stays -9.
  if (difficulty == 1 && storedTotal > 1000 && points > 1) return 1;
  if (points == 0) return 1;
  return points;
}

std::string rankName(std::int64_t total) {
  struct Rank {
    int below;  // first total past this rank
    const char* name;
  };
  static const Rank kRanks[] = {
      {0, "Lame Duck!"}, {50, "Novice!"},          {150, "Average!"},  {300, "Good!"},
      {1000, "Great!"},  {1500, "Ace!"},           {1800, "Special!"}, {1900, "Super Special!"},
      {2000, "Master"},  {2500, "Almost Perfect"},
  };
  // The table must stay ascending, because the first bound above the total wins: -3 gives Lame
  // Duck!, 0 gives Novice!, 2500 falls through to Perfect.
  for (const Rank& r : kRanks)
    if (total < r.below) return r.name;
  return "Perfect";
}

std::int64_t progressTotal(TList<abilityStat>& list) {
  std::int64_t t = 0;
  for (auto it = list.begin(); it != list.end(); ++it) t += (*it)->perfectpoints;
  return t;
}
