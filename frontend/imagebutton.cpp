/*
 * Builds, hit-tests and paints one push button, sized from an image by its own scale and then the
 * window's. A screen calls update each frame before draw, buttonClicked or buttonPressed, since
 * all three read the ishighlighted that update sets. Hover drives the glow and fadein the opacity,
 * both in fixed steps per update, so their speed follows the frame rate.
 */
#include "frontend/imagebutton.h"

#include "platform/input.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"
#include "shell/helpers.h"

imageButton::imageButton()
    : HighlightImage(buttonHighlightImage),
      image(buttonImage),
      buttonxoffset(2 * xScale),
      buttonyoffset(3 * yScale) {}

std::shared_ptr<imageButton> imageButton::Create(float x, float y, float scale, int handleX, int handleY,
                                                 const std::string& label, int fadein, int smallfont) {
  auto b = std::make_shared<imageButton>();
  b->x = x;
  b->y = y;
  b->xscale = scale;
  b->yscale = scale;
  b->handleX = handleX;
  b->handleY = handleY;
  b->label = label;
  b->fadein = fadein;
  b->smallfont = smallfont;
  // Half the scaled image from the corner: a 200 pixel wide image at scale 0.7 with xScale 1 puts
  // the label 70 pixels right of x. It is worked out once, so changing x or y later does not move
  // the label.
  b->textX = x + static_cast<float>(imageWidth(buttonImage)) * b->xscale / 2 * xScale;
  b->textY = y + static_cast<float>(imageHeight(buttonImage)) * b->yscale / 2 * yScale;
  return b;
}

float imageButton::boxWidth() const {
  return static_cast<float>(imageWidth(buttonImage)) * xscale * xScale;
}
float imageButton::boxHeight() const {
  return static_cast<float>(imageHeight(buttonImage)) * yscale * yScale;
}

int imageButton::update(float ox, float oy) {
  // The glow follows the hover state of the previous update.
  if (ishighlighted == 1) {
    highlightstrength += 0.05f;
    if (highlightstrength > 1) highlightstrength = 1;
  } else {
    highlightstrength -= 0.05f;
    if (highlightstrength < 0) highlightstrength = 0;
  }
  // From 0 this takes about 20 updates to reach 1; with fadein 0 the alpha stays as it was set.
  if (fadein == 1) {
    buttonalpha += 0.05f;
    if (buttonalpha > 1) buttonalpha = 1;
  }
  const bool hit = rectOverlap(static_cast<float>(mouseX()), static_cast<float>(mouseY()), 1, 1,
                               x - static_cast<float>(handleX) + ox, y - static_cast<float>(handleY) + oy,
                               boxWidth(), boxHeight()) != 0;
  ishighlighted = hit ? 1 : 0;
  hasplayed = ishighlighted;
  return 0;
}

int imageButton::draw(float ox, float oy) {
  setImageHandle(image, static_cast<float>(handleX), static_cast<float>(handleY));
  resetDrawing();
  if (ishighlighted == 1 && HighlightImage) {
    setImageHandle(HighlightImage, static_cast<float>(handleX), static_cast<float>(handleY));
    // The glow shows only once the strength passes 0.2, after about four steps of hovering, and
    // peaks at 0.8.
    setAlpha(highlightstrength - 0.2f);
    setBlendMode(kBlendAdditive);
    setScale(0.98f * xscale * xScale, yscale * yScale);
    // A negative alpha shows nothing (setAlpha clamps it to 0).
    drawImage(HighlightImage, x - buttonxoffset + ox, y - buttonyoffset + oy, 0);
  }
  resetDrawing();
  setAlpha(buttonalpha);
  setScale(xscale * xScale, yscale * yScale);
  drawImage(image, x + ox, y + oy, 0);
  if (!label.empty()) {
    if (smallfont == 0) {
      setScale(0.4f * xScale, 0.4f * yScale);
      setFont(bigFont);
    } else {
      setScale(0.6f * xScale, 0.6f * yScale);
      setFont(normalFont);
    }
    drawTextCentred(label, textX + textXoffset + ox, textY + oy, 1);
  }
  setFont(bigFont);
  return 0;
}

bool buttonClicked(imageButton& button) {
  if (button.ishighlighted != 1 || mouseDown(1) != 1) return false;
  flushMouse();
  return true;
}

bool buttonPressed(imageButton& button) {
  // The highlight test comes first because reading mouseHit uses up the count: a button away from
  // the mouse would otherwise swallow a press meant for another.
  if (button.ishighlighted != 1 || mouseHit(1) < 1) return false;
  flushMouse();
  return true;
}
