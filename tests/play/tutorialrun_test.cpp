#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play/enemybase.h"
#include "tutorial_testutil.h"

namespace {

using tutorialtest::TutorialTest;

// A scripted player: aims at the nearest enemy and fires while one is there; in stage 5 it commits
// suicide once the turrets have come. The whole tutorial is played to its end.
TEST_F(TutorialTest, ScriptedPlayerFinishesAllFiveStages) {
  const int entitiesBefore = liveEntityCount();
  int frames = 0;
  int result = 0;
  int stageFrames[6] = {};
  bool suicided = false;
  int livesBefore = 0;
  for (; frames < 30000 && result == 0; ++frames) {
    float best = std::numeric_limits<float>::max();
    float ax = 400;
    float ay = 100;
    for (auto it = t->enemylist.begin(); it != t->enemylist.end(); ++it) {
      const enemybase& en = **it;
      const float d = std::hypot(en.x - t->p1->x, en.y - t->p1->y);
      if (d < best) {
        best = d;
        ax = en.x;
        ay = en.y;
      }
    }
    const bool suicideNow = t->tutorialStage == 5 && t->allowsuicide == 1 && !suicided;
    scriptedInput::setMouse(static_cast<int>(ax), static_cast<int>(ay));
    scriptedInput::setMouseButton(1, !t->enemylist.empty());
    scriptedInput::setMouseButton(2, suicideNow);
    if (suicideNow) livesBefore = t->lives;
    if (suicideNow && t->suicide == 1) suicided = true;
    stageFrames[t->tutorialStage] += 1;
    result = t->Update();
    playtest::endFrame();
  }
  ASSERT_EQ(result, 1);
  EXPECT_EQ(t->tutorialStage, 5);
  EXPECT_EQ(t->tutorialtimer, 3500);
  EXPECT_EQ(t->gamequit, 0);
  EXPECT_TRUE(suicided);
  EXPECT_EQ(t->lives, livesBefore - 2);  // the suicide took two lives; nothing else killed the ship
  EXPECT_GT(t->score, 0);
  // Stages 3 and 5 end by time; the others only once their enemies are gone.
  EXPECT_EQ(stageFrames[3], 3500);
  EXPECT_GE(stageFrames[1], 2911);
  EXPECT_GE(stageFrames[2], 2502);
  EXPECT_GE(stageFrames[4], 2301);
  EXPECT_GE(stageFrames[5], 3500);
  // The replay itself: any change to the order of steps or random draws shows here.
  EXPECT_EQ(stageFrames[1], 3132);
  EXPECT_EQ(stageFrames[2], 2687);
  EXPECT_EQ(stageFrames[4], 2313);
  EXPECT_EQ(t->score, 13460);
  t->Free();
  EXPECT_TRUE(t->enemylist.empty());
  EXPECT_TRUE(t->rescuablelist.empty());
  EXPECT_TRUE(t->bonuslist.empty());
  EXPECT_EQ(liveEntityCount(), entitiesBefore - 6 - 2);  // cursor, camera target, borders, lights; ship
}

}  // namespace
