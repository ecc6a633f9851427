/*
 * Builds and runs the grunts, whose image name is turned once into a model number that then
 * selects mesh, scale, turn offset and spark trail. Each update steers first and places the model
 * and its collision box afterwards, either on the steered point or on a small circle around it.
 * Arena y grows the opposite way to world y, so entity and spark positions use -y and headings use
 * -Angle.
 */
#include "play/grunt.h"

#include <array>

#include "platform/runtime.h"
#include "play/explosion.h"
#include "play/glshrap.h"
#include "play/player.h"
#include "shell/globals.h"

namespace {

struct GruntModel {
  const char* image;
  TMesh* mesh;
  float sx, sy, sz;
};

// Index m - 1 for the models 1 to 13.
const std::array<GruntModel, 13>& models() {
  // The order is fixed: modelOf returns the index plus one, and Create, addeffects and createEnt
  // test or index by that number. Entries hold the addresses of the mesh globals, so the table may
  // be built before the meshes are loaded.
  static const std::array<GruntModel, 13> table = {{
      {"g", &spawnedGruntMesh, 12, 9, 12},
      {"grunt1", &grunt1Mesh, 12, 9, 12},
      {"grunt2", &grunt2Mesh, 12, 12, 12},
      {"grunt3", &grunt3Mesh, 12, 12, 12},
      {"grunt4", &grunt4Mesh, 12, 12, 12},
      {"grunt5", &grunt5Mesh, 12, 12, 12},
      {"grunt6", &grunt6Mesh, 12, 12, 12},
      {"grunt7", &grunt7Mesh, 10, 13, 13},
      {"grunt8", &grunt8Mesh, 12, 12, 12},
      {"grunt9", &grunt9Mesh, 12, 12, 12},
      {"grunt10", &grunt10Mesh, 12, 12, 12},
      {"grunt11", &grunt11Mesh, 12, 12, 12},
      {"grunt12", &grunt12Mesh, 12, 12, 12},
  }};
  return table;
}

// One trail spark D units behind the grunt, C degrees round its back.
void trailSpark(const grunt& g, SparkList& sparks, float d, float c, int r, int gr, int b, float scale,
                float speedmax) {
  // At Angle 0 with d 10 and c 90 this gives (x - 10, -y), straight behind. Values of c equally
  // far from 90 mirror each other: d 30 with 55 and 125 gives x - 24.6 and 17.2 to either side.
  const float sx = static_cast<float>(g.x - d * sinDegrees(c - g.Angle));
  const float sy = static_cast<float>(-g.y + d * cosDegrees(c - g.Angle));
  const int jitter = randomInt(-5, 5);
  // At Angle 0 the spark gets an angle between 175 and 185.
  const float angle = -g.Angle - 180 + jitter;
  sparks.addLast(glshrap::Create(sx, sy, angle, r, gr, b, scale, speedmax, 0, 0));
}

}  // namespace

// The random starting phase keeps grunts made together from rocking in step.
grunt::grunt() : orbit(static_cast<float>(randomInt(0, 359))) {}

int grunt::modelOf(const std::string& image) {
  const auto& table = models();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (image == table[i].image) return static_cast<int>(i) + 1;
  return 0;
}

std::shared_ptr<grunt> grunt::Create(float x, float y, const std::string& image, float speed, float,
                                     float firing) {
  auto g = std::make_shared<grunt>();
  g->x = x;
  g->y = y;
  g->speed = speed;
  // firing carries the behaviour here, not an interval: 2 circles, 0 flies plain and may leave a
  // trail, and other values fly plain without one.
  g->behaviour = floatToInt(firing);
  g->m = modelOf(image);
  g->collrect = rect::Create(0, 0, 0, 0);
  g->energy = static_cast<float>(difficulty);
  g->value = 10;
  // The "g" model replaces the energy just taken from difficulty with a fixed 1 and starts its
  // clock at 60.
  if (g->m == 1) {
    g->energy = 1;
    g->time = 60;
    g->isgen = 1;
  }
  // These offsets count in Update for behaviour 2 alone; plain grunts turn by -Angle whatever
  // their model.
  if (g->m == 1 || g->m == 2) g->angleoffset = 90;
  if (g->m == 4 || g->m == 5) g->angleoffset = 180;
  return g;
}

int grunt::Update(player& ship, EnemyList&, float, PodList&, QuadShotList&) {
  homingStep(ship);
  // Six degrees a frame brings the phase round once in 60 frames, for the rocking and the circling
  // alike.
  orbit += 6;
  const float pitch = rockingPitch(orbit);
  if (behaviour == 2) {
    // x and y stay the centre that homingStep works on, while the model and its box go to x2 and
    // y2. At orbit 90 with orbitrad 15 that is (x, y + 15).
    x2 = static_cast<float>(x + orbitrad * cosDegrees(orbit));
    y2 = static_cast<float>(y + orbitrad * sinDegrees(orbit));
    // For models 4 and 5 the offset of 180 makes this 360 - Angle, the same facing as a plain
    // grunt; models 1 and 2 get 270 - Angle.
    RotateEntity(entity, pitch, 0, angleoffset - Angle + 180);
    PositionEntity(entity, x2, -y2, 0);
    collrect = rect::Create(x2 - 15, y2 - 15, 30, 30);
  } else {
    RotateEntity(entity, pitch, 0, -Angle);
    PositionEntity(entity, x, -y, 0);
    collrect = rect::Create(x - 15, y - 15, 30, 30);
  }
  return 0;
}

void grunt::checkselfcollisions(EnemyList& enemies) {
  enemybase::checkselfcollisions(enemies);
}

void grunt::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  explosions.addLast(explosion::Create(x, y, 255, 255, 255, 16, 8, 0, 0, 0));
}

void grunt::addeffects(MeshParticleList&, SparkList& sparks) {
  // Sparks come when time is a multiple of 4, and 0 counts as one.
  if (behaviour != 0 || time % 4 != 0) return;
  switch (m) {
    case 2: {
      const int g = randomInt(0, 255);
      trailSpark(*this, sparks, 10, 100, 255, g, 0, 1.5f, 1);
      break;
    }
    case 4: {
      const int g1 = randomInt(0, 255);
      // The two sparks mirror each other about the tail, each with its own random green, so the
      // sides flicker independently.
      trailSpark(*this, sparks, 30, 125, 255, g1, 0, 1.5f, 0.1f);
      const int g2 = randomInt(0, 255);
      trailSpark(*this, sparks, 30, 55, 255, g2, 0, 1.5f, 0.1f);
      break;
    }
    case 6: {
      const int b1 = randomInt(0, 100);
      trailSpark(*this, sparks, 30, 115, 0, 255, b1, 1.5f, 1);
      const int b2 = randomInt(0, 100);
      trailSpark(*this, sparks, 30, 65, 0, 255, b2, 1.5f, 1);
      break;
    }
    case 7: {
      const int b = randomInt(0, 255);
      trailSpark(*this, sparks, 10, 100, 255, 0, b, 1.5f, 1);
      break;
    }
    case 8: {
      const int r = randomInt(0, 250);
      trailSpark(*this, sparks, 10, 90, r, 255, 0, 2, 1);
      break;
    }
    case 9:
    case 10:
    case 13: {
      const int g = randomInt(0, 255);
      trailSpark(*this, sparks, 10, 90, 255, g, 0, 1.5f, 1);
      break;
    }
    case 11:
      trailSpark(*this, sparks, 10, 90, 255, 255, 255, 2.5f, 1);
      break;
    case 12: {
      const int b1 = randomInt(0, 100);
      trailSpark(*this, sparks, 30, 160, 255, 255, b1, 2.5f, 1);
      const int b2 = randomInt(0, 100);
      trailSpark(*this, sparks, 30, 20, 255, 255, b2, 2.5f, 1);
      break;
    }
    default:
      break;  // models 1, 3 and 5 leave no trail
  }
}

void grunt::createEnt() {
  // An image outside the table shows the first grunt model rather than nothing.
  const GruntModel& model = models()[m >= 1 && m <= 13 ? m - 1 : 1];
  entity = CopyMesh(*model.mesh);
  ScaleEntity(entity, model.sx, model.sy, model.sz);
  // Repeats Create's offset, so it also holds for a grunt whose m was set without Create.
  if (m == 4 || m == 5) angleoffset = 180;
  PositionEntity(entity, x, -y, 0);
  EntityShininess(entity, 1);
}

int grunt::tripleval() {
  return m == 1 ? 1 : 0;
}
