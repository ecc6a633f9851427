#pragma once
// Builds faceted models from simple solids, one surface per brush, for the B3D writer.
//
// Every solid passes a point inside it with each triangle, and the triangle is wound so that its face
// looks away from that point (front faces clockwise as the camera sees them, the file's convention).
// That keeps the winding right under any transform, mirrored ones included.
#include <vector>

#include "platform/b3d.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/common.h"

namespace assetgen {

// Brush looks. Glow: additive, full-bright and see-through, for halos and cores.
enum class Finish { Lit, Bright, Glow };

class MeshBuilder {
 public:
  // A surface with its own brush; shininess 0..1; alpha < 1 or Glow makes it blended.
  int surface(Color c, Finish finish = Finish::Lit, float shininess = 0.6f);

  // The transform applied to everything added from now on (composed onto the current one).
  void push();
  void pop();
  void translate(Vec3 t);
  void scale(Vec3 s);
  void rotateX(float degrees);
  void rotateY(float degrees);
  void rotateZ(float degrees);

  // One flat triangle (or one with given normals), faced away from `inside`.
  void triangle(int s, Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
  void triangle(int s, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc, Vec3 inside);

  // Solids. Polygons lie in the xy plane and must be star-shaped about their centroid.
  void box(int s, Vec3 centre, Vec3 half);
  // Extrusion from z0 to z1; `inset` shrinks the z0 face toward the centroid (1 = same size), giving
  // bevelled, gem-like sides.
  void prism(int s, const std::vector<Vec2>& poly, float z0, float z1, float inset = 1.0f);
  // Polygon ring at z = 0 with apexes at zFront (toward the camera, negative) and zBack.
  void bipyramid(int s, const std::vector<Vec2>& poly, float zFront, float zBack);
  // Along z from z0 to z1, radius r0 at z0 and r1 at z1 (a cone when one is 0).
  void cylinder(int s, float r0, float r1, float z0, float z1, int segments);
  // A solid between two points, for struts, barrels and spikes (r1 = 0 makes a spike).
  void strut(int s, Vec3 a, Vec3 b, float r0, float r1, int sides);
  void sphere(int s, Vec3 centre, float r, int segments, int rings, bool smooth);
  // In the xy plane around the origin.
  void torus(int s, float major, float minor, int segments, int sides, bool smooth = true);
  // Thin band of a sphere's meridian or parallel, for grid spheres.
  void quad(int s, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);

  B3dModel model() const;
  int triangleCount() const;

 private:
  struct Affine {
    float m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};  // rows: x' = m0 x + m1 y + m2 z + m3 ...
  };
  Vec3 apply(Vec3 p) const;
  Vec3 applyDir(Vec3 n) const;
  void compose(const Affine& a);
  void rotatePlane(int from, int to, float degrees);

  Affine t_;
  std::vector<Affine> stack_;
  std::vector<B3dBrush> brushes_;
  std::vector<B3dSurface> surfaces_;
};

std::vector<Vec2> regularPolygon(int n, float r, float turnDegrees = 0);
std::vector<Vec2> starPoints(int points, float outer, float inner, float turnDegrees = 0);

}  // namespace assetgen
