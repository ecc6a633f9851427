#pragma once
// The "Achievement Unlocked!" notice: fades in over about 100 frames, out over about 200.
#include <memory>

class AchievementLogo {
 public:
  int atype = 0;    // achievement index shown
  float alpha = 0;  // rises to 1, then falls to -1
  int fadein = 1;   // 1 while fading in
  int x = 0;        // pixels; nothing moves it
  int y = 0;        // pixels; the owner stacks notices with it every frame

  static std::shared_ptr<AchievementLogo> Create(int index);
  // One frame of the fade; 1 when the notice is finished.
  int update();
  // Leaves bigFont as the current font.
  void draw();
};
