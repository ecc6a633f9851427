// Entities as plain data: tables, transforms, hierarchy, appearance, cameras and lights.
#include "platform/scene.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_internal.h"

namespace scene_detail {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

// The one set of tables behind every handle, built on first use.
World& world() {
  static World w;
  return w;
}

// ---- Matrices -----------------------------------------------------------------------------

Mat4 identity() {
  return Mat4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

// Matrices are column-major: row r of column c is m[c * 4 + r]. The product applies b first and
// then a.
Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 o;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      o.m[c * 4 + r] = a.m[0 * 4 + r] * b.m[c * 4 + 0] + a.m[1 * 4 + r] * b.m[c * 4 + 1] +
                       a.m[2 * 4 + r] * b.m[c * 4 + 2] + a.m[3 * 4 + r] * b.m[c * 4 + 3];
    }
  }
  return o;
}

Mat4 translation(float x, float y, float z) {
  Mat4 m = identity();
  m.m[12] = x, m.m[13] = y, m.m[14] = z;
  return m;
}

Mat4 scaling(float x, float y, float z) {
  Mat4 m = identity();
  m.m[0] = x, m.m[5] = y, m.m[10] = z;
  return m;
}

// Angles are in degrees. Roll is applied first, then pitch, then yaw. Positive pitch tips +z
// downwards and positive yaw turns it towards -x: a yaw of 90 sends +z to (-1, 0, 0).
Mat4 rotation(float pitch, float yaw, float roll) {
  float sp = std::sin(pitch * kDeg), cp = std::cos(pitch * kDeg);
  float sy = std::sin(yaw * kDeg), cy = std::cos(yaw * kDeg);
  float sr = std::sin(roll * kDeg), cr = std::cos(roll * kDeg);
  // Ry * Rx * Rz, written out.
  Mat4 m = identity();
  // column 0: image of +x
  m.m[0] = cy * cr - sy * sp * sr;
  m.m[1] = cp * sr;
  m.m[2] = sy * cr + cy * sp * sr;
  // column 1: image of +y
  m.m[4] = -cy * sr - sy * sp * cr;
  m.m[5] = cp * cr;
  m.m[6] = -sy * sr + cy * sp * cr;
  // column 2: image of +z
  m.m[8] = -sy * cp;
  m.m[9] = -sp;
  m.m[10] = cy * cp;
  return m;
}

// Determinant of the upper 3x3 part: negative when the matrix mirrors, 0 when it flattens space.
float det3(const Mat4& m) {
  const float* a = m.m;
  return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
         a[8] * (a[1] * a[6] - a[5] * a[2]);
}

// Assumes the bottom row is 0, 0, 0, 1, as in matrices built from translation, rotation and scale.
Mat4 affineInverse(const Mat4& m) {
  const float* a = m.m;
  float d = det3(m);
  Mat4 o = identity();
  // A scale of 0 on some axis has no inverse; the identity is returned instead of dividing by 0,
  // so callers then work with unchanged coordinates.
  if (d == 0) return o;
  float id = 1.0f / d;
  // Inverse of the 3x3 part (column-major a[c*4+r]).
  o.m[0] = (a[5] * a[10] - a[9] * a[6]) * id;
  o.m[4] = (a[8] * a[6] - a[4] * a[10]) * id;
  o.m[8] = (a[4] * a[9] - a[8] * a[5]) * id;
  o.m[1] = (a[9] * a[2] - a[1] * a[10]) * id;
  o.m[5] = (a[0] * a[10] - a[8] * a[2]) * id;
  o.m[9] = (a[8] * a[1] - a[0] * a[9]) * id;
  o.m[2] = (a[1] * a[6] - a[5] * a[2]) * id;
  o.m[6] = (a[4] * a[2] - a[0] * a[6]) * id;
  o.m[10] = (a[0] * a[5] - a[4] * a[1]) * id;
  float tx = a[12], ty = a[13], tz = a[14];
  // The inverse must also undo the move, so its translation is the original one, negated and taken
  // through the inverted 3x3 part.
  o.m[12] = -(o.m[0] * tx + o.m[4] * ty + o.m[8] * tz);
  o.m[13] = -(o.m[1] * tx + o.m[5] * ty + o.m[9] * tz);
  o.m[14] = -(o.m[2] * tx + o.m[6] * ty + o.m[10] * tz);
  return o;
}

Vec3 transformPoint(const Mat4& m, Vec3 p) {
  return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
          m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
          m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

// Leaves out the translation, since a direction has no position. The result keeps the matrix's
// scale and is not normalized.
Vec3 transformDir(const Mat4& m, Vec3 d) {
  return {m.m[0] * d.x + m.m[4] * d.y + m.m[8] * d.z, m.m[1] * d.x + m.m[5] * d.y + m.m[9] * d.z,
          m.m[2] * d.x + m.m[6] * d.y + m.m[10] * d.z};
}

namespace {
Vec3 column(const Mat4& m, int c) {
  return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}
float length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
Vec3 normalized(Vec3 v) {
  float l = length(v);
  return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : v;
}
// Rounding can push a unit vector's component slightly past 1, where asin would give NaN.
float clamp1(float v) {
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}
float deg(float rad) {
  return rad / kDeg;
}
}  // namespace

// Reads back the angles that rotation() would need. Normalizing the columns removes the scale; the
// z column then holds yaw and pitch, and the y parts of the x and y columns hold roll.
void eulerFromMatrix(const Mat4& m, float& pitch, float& yaw, float& roll) {
  Vec3 x = normalized(column(m, 0)), y = normalized(column(m, 1)), z = normalized(column(m, 2));
  if (det3(m) < 0) x = {-x.x, -x.y, -x.z};  // a mirror is kept in the scale, not the angles
  pitch = deg(std::asin(clamp1(-z.y)));
  if (std::sqrt(z.x * z.x + z.z * z.z) > 1e-5f) {
    yaw = deg(std::atan2(-z.x, z.z));
    roll = deg(std::atan2(x.y, y.y));
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis and cannot be told apart,
    // so yaw is set to 0 and roll takes the whole turn.
    yaw = 0;
    roll = deg(std::atan2(-y.x, x.x));
  }
}

// ---- Tables -------------------------------------------------------------------------------

EntityRec* rec(Entity e) {
  // Resolves a handle, giving null for an empty, freed or out-of-range one. The generation check
  // rejects an old handle whose slot has been reused. The pointer must not be kept across
  // createEntity, which can grow the table.
  World& w = world();
  if (!e || e.slot >= w.entities.size()) return nullptr;
  EntityRec& r = w.entities[e.slot];
  return (r.alive && r.gen == e.gen) ? &r : nullptr;
}

TextureRec* rec(Texture t) {
  World& w = world();
  if (!t || t.slot >= w.textures.size()) return nullptr;
  TextureRec& r = w.textures[t.slot];
  return (r.alive && r.gen == t.gen) ? &r : nullptr;
}

// A parent that is empty or no longer alive gives an entity at the top level.
Entity createEntity(EntityKind kind, Entity parent) {
  World& w = world();
  std::uint32_t slot = takeSlot(w.entities, w.freeEntitySlots);
  EntityRec& r = w.entities[slot];
  r.alive = true;
  r.serial = w.nextSerial++;
  // A reused slot still has its previous record, so data and geometry are reset; the generation
  // stays, as the new handle is made from it.
  r.d = EntityData{};
  r.d.kind = kind;
  r.geom.reset();
  ++w.live;
  Entity e(slot, r.gen);
  // The parent is looked up only after the slot is taken, because taking one can move the records.
  if (EntityRec* p = rec(parent)) {
    r.d.parent = parent;
    p->d.children.push_back(e);
  }
  return e;
}

// Scale acts first, then rotation, then the move, all within the parent's frame.
Mat4 localMatrix(const EntityData& d) {
  return multiply(translation(d.px, d.py, d.pz),
                  multiply(rotation(d.pitch, d.yaw, d.roll), scaling(d.sx, d.sy, d.sz)));
}

// The slot is not checked here; callers must first have resolved a live handle.
Mat4 worldMatrix(std::uint32_t slot) {
  World& w = world();
  const EntityRec& r = w.entities[slot];
  Mat4 m = localMatrix(r.d);
  Entity p = r.d.parent;
  // The parent chain is acyclic (EntityParent refuses loops), so this ends.
  while (EntityRec* pr = rec(p)) {
    // Each ancestor multiplies from the left, giving grandparent * parent * local. Nothing is
    // cached, so the cost grows with depth.
    m = multiply(localMatrix(pr->d), m);
    p = pr->d.parent;
  }
  return m;
}

}  // namespace scene_detail

using namespace scene_detail;

namespace {

// The rotation of e's parent in world space, scale removed (identity with no parent).
Mat4 parentRotation(const EntityRec& r) {
  Mat4 m = identity();
  if (rec(r.d.parent)) {
    Mat4 pw = worldMatrix(r.d.parent.slot);
    float pitch, yaw, roll;
    // Passing through the angles strips the parent's scale and any mirroring, leaving a pure
    // rotation whose transpose is its inverse.
    eulerFromMatrix(pw, pitch, yaw, roll);
    m = rotation(pitch, yaw, roll);
  }
  return m;
}

void setRotationFrom(EntityRec& r, const Mat4& rot) {
  eulerFromMatrix(rot, r.d.pitch, r.d.yaw, r.d.roll);
}

// Both sides of the link are cleared together: the parent's child list and the entity's own parent
// handle.
void detach(EntityRec& r, Entity self) {
  if (EntityRec* p = rec(r.d.parent)) {
    auto& c = p->d.children;
    c.erase(std::remove(c.begin(), c.end(), self), c.end());
  }
  r.d.parent = {};
}

void freeOne(Entity e) {
  EntityRec* r = rec(e);
  if (!r) return;
  // The list is moved out first because each child detaches itself from this entity while being
  // freed, which would change the list during the loop.
  std::vector<Entity> kids = std::move(r->d.children);
  for (Entity k : kids) freeOne(k);
  r = rec(e);  // the table may not move (no creation here), but stay safe
  detach(*r, e);
  r->alive = false;
  r->geom.reset();
  r->d = EntityData{};
  // A new generation makes every handle still held to this slot fail in rec(). On wrap-around it
  // skips 0.
  ++r->gen;
  if (r->gen == 0) r->gen = 1;
  World& w = world();
  w.freeEntitySlots.push_back(e.slot);
  --w.live;
}

Entity copyTree(Entity src, Entity parent, bool withChildren) {
  EntityRec* s = rec(src);
  if (!s) return {};
  // Everything needed from the source is copied before createEntity, which can move the records.
  // The child list is taken then too, so copying an entity under itself does not pick up the new
  // copy.
  EntityData data = s->d;
  std::shared_ptr<Geometry> geom = s->geom;
  std::vector<Entity> kids = withChildren ? s->d.children : std::vector<Entity>{};
  Entity e = createEntity(data.kind, parent);
  EntityRec* r = rec(e);  // src's pointer may be stale after the table grew
  Entity keepParent = r->d.parent;
  r->d = std::move(data);
  // The data just copied names the source's parent and children, so the links made by createEntity
  // are put back; the children are then added by their own copies.
  r->d.parent = keepParent;
  r->d.children.clear();
  // Copies start shown, even when the source or a copied child was hidden.
  r->d.hidden = false;
  // The geometry is shared with the source, not duplicated.
  r->geom = std::move(geom);
  for (Entity k : kids) copyTree(k, e, true);
  return e;
}

bool isAncestor(Entity maybeAncestor, Entity e) {
  // Climbs from e towards the root, so an entity does not count as its own ancestor.
  for (EntityRec* r = rec(e); r; r = rec(r->d.parent)) {
    if (r->d.parent == maybeAncestor) return true;
  }
  return false;
}

float clampAngleInput(float a) {
  // A single NaN or infinite angle would spread through the matrices of this entity and its
  // descendants, so it is replaced by 0.
  return std::isfinite(a) ? a : 0.0f;
}

}  // namespace

// ---- Placement ----------------------------------------------------------------------------

void PositionEntity(Entity e, float x, float y, float z, bool global) {
  EntityRec* r = rec(e);
  if (!r) return;
  Vec3 p{x, y, z};
  // Stored positions are in the parent's frame, so a world position is taken through the inverse
  // of the parent's world matrix.
  if (global && rec(r->d.parent)) p = transformPoint(affineInverse(worldMatrix(r->d.parent.slot)), p);
  r->d.px = p.x, r->d.py = p.y, r->d.pz = p.z;
}

void MoveEntity(Entity e, float x, float y, float z) {
  EntityRec* r = rec(e);
  if (!r) return;
  // The step follows the entity's own axes; its scale does not lengthen it. At yaw 90, moving by z
  // = 1 changes px by -1.
  Vec3 d = transformDir(rotation(r->d.pitch, r->d.yaw, r->d.roll), {x, y, z});
  r->d.px += d.x, r->d.py += d.y, r->d.pz += d.z;
}

void TranslateEntity(Entity e, float x, float y, float z) {
  EntityRec* r = rec(e);
  if (!r) return;
  // Unlike MoveEntity, the step follows the parent's axes, whatever way the entity faces.
  r->d.px += x, r->d.py += y, r->d.pz += z;
}

void RotateEntity(Entity e, float pitch, float yaw, float roll, bool global) {
  EntityRec* r = rec(e);
  if (!r) return;
  pitch = clampAngleInput(pitch), yaw = clampAngleInput(yaw), roll = clampAngleInput(roll);
  if (global && rec(r->d.parent)) {
    // The world rotation is parent * local, so the local one is the parent's inverse times the
    // rotation asked for.
    Mat4 inv = parentRotation(*r);
    // The inverse of a pure rotation is its transpose.
    Mat4 t = inv;
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) t.m[c * 4 + k] = inv.m[k * 4 + c];
    setRotationFrom(*r, multiply(t, rotation(pitch, yaw, roll)));
    return;
  }
  r->d.pitch = pitch, r->d.yaw = yaw, r->d.roll = roll;
}

void TurnEntity(Entity e, float pitch, float yaw, float roll) {
  EntityRec* r = rec(e);
  if (!r) return;
  // Multiplying the turn on the right makes it act about the entity's own current axes. Adding the
  // angles would differ once more than one of them is in play.
  Mat4 now = rotation(r->d.pitch, r->d.yaw, r->d.roll);
  setRotationFrom(
      *r, multiply(now, rotation(clampAngleInput(pitch), clampAngleInput(yaw), clampAngleInput(roll))));
}

void ScaleEntity(Entity e, float x, float y, float z) {
  EntityRec* r = rec(e);
  if (!r) return;
  // Replaces the scale instead of multiplying it. Negative factors mirror the entity.
  r->d.sx = x, r->d.sy = y, r->d.sz = z;
}

void PointEntity(Entity e, Entity target, float roll) {
  EntityRec* r = rec(e);
  if (!r || !rec(target)) return;
  Vec3 from = entityWorldPosition(e), to = entityWorldPosition(target);
  Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  // With both at the same place there is no direction to face, so the rotation is left as it was.
  if (length(d) == 0) return;
  if (rec(r->d.parent)) {
    Mat4 pr = parentRotation(*r);
    // Into the parent's frame: the transpose undoes a rotation.
    d = {pr.m[0] * d.x + pr.m[1] * d.y + pr.m[2] * d.z, pr.m[4] * d.x + pr.m[5] * d.y + pr.m[6] * d.z,
         pr.m[8] * d.x + pr.m[9] * d.y + pr.m[10] * d.z};
  }
  // The signs match rotation(): an offset of (0, 1, 1) gives pitch -45, and (1, 0, 0) gives yaw
  // -90.
  r->d.pitch = deg(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  r->d.yaw = deg(std::atan2(-d.x, d.z));
  r->d.roll = roll;
}

namespace {
float coord(Entity e, bool global, int axis) {
  EntityRec* r = rec(e);
  if (!r) return 0;
  if (!global) return axis == 0 ? r->d.px : (axis == 1 ? r->d.py : r->d.pz);
  Vec3 p = entityWorldPosition(e);
  return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}
float angle(Entity e, bool global, int which) {
  EntityRec* r = rec(e);
  if (!r) return 0;
  // Local angles come back as stored, so 270 set through RotateEntity stays 270. Global ones are
  // rebuilt from the matrix, with pitch within 90 degrees either way and yaw and roll within 180.
  float p = r->d.pitch, y = r->d.yaw, ro = r->d.roll;
  if (global) eulerFromMatrix(worldMatrix(e.slot), p, y, ro);
  return which == 0 ? p : (which == 1 ? y : ro);
}
}  // namespace

float EntityX(Entity e, bool global) {
  return coord(e, global, 0);
}
float EntityY(Entity e, bool global) {
  return coord(e, global, 1);
}
float EntityZ(Entity e, bool global) {
  return coord(e, global, 2);
}
float EntityPitch(Entity e, bool global) {
  return angle(e, global, 0);
}
float EntityYaw(Entity e, bool global) {
  return angle(e, global, 1);
}
float EntityRoll(Entity e, bool global) {
  return angle(e, global, 2);
}
float EntityScaleX(Entity e) {
  // A dead handle gives 0 here, not the neutral scale of 1.
  return rec(e) ? rec(e)->d.sx : 0;
}
float EntityScaleY(Entity e) {
  return rec(e) ? rec(e)->d.sy : 0;
}
float EntityScaleZ(Entity e) {
  return rec(e) ? rec(e)->d.sz : 0;
}

// ---- Life and hierarchy -------------------------------------------------------------------

Entity CreatePivot(Entity parent) {
  return createEntity(EntityKind::Pivot, parent);
}

void ShowEntity(Entity e) {
  // Only this entity's own flag changes; it stays invisible while an ancestor is hidden, as
  // entityVisible checks.
  if (EntityRec* r = rec(e)) r->d.hidden = false;
}

void HideEntity(Entity e) {
  if (EntityRec* r = rec(e)) r->d.hidden = true;
}

bool EntityHidden(Entity e) {
  EntityRec* r = rec(e);
  return r && r->d.hidden;
}

void FreeEntity(Entity& e) {
  freeOne(e);
  // Clears the caller's handle. Other copies of it are left, but rec() rejects them by their
  // generation.
  e = {};
}

void FreeEntity(Entity&& e) {
  freeOne(e);
}

void EntityParent(Entity e, Entity parent, bool glob) {
  EntityRec* r = rec(e);
  if (!r) return;
  // An empty parent moves the entity to the top level, while a handle to a freed one leaves
  // everything unchanged.
  if (parent && !rec(parent)) return;
  if (parent == e || (parent && isAncestor(e, parent))) return;  // would make a loop
  // The world matrix must be taken before detaching, since it depends on the old parent chain.
  Mat4 worldNow = worldMatrix(e.slot);
  detach(*r, e);
  if (EntityRec* p = rec(parent)) {
    r->d.parent = parent;
    p->d.children.push_back(e);
  }
  // Without glob the local values stay as they are, so the entity shifts with its new parent's
  // frame.
  if (!glob) return;
  Mat4 local = worldNow;
  // Solves parentWorld * local = worldNow for local, which keeps the entity where it was in the
  // world.
  if (rec(parent)) local = multiply(affineInverse(worldMatrix(parent.slot)), worldNow);
  r->d.px = local.m[12], r->d.py = local.m[13], r->d.pz = local.m[14];
  // The scale is the length of each column. Skew, which a turned child gets under an unevenly
  // scaled parent, cannot be stored as position, angles and scale and is lost.
  float s0 = length(column(local, 0)), s1 = length(column(local, 1)), s2 = length(column(local, 2));
  // The mirror goes into the x scale because eulerFromMatrix flips the x column in the same case;
  // the two must agree.
  if (det3(local) < 0) s0 = -s0;
  r->d.sx = s0, r->d.sy = s1, r->d.sz = s2;
  setRotationFrom(*r, local);
}

Entity GetParent(Entity e) {
  EntityRec* r = rec(e);
  return r ? r->d.parent : Entity{};
}

Entity CopyEntity(Entity e, Entity parent) {
  return copyTree(e, parent, true);
}

Entity CopyMesh(Entity e, Entity parent) {
  // Copies only the entity itself; its children are left out.
  return copyTree(e, parent, false);
}

// ---- Appearance ---------------------------------------------------------------------------

void EntityColor(Entity e, float r, float g, float b) {
  if (EntityRec* x = rec(e)) x->d.r = r, x->d.g = g, x->d.b = b;
}

void EntityAlpha(Entity e, float alpha) {
  if (EntityRec* x = rec(e)) x->d.alpha = alpha;
}

void EntityBlend(Entity e, int blend) {
  if (EntityRec* x = rec(e)) x->d.blend = blend, x->d.blendSet = true;
}

void EntityFX(Entity e, int fx) {
  if (EntityRec* x = rec(e)) x->d.fx = fx;
}

void EntityShininess(Entity e, float s) {
  if (EntityRec* x = rec(e)) x->d.shininess = s, x->d.shininessSet = true;
}

void EntityOrder(Entity e, int order) {
  if (EntityRec* x = rec(e)) x->d.order = order;
}

void EntityTexture(Entity e, Texture t, int frame, int index) {
  EntityRec* x = rec(e);
  if (!x || index < 0 || index >= 8) return;
  // A texture handle that is no longer alive empties this layer instead of leaving the old texture
  // in it.
  x->d.textures[index] = rec(t) ? t : Texture{};
  x->d.textureFrames[index] = frame;
}

// ---- Cameras ------------------------------------------------------------------------------

Entity CreateCamera(Entity parent) {
  return createEntity(EntityKind::Camera, parent);
}

namespace {
// The camera setters go through this check, so calling one on another kind of entity does nothing.
EntityRec* camera(Entity e) {
  EntityRec* r = rec(e);
  return (r && r->d.kind == EntityKind::Camera) ? r : nullptr;
}
EntityRec* light(Entity e) {
  EntityRec* r = rec(e);
  return (r && r->d.kind == EntityKind::Light) ? r : nullptr;
}
}  // namespace

void CameraProjMode(Entity c, int mode) {
  if (EntityRec* r = camera(c)) r->d.projMode = (mode >= 0 && mode <= 2) ? mode : 1;
}

void CameraZoom(Entity c, float zoom) {
  if (EntityRec* r = camera(c)) r->d.zoom = zoom;
}

void CameraRange(Entity c, float nearZ, float farZ) {
  if (EntityRec* r = camera(c)) r->d.rangeNear = nearZ, r->d.rangeFar = farZ;
}

void CameraClsColor(Entity c, float r, float g, float b) {
  if (EntityRec* x = camera(c)) x->d.clsR = r, x->d.clsG = g, x->d.clsB = b;
}

void CameraClsMode(Entity c, bool clearColor, bool clearDepth) {
  if (EntityRec* x = camera(c)) x->d.clsColor = clearColor, x->d.clsDepth = clearDepth;
}

void CameraViewport(Entity c, int x, int y, int width, int height) {
  if (EntityRec* r = camera(c)) r->d.vpX = x, r->d.vpY = y, r->d.vpW = width, r->d.vpH = height;
}

// Unusable settings are replaced for this matrix only and the stored values stay: near must be
// above 0, far above near, and zoom above 0.
Mat4 cameraProjection(Entity c, int width, int height) {
  EntityRec* r = camera(c);
  if (!r || width <= 0 || height <= 0) return identity();
  float n = r->d.rangeNear > 0 ? r->d.rangeNear : 0.001f;
  float f = r->d.rangeFar > n ? r->d.rangeFar : n + 1;
  float zoom = r->d.zoom > 0 ? r->d.zoom : 1e-6f;
  float aspect = float(height) / float(width);
  Mat4 m{};
  if (r->d.projMode == PROJ_ORTHO) {
    float hw = 1.0f / zoom, hh = hw * aspect;
    m.m[0] = 1 / hw;
    m.m[5] = 1 / hh;
    m.m[10] = -2 / (f - n);
    m.m[14] = -(f + n) / (f - n);
    m.m[15] = 1;
  } else {
    // At zoom 1 the view is 90 degrees wide. Height follows the image shape: at 640 by 480 the
    // aspect is 0.75 and the y factor 1.333.
    m.m[0] = zoom;
    m.m[5] = zoom / aspect;
    // This row and the translation term map the near plane to depth -1 and the far plane to 1
    // after the division by w, which the -1 below sets to the distance ahead.
    m.m[10] = -(f + n) / (f - n);
    m.m[11] = -1;
    m.m[14] = -2 * f * n / (f - n);
  }
  return m;
}

Mat4 cameraView(Entity c) {
  if (!rec(c)) return identity();
  // Entities face along +z, while the projection expects the view along -z, so z is flipped after
  // moving into the camera's frame.
  return multiply(scaling(1, 1, -1), affineInverse(worldMatrix(c.slot)));
}

ScreenPoint cameraProject(Entity c, float x, float y, float z, int width, int height) {
  ScreenPoint out;
  if (!camera(c) || width <= 0 || height <= 0) return out;
  Mat4 pv = multiply(cameraProjection(c, width, height), cameraView(c));
  const float* m = pv.m;
  float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
  float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
  float cz = m[2] * x + m[6] * y + m[10] * z + m[14];
  float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
  // In perspective, w is 0 or less at or behind the eye; dividing would fail or mirror the point,
  // so the default result is returned.
  if (cw <= 0) return out;
  out.x = (cx / cw + 1) * 0.5f * float(width);
  // Maps -1 .. 1 to pixels. The y axis is turned over because screen rows count downwards: cy / cw
  // = 1 lands on row 0.
  out.y = (1 - cy / cw) * 0.5f * float(height);
  out.depth = (cz / cw + 1) * 0.5f;
  // Tests only the near and far limits; a point past the image's sides can still count as in
  // front.
  out.inFront = cz >= -cw && cz <= cw;
  return out;
}

// ---- Lights -------------------------------------------------------------------------------

Entity CreateLight(int type, Entity parent) {
  Entity e = createEntity(EntityKind::Light, parent);
  // The entity was just created, so rec(e) cannot be null here.
  rec(e)->d.lightType = (type >= 1 && type <= 3) ? type : LIGHT_DIRECTIONAL;
  return e;
}

void LightColor(Entity l, float r, float g, float b) {
  if (EntityRec* x = light(l)) x->d.lightR = r, x->d.lightG = g, x->d.lightB = b;
}

void LightRange(Entity l, float range) {
  if (EntityRec* x = light(l)) x->d.lightRange = range;
}

void LightConeAngles(Entity l, float inner, float outer) {
  if (EntityRec* x = light(l)) x->d.coneInner = inner, x->d.coneOuter = outer;
}

void AmbientLight(float r, float g, float b) {
  World& w = world();
  w.ambient[0] = r, w.ambient[1] = g, w.ambient[2] = b;
}

// ---- World --------------------------------------------------------------------------------

void Wireframe(bool on) {
  world().wireframe = on;
}
bool wireframeOn() {
  return world().wireframe;
}

void ClearWorld(bool entities, bool /*brushes: the kit keeps no brush objects*/, bool textures) {
  World& w = world();
  if (entities) {
    for (std::uint32_t s = 1; s < w.entities.size(); ++s) {
      EntityRec& r = w.entities[s];
      // Freeing a parent also frees its children, so later slots may already be dead when the loop
      // reaches them. The table keeps its size throughout.
      if (r.alive) freeOne(Entity(s, r.gen));
    }
  }
  if (textures) {
    for (std::uint32_t s = 1; s < w.textures.size(); ++s) {
      TextureRec& t = w.textures[s];
      if (t.alive) {
        Texture h(s, t.gen);
        FreeTexture(h);
      }
    }
  }
}

// ---- Inspection ---------------------------------------------------------------------------

const EntityData* entityData(Entity e) {
  // The pointer leads into the entity table, so use it before creating another entity, which can
  // move the records, and before freeing this one, which resets the data.
  EntityRec* r = rec(e);
  return r ? &r->d : nullptr;
}

bool entityAlive(Entity e) {
  return rec(e) != nullptr;
}

int liveEntityCount() {
  return world().live;
}

int liveEntityCount(EntityKind kind) {
  int n = 0;
  // Scans the whole table, unlike the overload without a kind, which returns a stored count.
  for (const EntityRec& r : world().entities) n += (r.alive && r.d.kind == kind) ? 1 : 0;
  return n;
}

bool entityVisible(Entity e) {
  EntityRec* r = rec(e);
  if (!r) return false;
  // One hidden ancestor is enough to make the entity invisible, even if its own flag is clear.
  for (; r; r = rec(r->d.parent))
    if (r->d.hidden) return false;
  return true;
}

Vec3 entityWorldPosition(Entity e) {
  if (!rec(e)) return {};
  Mat4 m = worldMatrix(e.slot);
  return {m.m[12], m.m[13], m.m[14]};
}

Mat4 entityWorldMatrix(Entity e) {
  return rec(e) ? worldMatrix(e.slot) : identity();
}

Vec3 entityToWorld(Entity e, Vec3 local) {
  // The point is in the entity's own units, so scale applies: with sx = 2 and no rotation or
  // parent, local x = 1 lands at px + 2.
  return rec(e) ? transformPoint(worldMatrix(e.slot), local) : local;
}

int meshGeometryUsers(Entity e) {
  EntityRec* r = rec(e);
  // Counts the owners of the shared geometry; a copy made by CopyEntity or CopyMesh adds one.
  return (r && r->geom) ? int(r->geom.use_count()) : 0;
}
