// Every model the game loads. Sizes are in model units, chosen so that the scale each kind gives its
// copy makes the object about as large as its collision box; noses point where the kind's turn
// expects them (+x for most enemies, -y for the ship). The camera sees the -z side.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/b3d.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/mesh.h"
#include "tools/assetgen/strokefont.h"

namespace assetgen {

namespace {

const Color kWhiteC = rgb(255, 255, 255);

// Angles run from +x toward +y, so onCircle(2, 90) is about (0, 2, 0). Two calls with the same
// angle and different radii give the ends of a radial strut, which is how most barrels, spokes and
// spikes below are placed.
Vec3 onCircle(float r, float degrees, float z = 0) {
  float a = degrees * kPi / 180;
  return Vec3{r * std::cos(a), r * std::sin(a), z};
}

// A glowing, see-through shell that reads as a halo around a solid core. It is unlit and evenly
// coloured, so only its outline shows: enemies a few dozen pixels across take a coarser shell.
void glowShell(MeshBuilder& m, Color c, Vec3 centre, float r, float alpha, int segments, int rings) {
  // The colour comes in by value, so setting alpha here replaces whatever the caller's colour
  // carried without changing the caller's copy.
  c.a = alpha;
  // Every call adds its own surface. A model may therefore stack shells of different colour and
  // alpha, and the surface numbers it already holds stay in use for its solid parts.
  int s = m.surface(c, Finish::Glow);
  m.sphere(s, centre, r, segments, rings, true);
}
// The denser shell, used for the bosses, where the outline is large enough for its corners to
// show.
void halo(MeshBuilder& m, Color c, Vec3 centre, float r, float alpha = 0.35f) {
  glowShell(m, c, centre, r, alpha, 12, 8);
}
void smallHalo(MeshBuilder& m, Color c, Vec3 centre, float r, float alpha = 0.35f) {
  glowShell(m, c, centre, r, alpha, 10, 6);
}

// Polygon extruded with a bevelled face toward the camera and a flat back.
void gem(MeshBuilder& m, int s, const std::vector<Vec2>& poly, float depth, float inset = 0.65f) {
  // The inset applies to the first z given to prism, so -depth must come first for the shrunken
  // face to look at the camera. With depth 0.13 and inset 0.6, the outline is full size at z =
  // 0.13 and 0.6 of that at z = -0.13.
  m.prism(s, poly, -depth, depth, inset);
}

// Bevelled on both faces (for models seen from either side).
void gem2(MeshBuilder& m, int s, const std::vector<Vec2>& poly, float depth, float inset = 0.65f) {
  // Two prisms share the full-size outline at z = 0 and shrink away from it. The second runs from
  // +depth back to 0, not the other way, because only the first z gets the inset. The reversed
  // direction does not upset the winding, which depends on an inside point alone. Total thickness
  // is twice depth.
  m.prism(s, poly, -depth, 0, inset);
  m.prism(s, poly, depth, 0, inset);
}

// ---------------------------------------------------------------------------------------------
// Player, shots and pickups.

MeshBuilder ship() {
  // The numbers returned by surface() belong to this builder and pick the brush for each later
  // solid. Overlapping solids are simply sunk into one another; nothing here cuts or merges them.
  MeshBuilder m;
  int hull = m.surface(rgb(215, 225, 245), Finish::Lit, 0.9f);
  int trim = m.surface(rgb(40, 210, 255), Finish::Bright);
  int canopy = m.surface(rgb(120, 240, 255), Finish::Bright);
  int engine = m.surface(rgb(140, 150, 180), Finish::Lit, 0.8f);
  // Walks the right side from the nose at y = -1 to the tail, then mirrors it back up the left.
  // Points must stay in outline order and the centroid must see every edge, so a deeper notch
  // behind the wings needs checking against that rule.
  std::vector<Vec2> body = {{0, -1.0f},     {0.22f, -0.4f},  {0.88f, 0.5f},  {0.36f, 0.42f}, {0.22f, 0.7f},
                            {-0.22f, 0.7f}, {-0.36f, 0.42f}, {-0.88f, 0.5f}, {-0.22f, -0.4f}};
  gem(m, hull, body, 0.13f, 0.6f);
  // spine and wing stripes
  std::vector<Vec2> spine = {{0, -0.85f}, {0.07f, -0.3f}, {0.07f, 0.55f}, {-0.07f, 0.55f}, {-0.07f, -0.3f}};
  // The hull's front face lies at z = -0.13, so a stripe from -0.2 to -0.1 stands 0.07 proud and
  // has its back buried 0.03 deep, leaving no gap.
  m.prism(trim, spine, -0.2f, -0.1f, 0.8f);
  m.strut(trim, Vec3{0.26f, -0.22f, -0.1f}, Vec3{0.8f, 0.48f, -0.06f}, 0.03f, 0.03f, 4);
  m.strut(trim, Vec3{-0.26f, -0.22f, -0.1f}, Vec3{-0.8f, 0.48f, -0.06f}, 0.03f, 0.03f, 4);
  m.bipyramid(canopy, regularPolygon(4, 0.14f), -0.27f, -0.05f);
  // The push and pop keep this shift and stretch from reaching the engines below. The stretch
  // turns a radius of 0.1 into 0.08 across and up to 0.18 along the ship, while the z scale of 1
  // leaves the depths as written.
  m.push();
  m.translate(Vec3{0, -0.35f, 0});
  m.scale(Vec3{0.8f, 1.8f, 1});
  m.bipyramid(canopy, regularPolygon(6, 0.1f), -0.26f, 0);
  m.pop();
  // Each nozzle widens toward the tail and ends at y = 0.82. The glow, centred at 0.86 with radius
  // 0.11, starts at 0.75 and so wraps the nozzle's end.
  for (float x : {-0.14f, 0.14f}) {
    m.strut(engine, Vec3{x, 0.4f, 0}, Vec3{x, 0.82f, 0}, 0.08f, 0.1f, 8);
    glowShell(m, rgb(255, 60, 220), Vec3{x, 0.86f, 0}, 0.11f, 0.7f, 6, 4);  // a dot of a few pixels
  }
  return m;
}

MeshBuilder bullet() {
  MeshBuilder m;
  int outer = m.surface(kWhiteC, Finish::Bright);
  int core = m.surface(kWhiteC, Finish::Bright);
  m.bipyramid(outer, {{-0.6f, 0}, {0.1f, 0.16f}, {0.6f, 0}, {0.1f, -0.16f}}, -0.16f, 0.16f);
  // Slimmer than the outer solid in y but deeper in z (0.2 against 0.16) and longer at the tail,
  // so it breaks through as a ridge instead of being hidden inside.
  m.bipyramid(core, {{-0.66f, 0}, {0.0f, 0.06f}, {0.5f, 0}, {0.0f, -0.06f}}, -0.2f, 0.2f);
  return m;
}

MeshBuilder rocket() {
  MeshBuilder m;
  int body = m.surface(rgb(255, 140, 30), Finish::Bright);
  int nose = m.surface(rgb(255, 240, 90), Finish::Bright);
  int fins = m.surface(rgb(255, 40, 40), Finish::Bright);
  int flame = m.surface(rgb(255, 255, 200), Finish::Bright);
  // Body, nose and flame meet end to end at x = 0.28 and x = -0.4. Moving one joint means changing
  // both solids that share it.
  m.strut(body, Vec3{-0.4f, 0, 0}, Vec3{0.28f, 0, 0}, 0.12f, 0.12f, 8);
  m.strut(nose, Vec3{0.28f, 0, 0}, Vec3{0.56f, 0, 0}, 0.12f, 0, 8);
  // One fin is described on the +y side and turned about the rocket's long axis to 0, 90, 180 and
  // 270 degrees. The push and pop in each pass stop the turns from adding up.
  for (int i = 0; i < 4; i++) {
    m.push();
    m.rotateX(90.0f * i);
    // The root sits at y = 0.1, inside the body's radius of 0.12, so the fin grows out of the tube
    // without a visible seam.
    m.prism(fins, {{-0.42f, 0.1f}, {-0.18f, 0.1f}, {-0.4f, 0.3f}}, -0.02f, 0.02f);
    m.pop();
  }
  m.strut(flame, Vec3{-0.4f, 0, 0}, Vec3{-0.62f, 0, 0}, 0.09f, 0, 6);
  return m;
}

MeshBuilder ringbullet() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Bright);
  // Shown about 20 pixels across, a hundred at a time around the pods: 200 triangles in all. Four
  // sides keep the band's inner and outer edges where eight put them; the unlit look has no shading
  // for more sides to smooth.
  m.torus(s, 1.3f, 0.16f, 16, 4);
  // Turns the second ring from the xy plane into the xz plane, square to the first. Its outer
  // edge, 0.9 + 0.06 = 0.96, clears the first ring's inner edge at 1.3 - 0.16 = 1.14.
  m.push();
  m.rotateX(90);
  // A torus takes two triangles per segment and side: 16 * 4 * 2 = 128 for the outer ring and 12 *
  // 3 * 2 = 72 for this one, which makes the 200 above.
  m.torus(s, 0.9f, 0.06f, 12, 3);
  m.pop();
  return m;
}

MeshBuilder target() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Bright);
  m.push();
  // Flattens only the ring, from a depth of 0.04 either side to 0.01. The ticks and the centre are
  // added after the pop and keep their full depth.
  m.scale(Vec3{1, 1, 0.25f});
  m.torus(s, 0.46f, 0.04f, 32, 6);
  m.pop();
  for (int i = 0; i < 4; i++) {
    // The ticks start at 0.56, beyond the ring's outer edge at 0.46 + 0.04 = 0.5, which leaves a
    // gap of 0.06.
    Vec3 a = onCircle(0.56f, 90.0f * i), b = onCircle(0.78f, 90.0f * i);
    m.strut(s, a, b, 0.035f, 0.035f, 4);
  }
  m.bipyramid(s, regularPolygon(4, 0.07f), -0.05f, 0.05f);
  return m;
}

MeshBuilder particle() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Bright);
  // The apexes are as far out as the corners, which makes a regular octahedron: it looks alike
  // from all six of its points and costs just eight triangles.
  m.bipyramid(s, regularPolygon(4, 0.7f), -0.7f, 0.7f);
  return m;
}

MeshBuilder rescuable() {
  MeshBuilder m;
  int gold = m.surface(rgb(255, 200, 60), Finish::Lit, 1.0f);
  int trim = m.surface(rgb(255, 250, 200), Finish::Bright);
  // The third point notches the tail. It has to stay behind the centroid, near x = 0.2 by area, or
  // the outline stops being star-shaped and the faces built around that centre fold over.
  std::vector<Vec2> body = {{1.3f, 0}, {-0.5f, 0.9f}, {-0.15f, 0}, {-0.5f, -0.9f}};
  gem(m, gold, body, 0.25f, 0.55f);
  // The front apex at -0.38 rises past the gold face at -0.25, while the back apex at 0.1 stays
  // buried in the body.
  m.bipyramid(trim, {{0.55f, 0}, {0.05f, 0.16f}, {-0.1f, 0}, {0.05f, -0.16f}}, -0.38f, 0.1f);
  // A hundred of these can be on screen at once, each a dozen pixels across.
  glowShell(m, rgb(255, 220, 90), Vec3{0.1f, 0, 0}, 0.75f, 0.25f, 8, 5);
  return m;
}

MeshBuilder bonus() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Bright);
  const Vec3 v[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Joins the corners of an octahedron. Opposite corners have a dot product of -1 and are skipped;
  // neighbours are at right angles with 0 and pass. Starting j after i visits each pair once, so
  // 15 pairs less 3 opposite ones give 12 edges.
  for (int i = 0; i < 6; i++)
    for (int j = i + 1; j < 6; j++)
      if (std::fabs(dot(v[i], v[j])) < 0.5f) m.strut(s, v[i], v[j], 0.05f, 0.05f, 5);
  // Balls of radius 0.1 cover the open meeting of four 0.05 struts at each corner.
  for (const Vec3& p : v) m.sphere(s, p, 0.1f, 8, 5, true);
  m.torus(s, 1.15f, 0.035f, 32, 5);
  return m;
}

MeshBuilder zap() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Bright);
  // The path starts and ends on the x axis at -0.5 and 0.5, so the bolt is one unit long before
  // the rounding balls. Adding a point also means raising the strut loop's bound, which is one
  // less than the number of points.
  const Vec3 pts[] = {{-0.5f, 0, 0},    {-0.3f, 0.12f, 0}, {-0.1f, -0.1f, 0},
                      {0.1f, 0.13f, 0}, {0.3f, -0.09f, 0}, {0.5f, 0, 0}};
  for (int i = 0; i < 5; i++) m.strut(s, pts[i], pts[i + 1], 0.05f, 0.05f, 5);
  // Slightly fatter than the 0.05 struts, so the wedge left open on the outside of each kink is
  // filled.
  for (const Vec3& p : pts) m.sphere(s, p, 0.06f, 6, 4, true);
  return m;
}

// ---------------------------------------------------------------------------------------------
// Scenery.

// Frame bars slope up toward the camera from their inner edge, so that the black outline drawn a
// little larger always lies behind the glowing copy.
void frameBar(MeshBuilder& m, int s, float hx, float hy, float w, float d) {
  // Each pass builds the bar on the +y side and lets the turn carry it to its place. On odd sides
  // the bar ends up at x = -hx or +hx, so its distance from the centre must be hx and its half
  // length hy.
  for (int side = 0; side < 4; side++) {
    m.push();
    m.rotateZ(90.0f * side);
    // the bar along +y, spanning x, for a rectangle whose half sizes swap with the side
    float ix = side % 2 ? hy : hx, iy = side % 2 ? hx : hy;
    // The i points are the inner edge and the o points the outer one, both at z = 0; the t points
    // are the outer edge raised by d toward the camera. Moving the outer corners by w in both x
    // and y cuts the ends at 45 degrees, so neighbouring bars meet without overlap.
    Vec3 i0{-ix, iy, 0}, i1{ix, iy, 0}, o0{-ix - w, iy + w, 0}, o1{ix + w, iy + w, 0};
    Vec3 t0{o0.x, o0.y, -d}, t1{o1.x, o1.y, -d};
    // The bar's cross-section is a right triangle, whose centroid lies two thirds of w outward and
    // one third of d up. Any point strictly inside would do; one on a face would leave that face's
    // winding undecided.
    Vec3 inside{0, iy + w * 0.66f, -d * 0.33f};
    m.quad(s, i0, i1, t1, t0, inside);  // the slope
    m.quad(s, t0, t1, o1, o0, inside);  // outer wall
    m.quad(s, i0, i1, o1, o0, inside);  // back
    m.triangle(s, i0, o0, t0, inside);  // mitred ends
    m.triangle(s, i1, o1, t1, inside);
    m.pop();
  }
}

MeshBuilder border() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Lit, 1.0f);
  const float hx = 300.0f / 105, hy = 400.0f / 105;
  // The first bar ends 0.07 outside the opening and the second begins at 0.12, so a gap of 0.05
  // separates them. The second is also lower, 0.03 against 0.05.
  frameBar(m, s, hx, hy, 0.07f, 0.05f);
  frameBar(m, s, hx + 0.12f, hy + 0.12f, 0.025f, 0.03f);
  return m;
}

// A piece of a grid line on the unit sphere. The grid is unlit, so its normals only decide which
// corners can be shared: pointing them out from the centre lets each line's pieces share their ends.
void band(MeshBuilder& m, int s, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // The corners serve as their own normals, which holds only because they are unit vectors from
  // the origin. Both triangles use the diagonal a to c, so the corners must be given in order
  // round the piece.
  Vec3 o{0, 0, 0};
  m.triangle(s, a, b, c, a, b, c, o);
  m.triangle(s, a, c, d, a, c, d, o);
}

MeshBuilder bgsphere() {
  MeshBuilder m;
  int s = m.surface(rgb(115, 115, 125), Finish::Bright);
  const int meridians = 36, parallels = 18, steps = 40;
  // Half the line's width. On a unit sphere an angle in radians equals the distance along the
  // surface, so the same number serves for both.
  const float half = 0.0018f;
  // theta is measured down from the +y pole and phi runs round the y axis. theta = 0 gives (0, 1,
  // 0) whatever phi is, and the result always has length 1, as band() needs.
  auto dir = [](float theta, float phi) {
    return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  };
  for (int k = 0; k < meridians; k++) {
    float phi = 2 * kPi * k / meridians;
    for (int j = 0; j < steps; j++) {
      // The half-step offset stops every meridian about 2.2 degrees (180 * 0.5 / 41) short of the
      // poles, where all 36 would pile up. The end of piece j uses the same expression as the
      // start of piece j + 1, so their corners match.
      float t0 = kPi * (j + 0.5f) / (steps + 1), t1 = kPi * (j + 1.5f) / (steps + 1);
      // A step in phi covers only sin(theta) as much surface, so dividing by it keeps the line
      // equally wide at all heights. The floor of 0.05 limits the spread near the poles: at the
      // first point the sine is about 0.038, so the line comes out a little narrower there.
      float w0 = half / std::max(0.05f, std::sin(t0)), w1 = half / std::max(0.05f, std::sin(t1));
      band(m, s, dir(t0, phi - w0), dir(t0, phi + w0), dir(t1, phi + w1), dir(t1, phi - w1));
    }
  }
  // Runs from 1 to 17, ten degrees apart. Rings 0 and 18 would be at the poles and have no length.
  for (int j = 1; j < parallels; j++) {
    float theta = kPi * j / parallels;
    for (int k = 0; k < steps * 2; k++) {
      float p0 = 2 * kPi * k / (steps * 2), p1 = 2 * kPi * (k + 1) / (steps * 2);  // closed rings
      // The width lies along theta here, so it needs no correction by the sine. The rings come to
      // 17 * 80 * 2 = 2720 triangles and the meridians to 36 * 40 * 2 = 2880, so the step count
      // drives the size of this model.
      band(m, s, dir(theta - half, p0), dir(theta - half, p1), dir(theta + half, p1), dir(theta + half, p0));
    }
  }
  return m;
}

MeshBuilder logo() {
  MeshBuilder m;
  int s = m.surface(kWhiteC, Finish::Lit, 1.0f);
  const float u = 1.6f;
  Strokes text = layoutText("OM", Vec2{0, 0}, 1.0f);
  text.push_back({Vec2{2.6f, 4.6f}, Vec2{4.6f, 6.8f}});  // the tail that makes the O a Q
  // Measured from the two letters alone, so the added tail does not push the word off centre.
  const float width = textWidth("OM", 1.0f);
  // Centres the text across, takes text height 3 as the middle and flips y. The tail's end at
  // (4.6, 6.8) therefore lands at y = -(6.8 - 3) * 1.6 = -6.08, below the letters.
  auto place = [&](Vec2 p) { return Vec3{(p.x - width / 2) * u, -(p.y - 3) * u, 0}; };
  for (const auto& line : text) {
    // Comparing i + 1 with the size, not i with size - 1, keeps an empty stroke from wrapping the
    // unsigned count round. A stroke of one point gets no strut but still gets its ball below.
    for (std::size_t i = 0; i + 1 < line.size(); i++)
      m.strut(s, place(line[i]), place(line[i + 1]), 0.5f, 0.5f, 8);
    // The balls have the struts' radius, which rounds off stroke ends and fills the corners
    // between pieces.
    for (Vec2 p : line) m.sphere(s, place(p), 0.5f, 10, 6, true);
  }
  m.torus(s, 10.5f, 0.4f, 48, 8);
  m.push();
  // The letters reach back to z = 0.5 and the rim to 0.4, so a plate starting at 0.9 stays clear
  // behind both. Its radius of 10.2 passes the rim's inner edge at 10.1, so no gap shows from
  // straight ahead.
  m.translate(Vec3{0, 0, 0.9f});
  m.cylinder(s, 10.2f, 10.2f, 0, 0.25f, 48);
  m.pop();
  return m;
}

// ---------------------------------------------------------------------------------------------
// Grunts: twelve looks of the simplest enemy, each about 2.5 units across, nose +x.

MeshBuilder grunt(int n) {
  // n must be 1 to 12: it indexes the colour table unchecked, and the switch sends everything
  // above 11 to the last shape. A further look needs a colour, a case and a higher bound in
  // writeModels.
  MeshBuilder m;
  const Color colours[12] = {rgb(255, 60, 60),  rgb(60, 255, 110),  rgb(255, 150, 30), rgb(60, 130, 255),
                             rgb(190, 80, 255), rgb(255, 230, 50),  rgb(50, 230, 255), rgb(255, 100, 200),
                             rgb(160, 255, 60), rgb(230, 240, 255), rgb(255, 200, 80), rgb(40, 220, 200)};
  Color c = colours[n - 1];
  int body = m.surface(c, Finish::Lit, 0.8f);
  // Halfway to white, so each look's accent follows its body colour: (255, 60, 60) gives roughly
  // (255, 158, 158).
  int bright = m.surface(lerp(c, kWhiteC, 0.5f), Finish::Bright);
  switch (n) {
    // The accent's front apex at -0.7 passes the body's at -0.55 while its back ends inside.
    // Several looks below use the same trick to set a bright part into the camera side only.
    case 1:  // diamond
      m.bipyramid(body, {{1.2f, 0}, {0, 0.8f}, {-1.0f, 0}, {0, -0.8f}}, -0.55f, 0.55f);
      m.bipyramid(bright, {{0.5f, 0}, {0, 0.3f}, {-0.4f, 0}, {0, -0.3f}}, -0.7f, 0);
      break;
    // The turn puts a corner of the cube on +x, at 0.75 * 1.414 = 1.06, which gives it a nose. The
    // heart is added after the pop and stays square; it rises 0.1 above the cube's face at -0.6.
    case 2:  // turned cube with a bright heart
      m.push();
      m.rotateZ(45);
      m.box(body, Vec3{0, 0, 0}, Vec3{0.75f, 0.75f, 0.6f});
      m.pop();
      m.box(bright, Vec3{0, 0, -0.4f}, Vec3{0.35f, 0.35f, 0.3f});
      break;
    case 3:  // triangle of bars
      for (int i = 0; i < 3; i++) {
        // On the last pass i + 1 gives 360 degrees, the same place as 0, which closes the
        // triangle.
        m.strut(body, onCircle(1.1f, 120.0f * i), onCircle(1.1f, 120.0f * (i + 1)), 0.17f, 0.17f, 6);
        m.sphere(bright, onCircle(1.1f, 120.0f * i), 0.28f, 6, 5, false);  // a few pixels across
      }
      m.bipyramid(bright, regularPolygon(3, 0.4f), -0.35f, 0.35f);
      break;
    case 4:  // hex nut
      gem(m, body, regularPolygon(6, 1.1f, 30), 0.4f, 0.8f);
      m.prism(bright, regularPolygon(6, 0.45f, 30), -0.55f, -0.3f, 0.7f);
      break;
    case 5:  // pinwheel
      for (int i = 0; i < 4; i++) {
        m.push();
        m.rotateZ(90.0f * i);
        m.prism(body, {{0.1f, 0.1f}, {1.2f, 0.2f}, {0.35f, 0.7f}}, -0.3f, 0.3f, 0.7f);
        m.pop();
      }
      m.sphere(bright, Vec3{0, 0, 0}, 0.35f, 10, 6, false);
      break;
    // The spikes start at 0.5, inside the ball's radius of 0.65, so their open-looking bases are
    // hidden. They lie in the xy plane only.
    case 6:  // spiky ball
      m.sphere(body, Vec3{0, 0, 0}, 0.65f, 10, 7, false);
      for (int i = 0; i < 8; i++)
        m.strut(bright, onCircle(0.5f, 45.0f * i), onCircle(1.25f, 45.0f * i), 0.16f, 0, 5);
      break;
    case 7:  // arrowhead
      gem(m, body, {{1.25f, 0}, {-0.9f, 0.95f}, {-0.45f, 0}, {-0.9f, -0.95f}}, 0.35f, 0.5f);
      m.bipyramid(bright, {{0.7f, 0}, {-0.2f, 0.2f}, {-0.35f, 0}, {-0.2f, -0.2f}}, -0.5f, 0);
      break;
    case 8:  // five-pointed star
      gem(m, body, starPoints(5, 1.25f, 0.55f), 0.35f, 0.45f);
      m.sphere(bright, Vec3{0, 0, -0.2f}, 0.3f, 8, 6, false);
      break;
    case 9:  // twin pods on a bar
      for (float y : {-0.7f, 0.7f}) m.sphere(body, Vec3{0.1f, y, 0}, 0.5f, 10, 7, false);
      m.strut(bright, Vec3{0.1f, -0.7f, 0}, Vec3{0.1f, 0.7f, 0}, 0.14f, 0.14f, 6);
      m.strut(bright, Vec3{-0.5f, 0, 0}, Vec3{1.2f, 0, 0}, 0.2f, 0, 6);
      break;
    // The octahedron's corners at 0.8 stay inside the ring's inner edge at 1.0, so the two never
    // touch.
    case 10:  // octahedron in a ring
      m.bipyramid(body, regularPolygon(4, 0.8f), -0.8f, 0.8f);
      m.torus(bright, 1.1f, 0.1f, 24, 6);
      break;
    // The bright hub fills exactly the space between the discs, from -0.2 to 0.2. The nose spike
    // is centred on the front face, so half of its thickness shows, and it ends at 1.25, past the
    // rim at 1.1.
    case 11:  // twin discs
      m.cylinder(body, 1.1f, 1.1f, -0.45f, -0.2f, 16);
      m.cylinder(body, 1.1f, 1.1f, 0.2f, 0.45f, 16);
      m.cylinder(bright, 0.5f, 0.5f, -0.2f, 0.2f, 12);
      m.strut(bright, Vec3{0.6f, 0, -0.45f}, Vec3{1.25f, 0, -0.45f}, 0.12f, 0, 6);
      break;
    default:  // plus sign
      gem(m, body,
          {{1.2f, 0.35f},
           {0.35f, 0.35f},
           {0.35f, 1.2f},
           {-0.35f, 1.2f},
           {-0.35f, 0.35f},
           {-1.2f, 0.35f},
           {-1.2f, -0.35f},
           {-0.35f, -0.35f},
           {-0.35f, -1.2f},
           {0.35f, -1.2f},
           {0.35f, -0.35f},
           {1.2f, -0.35f}},
          0.35f, 0.8f);
      // Turned by 45 degrees so that the square's sides, not its corners, face the four arms.
      m.bipyramid(bright, regularPolygon(4, 0.35f, 45), -0.55f, 0);
      break;
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// The other enemies.

MeshBuilder harvester() {  // body with three grasping claws, 30 across at scale 13
  MeshBuilder m;
  int body = m.surface(rgb(80, 255, 130), Finish::Lit, 0.8f);
  int claw = m.surface(rgb(210, 255, 220), Finish::Lit, 0.8f);
  int eye = m.surface(rgb(255, 60, 220), Finish::Bright);
  m.cylinder(body, 0.55f, 0.4f, -0.25f, 0.2f, 12);
  for (int k = 0; k < 3; k++) {
    float base = 120.0f * k;
    // Radius and angle grow together, from 0.45 at 0 degrees to 1.1 at 55, which bends each claw
    // into a hook. Both struts have radius 0.09 at the shared point b, so the joint does not step.
    Vec3 a = onCircle(0.45f, base), b = onCircle(0.85f, base + 20), c = onCircle(1.1f, base + 55);
    m.strut(claw, a, b, 0.11f, 0.09f, 6);
    m.strut(claw, b, c, 0.09f, 0, 6);
  }
  m.sphere(eye, Vec3{0.25f, 0, -0.3f}, 0.18f, 8, 6, false);
  return m;
}

MeshBuilder crawler() {  // a bug that clings to a wall and fires along -z; seen from above or below
  MeshBuilder m;
  int body = m.surface(rgb(255, 150, 40), Finish::Bright);
  int legs = m.surface(rgb(255, 230, 120), Finish::Bright);
  int gun = m.surface(rgb(240, 240, 255), Finish::Bright);
  int eye = m.surface(rgb(255, 40, 40), Finish::Bright);
  m.push();
  // The turn lays the hexagon in the xz plane and makes its thickness run along y, the direction
  // it is viewed from. The legs, gun and eyes are added after the pop with their coordinates
  // written directly in that plane.
  m.rotateX(90);  // build in the xz plane
  m.scale(Vec3{1, 1, 1});
  m.prism(body, regularPolygon(6, 0.42f), -0.14f, 0.14f);
  m.pop();
  m.sphere(body, Vec3{0, 0, 0}, 0.3f, 10, 7, false);
  for (int side : {-1, 1})
    for (int k = 0; k < 3; k++) {
      // Hips are 0.25 apart in z and feet 0.38, so the front and back legs splay outward while the
      // middle pair stays straight.
      Vec3 hip{side * 0.3f, 0, -0.25f + 0.25f * k};
      Vec3 foot{side * 0.67f, 0, -0.38f + 0.38f * k};
      m.strut(legs, hip, foot, 0.05f, 0.03f, 4);
    }
  m.strut(gun, Vec3{0, 0, -0.2f}, Vec3{0, 0, -0.75f}, 0.08f, 0.06f, 6);
  // One eye on each side in y, so one shows whichever way the bug is seen.
  for (int side : {-1, 1}) m.sphere(eye, Vec3{0, side * 0.25f, -0.12f}, 0.08f, 6, 4, true);
  return m;
}

MeshBuilder triplecrawler() {  // three barrels fanned along -y, a triangular hull
  MeshBuilder m;
  int body = m.surface(rgb(255, 80, 130), Finish::Bright);
  int gun = m.surface(rgb(240, 240, 255), Finish::Bright);
  gem2(m, body, regularPolygon(3, 1.0f, 90), 0.35f, 0.6f);
  for (float a : {-90.0f, -135.0f, -45.0f})
    m.strut(gun, onCircle(0.3f, a), onCircle(1.45f, a), 0.12f, 0.09f, 6);
  // These angles, 90, 210 and 330 degrees, match the corners of the hull, which is turned by 90
  // and has the same radius. Change the turn or size of one and the other must follow.
  for (int k = 0; k < 3; k++) m.sphere(gun, onCircle(1.0f, 90.0f + 120.0f * k), 0.22f, 8, 5, false);
  smallHalo(m, rgb(255, 120, 160), Vec3{0, 0, 0}, 0.55f);
  return m;
}

MeshBuilder electrode() {  // two charged spheres joined by a bolt, 60 across at scale 15
  MeshBuilder m;
  int ball = m.surface(rgb(255, 240, 80), Finish::Lit, 1.0f);
  int bolt = m.surface(rgb(120, 220, 255), Finish::Bright);
  int ring = m.surface(rgb(200, 200, 255), Finish::Lit, 1.0f);
  for (float x : {-1.4f, 1.4f}) {
    m.sphere(ball, Vec3{x, 0, 0}, 0.45f, 12, 8, true);
    smallHalo(m, rgb(255, 255, 160), Vec3{x, 0, 0}, 0.7f, 0.3f);
  }
  // The bolt ends at x = -1 and 1, just inside the balls, whose inner edges are at 1.4 - 0.45 =
  // 0.95.
  const Vec3 pts[] = {{-1.0f, 0, 0},    {-0.6f, 0.25f, 0}, {-0.2f, -0.2f, 0},
                      {0.2f, 0.22f, 0}, {0.6f, -0.2f, 0},  {1.0f, 0, 0}};
  for (int i = 0; i < 5; i++) m.strut(bolt, pts[i], pts[i + 1], 0.07f, 0.07f, 5);
  m.push();
  // Stands the ring in the yz plane, so the bolt passes through its middle.
  m.rotateY(90);
  m.torus(ring, 0.6f, 0.08f, 20, 6);
  m.pop();
  m.sphere(ring, Vec3{0, 0, 0}, 0.25f, 8, 6, false);
  return m;
}

MeshBuilder evillauncher() {  // a squat cannon, nose +x
  MeshBuilder m;
  int base = m.surface(rgb(70, 210, 90), Finish::Lit, 0.8f);
  int barrel = m.surface(rgb(210, 255, 210), Finish::Lit, 1.0f);
  int glow = m.surface(rgb(120, 255, 120), Finish::Bright);
  gem(m, base, regularPolygon(8, 0.75f, 22.5f), 0.3f, 0.7f);
  m.strut(barrel, Vec3{0, 0, -0.2f}, Vec3{1.1f, 0, -0.2f}, 0.2f, 0.16f, 10);
  m.push();
  // The shift comes before the turn so that the ring turns about its own centre near the muzzle.
  // Its inner radius of 0.14 is less than the barrel's 0.16 there, so it grips the barrel.
  m.translate(Vec3{1.05f, 0, -0.2f});
  m.rotateY(90);
  m.torus(glow, 0.2f, 0.06f, 14, 5);
  m.pop();
  m.sphere(glow, Vec3{0, 0, -0.35f}, 0.22f, 8, 6, false);
  return m;
}

MeshBuilder fourway() {  // a cross of four barrels, 40 across at scale 12
  MeshBuilder m;
  int body = m.surface(rgb(60, 140, 255), Finish::Bright);
  int gun = m.surface(rgb(230, 240, 255), Finish::Bright);
  int tip = m.surface(rgb(160, 220, 255), Finish::Bright);
  m.bipyramid(body, regularPolygon(4, 0.75f, 45), -0.5f, 0.5f);
  for (int k = 0; k < 4; k++) {
    // The body's square is turned by 45 degrees, so its sides face the barrels at 0.75 * 0.707 =
    // 0.53. Starting at 0.45 buries each barrel's base.
    m.strut(gun, onCircle(0.45f, 90.0f * k), onCircle(1.5f, 90.0f * k), 0.13f, 0.11f, 8);
    m.sphere(tip, onCircle(1.55f, 90.0f * k), 0.14f, 8, 5, true);
  }
  smallHalo(m, rgb(80, 160, 255), Vec3{0, 0, 0}, 0.85f, 0.3f);
  return m;
}

MeshBuilder generator() {  // a wheel of nodes round a core, 60 across at scale 10
  MeshBuilder m;
  int ring = m.surface(rgb(60, 220, 255), Finish::Lit, 1.0f);
  int core = m.surface(rgb(170, 80, 255), Finish::Lit, 0.9f);
  int spoke = m.surface(rgb(230, 230, 255), Finish::Lit, 0.9f);
  int node = m.surface(rgb(255, 70, 210), Finish::Bright);
  m.torus(ring, 2.5f, 0.32f, 36, 8);
  gem2(m, core, regularPolygon(6, 1.1f), 0.5f, 0.6f);
  for (int k = 0; k < 6; k++) {
    // At 30 degrees the spokes meet the middle of the hexagon's sides, 1.1 * 0.866 = 0.95 from the
    // centre, so 0.9 starts just inside. They end at 2.3, within the ring's tube, which begins at
    // 2.18.
    m.strut(spoke, onCircle(0.9f, 60.0f * k + 30), onCircle(2.3f, 60.0f * k + 30), 0.1f, 0.1f, 6);
    m.sphere(node, onCircle(2.5f, 60.0f * k + 30), 0.42f, 10, 7, false);
  }
  smallHalo(m, rgb(200, 120, 255), Vec3{0, 0, 0}, 1.4f, 0.3f);
  return m;
}

MeshBuilder mine() {  // a spiked ball that tumbles, 30 across at scale 15
  MeshBuilder m;
  int core = m.surface(rgb(255, 60, 60), Finish::Bright);
  int spike = m.surface(rgb(255, 200, 80), Finish::Bright);
  m.sphere(core, Vec3{0, 0, 0}, 0.55f, 10, 7, false);
  const Vec3 dirs[] = {{1, 0, 0},  {-1, 0, 0},  {0, 1, 0},   {0, -1, 0},  {0, 0, 1},
                       {0, 0, -1}, {1, 1, 1},   {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                       {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
  for (Vec3 d : dirs) {
    // The diagonal directions have length 1.73. Without normalizing, their spikes would be longer
    // than those on the axes and start clear of the ball.
    Vec3 n = normalize(d);
    m.strut(spike, n * 0.45f, n * 1.05f, 0.13f, 0, 5);
  }
  smallHalo(m, rgb(255, 80, 60), Vec3{0, 0, 0}, 0.75f, 0.3f);
  return m;
}

MeshBuilder minigunner() {  // a small fast dart, nose +y
  MeshBuilder m;
  int body = m.surface(rgb(255, 230, 60), Finish::Bright);
  int gun = m.surface(rgb(255, 255, 230), Finish::Bright);
  int engine = m.surface(rgb(255, 120, 30), Finish::Bright);
  gem(m, body, {{0, 0.6f}, {0.5f, -0.45f}, {0, -0.25f}, {-0.5f, -0.45f}}, 0.18f, 0.5f);
  m.strut(gun, Vec3{0, 0.1f, -0.15f}, Vec3{0, 0.72f, -0.15f}, 0.06f, 0.05f, 6);
  m.sphere(engine, Vec3{0, -0.4f, 0}, 0.12f, 8, 5, true);
  return m;
}

MeshBuilder orbiter() {  // a gyroscope of three rings round a core
  MeshBuilder m;
  int core = m.surface(rgb(240, 240, 255), Finish::Lit, 1.0f);
  int r1 = m.surface(rgb(60, 220, 255), Finish::Bright);
  int r2 = m.surface(rgb(255, 70, 210), Finish::Bright);
  int r3 = m.surface(rgb(255, 230, 70), Finish::Bright);
  m.sphere(core, Vec3{0, 0, 0}, 0.33f, 12, 8, false);
  // Each ring is 0.07 smaller than the one before, so where two planes cross the tubes are
  // staggered instead of lying on the same circle. The separate push and pop keep the second turn
  // from adding to the first.
  m.torus(r1, 0.75f, 0.07f, 24, 6);
  m.push();
  m.rotateX(90);
  m.torus(r2, 0.68f, 0.07f, 24, 6);
  m.pop();
  m.push();
  m.rotateY(90);
  m.torus(r3, 0.61f, 0.07f, 24, 6);
  m.pop();
  return m;
}

MeshBuilder ringshot() {  // a ring with a barrel, nose +x
  MeshBuilder m;
  int ring = m.surface(rgb(190, 90, 255), Finish::Bright);
  int core = m.surface(rgb(255, 220, 255), Finish::Bright);
  m.torus(ring, 0.8f, 0.2f, 24, 8);
  m.sphere(core, Vec3{0, 0, 0}, 0.35f, 10, 6, false);
  m.strut(core, Vec3{0.3f, 0, -0.1f}, Vec3{1.2f, 0, -0.1f}, 0.12f, 0.1f, 8);
  return m;
}

MeshBuilder spinner() {  // four curved blades round a hub, 60 across at scale 15
  MeshBuilder m;
  int blade = m.surface(rgb(255, 130, 30), Finish::Bright);
  int edge = m.surface(rgb(255, 230, 150), Finish::Bright);
  int hub = m.surface(rgb(255, 255, 255), Finish::Bright);
  for (int k = 0; k < 4; k++) {
    m.push();
    m.rotateZ(90.0f * k);
    m.prism(blade, {{0.3f, 0.2f}, {1.0f, 0.42f}, {1.95f, 0.15f}, {1.2f, -0.12f}, {0.35f, -0.2f}}, -0.15f,
            0.15f, 0.75f);
    // Follows the blade's outline between its second and third points, so these coordinates must
    // change along with that polygon.
    m.strut(edge, Vec3{1.0f, 0.42f, -0.12f}, Vec3{1.95f, 0.15f, -0.12f}, 0.04f, 0.02f, 4);
    m.pop();
  }
  m.cylinder(hub, 0.45f, 0.35f, -0.3f, 0.2f, 12);
  smallHalo(m, rgb(255, 150, 60), Vec3{0, 0, 0}, 0.7f, 0.3f);
  return m;
}

MeshBuilder spreader() {  // a turret with a fan of five nozzles, nose +x
  MeshBuilder m;
  int body = m.surface(rgb(40, 220, 200), Finish::Lit, 0.9f);
  int gun = m.surface(rgb(230, 255, 250), Finish::Lit, 1.0f);
  int glow = m.surface(rgb(120, 255, 230), Finish::Bright);
  gem(m, body, regularPolygon(6, 0.75f), 0.35f, 0.65f);
  // k from -2 to 2 gives nozzles at -40, -20, 0, 20 and 40 degrees, even about the nose.
  for (int k = -2; k <= 2; k++) {
    m.strut(gun, onCircle(0.4f, 20.0f * k, -0.15f), onCircle(1.55f, 20.0f * k, -0.15f), 0.09f, 0.07f, 6);
    m.sphere(glow, onCircle(1.58f, 20.0f * k, -0.15f), 0.1f, 6, 4, true);
  }
  m.sphere(glow, Vec3{0, 0, -0.35f}, 0.25f, 8, 6, false);
  return m;
}

MeshBuilder tank() {  // a heavy tank, nose +x; 60 across at scale (8, 10, 10)
  MeshBuilder m;
  int hull = m.surface(rgb(70, 120, 255), Finish::Bright);
  int tread = m.surface(rgb(140, 150, 175), Finish::Bright);
  int turret = m.surface(rgb(130, 180, 255), Finish::Bright);
  int barrel = m.surface(rgb(225, 235, 255), Finish::Bright);
  int light = m.surface(rgb(255, 240, 120), Finish::Bright);
  gem(m, hull,
      {{2.5f, 0.9f},
       {1.9f, 1.4f},
       {-2.3f, 1.4f},
       {-2.7f, 0.9f},
       {-2.7f, -0.9f},
       {-2.3f, -1.4f},
       {1.9f, -1.4f},
       {2.5f, -0.9f}},
      0.45f, 0.8f);
  for (float y : {-2.0f, 2.0f}) {
    m.box(tread, Vec3{-0.1f, y, 0}, Vec3{2.9f, 0.6f, 0.4f});
    // Cleats 1.0 apart from x = -2.5 to 2.5. They rise to -0.47 above the tread's face at -0.4,
    // and their half width of 0.62 against 0.6 keeps their sides from coinciding with the tread's.
    for (int k = 0; k < 6; k++) m.box(turret, Vec3{-2.5f + k * 1.0f, y, -0.42f}, Vec3{0.15f, 0.62f, 0.05f});
  }
  m.push();
  // Centres the turret on the hull's front face, so it rises to -0.75 and its lower half is sunk
  // in the hull. The barrel below is outside the push and pop, so its z of -0.7 is in the tank's
  // own coordinates.
  m.translate(Vec3{-0.2f, 0, -0.45f});
  gem(m, turret, regularPolygon(6, 1.0f), 0.3f, 0.7f);
  m.pop();
  m.strut(barrel, Vec3{0.5f, 0, -0.7f}, Vec3{3.75f, 0, -0.7f}, 0.24f, 0.2f, 8);
  m.sphere(light, Vec3{3.75f, 0, -0.7f}, 0.22f, 8, 5, true);
  return m;
}

MeshBuilder threeway() {  // a trident of three barrels, nose +x
  MeshBuilder m;
  int body = m.surface(rgb(255, 60, 200), Finish::Bright);
  int gun = m.surface(rgb(255, 230, 250), Finish::Bright);
  gem(m, body, {{0.7f, 0}, {-0.6f, 0.8f}, {-0.3f, 0}, {-0.6f, -0.8f}}, 0.3f, 0.6f);
  for (float a : {0.0f, 45.0f, -45.0f})
    m.strut(gun, onCircle(0.2f, a, -0.1f), onCircle(1.45f, a, -0.1f), 0.1f, 0.08f, 6);
  smallHalo(m, rgb(255, 100, 220), Vec3{0, 0, 0}, 0.55f, 0.3f);
  return m;
}

MeshBuilder triplering() {  // three rings round a core with a barrel, nose +x
  MeshBuilder m;
  int ring = m.surface(rgb(200, 255, 70), Finish::Lit, 1.0f);
  int core = m.surface(rgb(255, 255, 200), Finish::Lit, 1.0f);
  for (int k = 0; k < 3; k++) {
    m.push();
    // The 60 degree offset leaves +x free for the barrel. The nearest rings are centred at y =
    // 0.54 and reach in to about 0.13, just beyond the barrel's radius of 0.11.
    Vec3 c = onCircle(0.62f, 120.0f * k + 60);
    m.translate(c);
    m.torus(ring, 0.32f, 0.09f, 16, 6);
    m.pop();
  }
  m.sphere(core, Vec3{0, 0, 0}, 0.3f, 10, 6, false);
  m.strut(core, Vec3{0.2f, 0, -0.1f}, Vec3{1.2f, 0, -0.1f}, 0.11f, 0.09f, 8);
  return m;
}

// ---------------------------------------------------------------------------------------------
// Bosses: far larger and busier than any enemy, seen from either side.

MeshBuilder boss1() {
  MeshBuilder m;
  int hull = m.surface(rgb(255, 60, 200), Finish::Lit, 1.0f);
  int ring = m.surface(rgb(60, 220, 255), Finish::Lit, 1.0f);
  int spike = m.surface(rgb(255, 160, 40), Finish::Lit, 0.9f);
  int pod = m.surface(rgb(255, 240, 90), Finish::Bright);
  int gyro = m.surface(rgb(235, 235, 255), Finish::Bright);
  m.sphere(hull, Vec3{0, 0, 0}, 0.95f, 14, 9, false);
  gem2(m, hull, starPoints(8, 1.6f, 1.05f, 22.5f), 0.3f, 0.7f);
  m.torus(ring, 1.75f, 0.22f, 40, 8);
  for (int k = 0; k < 8; k++)
    m.strut(spike, onCircle(1.6f, 45.0f * k + 22.5f), onCircle(2.65f, 45.0f * k + 22.5f), 0.2f, 0, 6);
  for (int k = 0; k < 4; k++) {
    m.sphere(pod, onCircle(1.75f, 90.0f * k), 0.36f, 10, 7, false);
    m.strut(gyro, onCircle(1.75f, 90.0f * k), onCircle(2.3f, 90.0f * k), 0.1f, 0.06f, 6);
  }
  m.push();
  m.rotateX(90);
  m.torus(gyro, 1.25f, 0.07f, 32, 6);
  m.pop();
  m.push();
  m.rotateY(90);
  m.torus(gyro, 1.15f, 0.07f, 32, 6);
  m.pop();
  halo(m, rgb(255, 80, 220), Vec3{0, 0, 0}, 1.25f, 0.3f);
  return m;
}

MeshBuilder boss2() {
  MeshBuilder m;
  int hull = m.surface(rgb(210, 30, 70), Finish::Lit, 1.0f);
  int core = m.surface(rgb(255, 200, 60), Finish::Lit, 1.0f);
  int r1 = m.surface(rgb(60, 220, 255), Finish::Bright);
  int r2 = m.surface(rgb(255, 70, 220), Finish::Bright);
  int r3 = m.surface(rgb(240, 240, 255), Finish::Bright);
  int spike = m.surface(rgb(255, 240, 220), Finish::Lit, 1.0f);
  int turret = m.surface(rgb(120, 130, 160), Finish::Lit, 0.9f);
  int lamp = m.surface(rgb(255, 60, 60), Finish::Bright);
  gem2(m, hull, starPoints(8, 2.9f, 1.7f), 0.4f, 0.65f);
  // A smaller, thicker star over a wider, thinner one, turned half a step so its points fall
  // between the others. The spikes below follow the two stars' angles.
  gem2(m, hull, starPoints(8, 2.0f, 1.2f, 22.5f), 0.6f, 0.6f);
  m.sphere(core, Vec3{0, 0, 0}, 1.05f, 16, 10, false);
  for (int k = 0; k < 8; k++) {
    m.strut(spike, onCircle(2.7f, 45.0f * k), onCircle(3.3f, 45.0f * k), 0.16f, 0, 6);
    // This spike and the next are mirror images in z, rising from 0.5 to 0.85 on either side, so
    // the boss looks alike from front and back.
    m.strut(spike, onCircle(1.8f, 45.0f * k + 22.5f, -0.5f), onCircle(2.4f, 45.0f * k + 22.5f, -0.85f), 0.1f,
            0, 5);
    m.strut(spike, onCircle(1.8f, 45.0f * k + 22.5f, 0.5f), onCircle(2.4f, 45.0f * k + 22.5f, 0.85f), 0.1f, 0,
            5);
    m.strut(turret, onCircle(1.5f, 45.0f * k + 22.5f), onCircle(2.15f, 45.0f * k + 22.5f), 0.16f, 0.13f, 8);
    m.sphere(lamp, onCircle(1.5f, 45.0f * k), 0.16f, 8, 5, true);
  }
  m.push();
  m.rotateX(70);
  m.torus(r1, 2.05f, 0.1f, 40, 6);
  m.pop();
  m.push();
  m.rotateY(70);
  m.torus(r2, 1.85f, 0.1f, 40, 6);
  m.pop();
  m.push();
  // Two turns in one push combine into a slanted plane that neither gives alone, which sets this
  // ring apart from the two tilted by 70 degrees.
  m.rotateX(90);
  m.rotateY(45);
  m.torus(r3, 1.6f, 0.08f, 36, 6);
  m.pop();
  halo(m, rgb(255, 90, 60), Vec3{0, 0, 0}, 1.4f, 0.35f);
  // A wide, faint shell around the smaller, denser one makes the glow fade outward in two steps.
  halo(m, rgb(255, 200, 80), Vec3{0, 0, 0}, 2.3f, 0.12f);
  return m;
}

MeshBuilder shuriken() {  // a flat four-pointed star, 30 across at scale 10
  MeshBuilder m;
  int s = m.surface(rgb(200, 240, 255), Finish::Bright);
  int c = m.surface(kWhiteC, Finish::Bright);
  m.prism(s, starPoints(4, 1.5f, 0.42f), -0.06f, 0.06f);
  m.torus(c, 0.3f, 0.06f, 16, 5);
  return m;
}

}  // namespace

void writeModels(const std::string& root) {
  const std::string dir = root + "/models/";
  // The folder has to exist before the loop writes the first file into it.
  makeDirs(dir);
  // Pairs each file name with the function that builds it; nothing is built until the loop below
  // calls it. The names do not always match: 49boss2.b3d comes from boss1, bigboss.b3d from boss2
  // and pbship.b3d from ship.
  std::vector<std::pair<std::string, std::function<MeshBuilder()>>> list = {
      {"target.b3d", target},
      {"49boss2.b3d", boss1},
      {"bigboss.b3d", boss2},
      {"border.b3d", border},
      {"particle.b3d", particle},
      {"shuriken.b3d", shuriken},
      {"rocket.b3d", rocket},
      {"rescuable.b3d", rescuable},
      {"pbship.b3d", ship},
      {"harvester.b3d", harvester},
      {"crawler.b3d", crawler},
      {"electrode.b3d", electrode},
      {"evillauncher.b3d", evillauncher},
      {"fourway.b3d", fourway},
      {"generator.b3d", generator},
      {"mine.b3d", mine},
      {"minigunner.b3d", minigunner},
      {"orbiter.b3d", orbiter},
      {"ringshot.b3d", ringshot},
      {"spinner.b3d", spinner},
      {"spreader.b3d", spreader},
      {"tank.b3d", tank},
      {"threeway.b3d", threeway},
      {"triplecrawler.b3d", triplecrawler},
      {"triplering.b3d", triplering},
      {"bonus.b3d", bonus},
      {"zap.b3d", zap},
      {"ringbullet.b3d", ringbullet},
      {"bullet.b3d", bullet},
      {"bgsphere.b3d", bgsphere},
      {"qmlogo.b3d", logo},
  };
  for (int n = 1; n <= 12; n++)
    list.emplace_back("grunt" + std::to_string(n) + ".b3d", [n] { return grunt(n); });
  for (const auto& [name, make] : list) {
    std::vector<std::uint8_t> bytes;
    // Each model is encoded in memory before its file is written, so a failed encoding throws
    // without touching that file. Files written earlier in the list stay, and the later ones are
    // not made.
    if (!writeB3D(bytes, make().model())) throw std::runtime_error("cannot encode " + name);
    writeFile(dir + name, bytes);
  }
}

}  // namespace assetgen
