#pragma once
// Shared by the scene kit's files only: the world's tables and the matrix helpers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/b3d.h"
#include "platform/scene.h"

namespace scene_detail {

// ---- Matrices (column-major, m[col * 4 + row]) ----------------------------------------------
Mat4 identity();
Mat4 multiply(const Mat4& a, const Mat4& b);  // a * b
Mat4 translation(float x, float y, float z);
Mat4 scaling(float x, float y, float z);
// Roll about z, then pitch about x, then yaw about y (degrees).
Mat4 rotation(float pitch, float yaw, float roll);
Mat4 affineInverse(const Mat4& m);
float det3(const Mat4& m);
Vec3 transformPoint(const Mat4& m, Vec3 p);
Vec3 transformDir(const Mat4& m, Vec3 d);
// Euler angles of the rotation part (scale removed); inverse of rotation().
void eulerFromMatrix(const Mat4& m, float& pitch, float& yaw, float& roll);

// ---- Geometry shared by mesh copies -------------------------------------------------------
// One surface's copy on the GL: its vertices as the model holds them and its triangles' indices.
struct SurfaceBuffers {
  unsigned int vertices = 0, indices = 0;  // buffer object names
  int vertexCount = 0, indexCount = 0;
  unsigned int indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
};

struct Geometry {
  B3dModel model;
  // Textures the model's brushes name, loaded with the mesh: [brush][layer].
  std::vector<std::array<Texture, 8>> brushTextures;
  float radius = 0;  // bounding sphere about the local origin
  // Uploaded once, on the first draw under a context; again only after the model changed.
  std::vector<SurfaceBuffers> buffers;
  unsigned int buffersGeneration = 0;  // the context they were made on; 0: none
  bool changed = false;                // the model changed since its upload
  void updateBounds();

  Geometry() = default;
  Geometry(const Geometry&) = delete;  // the buffer names belong to one owner
  Geometry& operator=(const Geometry&) = delete;
  ~Geometry();
};
// The buffers of a surface, uploaded first where needed; null with no context.
const SurfaceBuffers* surfaceBuffers(Geometry& g, std::size_t surface);

// ---- Tables -------------------------------------------------------------------------------
struct EntityRec {
  std::uint32_t gen = 1;
  bool alive = false;
  std::uint64_t serial = 0;  // creation order
  EntityData d;
  std::shared_ptr<Geometry> geom;  // meshes
};

struct TextureRec {
  std::uint32_t gen = 1;
  bool alive = false;
  std::string path;
  int flags = 1;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // kept for uploads on later contexts
  float u = 1, v = 1, posU = 0, posV = 0, rot = 0;
  unsigned int glName = 0;
  unsigned int glGeneration = 0;
};

struct World {
  std::vector<EntityRec> entities{1};  // slot 0 is never used
  std::vector<std::uint32_t> freeEntitySlots;
  std::vector<TextureRec> textures{1};
  std::vector<std::uint32_t> freeTextureSlots;
  std::uint64_t nextSerial = 1;
  int live = 0;
  bool wireframe = false;
  float ambient[3] = {127, 127, 127};
};
World& world();

// A free slot of a table (reused first), for records that keep their generation across reuse.
template <class Rec>
std::uint32_t takeSlot(std::vector<Rec>& table, std::vector<std::uint32_t>& freeSlots) {
  if (!freeSlots.empty()) {
    std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
  }
  table.emplace_back();
  return std::uint32_t(table.size() - 1);
}

EntityRec* rec(Entity e);
TextureRec* rec(Texture t);
Entity createEntity(EntityKind kind, Entity parent);
Mat4 localMatrix(const EntityData& d);
Mat4 worldMatrix(std::uint32_t slot);

// True while an OpenGL context is current on this thread.
bool glReady();
// Counts GL contexts: names made under another generation are stale. 0 never matches.
unsigned int glGeneration();
// Notices a context switch (bumping the generation); false with no context.
bool syncContext();

// Uploads (or re-uploads on a new context) and returns the texture's GL name; 0 with no context.
unsigned int textureForDraw(TextureRec& t);
void releaseTextureGL(TextureRec& t);

}  // namespace scene_detail
