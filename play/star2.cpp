#include "play/star2.h"

#include <cmath>

#include "platform/runtime.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"

namespace {
// The stars project onto the virtual screen, whatever the display's size.
constexpr float kScreenW = 800;
constexpr float kScreenH = 600;
}  // namespace

void star2::Create() {
  SetPosition();
  entity = CopyMesh(particleMesh);
  ScaleEntity(entity, 1, 1, 1);
  PositionEntity(entity, x, -y, z);
  EntityFX(entity, 1);
}

void star2::SetPosition() {
  z = static_cast<float>(randomInt(-400, 1000));
  x = static_cast<float>(randomInt(-1000, 1000));
  y = static_cast<float>(randomInt(-1000, 1000));
}

int star2::Update(float ox, float oy) {
  if (z < speed) SetPosition();
  z -= speed;
  sx = x * spread / z + cx;
  sy = y * spread / (z + 4) + cy;
  if (!std::isfinite(sx) || !std::isfinite(sy)) {
    // A star at depth 0 (or -4) has no projection: place it afresh and show it where it now is.
    SetPosition();
    sx = x * spread / z + cx;
    sy = y * spread / (z + 4) + cy;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
      sx = cx;
      sy = cy;
    }
  } else {
    if (sx < 0 || sx > kScreenW) SetPosition();
    if (sy < 0 || sy > kScreenH) SetPosition();
  }
  const float size = (1000 - z) / 300;
  ScaleEntity(entity, size, size, size);
  PositionEntity(entity, sx - (400 - ox), -sy + (300 - oy), z);
  resetDrawing();
  return 0;
}
