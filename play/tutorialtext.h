#pragma once
// One line of the tutorial's instruction panel: centred text that beeps when it appears, stays
// opaque while its life is 1 or more and fades out over its last ten frames.
#include <memory>
#include <string>

class tutorialText {
 public:
  float x = 0;  // display pixels
  float y = 0;
  float size = 0;  // text scale, times the screen scale
  std::string message;
  float life = 0;  // falls 0.1 a frame; also the alpha

  // Plays the computer beep, cutting off the previous line's.
  static std::shared_ptr<tutorialText> Create(float x, float y, float size, float life,
                                              const std::string& message);
  // Ages (unless paused) and draws the line; 1 when it is finished. The caller sets the font first.
  int do_();
};
