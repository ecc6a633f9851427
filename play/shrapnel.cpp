/*
 * Throws a copy of a chosen model outward, speeding it up and fading it until Update returns 1.
 * Create only stores the settings; createent makes the mesh from the stored mesh number, and
 * Update then moves it.
 */
#include "play/shrapnel.h"

#include "platform/runtime.h"
#include "shell/globals.h"

namespace {

// A number outside 0 to 4 gives an empty handle, which createent takes as a reason to make
// nothing.
TMesh templateFor(int mesh) {
  switch (mesh) {
    case 0:
      return zapMesh;
    case 1:
      return rescuableMesh;
    case 2:
      return shipMesh;
    case 3:
      return boss1Mesh;
    case 4:
      return boss2Mesh;
    default:
      return {};
  }
}

}  // namespace

std::shared_ptr<shrapnel> shrapnel::Create(float x, float y, float angle, int r, int g, int b, float scale,
                                           float speedmax, int mesh) {
  auto p = std::make_shared<shrapnel>();
  p->x = x;
  p->y = y;
  p->Angle = angle;
  p->r = r;
  p->g = g;
  p->b = b;
  p->scale = scale;
  // Replaces the speed the base constructor drew, though that draw has still been made.
  p->speed = randomFloat(speedmax - 2, speedmax);
  p->mesh = mesh;
  return p;
}

void shrapnel::createent() {
  const TMesh source = templateFor(mesh);
  if (!source) return;
  entity = CopyMesh(source);
  ScaleEntity(entity, 10 * scale, 10 * scale, 10 * scale);
  EntityColor(entity, static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
  EntityFX(entity, 1);
  // Separate variables fix the order of the three draws; as call arguments they could be evaluated
  // in any order.
  const int pitch = randomInt(0, 359);
  const int yaw = randomInt(0, 359);
  const int roll = randomInt(0, 359);
  RotateEntity(entity, static_cast<float>(pitch), static_cast<float>(yaw), static_cast<float>(roll));
}

int shrapnel::Update() {
  // Alpha starts at 1, so a particle that stays in the arena lasts about 20 updates.
  Alpha -= 0.05f;
  speed += speedmod;
  radius = speed;
  x += static_cast<float>(cosDegrees(Angle)) * radius;
  y += static_cast<float>(sinDegrees(Angle)) * radius;
  rot += 10;
  // The float comparison is exact, so speedmod must be set from the literal 0.1f or 0.2f. Other
  // values keep the size and turn that createent gave.
  const bool growing = speedmod == 0.1f;
  if (growing || speedmod == 0.2f) {
    scale += growing ? 0.05f : -0.05f;
    EntityBlend(entity, blnd);
    ScaleEntity(entity, 5 * scale, 15 * scale, 15 * scale);
    const float turn = static_cast<float>(rot);
    RotateEntity(entity, turn, turn, turn);
    PositionEntity(entity, x, -y, 8);
  } else {
    PositionEntity(entity, x, -y, 1);
  }
  EntityAlpha(entity, Alpha);
  if (x < 0 || x > 800 || y < 0 || y > 600) return 1;
  return Alpha > 0 ? 0 : 1;
}

void shrapnel::Free() {
  FreeEntity(entity);
}

int shrapnel::getEntity() {
  return entity ? 1 : 0;
}
