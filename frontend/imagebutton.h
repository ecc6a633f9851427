#pragma once
// imageButton: the front end's push button. It tracks hover, highlight glow and its own fade-in;
// the screens decide what a click does by reading ishighlighted after update.
#include <memory>
#include <string>

#include "platform/draw2d.h"

class imageButton {
 public:
  float x = 0;  // left edge, window pixels
  float y = 0;  // top edge, window pixels
  float xscale = 0;
  float yscale = 0;
  Image HighlightImage;  // empty: no glow
  Image image;
  int ishighlighted = 0;
  float highlightstrength = 0;
  int fadein = 0;
  float buttonalpha = 0;
  int handleX = 0;
  int handleY = 0;
  std::string label;
  float buttonxoffset = 0;
  float buttonyoffset = 0;
  int hasplayed = 0;
  int canplay = 0;
  float textX = 0;
  float textY = 0;
  float textXoffset = 0;
  int smallfont = 0;

  imageButton();
  static std::shared_ptr<imageButton> Create(float x, float y, float scale, int handleX, int handleY,
                                             const std::string& label, int fadein, int smallfont);
  // One frame of hover tracking, shifted by (ox, oy) pixels. Always 0.
  int update(float ox, float oy);
  // Leaves alpha blending, white, alpha buttonalpha and bigFont selected. Always 0.
  int draw(float ox, float oy);

  // The hit box, always measured on buttonImage so every button reacts over the standard area.
  float boxWidth() const;
  float boxHeight() const;
};

// A click: highlighted after this frame's update with the left button down. Flushes the mouse so
// one press acts once. The mouse is only asked while the button is highlighted.
bool buttonClicked(imageButton& button);
// A press: highlighted with a left press counted since the last read or flush; flushes the mouse.
bool buttonPressed(imageButton& button);
