#pragma once
// A tiny neon stroke font: each glyph is a few polylines on a 4 by 6 grid (y down). Covers the
// letters and digits the title and the achievement icons need.
#include <string>
#include <vector>

#include "tools/assetgen/common.h"

namespace assetgen {

using Strokes = std::vector<std::vector<Vec2>>;

// The strokes of text laid out from origin (top-left), glyphs unit pixels per grid step.
Strokes layoutText(const std::string& text, Vec2 origin, float unit);
// Width in pixels of text at the given unit.
float textWidth(const std::string& text, float unit);
// Distance from p to the nearest stroke.
float sdStrokes(Vec2 p, const Strokes& strokes);

}  // namespace assetgen
