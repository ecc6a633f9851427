/*
 * Drives a ship through single Update calls with scripted keys, mouse or joystick and checks its
 * velocity, position, aim and collision box. Each test scripts the input first, presents a frame
 * and then calls Update, whose two arguments are the camera target. The joystick fixture builds on
 * the keyboard one and switches the control mode through globals, so the same ship is tested under
 * both schemes.
 */
#include "play/player.h"

#include <gtest/gtest.h>

#include <vector>

#include "game_testutil.h"
#include "platform/input.h"

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playtest::resetWorld();
    ship = player::Create(400, 300);
    ship->createent();
    // With canmove at 0 Update would leave position, velocity and aim alone, and the movement
    // tests would see nothing happen.
    ship->canmove = 1;
  }
  // Holds the keys for the next Update.
  void hold(std::initializer_list<int> keys) {
    // The reset releases keys held by an earlier call, so hold({}) means that no key is down.
    scriptedInput::reset();
    for (int k : keys) scriptedInput::setKeyDown(k, true);
    presentFrame(0);
  }
  std::shared_ptr<player> ship;
};

TEST_F(PlayerTest, KeyboardAcceleratesToTheLimitAndFrictionStopsIt) {
  std::vector<float> seen;
  hold({39});
  for (int i = 0; i < 6; ++i) {
    ship->Update(400, 300);
    seen.push_back(ship->xvel);
  }
  hold({});
  for (int i = 0; i < 14; ++i) {
    ship->Update(400, 300);
    seen.push_back(ship->xvel);
  }
  // Each held frame adds 0.7 up to 3.5; the sixth would give 4.2 and is cut to 4. Without keys 0.3
  // goes each frame until 0.4, where the remaining 0.1 drops straight to 0.
  const std::vector<float> want = {0.7f, 1.4f, 2.1f, 2.8f, 3.5f, 4.0f, 3.7f, 3.4f, 3.1f, 2.8f,
                                   2.5f, 2.2f, 1.9f, 1.6f, 1.3f, 1.0f, 0.7f, 0.4f, 0.0f, 0.0f};
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-4f) << "frame " << i;
  EXPECT_EQ(ship->gravity, -0.3f);
}

TEST_F(PlayerTest, SmallVelocitiesFallIntoTheDeadBand) {
  // Friction of 0.3 would carry 0.2 past zero to -0.1; small speeds of either sign must end at
  // exactly 0 instead.
  for (float v : {0.2f, 0.3f, -0.2f}) {
    hold({});
    ship->yvel = v;
    ship->Update(400, 300);
    EXPECT_EQ(ship->yvel, 0) << v;
  }
}

TEST_F(PlayerTest, OppositeKeysCancelAndConfiguredKeysWorkBesideArrows) {
  ship->yvel = 2;
  hold({38, 40});
  ship->Update(400, 300);
  EXPECT_NEAR(ship->yvel, 1.7f, 1e-6f);  // friction only
  hold({upkey});
  ship->yvel = 0;
  ship->Update(400, 300);
  // A full -0.7 shows that friction is not taken off in a frame where the key accelerates.
  EXPECT_NEAR(ship->yvel, -0.7f, 1e-6f);
}

TEST_F(PlayerTest, ArenaClampsStopTheShip) {
  hold({});
  // Moving left from the edge would make x negative; the clamp puts it back and also clears the
  // velocity.
  ship->x = 0;
  ship->xvel = -4;
  ship->Update(400, 300);
  EXPECT_EQ(ship->x, 0);
  EXPECT_EQ(ship->xvel, 0);
  ship->y = 4;
  ship->yvel = -4;
  ship->Update(400, 300);
  EXPECT_EQ(ship->y, 4);  // the top limit is 4, not 0
  EXPECT_EQ(ship->yvel, 0);
  ship->x = 800;
  ship->xvel = 4;
  ship->y = 600;
  ship->yvel = 4;
  ship->Update(400, 300);
  EXPECT_EQ(ship->x, 800);
  EXPECT_EQ(ship->y, 600);
}

TEST_F(PlayerTest, FrozenShipKeepsItsStateButPlacesItsBox) {
  ship->canmove = 0;
  ship->xvel = 3;
  ship->Angle = 12;
  hold({39});
  ship->Update(400, 300);
  EXPECT_EQ(ship->x, 400);
  EXPECT_EQ(ship->xvel, 3);
  EXPECT_EQ(ship->Angle, 12);
  // The 8-unit box is centred on the ship, 400 - 4 = 396, and is placed even while the ship is
  // frozen. The entity's y is the arena's y negated.
  EXPECT_EQ(ship->collrect.x, 396);
  EXPECT_EQ(ship->collrect.w, 8);
  EXPECT_EQ(EntityX(ship->entity), 400);
  EXPECT_EQ(EntityY(ship->entity), -300);
}

TEST_F(PlayerTest, MouseAimUsesTheVirtualScreenAndTheCameraOffset) {
  // A 1600 by 1200 window: pixel (1000, 300) is virtual (500, 150).
  xScale = yScale = 2;
  scriptedInput::setMouse(1000, 300);
  presentFrame(0);
  ship->Update(400, 300);
  EXPECT_FLOAT_EQ(ship->Angle, getAngle(400, 300, 500, 150));
  EXPECT_FLOAT_EQ(EntityRoll(ship->entity), 180 - ship->Angle);
  // With the camera target moved right by 100 the aim point moves left by 100.
  ship->Update(500, 300);
  EXPECT_FLOAT_EQ(ship->Angle, getAngle(400, 300, 400, 150));
}

class JoystickTest : public PlayerTest {
 protected:
  void SetUp() override {
    // The base set-up resets the world and makes the ship, so the joystick settings come after it.
    PlayerTest::SetUp();
    usejoy = 1;
    joyCount = 1;
  }
  void stick(float mx, float my, float fx, float fy, std::initializer_list<int> buttons = {}) {
    scriptedInput::reset();
    scriptedInput::setJoystickCount(1);
    // Axes 0 and 1 move the ship, 4 and 3 aim it.
    scriptedInput::setJoyAxis(0, 0, mx);
    scriptedInput::setJoyAxis(0, 1, my);
    scriptedInput::setJoyAxis(0, 4, fx);  // U
    scriptedInput::setJoyAxis(0, 3, fy);  // R
    for (int b : buttons) scriptedInput::setJoyButton(0, b, true);
    presentFrame(0);
  }
};

TEST_F(JoystickTest, DeadZoneAndDirectSpeed) {
  stick(0.3f, 0, 0, 0);
  ship->Update(400, 300);
  EXPECT_EQ(ship->xvel, 0);
  EXPECT_EQ(ship->x, 400);
  // Speed is five times the deflection, 0.5 * 5 = 2.5, and the ship moves by it in the same frame.
  // A deflection of 0.3 is still in the dead zone.
  stick(0.5f, -0.5f, 0, 0);
  ship->Update(400, 300);
  EXPECT_FLOAT_EQ(ship->xvel, 2.5f);
  EXPECT_FLOAT_EQ(ship->x, 402.5f);
  EXPECT_FLOAT_EQ(ship->y, 297.5f);
  stick(0, 0, 0, 0);
  ship->Update(400, 300);
  EXPECT_EQ(ship->xvel, 0);  // no inertia
}

TEST_F(JoystickTest, AimFromStickAndButtons) {
  stick(0, 0, 0, 0);
  ship->Update(400, 300);
  EXPECT_EQ(ship->shooting, 0);
  EXPECT_EQ(ship->Angle, -180);  // at rest: faces up
  stick(0, 0, 1, 0);
  ship->Update(400, 300);
  EXPECT_EQ(ship->shooting, 1);
  EXPECT_FLOAT_EQ(ship->Angle, 90);
  EXPECT_FLOAT_EQ(EntityRoll(ship->entity), 90);
  struct Case {
    std::initializer_list<int> buttons;
    float angle;
  };
  // A single button gives a multiple of 90 and a pair the angle midway: 180 and 270 give 225,
  // while 0 counts as 360 beside 270 and gives 315.
  const Case cases[] = {{{0}, 180},    {{1}, 0},      {{2}, 270},    {{3}, 90},
                        {{0, 2}, 225}, {{0, 3}, 135}, {{1, 2}, 315}, {{1, 3}, 45}};
  for (const Case& c : cases) {
    stick(0, 0, 0, 0, c.buttons);
    ship->Update(400, 300);
    EXPECT_EQ(ship->shooting, 1);
    EXPECT_EQ(ship->Angle, c.angle);
  }
}

TEST_F(JoystickTest, NoJoystickFoundFallsBackToKeyboardAndMouse) {
  // usejoy stays 1 here, so the joystick count alone decides the fallback.
  joyCount = 0;
  hold({39});
  ship->Update(400, 300);
  EXPECT_NEAR(ship->xvel, 0.7f, 1e-6f);
}

}  // namespace
