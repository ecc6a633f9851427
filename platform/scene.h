#pragma once
// The 3D scene kit: entities (meshes, cameras, lights, pivots), textures and one render of the world.
//
// Every entity is plain data here, so game logic runs and can be inspected with no GL context;
// RenderWorld draws only when a GL context is current. Handles are small ids: an empty or freed
// handle makes every call do nothing and every query return 0.
//
// Space: x right, y up, z into the screen (left-handed). Angles are degrees. RotateEntity(pitch,
// yaw, roll) applies roll (about z, turning +x toward +y), then pitch (about x, turning +z toward
// -y: positive pitch looks down), then yaw (about y, turning +z toward -x: positive yaw turns left).
// An entity faces its local +z; cameras look along it and directional lights shine along it.
#include <cstdint>
#include <string>
#include <vector>

struct Entity {
  std::uint32_t slot = 0;  // 0: empty
  std::uint32_t gen = 0;
  constexpr Entity() = default;
  constexpr Entity(std::uint32_t s, std::uint32_t g) : slot(s), gen(g) {}
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(Entity, Entity) = default;
};
using TEntity = Entity;
using TMesh = Entity;
using TCamera = Entity;
using TLight = Entity;
using TPivot = Entity;

struct Texture {
  std::uint32_t slot = 0;
  std::uint32_t gen = 0;
  constexpr Texture() = default;
  constexpr Texture(std::uint32_t s, std::uint32_t g) : slot(s), gen(g) {}
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(Texture, Texture) = default;
};
using TTexture = Texture;

// ---- Entities: placement ------------------------------------------------------------------
// global: in world space rather than relative to the parent.
void PositionEntity(Entity e, float x, float y, float z, bool global = false);
void MoveEntity(Entity e, float x, float y, float z);  // along the entity's own axes
void TranslateEntity(Entity e, float x, float y, float z);
void RotateEntity(Entity e, float pitch, float yaw, float roll, bool global = false);
void TurnEntity(Entity e, float pitch, float yaw, float roll);  // adds a turn in the entity's own frame
void ScaleEntity(Entity e, float x, float y, float z);          // non-uniform and negative scales allowed
// Turns e so that its +z points at target's world position; roll is set as given.
void PointEntity(Entity e, Entity target, float roll = 0);
float EntityX(Entity e, bool global = false);
float EntityY(Entity e, bool global = false);
float EntityZ(Entity e, bool global = false);
float EntityPitch(Entity e, bool global = false);
float EntityYaw(Entity e, bool global = false);
float EntityRoll(Entity e, bool global = false);
float EntityScaleX(Entity e);
float EntityScaleY(Entity e);
float EntityScaleZ(Entity e);

// ---- Entities: life and hierarchy ---------------------------------------------------------
Entity CreatePivot(Entity parent = {});
// Hidden entities hide their children too; copies start shown whatever the source's state.
void ShowEntity(Entity e);
void HideEntity(Entity e);
bool EntityHidden(Entity e);  // its own flag, not its parents'
// Frees e and all its children and clears the handle given. Copies of the handle stay nonzero but
// dead (entityAlive tells them apart): every call on them does nothing.
void FreeEntity(Entity& e);
void FreeEntity(Entity&& e);
// Keep the world position when glob is true, else keep the local transform.
void EntityParent(Entity e, Entity parent, bool glob = true);
Entity GetParent(Entity e);
// A new entity with e's transform and appearance (children copied too); meshes share geometry.
Entity CopyEntity(Entity e, Entity parent = {});
// As CopyEntity for one mesh: geometry shared (copied on the first change), everything else own.
Entity CopyMesh(Entity e, Entity parent = {});

// ---- Meshes -------------------------------------------------------------------------------
// A B3D file flattened into one mesh; a missing or broken file gives an empty mesh entity
// (no surfaces), never a crash.
Entity LoadMesh(const std::string& path, Entity parent = {});
Entity CreateSphere(int segments = 8, Entity parent = {});  // radius 1, at the origin
Entity CreateCube(Entity parent = {});                      // -1..1 on every axis
// Reverses every triangle's winding and its normals, so a sphere can be seen from inside.
void FlipMesh(Entity e);
int CountSurfaces(Entity e);
int CountVertices(Entity e);   // over all surfaces
int CountTriangles(Entity e);  // over all surfaces

// ---- Appearance ---------------------------------------------------------------------------
void EntityColor(Entity e, float r, float g, float b);  // 0..255
void EntityAlpha(Entity e, float alpha);                // above 1 counts as 1; 0 draws nothing
enum { BLEND_ALPHA = 1, BLEND_MULTIPLY = 2, BLEND_ADD = 3 };
void EntityBlend(Entity e, int blend);
enum { FX_FULLBRIGHT = 1, FX_VERTEXCOLOR = 2, FX_FLAT = 4, FX_NOCULL = 16, FX_FORCEALPHA = 32 };
void EntityFX(Entity e, int fx);
void EntityShininess(Entity e, float shininess);  // 0..1
// Lower numbers draw later; a nonzero order draws after (or before) the sorted world and
// ignores the depth buffer.
void EntityOrder(Entity e, int order);
// index: texture layer 0..7; frame is kept but textures have one frame.
void EntityTexture(Entity e, Texture t, int frame = 0, int index = 0);

// ---- Textures -----------------------------------------------------------------------------
enum {
  TEX_COLOR = 1,
  TEX_ALPHA = 2,
  TEX_MASKED = 4,
  TEX_MIPMAP = 8,
  TEX_CLAMPU = 16,
  TEX_CLAMPV = 32,
  TEX_SPHEREMAP = 64
};
// PNG or BMP; empty on a missing or unreadable file. Uploaded once a GL context exists.
Texture LoadTexture(const std::string& path, int flags = 1);
void FreeTexture(Texture& t);
int TextureWidth(Texture t);
int TextureHeight(Texture t);
void ScaleTexture(Texture t, float u, float v);
void PositionTexture(Texture t, float u, float v);
void RotateTexture(Texture t, float degrees);
// The OpenGL texture name (0 before the first upload or with no context).
unsigned int textureGLName(Texture t);

// ---- Cameras ------------------------------------------------------------------------------
// Defaults: perspective, zoom 1 (a 90-degree horizontal field), range 1..1000, clears colour
// (black) and depth, viewport = the whole display.
Entity CreateCamera(Entity parent = {});
enum { PROJ_NONE = 0, PROJ_PERSPECTIVE = 1, PROJ_ORTHO = 2 };
void CameraProjMode(Entity camera, int mode);
// Perspective: tan(half horizontal field) = 1 / zoom. Orthographic: the view spans 2 / zoom world
// units across the display's width, and the height in proportion.
void CameraZoom(Entity camera, float zoom);
void CameraRange(Entity camera, float nearZ, float farZ);
void CameraClsColor(Entity camera, float r, float g, float b);  // 0..255
void CameraClsMode(Entity camera, bool clearColor, bool clearDepth);
// Pixels from the top-left; a width or height of 0 (the default) means the whole display.
void CameraViewport(Entity camera, int x, int y, int width, int height);

// Column-major 4x4 matrices, as OpenGL takes them.
struct Mat4 {
  float m[16];
};
// The projection for a display of width x height pixels (the GL convention: clip z from -1 to 1).
Mat4 cameraProjection(Entity camera, int width, int height);
// World to GL eye space (the camera's inverse, with z negated for OpenGL's -z view direction).
Mat4 cameraView(Entity camera);
struct ScreenPoint {
  float x = 0, y = 0;  // window pixels, (0, 0) at the top-left
  float depth = 0;     // 0 near plane .. 1 far plane
  bool inFront = false;
};
ScreenPoint cameraProject(Entity camera, float x, float y, float z, int width, int height);

// ---- Lights -------------------------------------------------------------------------------
enum { LIGHT_DIRECTIONAL = 1, LIGHT_POINT = 2, LIGHT_SPOT = 3 };
// White, range 1000, spot cone 0..90 degrees. At most 8 lights act at once.
Entity CreateLight(int type = 1, Entity parent = {});
void LightColor(Entity light, float r, float g, float b);  // 0..255; may exceed 255 or go negative
void LightRange(Entity light, float range);
void LightConeAngles(Entity light, float inner, float outer);
void AmbientLight(float r, float g, float b);  // 0..255; default 127, 127, 127

// ---- World --------------------------------------------------------------------------------
void Wireframe(bool on);
bool wireframeOn();
// Renders every shown camera, in creation order: opaque entities first, then blended ones back to
// front. Afterwards the last camera's viewport, projection and modelview (world to eye) stay
// current, so raw OpenGL quads in world units land in the same view. Does nothing with no context.
void RenderWorld();
// Frees every entity, brush and texture that the flags name.
void ClearWorld(bool entities = true, bool brushes = true, bool textures = true);
// Around 2D drawing over the 3D frame: begin2D sets a pixel projection with (0, 0) at the window's
// top-left, an identity modelview, no depth test, no lighting, no culling, alpha blending, no
// texture; end2D brings back the state from before begin2D. Both do nothing with no context.
void begin2D();
void end2D();
// Drops every GL name the kit holds (the display calls it before the context goes); textures are
// uploaded again when a new context is current.
void sceneReleaseGL();

// ---- Inspection (tests and tools) ---------------------------------------------------------
enum class EntityKind { Pivot, Mesh, Camera, Light };
struct EntityData {
  EntityKind kind = EntityKind::Pivot;
  Entity parent;
  std::vector<Entity> children;
  bool hidden = false;
  float px = 0, py = 0, pz = 0;        // local position
  float pitch = 0, yaw = 0, roll = 0;  // local rotation, degrees
  float sx = 1, sy = 1, sz = 1;        // local scale
  float r = 255, g = 255, b = 255;     // EntityColor
  float alpha = 1;                     // as given (clamped when drawn)
  int blend = 1;
  bool blendSet = false;  // false: the surfaces' brushes decide
  int fx = 0;
  float shininess = 0;
  bool shininessSet = false;
  int order = 0;
  Texture textures[8];
  int textureFrames[8] = {};
  // Cameras
  int projMode = 1;
  float zoom = 1;
  float rangeNear = 1, rangeFar = 1000;
  float clsR = 0, clsG = 0, clsB = 0;
  bool clsColor = true, clsDepth = true;
  int vpX = 0, vpY = 0, vpW = 0, vpH = 0;
  // Lights
  int lightType = 1;
  float lightR = 255, lightG = 255, lightB = 255;
  float lightRange = 1000;
  float coneInner = 0, coneOuter = 90;
};
const EntityData* entityData(Entity e);  // null for an empty or freed handle
bool entityAlive(Entity e);
int liveEntityCount();  // every kind, cameras and lights included
int liveEntityCount(EntityKind kind);
int liveTextureCount();
// Hidden by itself or by any parent.
bool entityVisible(Entity e);
struct Vec3 {
  float x = 0, y = 0, z = 0;
};
Vec3 entityWorldPosition(Entity e);
// The entity's local-to-world matrix (column-major).
Mat4 entityWorldMatrix(Entity e);
// Transforms a point from e's local space to world space (a point of an empty handle stays put).
Vec3 entityToWorld(Entity e, Vec3 local);
// How many meshes use the same geometry as e (1 when e's geometry is its own).
int meshGeometryUsers(Entity e);
// The mesh's geometry (null for entities that are not meshes).
struct B3dModel;
const B3dModel* entityModel(Entity e);
