#pragma once
// A tutorial run in the headless play world, and small ways to drive its stage clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_testutil.h"
#include "play/ctext.h"
#include "play/tutorial.h"

namespace tutorialtest {

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playtest::resetWorld();
    tutorialRunning = 1;
    t = tutorial::Create();
    t->createent();
  }
  void TearDown() override {
    t->Free();
    tutorialRunning = 0;
    paused = 0;
  }
  // n frames; the result of the last Update.
  int step(int n = 1) {
    int r = 0;
    for (int i = 0; i < n && r == 0; ++i) {
      r = t->Update();
      playtest::endFrame();
    }
    return r;
  }
  // One frame whose drawing stays recorded.
  int drawnFrame() {
    clearRecordedDraws();
    return t->Update();
  }
  // The next frame runs the script of this stage at stage clock tick.
  void before(int stage, int tick) {
    t->tutorialStage = stage;
    t->tutorialtimer = tick - 1;
  }
  // Runs frames until the stage clock reads tick (the step at tick has run).
  int runTo(int tick) {
    int r = 0;
    while (r == 0 && t->tutorialtimer < tick) r = step();
    return r;
  }
  int lines(const std::string& text) const {
    int n = 0;
    for (auto it = t->tutorialtextlist.begin(); it != t->tutorialtextlist.end(); ++it)
      n += (*it)->message == text ? 1 : 0;
    return n;
  }
  // Floating texts now alive with that message.
  int texts(const std::string& message) const {
    int n = 0;
    for (auto it = t->textlist.begin(); it != t->textlist.end(); ++it) n += (*it)->message == message ? 1 : 0;
    return n;
  }
  int enemies() const { return static_cast<int>(t->enemylist.size()); }
  void clearEnemies() { freeAll(t->enemylist); }
  // The ship stands out of the way in the top-right corner.
  void parkShip() {
    t->p1->x = 780;
    t->p1->y = 20;
  }
  std::shared_ptr<tutorial> t;
};

}  // namespace tutorialtest
