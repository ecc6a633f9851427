/*
 * Holds the player's ship: its model and shield, and the per-frame step from input to velocity,
 * position, collision box and entities. The mouse scheme builds velocity up against friction,
 * while the stick scheme sets it anew each frame. Update reads and moves the entities, so
 * createent must come before it.
 */
#include "play/player.h"

#include "platform/input.h"
#include "platform/runtime.h"
#include "play/controls.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<player> player::Create(float x, float y) {
  auto p = std::make_shared<player>();
  p->x = x;
  p->y = y;
  p->lastx = x;
  p->lasty = y;
  return p;
}

int player::createent() {
  entity = CopyMesh(shipMesh);
  ScaleEntity(entity, 9, 9, 9);
  PositionEntity(entity, x, -y, 0);
  EntityShininess(entity, 1);
  e = CreateSphere(16);
  ScaleEntity(e, 13, 13, 13);
  EntityColor(e, 50, 50, 255);
  EntityAlpha(e, 0.5f);
  PositionEntity(e, x, -y, 5);
  return 0;
}

namespace {

// Friction pulls a velocity toward 0 by 0.3; the dead band below cleans up what overshoots.
void applyFriction(float& vel, float& gravity) {
  // A velocity of 0.1 drops to -0.2, and the second test brings it back to 0.1. applyLimits then
  // makes it 0, which is why it has to run after this.
  if (vel > 0) {
    gravity = -0.3f;
    vel += gravity;
  }
  if (vel < 0) {
    gravity = -0.3f;
    vel -= gravity;
  }
}

void applyLimits(float& vel) {
  // Holding a key gains 1 and loses 0.3 a frame: 0.7, 1.4, 2.1, 2.8, 3.5, then 4.2 cut to 4.
  // Released at 4, the ship stops after 13 frames.
  if (vel > 4) vel = 4;
  if (vel < -4) vel = -4;
  if (vel > -0.3f && vel < 0.3f) vel = 0;
}

// A ship that runs into an arena edge stays on it and loses that velocity.
void stopAtEdges(float& pos, float& vel, float low, float high) {
  if (pos < low) {
    pos = low;
    vel = 0;
  }
  if (pos > high) {
    pos = high;
    vel = 0;
  }
}

}  // namespace

int player::Update(float camx, float camy) {
  // Read before the move, so these keep where the entity was last placed.
  lastx = EntityX(entity);
  lasty = EntityY(entity);
  const bool keyboard = mouseScheme();
  if (canmove == 1) {
    if (keyboard) {
      if (keyDown(38) || keyDown(upkey)) yvel -= 1;
      if (keyDown(40) || keyDown(downkey)) yvel += 1;
      if (keyDown(37) || keyDown(leftkey)) xvel -= 1;
      if (keyDown(39) || keyDown(rightkey)) xvel += 1;
      applyFriction(yvel, gravity);
      applyFriction(xvel, gravity);
      applyLimits(xvel);
      applyLimits(yvel);
      // With camx 400 and camy 300 the mouse position is used unshifted. This scheme leaves
      // shooting as it was.
      Angle = getAngle(x, y, arenaMouseX() + (400 - camx), arenaMouseY() + (300 - camy));
    } else {
      xvel = 0;
      yvel = 0;
      shooting = 0;
      // Each axis has its own dead zone, so a slight sideways lean does not bend a straight run.
      if (joyMoveX() > jThreshhold || joyMoveX() < -jThreshhold) xvel = joyMoveX() * 5;
      if (joyMoveY() > jThreshhold || joyMoveY() < -jThreshhold) yvel = joyMoveY() * 5;
      Angle = joyFireAngle();
      // An angle of 0 counts as no aim, and the ship then faces where the movement stick points.
      if (Angle != 0) {
        shooting = 1;
      } else {
        // The mouse scheme draws an angle a as 180 - a; here -a - 180 is drawn directly. They
        // differ by a full turn, so the facing is the same.
        Angle = -getAngle(0, 0, joyMoveX(), joyMoveY()) - 180;
      }
      const int up = joyDown(jFireUpButton, joystickport);
      const int down = joyDown(jFireDownButton, joystickport);
      const int left = joyDown(jfireLeftButton, joystickport);
      const int right = joyDown(jFireRightButton, joystickport);
      const struct {
        bool held;
        float angle;
      } buttons[] = {{up != 0, 180},    {down != 0, 0},     {left != 0, 270},    {right != 0, 90},
                     {up && left, 225}, {up && right, 135}, {down && left, 315}, {down && right, 45}};
      // The last held entry wins, so diagonals come after single buttons: up and right pass
      // through 180 and 90 and end at 135. Buttons also override the stick's aim.
      for (const auto& b : buttons) {
        if (b.held) {
          Angle = b.angle;
          shooting = 1;
        }
      }
    }
    x += xvel;
    y += yvel;
    stopAtEdges(x, xvel, 0, 800);
    stopAtEdges(y, yvel, 4, 600);
  }
  // Runs even when canmove is not 1, so a held ship keeps its box and both entities in place.
  collrect = rect::Create(x - 4, y - 4, 8, 8);
  PositionEntity(entity, x, -y, 0);
  PositionEntity(e, x, -y, 5);
  RotateEntity(entity, 0, 0, keyboard ? 180 - Angle : Angle);
  return 0;
}

void player::Updatecollrect() {
  x = EntityX(entity);
  y = EntityY(entity);
  collrect = rect::Create(x - 3, y - 3, 6, 6);
}

void player::Free() {
  FreeEntity(entity);
  FreeEntity(e);
}
