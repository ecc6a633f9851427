#pragma once
// cText: a floating text (or image) over the play field in 800 by 600 virtual units; rises 0.5 a
// frame, fades over its last 20 frames and stands still while paused.
#include <memory>
#include <string>

#include "platform/draw2d.h"

class cText {
 public:
  int outline = 0;
  float x = 0;
  float y = 0;
  int rising = 1;
  float life = 3;
  std::string message;
  float size = 0;  // drawn at size / 2 times the font's size
  float stringLength = 0;
  ImageFont f;
  int moving = 1;
  Image image;

  // A rising text starts 20 units above y. An empty font means normalFont.
  static std::shared_ptr<cText> Create(float x, float y, int rising, float size, const std::string& message,
                                       const ImageFont& font = {}, const Image& image = {});
  // One frame; 1 when the text has ended (the 61st update from life 3). Nothing while paused.
  int Update();
  // Draws it with life as alpha (between begin2D and end2D).
  int paint();
};
