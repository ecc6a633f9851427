#pragma once
// One entry of the progress list: a stored game's score and its ranking points.
#include <memory>

class abilityStat {
 public:
  int score = 0;          // low 32 bits of the stored score
  int perfectpoints = 0;  // 0 when the list was read without ranking points

  static std::shared_ptr<abilityStat> Create(int score, int perfectpoints) {
    auto s = std::make_shared<abilityStat>();
    s->score = score;
    s->perfectpoints = perfectpoints;
    return s;
  }
};
