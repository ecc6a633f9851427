/*
 * Ages a floating text in Update and draws it in paint, where the remaining life serves as the
 * alpha.
 */
#include "play/ctext.h"

#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<cText> cText::Create(float x, float y, int rising, float size, const std::string& message,
                                     const ImageFont& font, const Image& image) {
  auto t = std::make_shared<cText>();
  t->x = x;
  t->rising = rising;
  t->size = size;
  t->message = message;
  t->image = image;
  t->f = font ? font : normalFont;
  // Virtual units: the paint scales the position, so the lift must not be scaled here.
  t->y = rising == 1 ? y - 20 : y;
  // An image starts with less life, so it lasts about 50 updates.
  if (image) t->life = 2.5f;
  return t;
}

int cText::Update() {
  if (paused == 1) return 0;
  life -= 0.05f;
  if (rising == 1) y -= 0.5f;
  return life > 0 ? 0 : 1;
}

int cText::paint() {
  resetDrawing();
  setColor(255, 255, 255);
  setScale(size * xScale / 2, size * yScale / 2);
  setAlpha(life);
  setFont(f);
  if (image) {
    // The scale is already set for this frame, so the growth shows from the next paint.
    size += 0.04f;
    drawImage(image, x * xScale, y * yScale, 0);
  } else {
    drawTextCentred(message, x * xScale, y * yScale, 1);
  }
  // Puts the drawing state back so that scale and alpha do not leak into later drawing.
  resetDrawing();
  return 0;
}
