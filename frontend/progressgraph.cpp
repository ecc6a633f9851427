/*
 * Turns a list of games into one rising or falling line and keeps it between frames. draw calls
 * place first when the list was marked changed or the display scale differs; place walks the list
 * and leaves the sum and the last entry behind, so total and lastPoints are current only after
 * draw.
 */
#include "frontend/progressgraph.h"

#include <algorithm>

#include "shell/globals.h"

float graphHeight(std::int64_t total) {
  return std::clamp(static_cast<float>(total) / 10, 0.0f, 200.0f);
}

void progressGraph::place(TList<abilityStat>& list) {
  clearLines(line_);
  total_ = 0;
  last_ = 0;
  placed_ = true;
  xScale_ = xScale;
  yScale_ = yScale;
  const int games = static_cast<int>(list.size());
  if (games == 0) return;
  const float step = 300.0f / static_cast<float>(games);
  const auto segment = [this](float x1, float y1, float x2, float y2) {
    addLine(line_, x1 * xScale, y1 * yScale, x2 * xScale, y2 * yScale);
  };
  int i = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++i) {
    // Games of 50 and 100 points: the first segment rises 5 units on the axis itself, the second
    // runs from height 5 at x0_ to height 15 at x0_ + 150.
    const int v = it.get()->perfectpoints;
    if (i == 0)
      segment(x0_, y0_, x0_, y0_ - graphHeight(v));
    else
      segment(x0_ + static_cast<float>(i - 1) * step, y0_ - graphHeight(total_),
              x0_ + static_cast<float>(i) * step, y0_ - graphHeight(total_ + v));
    total_ += v;
    last_ = v;
  }
}

void progressGraph::draw(TList<abilityStat>& list) {
  if (!placed_ || xScale_ != xScale || yScale_ != yScale) place(list);
  if (lineSegments(line_).empty()) return;
  // Only the graph's line is antialiased; the axes and everything after stay crisp.
  setLineSmoothing(true);
  drawLines(line_);
  setLineSmoothing(false);
}
