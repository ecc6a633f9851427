#pragma once
// B3D models: a plain in-memory model, our reader and our writer.
//
// The reader flattens the node tree into one model (every mesh's vertices moved by its node's
// accumulated transform) and never trusts the file: a missing, truncated or corrupted file gives an
// empty model. The writer writes one node with one mesh: all surfaces' vertices in one vertex
// chunk, one triangle chunk per surface.
#include <cstdint>
#include <string>
#include <vector>

struct B3dVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float r = 1, g = 1, b = 1, a = 1;  // 0..1
  float u0 = 0, v0 = 0;              // first UV set
  float u1 = 0, v1 = 0;              // second UV set
};

struct B3dTriangle {
  std::uint32_t v[3] = {0, 0, 0};  // indices into the surface's vertices; front faces clockwise
};

struct B3dTexture {
  std::string file;
  int flags = 1;  // 1 colour, 2 alpha, 4 masked, 8 mipmapped, 64 sphere map; 0x10000 second UV set
  int blend = 2;
  float x = 0, y = 0;  // position
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // radians
  friend bool operator==(const B3dTexture&, const B3dTexture&) = default;
};

struct B3dBrush {
  std::string name;
  float r = 1, g = 1, b = 1, a = 1;  // 0..1
  float shininess = 0;
  int blend = 1;  // 1 alpha, 2 multiply, 3 add
  int fx = 0;     // 1 full-bright, 2 vertex colours, 4 flat, 16 no culling, 32 forced alpha
  std::vector<B3dTexture> textures;  // layer by layer, at most 8
};

struct B3dSurface {
  int brush = -1;  // index into B3dModel::brushes, -1: none
  std::vector<B3dVertex> vertices;
  std::vector<B3dTriangle> triangles;
};

struct B3dModel {
  std::vector<B3dBrush> brushes;
  std::vector<B3dSurface> surfaces;
  // What the vertex chunk carries. The reader sets them from the file (normals are computed when
  // absent, so they are always usable); the writer writes what they say.
  bool hasNormals = true;
  bool hasColors = false;
  int uvSets = 1;  // 0..2
  int uvSize = 2;  // floats per UV set written (2..4; the reader keeps the first two)
  bool empty() const { return surfaces.empty(); }
};

// Empty on any error. Unknown chunks and animation data are skipped.
B3dModel readB3D(const std::vector<std::uint8_t>& bytes);
B3dModel readB3D(const std::uint8_t* data, std::size_t size);
B3dModel readB3DFile(const std::string& path);

// False (and nothing useful written) when the model is not writable: a triangle index outside its
// surface, a brush index outside the table, more than 8 textures on a brush.
bool writeB3D(std::vector<std::uint8_t>& out, const B3dModel& model);
bool writeB3D(const std::string& path, const B3dModel& model);

// Smooth vertex normals from the triangles (area-weighted), for models that carry none.
void computeNormals(B3dSurface& surface);
// The triangle's normal, pointing out of its front (clockwise) side; its length is twice the area.
void triangleNormal(const B3dVertex& a, const B3dVertex& b, const B3dVertex& c, float& nx, float& ny,
                    float& nz);
