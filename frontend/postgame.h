#pragma once
// The screens after a game: game over, completion and the ranking points. Each do_ draws one
// frame of the screen's 2D part and reports 1 when the screen is over; the run draws the pieces in
// sprites before it.
#include <cstdint>
#include <memory>

#include "frontend/abilitystat.h"
#include "frontend/imagebutton.h"
#include "frontend/progressgraph.h"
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
  progressGraph graph{250, 400};

  explicit addPerfectPointsScreen(int points);
  // list: the progress list with ranking points, read once for the screen: its graph is placed in
  // the first frame. 1 once Done is clicked.
  int do_(TList<abilityStat>& list);
};
