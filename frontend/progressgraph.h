#pragma once
// The progress graph of ranking points, drawn by the statistics and the ranking-points screens.
#include <cstdint>

#include "frontend/abilitystat.h"
#include "platform/draw2d.h"
#include "platform/tlist.h"

// Where the progress graph puts a running total: one pixel of height per 10 points, held between
// the axis and 2000 points.
float graphHeight(std::int64_t total);

// The progress graph's line over a progress list, from the axes' corner (x0, y0) in 800 by 600
// units, 300 wide: one step per game, the step a float. The line is placed once, in pixels of
// the display size, and drawn in one call however long the history is; it is placed anew only
// after listChanged or a change of xScale or yScale.
class progressGraph {
 public:
  progressGraph(float x0, float y0) : x0_(x0), y0_(y0) {}
  // The list was read anew.
  void listChanged() { placed_ = false; }
  // Draws the line antialiased in the current colour and line width; nothing for an empty list.
  void draw(TList<abilityStat>& list);
  // Of the list the line was last placed for.
  std::int64_t total() const { return total_; }  // its points summed in 64 bits
  int lastPoints() const { return last_; }       // its last entry's points

 private:
  void place(TList<abilityStat>& list);

  float x0_, y0_;
  LineList line_ = createLineList();
  bool placed_ = false;
  float xScale_ = 0, yScale_ = 0;  // placed for
  std::int64_t total_ = 0;
  int last_ = 0;
};
