#pragma once
// The screens after a game: game over, completion and the ranking points. Each do_ draws one
// frame of the screen's 2D part and reports 1 when the screen is over; the run draws the pieces in
// sprites before it.
#include <cstdint>
#include <memory>

#include "frontend/abilitystat.h"
#include "frontend/imagebutton.h"
#include "platform/tlist.h"
#include "play/explosion.h"
#include "play/glsprite.h"

class Gameoverscreen {
 public:
  int rising = 1;
  int time = 0;
  TList<explosion> explosionlist;
  float Alpha = 0;
  TList<glsprite> sprites;

  // Starts the game-over sound.
  static std::shared_ptr<Gameoverscreen> Create();
  // 1 after 181 frames.
  int do_();
};

class completescreen {
 public:
  int rising = 1;
  int time = 0;
  TList<explosion> explosionlist;
  TList<glsprite> sprites;
  float Alpha = 0;

  // Starts the completion sound and flushes the mouse, so only a fresh press ends the screen.
  static std::shared_ptr<completescreen> Create();
  // 1 once a press has faded the texts out.
  int do_();
};

class addPerfectPointsScreen {
 public:
  int played = 0;
  int time = 0;
  TList<explosion> explosionlist;
  float Alpha = 0;
  float alpha2 = 0;
  TList<glsprite> sprites;
  std::shared_ptr<imageButton> donebutton;
  int points = 0;  // what this game stored

  explicit addPerfectPointsScreen(int points);
  // list: the progress list with ranking points. 1 once Done is clicked.
  int do_(TList<abilityStat>& list);
};

// Where the progress graph puts a running total: one pixel of height per 10 points, held between
// the axis and 2000 points.
float graphHeight(std::int64_t total);
// The progress graph's polyline from the axes' corner (x0, y0) in 800 by 600 units, 300 wide:
// one step per game, the step a float. Returns the total of the list, summed in 64 bits.
std::int64_t drawProgressLine(TList<abilityStat>& list, float x0, float y0);
