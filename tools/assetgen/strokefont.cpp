/*
 * Turns a string into polylines and measures how far a point lies from them. layoutText looks up
 * each character in a fixed table, scales and shifts its points, and collects the lines in one
 * flat list for sdStrokes to scan. textWidth repeats the spacing arithmetic without consulting the
 * table, so the two must change together.
 */
#include "tools/assetgen/strokefont.h"

#include <algorithm>
#include <map>

#include "tools/assetgen/canvas.h"

namespace assetgen {

namespace {

constexpr float kAdvance = 5.5f;  // glyph width 4 plus the gap

// Built on the first call, then shared. Points in an inner list join in order and a new list lifts
// the pen, so '4' is one line and '+' is two. Spacing and width assume x stays within 0 to 4.
const std::map<char, Strokes>& glyphs() {
  static const std::map<char, Strokes> table = {
      {'0',
       {{{0.5f, 0}, {3.5f, 0}, {4, 0.5f}, {4, 5.5f}, {3.5f, 6}, {0.5f, 6}, {0, 5.5f}, {0, 0.5f}, {0.5f, 0}},
        {{3.5f, 1}, {0.5f, 5}}}},
      {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
      {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.5f}, {0, 6}, {4, 6}}}},
      {'3',
       {{{0, 0.5f}, {0.5f, 0}, {3.5f, 0}, {4, 0.5f}, {4, 2.5f}, {3.5f, 3}, {1, 3}},
        {{3.5f, 3}, {4, 3.5f}, {4, 5.5f}, {3.5f, 6}, {0.5f, 6}, {0, 5.5f}}}},
      {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
      {'5', {{{4, 0}, {0, 0}, {0, 3}, {3.5f, 3}, {4, 3.5f}, {4, 5.5f}, {3.5f, 6}, {0, 6}}}},
      {'6',
       {{{3.5f, 0},
         {0.5f, 0},
         {0, 0.5f},
         {0, 5.5f},
         {0.5f, 6},
         {3.5f, 6},
         {4, 5.5f},
         {4, 3.5f},
         {3.5f, 3},
         {0, 3}}}},
      {'7', {{{0, 0}, {4, 0}, {1.5f, 6}}}},
      {'8',
       {{{0.5f, 0}, {3.5f, 0}, {4, 0.5f}, {4, 2.5f}, {3.5f, 3}, {0.5f, 3}, {0, 2.5f}, {0, 0.5f}, {0.5f, 0}},
        {{0.5f, 3}, {0, 3.5f}, {0, 5.5f}, {0.5f, 6}, {3.5f, 6}, {4, 5.5f}, {4, 3.5f}, {3.5f, 3}}}},
      {'9',
       {{{4, 3},
         {0.5f, 3},
         {0, 2.5f},
         {0, 0.5f},
         {0.5f, 0},
         {3.5f, 0},
         {4, 0.5f},
         {4, 5.5f},
         {3.5f, 6},
         {0.5f, 6}}}},
      {'B',
       {{{0, 0}, {0, 6}, {3.5f, 6}, {4, 5.5f}, {4, 3.5f}, {3.5f, 3}, {0, 3}},
        {{0, 0}, {3, 0}, {3.5f, 0.5f}, {3.5f, 2.5f}, {3, 3}}}},
      {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
      {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
      {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
      {'O',
       {{{0.5f, 0}, {3.5f, 0}, {4, 0.5f}, {4, 5.5f}, {3.5f, 6}, {0.5f, 6}, {0, 5.5f}, {0, 0.5f}, {0.5f, 0}}}},
      {'P', {{{0, 6}, {0, 0}, {3.5f, 0}, {4, 0.5f}, {4, 2.5f}, {3.5f, 3}, {0, 3}}}},
      {'R', {{{0, 6}, {0, 0}, {3.5f, 0}, {4, 0.5f}, {4, 2.5f}, {3.5f, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
      {'S',
       {{{4, 0.5f},
         {3.5f, 0},
         {0.5f, 0},
         {0, 0.5f},
         {0, 2.5f},
         {0.5f, 3},
         {3.5f, 3},
         {4, 3.5f},
         {4, 5.5f},
         {3.5f, 6},
         {0.5f, 6},
         {0, 5.5f}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'x', {{{0.5f, 2.5f}, {3.5f, 6}}, {{3.5f, 2.5f}, {0.5f, 6}}}},
      {'+', {{{2, 1}, {2, 5}}, {{0, 3}, {4, 3}}}},
  };
  return table;
}

}  // namespace

Strokes layoutText(const std::string& text, Vec2 origin, float unit) {
  Strokes out;
  float x = 0;
  for (char ch : text) {
    auto it = glyphs().find(ch);
    // A character without an entry, such as a space, draws nothing but still advances x, leaving a
    // blank cell.
    if (it != glyphs().end()) {
      for (const auto& line : it->second) {
        std::vector<Vec2> placed;
        for (Vec2 p : line) placed.push_back(Vec2{origin.x + (x + p.x) * unit, origin.y + p.y * unit});
        out.push_back(placed);
      }
    }
    x += kAdvance;
  }
  return out;
}

float textWidth(const std::string& text, float unit) {
  // No gap follows the last glyph: three characters at unit 2 take (2 * 5.5 + 4) * 2 = 30 pixels.
  // Empty text is handled apart because size() - 1 would wrap to a huge unsigned value.
  return text.empty() ? 0.0f : ((text.size() - 1) * kAdvance + 4.0f) * unit;
}

float sdStrokes(Vec2 p, const Strokes& strokes) {
  // Returned unchanged when there are no strokes, so the point counts as far away.
  float d = 1e9f;
  for (const auto& line : strokes) d = std::min(d, sdPolyline(p, line));
  return d;
}

}  // namespace assetgen
