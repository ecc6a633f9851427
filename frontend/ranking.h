#pragma once
// Ranking points: what one game earns beside its score, the value stored for it, and the rank
// that the sum of stored values gives.
#include <cstdint>
#include <string>

#include "frontend/abilitystat.h"
#include "platform/tlist.h"

struct rankingGame {
  int difficulty = 1;  // 1 Normal, 2 Hard, 3 Insane
  std::int64_t score = 0;
  int lives = 0;
  int liveslost = 0;  // deaths and suicides in the last wave played
  int multiplier = 1;
  int totalDeath = 0;
  int totalSuicide = 0;
  int gamecompleted = 0;
  int gamequit = 0;
  int startwave = 0;
  std::int64_t highest = 0;  // record of the earlier games
  std::int64_t average = 0;  // average of the earlier games
};

// The game's ranking points.
int rankingPoints(const rankingGame& g);
// The value stored for points P earned on a difficulty, with T0 points stored so far; never 0.
int storedRankingPoints(int difficulty, int points, std::int64_t storedTotal);
// The rank that a total of stored points gives.
std::string rankName(std::int64_t total);
// The total of a progress list: its stored points summed in order, in 64 bits so that no history
// can overflow it.
std::int64_t progressTotal(TList<abilityStat>& list);
