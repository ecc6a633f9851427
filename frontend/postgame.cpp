/*
 * Runs the screens that follow a game, one frame for each do_ call, with 1 returned from the frame
 * that ends the screen. Delays and fades are counted in frames, not in seconds. Each screen owns
 * its explosions and hands them its sprites list on every update; the caller updates and draws
 * those pieces outside do_. Most positions are given in 800 by 600 units and turned into pixels
 * with xScale and yScale.
 */
#include "frontend/postgame.h"

#include <algorithm>
#include <string>

#include "frontend/ranking.h"
#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// An explosion whose Update returns 1 leaves the list; it is removed through the iterator so that
// the walk can go on.
void updateExplosions(TList<explosion>& explosions, TList<glsprite>& sprites) {
  for (auto it = explosions.begin(); it != explosions.end(); ++it)
    if ((*it)->Update(sprites) == 1) it.remove();
}

// A burst anywhere on the screen; y is drawn before x.
void addBurst(TList<explosion>& explosions, int r, int g, int b, int n, float size, float cell) {
  const int y = randomInt(0, 600);
  const int x = randomInt(0, 800);
  explosions.addLast(
      explosion::Create(static_cast<float>(x), static_cast<float>(y), r, g, b, n, size, 0, cell, cell));
}

float centreX() {
  return static_cast<float>(screenwidth / 2);
}
float centreY() {
  return static_cast<float>(screenheight / 2);
}

void drawPanelImage(const Image& image, float sx, float sy, float x, float y) {
  centreImageHandle(image);
  setScale(sx * xScale, sy * yScale);
  drawImage(image, x * xScale, y * yScale, 0);
}

void unitLine(float x1, float y1, float x2, float y2) {
  drawLine(x1 * xScale, y1 * yScale, x2 * xScale, y2 * yScale);
}

}  // namespace

// ---- Game over -------------------------------------------------------------------------------

std::shared_ptr<Gameoverscreen> Gameoverscreen::Create() {
  auto s = std::make_shared<Gameoverscreen>();
  goverChannel = playSoundOnChannel(goverSound, goverChannel, 1, 1);
  return s;
}

int Gameoverscreen::do_() {
  time += 1;
  addBurst(explosionlist, 255, 0, 0, 16, 7, 0);
  updateExplosions(explosionlist, sprites);
  // Alpha climbs to 1.5 in about 75 frames and is back at 0 near frame 150. The bursts go on until
  // the screen ends at frame 181.
  Alpha += rising == 1 ? 0.02f : -0.02f;
  if (Alpha >= 1.5f) rising = 0;
  setFont(bigFont);
  setAlpha(Alpha);
  setScale(2 * xScale, 2 * yScale);
  drawTextCentred("Game Over", centreX(), centreY(), 1);
  return time > 180 ? 1 : 0;
}

// ---- Completion ------------------------------------------------------------------------------

std::shared_ptr<completescreen> completescreen::Create() {
  auto s = std::make_shared<completescreen>();
  gamecompleteChannel = playSoundOnChannel(gamecompleteSound, gamecompleteChannel, 1, 1);
  // The fire button may still be held from the last shot of the game.
  flushMouse();
  return s;
}

int completescreen::do_() {
  time += 1;
  // The draws are separate statements because C++ leaves the order of argument evaluation open;
  // written inside the call, the sequence b, g, r, y, x would not be fixed.
  const int b = randomInt(0, 255);
  const int g = randomInt(0, 255);
  const int r = randomInt(0, 255);
  const int y = randomInt(0, 300);
  const int x = randomInt(0, 800);
  explosionlist.addLast(
      explosion::Create(static_cast<float>(x), static_cast<float>(y), r, g, b, 16, 7, 0, 0, 0));
  updateExplosions(explosionlist, sprites);
  Alpha += rising == 1 ? 0.02f : -0.02f;
  // Held at 1, so that a fade started by a press takes about 50 frames however long the screen has
  // been up.
  if (Alpha > 1) Alpha = 1;
  if (mouseHit(1) > 0) rising = 0;
  setFont(bigFont);
  setAlpha(Alpha);
  setScale(2 * xScale, 2 * yScale);
  drawTextCentred("You Win!!!", centreX(), centreY(), 1);
  setScale(0.5f * xScale, 0.5f * yScale);
  drawTextCentred("Visit the winners enclosure at:", centreX(), 400 * yScale, 1);
  drawTextCentred(gameConfig.winnersPage, centreX(), 450 * yScale, 1);
  drawTextCentred(" The Password is " + gameConfig.winnersPassword, centreX(), 500 * yScale, 1);
  drawTextCentred("Click Mouse to Finish", centreX(), 550 * yScale, 1);
  // Alpha must fall below 0, not just reach it. A press in the first frame gives 0.02, 0, -0.02
  // and ends the screen in the third.
  return rising == 0 && Alpha < 0 ? 1 : 0;
}

// ---- Ranking points --------------------------------------------------------------------------

addPerfectPointsScreen::addPerfectPointsScreen(int points)
    : donebutton(imageButton::Create(330 * xScale, 500 * yScale, 0.7f, 0, 0, "Done", 1, 0)), points(points) {}

// Builds up in stages: the panel, the axes and the graph from the first frame, the points label
// from frame 121, the rank from frame 181. With an empty list the graph, label and rank are left
// out. Done can end the screen at any stage.
int addPerfectPointsScreen::do_(TList<abilityStat>& list) {
  const int n = static_cast<int>(list.size());
  donebutton->update(0, 0);
  time += 1;
  if (time == 1) drumrollChannel = playSoundOnChannel(drumrollSound, drumrollChannel, 1, 1);
  updateExplosions(explosionlist, sprites);

  resetDrawing();
  setFont(bigFont);
  setScale(xScale, yScale);
  drawTextCentred("Ranking Points", centreX(), 100 * yScale, 1);

  resetDrawing();
  drawPanelImage(containerTopImage, 0.5f, 0.5f, 400, 170);
  drawPanelImage(containerSidesImage, 0.5f, 4, 400, 300);
  // The top image again, with a negative vertical scale to turn it over, closes the panel at the
  // bottom.
  drawPanelImage(containerTopImage, 0.5f, -0.5f, 400, 420);
  drawPanelImage(containerTop2Image, 0.5f, 0.5f, 400, 170);
  drawPanelImage(containerSides2Image, 0.5f, 4, 400, 300);
  drawPanelImage(containerTop2Image, 0.5f, -0.5f, 400, 430);

  resetDrawing();
  // unitLine converts to pixels itself, so the drawing scale has to be 1 for the axes.
  setScale(1, 1);
  setLineWidth(2);
  unitLine(250, 200, 250, 400);
  unitLine(250, 400, 550, 400);
  setColor(50, 50, 50);
  unitLine(250, 300, 550, 300);
  setColor(255, 0, 0);
  setLineWidth(2);

  setScale(0.3f * xScale, 0.3f * yScale);
  setColor(150, 150, 150);
  drawTextCentred("Progress Graph", 400 * xScale, 170 * yScale, 1);
  drawTextCentred("Games Played", 400 * xScale, 420 * yScale, 1);
  drawText("Ace", 550 * xScale, 295 * yScale);
  setScale(1, 1);
  setLineWidth(2);
  setColor(255, 0, 0);

  if (n > 0) {
    const float step = 300.0f / static_cast<float>(n);
    graph.draw(list);
    // Read only after graph.draw, which places the line in the first frame and sums the points as
    // it does so; before that the total is 0.
    const std::int64_t total = graph.total();
    setColor(255, 255, 255);
    setScale(0.7f * xScale, 0.7f * yScale);
    setFont(normalFont);
    if (time > 120) {
      // The label stands by the end of the graph, held inside the axes like the line. It is
      // raised by the last game's points, which a single game does not count.
      const std::int64_t last = n > 1 ? graph.lastPoints() : 0;
      // With a total of 1200 and 60 points for the last game this gives 1260 / 12 = 105, so the
      // text stands at y 285. A negative sum stays on the axis.
      const float labelY = std::clamp(static_cast<float>(total + last) / 12, 0.0f, 200.0f);
      Alpha += 0.1f;
      setAlpha(Alpha);
      // Appended rather than "+" + ...: GCC 12 at -O3 takes that front insert for an overlapping
      // copy (-Wrestrict) though none can happen.
      std::string text(points >= 0 ? "+" : "");
      // Only zero and positive values need the "+" put in front; a negative number brings its own
      // sign.
      text.append(intToString(points)).append(" (Pts.").append(longToString(total)).append(")");
      setScale(0.9f * xScale, 0.7f * yScale);
      // A label too long for its place moves left, its bar with it, rather than off the screen.
      const float place = (250 + static_cast<float>(n) * step) * xScale;
      const float tx = textXInside(text, place);
      const float ty = (390 - labelY) * yScale;
      setScale(1.2f * xScale, 0.6f * yScale);
      setImageHandle(buttonHighlightImage, 0, 0);
      drawImage(buttonHighlightImage, tx - 10 * xScale, (372 - labelY) * yScale, 0);
      // The bar was drawn at a scale of its own; the text goes back to the one in force when
      // textXInside worked out its place.
      setScale(0.9f * xScale, 0.7f * yScale);
      if (points >= 0) {
        // A burst every fourth frame, the first at frame 124. played lets the sound start with
        // that one only.
        if (time % 4 == 0) {
          addBurst(explosionlist, 255, 255, 255, 0, 20, 0.6f);
          if (played == 0) perfectChannel = playSoundOnChannel(perfectSound, perfectChannel, 1, 1);
          played = 1;
        }
      } else {
        addBurst(explosionlist, 255, 0, 0, 16, 7, 0);
        if (played == 0) errorbuzzChannel = playSoundOnChannel(errorbuzzSound, errorbuzzChannel, 1, 1);
        played = 1;
      }
      drawText(text, tx, ty);
    }
    // Sounds one frame before the rank appears, whether points is positive or negative.
    if (time == 180) perfectChannel = playSoundOnChannel(perfectSound, perfectChannel, 1, 1);
    if (time > 180) {
      setFont(bigFont);
      resetDrawing();
      setScale(0.5f * xScale, 0.5f * yScale);
      setColor(255, 255, 255);
      const std::string rank = rankName(total);
      // Kept apart from Alpha, which has long been rising by now, so that the rank fades in from
      // 0.
      alpha2 += 0.05f;
      setAlpha(alpha2);
      setScale(2 * xScale, 0.7f * yScale);
      centreImageHandle(buttonImage);
      drawImage(buttonImage, 400 * xScale, 220 * yScale, 0);
      setScale(0.5f * xScale, 0.5f * yScale);
      drawTextCentred("Rank: " + rank, 400 * xScale, 220 * yScale, 1);
    }
  }
  // This tests a button that is down, not a fresh press, so the mouse has to be flushed before the
  // screen opens. The flush here keeps the same click from reaching the next screen.
  if (donebutton->ishighlighted == 1 && mouseDown(1) == 1) {
    flushMouse();
    return 1;
  }
  return 0;
}
