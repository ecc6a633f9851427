#pragma once
// Pieces the setup, graphics, keys and joysticks screens share.
#include <string>

#include "ruzirurevozido/ruzirurevozido.h"

// A clickable box of the keys and joysticks screens, in window pixels: the outer box and an inner
// one inset by 2 units on every side.
struct settingBox {
  rect outer;
  rect inner;

  // Outer box with its top-left corner at (left, top) pixels and w by h units.
  static settingBox at(float left, float top, float w, float h);
  // Outer box at (x, y) units, w by h units.
  static settingBox ofUnits(float x, float y, float w, float h);
  // The 1 by 1 mouse box overlaps the outer box (edges count).
  bool hovered() const;
  // Hovered with the left button down; flushes the mouse so one press acts once.
  bool clicked() const;
  // White outer box, then the inner box in grey while hovered, else black.
  void draw() const;
};

// graphicsWidth / 2, halved as an integer, as the screens centre their texts on it.
float screenMiddle();
// Centred both ways at (x, y) pixels in the current font and scale.
void centreText(const std::string& text, float x, float y);
