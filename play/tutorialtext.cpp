/*
 * Builds one line of panel text and starts its beep, then once a frame ages it, draws it and
 * reports when it has run out.
 */
#include "play/tutorialtext.h"

#include "platform/draw2d.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<tutorialText> tutorialText::Create(float x, float y, float size, float life,
                                                   const std::string& message) {
  auto t = std::make_shared<tutorialText>();
  t->x = x;
  t->y = y;
  t->size = size;
  t->life = life;
  t->message = message;
  computerChannel = playSoundOnChannel(computerSound, computerChannel, 0.2f, 1);
  return t;
}

int tutorialText::do_() {
  // Aged before the draw, so a line made with life 1 first shows at 0.9.
  if (paused == 0) life -= 0.1f;
  setAlpha(life);
  setScale(size * xScale, size * yScale);
  drawTextCentred(message, x, y, 1);
  return life <= 0 ? 1 : 0;
}
