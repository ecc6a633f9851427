#pragma once
// The statistics the front end derives from the score history, and the scores screen's pieces.
#include <cstdint>
#include <string>

class menu;

// Which statistics a pass over the score history fills.
enum class statsRead {
  plain,         // every statistics field, no ranking points in the progress list
  achievements,  // as withPoints, then the unlocked achievements are counted
  withPoints,    // every statistics field with the ranking points
  listOnly,      // only the progress list, with the ranking points
};

// One pass over the stored games in the order they were played. Returns the sum of their ranking
// points, in 64 bits so that no history can overflow it.
std::int64_t readScoreHistory(menu& m, statsRead kind);

// Hours, minutes and seconds as HH:MM:SS, each at least two digits.
std::string playTimeText(int hours, int minutes, int seconds);
