/*
 * Keeps a short chain of past pointer positions and draws it as a fading streak. createMouseTrail
 * must run before mouseTrailStep has anything to do. After that, each frame feeds the pointer into
 * add and then draws the list from oldest to newest.
 */
#include "frontend/mousetrail.h"

#include "frontend/menu.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"

std::shared_ptr<tstreak2d> tstreak2d::Create(float x, float y, int red, int green, int blue) {
  auto s = std::make_shared<tstreak2d>();
  if (!s->PointList) {
    s->PointList = std::make_shared<TList<tpoint>>();
    s->lastpoint = std::make_shared<tpoint>();
    s->active = 1;
  }
  // The list and lastpoint must exist by now, as append writes to both.
  s->append(x, y);
  s->Red = red;
  s->Green = green;
  s->Blue = blue;
  // Ten points give steps of 0.1: the oldest segment is drawn at alpha 0.1, the ninth and newest
  // at 0.9.
  s->Tint = 1.0f / static_cast<float>(s->maxpoints);
  return s;
}

void tstreak2d::append(float x, float y) {
  auto point = std::make_shared<tpoint>();
  point->x = x;
  point->y = y;
  PointList->addLast(point);
  *lastpoint = *point;
}

void tstreak2d::removeOldest() {
  if (auto oldest = PointList->first()) PointList->remove(oldest);
}

// A full trail spends a frame dropping its oldest point without storing (x, y), so its size then
// swings between 10 and 9.
void tstreak2d::add(float x, float y) {
  timer += 1;
  timer2 += 1;
  if (static_cast<int>(PointList->size()) < maxpoints) {
    if (timer >= 0.05f) {
      timer = 0;
      append(x, y);
    }
  } else if (timer2 >= 0.5f) {
    removeOldest();
  }
}

void tstreak2d::Update(int mode) {
  timer3 += 1;
  if (mode == 0 || (mode == 1 && timer3 > 0.5f)) {
    timer3 = 0;
    removeOldest();
    if (mode == 0) removeOldest();
  }
}

void tstreak2d::draw() {
  resetDrawing();
  if (PointList->size() > 1) {
    float a = 0;
    // Starting at the first point makes the loop's first pass draw nothing.
    std::shared_ptr<tpoint> previous = PointList->first();
    setColor(Red, Green, Blue);
    for (auto point : *PointList) {
      if (point != previous) {
        setAlpha(a);
        setLineSmoothing(true);
        setLineWidth(2 * xScale);
        drawLine(previous->x, previous->y, point->x, point->y, false);
      }
      previous = point;
      a += Tint;
    }
    setLineSmoothing(false);
  }
  resetDrawing();
}

void menu::createMouseTrail() {
  mousestreak = tstreak2d::Create(static_cast<float>(mouseX()), static_cast<float>(mouseY()), 255, 255, 255);
}

void menu::mouseTrailStep() {
  if (!mousestreak) return;
  mousestreak->add(static_cast<float>(mouseX()), static_cast<float>(mouseY()));
  mousestreak->draw();
}
