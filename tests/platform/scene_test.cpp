/*
 * Exercises the scene graph with no graphics context: entities are made, placed, copied, parented
 * and freed, then read back through getters or directly through entityData and entityModel.
 * Entities live in one shared world and are reached by handles that can outlive them. Mesh
 * geometry is shared between copies until one of them changes it, and textures are counted
 * separately from entities. Model files written by the tests go through the writer and then
 * LoadMesh, which merges vertices and finds textures.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/b3d.h"

namespace {

// The tests compare live entity and texture counts with absolute numbers, so each one has to start
// from an empty world, even after a failed test left entities behind.
class Scene : public ::testing::Test {
 protected:
  void SetUp() override { ClearWorld(); }
  void TearDown() override { ClearWorld(); }
};

// Turns go through sine and cosine, which leave tiny remainders where the exact answer is 0, hence
// the tolerance.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(Scene, EmptyAndFreedHandlesDoNothing) {
  Entity none;
  EXPECT_FALSE(none);
  // Calls on an empty handle are ignored, and the getters below give 0, an empty handle or null.
  PositionEntity(none, 1, 2, 3);
  EntityColor(none, 1, 2, 3);
  HideEntity(none);
  FreeEntity(none);
  EXPECT_EQ(EntityX(none), 0);
  EXPECT_EQ(CopyMesh(none), Entity{});
  EXPECT_EQ(entityData(none), nullptr);

  Entity e = CreatePivot();
  // The copy is taken first because FreeEntity clears only the handle it is given; other copies
  // keep their old value and must be recognised as dead.
  Entity stale = e;
  FreeEntity(e);
  EXPECT_FALSE(e);  // the handle given is cleared
  EXPECT_FALSE(entityAlive(stale));
  // The slot is reused, but the old handle does not reach the new entity.
  Entity fresh = CreatePivot();
  // The two handles agree in their slot, so the slot alone cannot tell them apart. Without a
  // further check the stale handle would move or free the new entity below.
  EXPECT_EQ(fresh.slot, stale.slot);
  PositionEntity(stale, 5, 5, 5);
  EXPECT_EQ(EntityX(fresh), 0);
  EXPECT_EQ(EntityX(stale), 0);
  FreeEntity(stale);
  EXPECT_TRUE(entityAlive(fresh));
  EXPECT_EQ(liveEntityCount(), 1);
}

// Angles in degrees, a point in the entity's own space, and where it lands in the world for an
// unscaled entity at the origin.
struct TurnCase {
  float pitch, yaw, roll;
  Vec3 local, world;
};

TEST_F(Scene, RotationTurnsRollThenPitchThenYaw) {
  // The combined cases tell the orders apart. With pitch 90 and yaw 90, +z is pitched to -y, which
  // yaw leaves alone; yaw first would send it to -x, which pitch leaves alone.
  const TurnCase cases[] = {
      {0, 90, 0, {0, 0, 1}, {-1, 0, 0}},  // positive yaw turns left
      {90, 0, 0, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
      {0, 0, 90, {1, 0, 0}, {0, 1, 0}},   // positive roll turns +x toward +y
      {90, 90, 0, {0, 0, 1}, {0, -1, 0}}, {90, 90, 0, {1, 0, 0}, {0, 0, 1}},
      {0, 90, 90, {1, 0, 0}, {0, 1, 0}},  // roll first: +x becomes +y, which yaw leaves alone
      {90, 0, 90, {1, 0, 0}, {0, 0, 1}},  // +x -> +y -> pitched to +z
  };
  Entity e = CreatePivot();
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pitch << " " << c.yaw << " " << c.roll);
    // RotateEntity replaces the previous turn, so the cases can share one pivot without adding up.
    RotateEntity(e, c.pitch, c.yaw, c.roll);
    expectNear(entityToWorld(e, c.local), c.world);
    // Only pitch is compared: at 90 degrees, yaw and roll turn about the same line, so many pairs
    // of them describe one orientation.
    EXPECT_NEAR(EntityPitch(e, true), c.pitch, 1e-3);
  }
}

TEST_F(Scene, ScaleThenRotateThenMove) {
  Entity e = CreatePivot();
  ScaleEntity(e, 2, 1, 1);
  RotateEntity(e, 0, 0, 90);
  PositionEntity(e, 10, 0, 0);
  // x = 1 is scaled to 2, rolled onto +y, then moved to (10, 2, 0). Scaling along world x after
  // the roll would leave y at 1.
  expectNear(entityToWorld(e, {1, 0, 0}), {10, 2, 0});
  // A negative scale mirrors.
  ScaleEntity(e, -3, 1, 1);
  expectNear(entityToWorld(e, {1, 0, 0}), {10, -3, 0});
  // The sign survives because the scale is read back as it was set; the length of a matrix axis
  // would give 3.
  EXPECT_FLOAT_EQ(EntityScaleX(e), -3);
}

TEST_F(Scene, ChildrenFollowTheirParent) {
  Entity parent = CreatePivot();
  Entity child = CreatePivot(parent);
  PositionEntity(parent, 100, 0, 0);
  RotateEntity(parent, 0, 90, 0);
  PositionEntity(child, 0, 0, 10);  // ahead of the parent, which faces -x
  EXPECT_FLOAT_EQ(EntityZ(child), 10);
  // The parent's yaw of 90 turns the local offset (0, 0, 10) into (-10, 0, 0), and 100 - 10 = 90.
  EXPECT_NEAR(EntityX(child, true), 90, 1e-4);
  EXPECT_NEAR(EntityZ(child, true), 0, 1e-4);
  EXPECT_NEAR(EntityYaw(child, true), 90, 1e-3);

  // With the last argument true the position is in world space and has to be converted to the
  // parent's: here it becomes local (0, 0, 50).
  PositionEntity(child, 50, 0, 0, true);
  EXPECT_NEAR(EntityX(child, true), 50, 1e-4);

  // Re-parenting keeps the world place by default.
  EntityParent(child, Entity{});
  // Without a parent, local and world values are the same, so the plain getters now show the place
  // held before.
  EXPECT_NEAR(EntityX(child), 50, 1e-4);
  EXPECT_NEAR(EntityYaw(child), 90, 1e-3);
  EXPECT_EQ(GetParent(child), Entity{});

  // No loops.
  EntityParent(child, parent);
  // The parent would become a child of its own child, and a walk up the parents would never end.
  // The call is ignored and the parent stays a root.
  EntityParent(parent, child);
  EXPECT_EQ(GetParent(parent), Entity{});
}

TEST_F(Scene, HiddenParentsHideChildrenAndFreeingTakesThemAlong) {
  Entity parent = CreatePivot();
  Entity child = CreateSphere(4, parent);
  HideEntity(parent);
  EXPECT_FALSE(entityVisible(child));
  // EntityHidden reports the entity's own flag, while entityVisible also takes its parents into
  // account. Showing the parent therefore brings the child back without touching the child.
  EXPECT_FALSE(EntityHidden(child));
  ShowEntity(parent);
  EXPECT_TRUE(entityVisible(child));
  FreeEntity(parent);
  // FreeEntity cleared the parent's handle but cannot reach this copy of the child's, so the child
  // has to be looked up.
  EXPECT_FALSE(entityAlive(child));
  EXPECT_EQ(liveEntityCount(), 0);
}

TEST_F(Scene, PointEntityAimsTheLocalZAxis) {
  Entity cam = CreateCamera();
  Entity target = CreatePivot();
  // The targets lie 400 units from the camera, one along each of four axis directions. Positive
  // yaw turns left, so a target toward +x needs -90. Straight down leaves the heading open, and it
  // comes out as 0.
  PositionEntity(cam, 400, -300, -400);
  struct {
    Vec3 at;
    float pitch, yaw;
  } cases[] = {{{400, -300, 0}, 0, 0},
               {{800, -300, -400}, 0, -90},
               {{400, -700, -400}, 90, 0},
               {{0, -300, -400}, 0, 90}};
  for (const auto& c : cases) {
    PositionEntity(target, c.at.x, c.at.y, c.at.z);
    PointEntity(cam, target);
    EXPECT_NEAR(EntityPitch(cam), c.pitch, 1e-3);
    EXPECT_NEAR(EntityYaw(cam), c.yaw, 1e-3);
    // The camera has unit scale, so this point minus the position is a direction of length 1,
    // comparable with the normalised offset to the target.
    Vec3 ahead = entityToWorld(cam, {0, 0, 1});
    Vec3 pos = entityWorldPosition(cam);
    Vec3 want{c.at.x - pos.x, c.at.y - pos.y, c.at.z - pos.z};
    float len = std::sqrt(want.x * want.x + want.y * want.y + want.z * want.z);
    expectNear({ahead.x - pos.x, ahead.y - pos.y, ahead.z - pos.z},
               {want.x / len, want.y / len, want.z / len});
  }
}

TEST_F(Scene, TurnEntityAddsToTheCurrentTurn) {
  Entity e = CreatePivot();
  // 30 turns of 3 degrees make 90. Each adds rounding error, so the tolerance is wider than for a
  // single turn.
  for (int i = 0; i < 30; ++i) TurnEntity(e, 0, 3, 0);
  EXPECT_NEAR(EntityYaw(e), 90, 1e-2);
  // The roll is about the entity's own z axis, so yaw stays at 90. About the world's z axis it
  // would tilt an entity that faces -x up or down instead.
  TurnEntity(e, 0, 0, 45);
  EXPECT_NEAR(EntityRoll(e), 45, 1e-2);
  EXPECT_NEAR(EntityYaw(e), 90, 1e-2);
}

TEST_F(Scene, CopiesShareGeometryButNothingElse) {
  Entity tmpl = CreateSphere(8);
  EntityColor(tmpl, 10, 20, 30);
  HideEntity(tmpl);
  Entity a = CopyMesh(tmpl);
  Entity b = CopyMesh(tmpl);
  // The template and its two copies are three users of one geometry.
  EXPECT_EQ(meshGeometryUsers(tmpl), 3);
  EXPECT_TRUE(entityVisible(a));  // copies of hidden templates are shown
  EXPECT_FLOAT_EQ(entityData(a)->r, 10);

  EntityColor(a, 255, 0, 0);
  EntityAlpha(a, 0.5f);
  EntityBlend(a, 3);
  EntityFX(a, 17);
  EntityShininess(a, 1);
  ScaleEntity(a, 5, 5, 5);
  PositionEntity(a, 1, 2, 3);
  const EntityData* da = entityData(a);
  const EntityData* db = entityData(b);
  const EntityData* dt = entityData(tmpl);
  EXPECT_EQ(da->blend, 3);
  EXPECT_EQ(da->fx, 17);
  EXPECT_FLOAT_EQ(da->alpha, 0.5f);
  EXPECT_FLOAT_EQ(db->r, 10);
  EXPECT_FLOAT_EQ(db->alpha, 1);
  // blendSet tells a blend mode that was chosen from one never set, so setting it on one copy must
  // not mark the other.
  EXPECT_FALSE(db->blendSet);
  EXPECT_FLOAT_EQ(db->sx, 1);
  EXPECT_FLOAT_EQ(dt->px, 0);
  EXPECT_TRUE(dt->hidden);

  // Flipping one copy gives it its own geometry; the others keep theirs.
  B3dTriangle before = entityModel(tmpl)->surfaces[0].triangles[0];
  // Changing shared geometry first splits it off: three users become one for b and two for the
  // template and a.
  FlipMesh(b);
  EXPECT_EQ(meshGeometryUsers(b), 1);
  EXPECT_EQ(meshGeometryUsers(tmpl), 2);
  EXPECT_EQ(entityModel(tmpl)->surfaces[0].triangles[0].v[1], before.v[1]);
  // A flip swaps the second and third corner of a triangle, which reverses its winding. The
  // triangle kept before the flip is a copy by value, so it can show whether the shared list
  // changed.
  EXPECT_EQ(entityModel(b)->surfaces[0].triangles[0].v[1], before.v[2]);

  FreeEntity(a);
  // Only the template is left, as b has had its own geometry since the flip.
  EXPECT_EQ(meshGeometryUsers(tmpl), 1);
  EXPECT_EQ(CountTriangles(tmpl), CountTriangles(b));
}

TEST_F(Scene, CopyEntityCopiesChildren) {
  Entity root = CreatePivot();
  Entity kid = CreateSphere(4, root);
  PositionEntity(kid, 0, 5, 0);
  Entity copy = CopyEntity(root);
  ASSERT_EQ(entityData(copy)->children.size(), 1u);
  Entity copiedKid = entityData(copy)->children[0];
  EXPECT_NE(copiedKid, kid);
  EXPECT_FLOAT_EQ(EntityY(copiedKid), 5);
  // Root and child, and a copy of each.
  EXPECT_EQ(liveEntityCount(), 4);
  // CopyMesh takes the entity without its children. It runs twice here and makes an entity each
  // time, so the count is checked before this line.
  EXPECT_TRUE(CopyMesh(root) && entityData(CopyMesh(root))->children.empty());
}

TEST_F(Scene, SpheresFaceOutwardAndFlipInward) {
  Entity s = CreateSphere(16);
  // Counts a triangle as facing out when its winding normal, the cross product of two edges,
  // points away from the origin, where the sphere is centred. The sum of the corners stands for
  // the triangle's middle. A triangle without area gives d = 0 and counts as facing in.
  auto facing = [&](Entity e) {
    int out = 0, in = 0;
    const B3dSurface& surf = entityModel(e)->surfaces[0];
    for (const B3dTriangle& t : surf.triangles) {
      const B3dVertex &a = surf.vertices[t.v[0]], &b = surf.vertices[t.v[1]], &c = surf.vertices[t.v[2]];
      float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
      float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
      float d = nx * (a.x + b.x + c.x) + ny * (a.y + b.y + c.y) + nz * (a.z + b.z + c.z);
      (d > 0 ? out : in)++;
      // The stored vertex normal is tested too and adds to the same counter, so a proper outward
      // triangle counts twice. That is why 2 * CountTriangles is expected, and why 0 after the
      // flip proves that both winding and normals were turned.
      if (a.nx * a.x + a.ny * a.y + a.nz * a.z > 0) ++out;
    }
    return std::make_pair(out, in);
  };
  auto [out, in] = facing(s);
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 2 * CountTriangles(s));
  FlipMesh(s);
  auto [out2, in2] = facing(s);
  EXPECT_EQ(out2, 0);
  EXPECT_EQ(in2, CountTriangles(s));
  EXPECT_GT(CountTriangles(CreateSphere(4)), 0);
}

TEST_F(Scene, LoadMeshFlattensTheFileAndSurvivesMissingOnes) {
  Entity m = LoadMesh(PB_SHARED_DIR "/fixtures/WusonBlitz.b3d");
  EXPECT_EQ(CountTriangles(m), 3732);
  EXPECT_EQ(CountVertices(m), 2117);
  Entity missing = LoadMesh("no/such/model.b3d");
  // A failed load still gives a live handle, so the setters that follow work on it as on any mesh.
  ASSERT_TRUE(missing);  // an empty mesh, still a mesh
  EXPECT_EQ(CountSurfaces(missing), 0);
  EntityColor(missing, 1, 2, 3);
  EXPECT_EQ(entityData(missing)->kind, EntityKind::Mesh);
}

TEST_F(Scene, LoadMeshMergesRepeatedVertices) {
  // Two triangles of a square, each with its own three vertices: two of them repeat exactly.
  B3dModel m;
  B3dSurface s;
  auto corner = [](float x, float y) {
    B3dVertex v;
    v.x = x, v.y = y, v.nz = -1;
    return v;
  };
  // Corners 3 and 4 repeat 0 and 2 in every field, so 6 - 2 = 4 vertices remain after loading.
  s.vertices = {corner(0, 0), corner(0, 1), corner(1, 1), corner(0, 0), corner(1, 1), corner(1, 0)};
  s.vertices[5].u0 = 0.5f;  // differs only in its UV: kept apart from any other
  s.triangles = {{{0, 1, 2}}, {{3, 4, 5}}};
  m.surfaces.push_back(s);
  std::string path = ::testing::TempDir() + "repeated.b3d";
  ASSERT_TRUE(writeB3D(path, m));
  EXPECT_EQ(readB3DFile(path).surfaces[0].vertices.size(), 6u);  // the reader keeps the file as it is
  Entity e = LoadMesh(path);
  EXPECT_EQ(CountVertices(e), 4);
  EXPECT_EQ(CountTriangles(e), 2);
  const B3dSurface& loaded = entityModel(e)->surfaces[0];
  // The second triangle used 3, 4, 5. Its indices must be rewritten to the kept vertices, so its
  // first two corners are now the first triangle's corners 0 and 2.
  EXPECT_EQ(loaded.triangles[1].v[0], loaded.triangles[0].v[0]);
  EXPECT_EQ(loaded.triangles[1].v[1], loaded.triangles[0].v[2]);
  EXPECT_FLOAT_EQ(loaded.vertices[loaded.triangles[1].v[2]].u0, 0.5f);
}

// A 2 x 1 24-bit BMP: one red pixel, one black one.
void writeTinyBmp(const std::string& path) {
  // Rows are padded to a multiple of 4 bytes: 2 pixels * 3 bytes = 6, padded to 8, and 54 header
  // bytes + 8 = 62, the size in the file header.
  const unsigned char bmp[] = {
      'B', 'M', 62,  0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40,  0,   0,   0, 2, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
      8,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // info header
      0,   0,   255, 0, 0, 0, 0, 0};                                       // BGR pixels, row padding
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bmp, 1, sizeof bmp, f);
  std::fclose(f);
}

// One triangle whose brush has the texture layers named.
bool writeTexturedTriangle(const std::string& path, const std::vector<std::string>& textures) {
  B3dModel m;
  B3dBrush brush;
  for (const std::string& name : textures) {
    B3dTexture tex;
    tex.file = name;
    brush.textures.push_back(tex);
  }
  m.brushes.push_back(brush);
  B3dSurface s;
  // An index into the model's brushes; it ties the triangle to the texture layers above. The
  // vertices keep their default values because only the brush matters here.
  s.brush = 0;
  s.vertices.resize(3);
  s.triangles.push_back({{0, 1, 2}});
  m.surfaces.push_back(s);
  return writeB3D(path, m);
}

TEST_F(Scene, BrushTexturesLoadFromTheModelsFolder) {
  std::string dir = ::testing::TempDir();
  writeTinyBmp(dir + "scene_tex.bmp");
  // Foreign folders are tried beside the model too.
  ASSERT_TRUE(writeTexturedTriangle(dir + "textured.b3d", {"C:\\art\\scene_tex.bmp", "missing_texture.png"}));
  Entity e = LoadMesh(dir + "textured.b3d");
  EXPECT_EQ(CountSurfaces(e), 1);
  // The backslash path is cut down to scene_tex.bmp, which lies beside the model, so one of the
  // two layers loads.
  EXPECT_EQ(liveTextureCount(), 1);  // the missing one is drawn untextured
  Entity again = LoadMesh(dir + "textured.b3d");
  EXPECT_EQ(liveTextureCount(), 1);  // shared, not loaded twice
  EXPECT_EQ(CountSurfaces(again), 1);

  Texture t = LoadTexture(dir + "scene_tex.bmp", 4);
  EXPECT_EQ(TextureWidth(t), 2);
  EXPECT_EQ(TextureHeight(t), 1);
  EXPECT_EQ(textureGLName(t), 0u);  // no context: not uploaded
  EntityTexture(e, t);
  EXPECT_EQ(entityData(e)->textures[0], t);
  FreeTexture(t);
  EXPECT_FALSE(t);
  // Freeing this handle leaves the texture that the two meshes took from their brush.
  EXPECT_EQ(liveTextureCount(), 1);
}

// Texture names that lead to a FIFO or a device are missing textures, found without reading them.
TEST_F(Scene, BrushTexturesThatAreNotFilesAreMissing) {
  std::string dir = ::testing::TempDir();
  std::string fifo = dir + "scene_tex_pipe";
  // mkfifo fails on an existing name, so a pipe left by an interrupted run is removed first.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The names try three routes: a full path to the pipe, a device, and a bare name that resolves
  // to the pipe beside the model.
  ASSERT_TRUE(writeTexturedTriangle(dir + "special_textures.b3d", {fifo, "/dev/zero", "scene_tex_pipe"}));
  Entity e = LoadMesh(dir + "special_textures.b3d");
  EXPECT_EQ(CountSurfaces(e), 1);
  EXPECT_EQ(liveTextureCount(), 0);
  std::remove(fifo.c_str());
}

TEST_F(Scene, AppearanceAndCameraSettingsAreKept) {
  Entity e = CreateCube();
  Texture none;
  EntityTexture(e, none, 0, 0);
  EntityTexture(e, none, 0, 9);  // out of range: ignored
  EXPECT_FALSE(entityData(e)->textures[0]);
  EXPECT_FALSE(LoadTexture("no/such.png", 1));

  Entity cam = CreateCamera();
  CameraProjMode(cam, 2);
  CameraZoom(cam, 0.0025f);
  CameraRange(cam, 1, 4000);
  CameraClsColor(cam, 10, 20, 30);
  CameraClsMode(cam, false, true);
  const EntityData* d = entityData(cam);
  EXPECT_EQ(d->kind, EntityKind::Camera);
  EXPECT_EQ(d->projMode, 2);
  EXPECT_FLOAT_EQ(d->zoom, 0.0025f);
  EXPECT_FLOAT_EQ(d->rangeFar, 4000);
  EXPECT_FALSE(d->clsColor);
  CameraZoom(e, 5);  // not a camera
  // A camera setter on a cube is ignored, so the zoom keeps its default of 1.
  EXPECT_FLOAT_EQ(entityData(e)->zoom, 1);

  Entity light = CreateLight(2);
  LightColor(light, 255, 128, 0);
  EXPECT_EQ(entityData(light)->lightType, 2);
  EXPECT_FLOAT_EQ(entityData(light)->lightG, 128);
  // An unknown light type falls back to 1.
  EXPECT_EQ(entityData(CreateLight(7))->lightType, 1);

  // The second light is the one made inside the check above.
  EXPECT_EQ(liveEntityCount(EntityKind::Light), 2);
  Wireframe(true);
  EXPECT_TRUE(wireframeOn());
  // The switch belongs to no entity, so it is turned back off for whatever renders later.
  Wireframe(false);
  RenderWorld();  // no context: nothing to do, nothing breaks
  begin2D();
  end2D();
  ClearWorld(true, true, true);
  EXPECT_EQ(liveEntityCount(), 0);
}

}  // namespace
