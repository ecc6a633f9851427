/*
 * Checks the B3D reader and writer against each other and against bytes put together by hand.
 * Files the writer can make come from writeB3D on a sample or square model; the others are built
 * with a small byte builder whose chunks nest from the inside out. Both kinds go to readB3D, and
 * the tests then look at counts, indices, transforms and normals. Input that is broken, cut short
 * or overflows must come back as an empty model instead of a partly filled one.
 */
#include "platform/b3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/scene.h"

namespace {

// Hand-built chunks, for files our writer would never make.
struct Bytes {
  std::vector<std::uint8_t> b;
  // Writes the low byte first, so 1 becomes 01 00 00 00. The cast to unsigned makes the shift well
  // defined for negative values: -1 becomes four FF bytes.
  Bytes& i32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    return *this;
  }
  // Copies the bit pattern and does not convert the value: 1.0f goes out as 0x3F800000, in bytes
  // 00 00 80 3F.
  Bytes& f32(float f) {
    std::int32_t i;
    std::memcpy(&i, &f, 4);
    return i32(i);
  }
  Bytes& str(const std::string& s) {
    // Byte by byte: GCC 12 at -O3 reports a range insert into the empty vector as an overflow.
    for (char c : s) b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(0);
    return *this;
  }
  // Appends with neither tag nor length. The argument must be another object, because a vector
  // cannot insert a range of its own elements.
  Bytes& raw(const Bytes& o) {
    b.insert(b.end(), o.b.begin(), o.b.end());
    return *this;
  }
  // The length counts the body alone, without the 8 bytes of tag and length. It is fixed at this
  // call, so a body must be complete, children included, before it is wrapped.
  Bytes& chunk(const char* tag, const Bytes& body) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(tag[k]));  // as in str()
    i32(std::int32_t(body.b.size()));
    return raw(body);
  }
};

Bytes nodeHeader(float px, float py, float pz, float s, const float q[4]) {
  Bytes n;
  // One scale serves all three axes. With the two bytes of the name the header takes 2 + 10 * 4 =
  // 42 bytes, and child chunks are appended after it.
  n.str("n").f32(px).f32(py).f32(pz).f32(s).f32(s).f32(s);
  for (int i = 0; i < 4; ++i) n.f32(q[i]);
  return n;
}

// The quaternion's w comes first, so this one means no turn.
const float kIdentity[4] = {1, 0, 0, 0};

// One triangle (0,0,0) (0,1,0) (1,0,0): clockwise seen from -z, so it faces the camera.
Bytes meshChunk(int vertFlags = 0, int brush = -1) {
  Bytes v;
  // Flags, number of UV sets, floats per set. Without UVs a vertex is 12 bytes for flags 0 and 24
  // for flags 1.
  v.i32(vertFlags).i32(0).i32(0);
  float pts[3][3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  for (auto& p : pts) {
    v.f32(p[0]).f32(p[1]).f32(p[2]);
    // The order is fixed: position, then the normal for bit 1, then the colour for bit 2.
    if (vertFlags & 1) v.f32(0).f32(0).f32(-1);
    if (vertFlags & 2) v.f32(1).f32(0).f32(0).f32(1);
  }
  Bytes t;
  // The brush index stands once in front of the triangle list and applies to every triangle in the
  // chunk.
  t.i32(brush).i32(0).i32(1).i32(2);
  Bytes m;
  m.i32(-1).chunk("VRTS", v).chunk("TRIS", t);
  return m;
}

// The version is the first thing inside the outer chunk, which puts it at byte 8 of the file;
// corruptFiles() relies on that offset.
Bytes file(const Bytes& body, int version = 1) {
  Bytes inner;
  inner.i32(version).raw(body);
  Bytes f;
  return f.chunk("BB3D", inner);
}

// A file of one untransformed node holding the mesh chunk given.
Bytes fileWithMesh(const Bytes& mesh) {
  Bytes node = nodeHeader(0, 0, 0, 1, kIdentity);
  node.chunk("MESH", mesh);
  Bytes body;
  body.chunk("NODE", node);
  return file(body);
}

Bytes simpleFile() {
  return fileWithMesh(meshChunk());
}

B3dModel sampleModel() {
  B3dModel m;
  m.hasNormals = true;
  m.hasColors = true;
  m.uvSets = 2;
  B3dBrush red;
  red.name = "red";
  red.r = 1, red.g = 0.25f, red.b = 0, red.a = 0.5f;
  red.shininess = 0.75f;
  red.blend = 3;
  red.fx = 33;
  B3dTexture tex;
  tex.file = "metal.png";
  tex.flags = 9;
  red.textures.push_back(tex);
  B3dBrush plain;
  plain.name = "plain";
  plain.textures.push_back(tex);  // shared: one table entry
  B3dTexture second;
  second.file = "glow.png";
  second.flags = 0x10001;
  plain.textures.push_back(second);
  m.brushes = {red, plain};
  for (int k = 0; k < 2; ++k) {
    B3dSurface s;
    // Only the first surface has a brush. No surface refers to "plain", yet the round trip expects
    // it back.
    s.brush = k == 0 ? 0 : -1;
    for (int i = 0; i < 4; ++i) {
      B3dVertex v;
      // The second surface is shifted by 1 in x, so the two differ: vertex 2 is (2, 4, -2) in the
      // first and (3, 4, -2) in the second.
      v.x = float(i) + k, v.y = float(i * i), v.z = -float(i);
      v.nx = 0, v.ny = 1, v.nz = 0;
      v.r = 0.1f * i, v.g = 0.2f, v.b = 0.3f, v.a = 1;
      v.u0 = 0.25f * i, v.v0 = 1 - 0.25f * i, v.u1 = 0.5f, v.v1 = 0.125f * i;
      s.vertices.push_back(v);
    }
    s.triangles.push_back({{0, 1, 2}});
    s.triangles.push_back({{0, 2, 3}});
    m.surfaces.push_back(s);
  }
  return m;
}

void expectSameVertex(const B3dVertex& a, const B3dVertex& b) {
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(a.z, b.z);
  EXPECT_FLOAT_EQ(a.nx, b.nx);
  EXPECT_FLOAT_EQ(a.ny, b.ny);
  EXPECT_FLOAT_EQ(a.nz, b.nz);
  EXPECT_FLOAT_EQ(a.r, b.r);
  EXPECT_FLOAT_EQ(a.a, b.a);
  EXPECT_FLOAT_EQ(a.u0, b.u0);
  EXPECT_FLOAT_EQ(a.v0, b.v0);
  EXPECT_FLOAT_EQ(a.u1, b.u1);
  EXPECT_FLOAT_EQ(a.v1, b.v1);
}

TEST(B3d, RoundTripKeepsSurfacesBrushesAndTextures) {
  B3dModel m = sampleModel();
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writeB3D(bytes, m));
  B3dModel r = readB3D(bytes);
  // Fatal checks guard the sizes here and below, since the lines after them index into these
  // vectors.
  ASSERT_EQ(r.surfaces.size(), 2u);
  EXPECT_TRUE(r.hasNormals);
  EXPECT_TRUE(r.hasColors);
  EXPECT_EQ(r.uvSets, 2);
  ASSERT_EQ(r.brushes.size(), 2u);
  EXPECT_EQ(r.brushes[0].name, "red");
  EXPECT_FLOAT_EQ(r.brushes[0].g, 0.25f);
  EXPECT_FLOAT_EQ(r.brushes[0].a, 0.5f);
  EXPECT_FLOAT_EQ(r.brushes[0].shininess, 0.75f);
  EXPECT_EQ(r.brushes[0].blend, 3);
  EXPECT_EQ(r.brushes[0].fx, 33);
  ASSERT_EQ(r.brushes[0].textures.size(), 1u);
  EXPECT_EQ(r.brushes[0].textures[0], m.brushes[0].textures[0]);
  ASSERT_EQ(r.brushes[1].textures.size(), 2u);
  EXPECT_EQ(r.brushes[1].textures[1].file, "glow.png");
  EXPECT_EQ(r.brushes[1].textures[1].flags, 0x10001);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(r.surfaces[k].brush, m.surfaces[k].brush);
    ASSERT_EQ(r.surfaces[k].vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
      expectSameVertex(r.surfaces[k].vertices[i], m.surfaces[k].vertices[i]);
    ASSERT_EQ(r.surfaces[k].triangles.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(r.surfaces[k].triangles[t].v[c], m.surfaces[k].triangles[t].v[c]);
  }
  // Written again, the bytes are the same.
  std::vector<std::uint8_t> again;
  // Comparing whole files also covers written values that the field checks above do not look at.
  ASSERT_TRUE(writeB3D(again, r));
  EXPECT_EQ(again, bytes);
}

TEST(B3d, RoundTripThroughAFile) {
  std::string path = ::testing::TempDir() + "b3d_roundtrip.b3d";
  ASSERT_TRUE(writeB3D(path, sampleModel()));
  B3dModel r = readB3DFile(path);
  EXPECT_EQ(r.surfaces.size(), 2u);
  // The directory does not exist, so the file cannot be created and the writer has to report it.
  EXPECT_FALSE(writeB3D(::testing::TempDir() + "no/such/dir/x.b3d", sampleModel()));
  EXPECT_TRUE(readB3DFile(::testing::TempDir() + "missing.b3d").empty());
}

TEST(B3d, WriterRefusesModelsItCannotWrite) {
  B3dModel badIndex = sampleModel();
  // A surface has four vertices, so 3 is the last valid index. The brush below is likewise one
  // past the end: two brushes allow 0 and 1.
  badIndex.surfaces[1].triangles[0].v[2] = 4;
  B3dModel badBrush = sampleModel();
  badBrush.surfaces[0].brush = 2;
  B3dModel tooManyLayers = sampleModel();
  tooManyLayers.brushes[0].textures.resize(9);
  for (const B3dModel* m : {&badIndex, &badBrush, &tooManyLayers}) {
    // Starts with content, so the check for an empty result shows that a refused write clears the
    // output.
    std::vector<std::uint8_t> out{1, 2, 3};
    EXPECT_FALSE(writeB3D(out, *m));
    EXPECT_TRUE(out.empty());
  }
}

TEST(B3d, MissingNormalsAreComputedFacingTheFront) {
  B3dModel r = readB3D(simpleFile().b);
  ASSERT_EQ(r.surfaces.size(), 1u);
  // The flag tells what the file held, so it stays false although the normals are filled in. Here
  // they are (0,1,0) x (1,0,0) = (0,0,-1).
  EXPECT_FALSE(r.hasNormals);
  for (const B3dVertex& v : r.surfaces[0].vertices) {
    EXPECT_FLOAT_EQ(v.nx, 0);
    EXPECT_FLOAT_EQ(v.ny, 0);
    EXPECT_FLOAT_EQ(v.nz, -1);
    EXPECT_FLOAT_EQ(v.r, 1);  // no colours in the file: white
  }
  EXPECT_EQ(r.surfaces[0].brush, -1);
}

TEST(B3d, NodeTransformsAccumulateDownTheTree) {
  // Outer node: moved by (10, 0, 0) and scaled 2; inner node: turned 180 degrees about z.
  const float halfTurnZ[4] = {0, 0, 0, 1};
  // The inner node is finished first because chunk() copies it into its parent. Points go through
  // the inner transform before the outer one.
  Bytes inner = nodeHeader(0, 5, 0, 1, halfTurnZ);
  inner.chunk("MESH", meshChunk(1));
  Bytes outer = nodeHeader(10, 0, 0, 2, kIdentity);
  outer.chunk("NODE", inner);
  Bytes body;
  body.chunk("NODE", outer);
  B3dModel r = readB3D(file(body).b);
  ASSERT_EQ(r.surfaces.size(), 1u);
  const auto& v = r.surfaces[0].vertices;
  ASSERT_EQ(v.size(), 3u);
  // (1, 0, 0) -> turned (-1, 0, 0) -> +(0, 5, 0) -> scaled (-2, 10, 0) -> +(10, 0, 0).
  EXPECT_NEAR(v[2].x, 8, 1e-5);
  EXPECT_NEAR(v[2].y, 10, 1e-5);
  EXPECT_NEAR(v[1].x, 10, 1e-5);  // (0, 1, 0) -> (0, -1, 0) -> (0, 4, 0) -> (0, 8, 0) -> (10, 8, 0)
  EXPECT_NEAR(v[1].y, 8, 1e-5);
  EXPECT_NEAR(v[0].nz, -1, 1e-5);  // normals turned and renormalised
}

TEST(B3d, TrianglesSplitIntoSurfacesWithTheirOwnVertices) {
  Bytes v;
  v.i32(0).i32(0).i32(0);
  // Each x equals the vertex's number in the file, so it still identifies the vertex after the
  // split has renumbered it.
  for (int i = 0; i < 6; ++i) v.f32(float(i)).f32(0).f32(0);
  Bytes t1, t2;
  t1.i32(-1).i32(3).i32(4).i32(5);
  t2.i32(0).i32(0).i32(2).i32(1);
  Bytes brus;
  // Zero textures per brush, then name, colour, shininess, blend and fx; with no textures, no
  // texture indices follow.
  brus.i32(0).str("b").f32(1).f32(1).f32(1).f32(1).f32(0).i32(1).i32(0);
  Bytes mesh;
  mesh.i32(7).chunk("VRTS", v).chunk("TRIS", t1).chunk("TRIS", t2);  // mesh brush 7: none such
  Bytes node = nodeHeader(0, 0, 0, 1, kIdentity);
  node.chunk("MESH", mesh);
  Bytes body;
  body.chunk("BRUS", brus).chunk("NODE", node);
  B3dModel r = readB3D(file(body).b);
  ASSERT_EQ(r.surfaces.size(), 2u);
  // Neither the -1 of the triangle chunk nor the mesh's 7 names an existing brush, so the surface
  // has none.
  EXPECT_EQ(r.surfaces[0].brush, -1);
  EXPECT_EQ(r.surfaces[1].brush, 0);
  ASSERT_EQ(r.surfaces[0].vertices.size(), 3u);
  // The first surface holds just the vertices it uses: file vertex 3 is now number 0.
  EXPECT_FLOAT_EQ(r.surfaces[0].vertices[0].x, 3);
  EXPECT_EQ(r.surfaces[0].triangles[0].v[0], 0u);
  // The triangle was 0, 2, 1 and its second corner stays 2. Vertices keep their file order;
  // numbering by first use would give 1.
  EXPECT_EQ(r.surfaces[1].triangles[0].v[1], 2u);
}

TEST(B3d, ForeignFixtureLoadsWithComputedNormals) {
  B3dModel r = readB3DFile(PB_SHARED_DIR "/fixtures/WusonBlitz.b3d");
  ASSERT_FALSE(r.empty());
  std::size_t verts = 0, tris = 0;
  for (const B3dSurface& s : r.surfaces) {
    verts += s.vertices.size();
    tris += s.triangles.size();
    for (const B3dVertex& v : s.vertices) {
      float len = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
      // A NaN length fails this too, because no comparison with NaN is true.
      ASSERT_NEAR(len, 1, 1e-3);
    }
  }
  // Vertices are counted after the split into surfaces, so a change in how the reader shares or
  // drops them shows up here.
  EXPECT_EQ(verts, 2117u);
  EXPECT_EQ(tris, 3732u);
  EXPECT_FALSE(r.hasNormals);
  EXPECT_EQ(r.uvSets, 1);
  EXPECT_TRUE(r.brushes.empty());
}

struct Corrupt {
  const char* name;
  Bytes bytes;
};

std::vector<Corrupt> corruptFiles() {
  std::vector<Corrupt> out;
  Bytes good = simpleFile();
  // Overwrites four bytes in a copy, leaving the good file intact for the next case. Its layout is
  // tag at 0, length at 4, version at 8, NODE tag at 12 and NODE length at 16.
  auto patched = [&](std::size_t at, std::int32_t value) {
    Bytes b = good;
    std::uint32_t u = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) b.b[at + i] = std::uint8_t(u >> (8 * i));
    return b;
  };
  out.push_back({"empty", Bytes{}});
  out.push_back({"only a tag", Bytes{{'B', 'B', '3', 'D'}}});
  out.push_back({"wrong tag", [&] {
                   Bytes b = good;
                   b.b[0] = 'X';
                   return b;
                 }()});
  out.push_back({"negative file length", patched(4, -8)});
  // The right value is the file size minus 8, so this claims 8 bytes more than there are.
  out.push_back({"length past the file end", patched(4, std::int32_t(good.b.size()))});
  out.push_back({"version 2", patched(8, 2)});
  // The NODE chunk's length: 12 + 4 (tag and version) + 4 (tag).
  out.push_back({"child longer than its parent", patched(16, 100000)});
  out.push_back({"negative child length", patched(16, -1)});
  {
    Bytes v;  // 13 bytes of vertex data: not a whole vertex
    v.i32(0).i32(0).i32(0).f32(0).f32(0).f32(0);
    v.b.push_back(0);
    Bytes mesh;
    mesh.i32(-1).chunk("VRTS", v);
    out.push_back({"vertex data remainder", fileWithMesh(mesh)});
  }
  {
    Bytes v;
    // There is a single vertex, so 0 is the only valid index, and the triangle below also uses 1.
    v.i32(0).i32(0).i32(0).f32(0).f32(0).f32(0);
    Bytes t;
    t.i32(-1).i32(0).i32(0).i32(1);
    Bytes mesh;
    mesh.i32(-1).chunk("VRTS", v).chunk("TRIS", t);
    out.push_back({"index past the vertex count", fileWithMesh(mesh)});
  }
  {
    Bytes v;
    // No vertices follow, so the set count itself has to be rejected.
    v.i32(0).i32(9).i32(2);
    Bytes mesh;
    mesh.i32(-1).chunk("VRTS", v);
    out.push_back({"nine UV sets", fileWithMesh(mesh)});
  }
  {
    Bytes brus;
    brus.i32(9);
    Bytes body;
    body.chunk("BRUS", brus);
    out.push_back({"nine textures per brush", file(body)});
  }
  {
    Bytes texs;
    texs.b = {'a', 'b', 'c'};  // name without its NUL
    Bytes body;
    body.chunk("TEXS", texs);
    out.push_back({"unterminated name", file(body)});
  }
  {
    Bytes node = nodeHeader(0, 0, 0, 1, kIdentity);
    node.chunk("MESH", meshChunk());
    // Each pass wraps the node once more, so the mesh ends up 201 nodes deep. Every length is
    // right; only the depth is at fault.
    for (int i = 0; i < 200; ++i) {
      Bytes outer = nodeHeader(0, 0, 0, 1, kIdentity);
      outer.chunk("NODE", node);
      node = outer;
    }
    Bytes body;
    body.chunk("NODE", node);
    out.push_back({"nodes nested too deep", file(body)});
  }
  {
    Bytes body;
    // The chunks are well formed but hold no geometry, which counts as empty as well.
    body.chunk("TEXS", Bytes{});
    out.push_back({"no mesh at all", file(body)});
  }
  return out;
}

TEST(B3d, CorruptedFilesGiveAnEmptyModel) {
  for (const Corrupt& c : corruptFiles()) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(readB3D(c.bytes.b).empty());
    // Nothing read before the error may be left in the result, brushes included.
    EXPECT_TRUE(readB3D(c.bytes.b).brushes.empty());
  }
  // The length must not lead the reader to touch a null pointer.
  EXPECT_TRUE(readB3D(nullptr, 10).empty());
}

TEST(B3d, EveryTruncationGivesAnEmptyModel) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writeB3D(bytes, sampleModel()));
  // Without this check the loop would also pass if the reader rejected the whole file.
  ASSERT_FALSE(readB3D(bytes).empty());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    ASSERT_TRUE(readB3D(cut).empty()) << n;
  }
}

TEST(B3d, RandomDamageNeverCrashesAndKeepsIndicesInRange) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writeB3D(bytes, sampleModel()));
  // The fixed seed repeats the same damage on every run, so a failing round can be reproduced.
  std::mt19937 rng(1234);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> b = bytes;
    // One to four bytes are hit. A hit in a colour, say, leaves a readable file, so the test does
    // not ask for an empty model, only for brushes and indices in range.
    int hits = 1 + int(rng() % 4);
    for (int h = 0; h < hits; ++h) b[rng() % b.size()] = std::uint8_t(rng());
    B3dModel m = readB3D(b);
    for (const B3dSurface& s : m.surfaces) {
      ASSERT_TRUE(s.brush >= -1 && s.brush < int(m.brushes.size()));
      for (const B3dTriangle& t : s.triangles)
        for (std::uint32_t i : t.v) ASSERT_LT(i, s.vertices.size());
    }
  }
}

// A square of two triangles; the corners on the diagonal repeat with other UVs, as at a seam.
B3dModel squareModel(float side, bool normals) {
  B3dModel m;
  m.hasNormals = normals;
  B3dSurface s;
  auto corner = [&](float x, float y, float u) {
    B3dVertex v;
    v.x = x * side, v.y = y * side, v.nz = -1, v.u0 = u;
    return v;
  };
  // Vertices 0 and 3 share a place, as do 2 and 4; only their u differs. Both triangles wind the
  // same way and face -z.
  s.vertices = {corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0),
                corner(0, 0, 1), corner(1, 1, 1), corner(1, 0, 1)};
  s.triangles = {{{0, 1, 2}}, {{3, 4, 5}}};
  m.surfaces.push_back(s);
  return m;
}

// The writer's file, cut into its version and chunks before the root node, and the node itself.
struct WrittenParts {
  // The head leaves out the outer tag and length, so it can begin the body of a new BB3D chunk.
  Bytes head, node;
};

WrittenParts writtenParts(const B3dModel& m) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(writeB3D(bytes, m));
  WrittenParts out;
  // The first chunk after the outer tag, length and version, 4 bytes each.
  std::size_t at = 12;
  // Steps from chunk to chunk by 8 + length. The bound keeps the tag and length being read inside
  // the buffer.
  while (at + 8 <= bytes.size() && std::memcmp(&bytes[at], "NODE", 4) != 0) {
    std::uint32_t len;
    // Takes the bytes in the machine's own order, so this needs a little-endian host.
    std::memcpy(&len, &bytes[at + 4], 4);
    at += 8 + len;
  }
  // Not fatal, because the ASSERT macros work only in functions that return void.
  EXPECT_LT(at, bytes.size());
  out.head.b.assign(bytes.begin() + 8, bytes.begin() + std::ptrdiff_t(at));
  out.node.b.assign(bytes.begin() + std::ptrdiff_t(at), bytes.end());
  return out;
}

// The written model with its root node inside `depth` more nodes, each moved, scaled and turned.
Bytes writtenInside(const B3dModel& m, int depth, float move, float scale, const float q[4]) {
  WrittenParts parts = writtenParts(m);
  Bytes node = parts.node;
  // Transforms multiply with depth: two nodes of scale 1000 enlarge the model a million times.
  // With depth 0 the written node is used as it is.
  for (int i = 0; i < depth; ++i) {
    Bytes outer = nodeHeader(move, 0, 0, scale, q);
    outer.raw(node);
    Bytes wrapped;
    node = wrapped.chunk("NODE", outer);
  }
  Bytes f;
  // Wrapping again computes a new outer length that includes the added nodes.
  return f.chunk("BB3D", parts.head.raw(node));
}

TEST(B3d, TransformsThatOverflowGiveAnEmptyModel) {
  // A quaternion holds half the angle: 0.3926991 is pi / 8, so this turns by 45 degrees.
  const float eighthTurnZ[4] = {std::cos(0.3926991f), 0, 0, std::sin(0.3926991f)};
  const float biggest = std::numeric_limits<float>::max();
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The largest float is about 3.4e38. Two scales of 1e30 give 1e60; a corner at (3e38, 3e38)
  // turned by 45 degrees reaches 4.2e38 on one axis; the largest float plus itself is infinite. In
  // the last case the positions fit, but products of two edges of 1e20 reach 1e40.
  const Case cases[] = {
      {"nested scales of 1e30, normals computed",
       writtenInside(squareModel(1, false), 2, 0, 1e30f, kIdentity)},
      {"nested scales of 1e30, normals in the file",
       writtenInside(squareModel(1, true), 2, 0, 1e30f, kIdentity)},
      {"scale near the largest float, turned",
       writtenInside(squareModel(1, false), 1, 0, 3e38f, eighthTurnZ)},
      {"largest float moved further", writtenInside(squareModel(biggest, true), 1, biggest, 1, kIdentity)},
      {"normals of huge triangles overflow", writtenInside(squareModel(1e20f, false), 0, 0, 1, kIdentity)},
  };
  ClearWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(readB3D(c.bytes.b).empty());
    std::string path = ::testing::TempDir() + "b3d_overflow.b3d";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.b.data(), 1, c.bytes.b.size(), f);
    // Closed before loading, so that the buffered bytes are in the file when LoadMesh opens it.
    std::fclose(f);
    EXPECT_EQ(CountVertices(LoadMesh(path)), 0);
  }
  ClearWorld();
  // Large but representable transforms still load.
  B3dModel r = readB3D(writtenInside(squareModel(1, false), 2, 0, 1000, eighthTurnZ).b);
  ASSERT_EQ(r.surfaces.size(), 1u);
  for (const B3dVertex& v : r.surfaces[0].vertices) {
    // The far corner lies at 1000 * 1000 * sqrt(2), about 1.414e6, from the origin.
    EXPECT_LE(std::hypot(v.x, v.y), 1.5e6f);
    EXPECT_NEAR(v.nz, -1, 1e-5);
  }
}

// Vertices at one place share one normal; places that are not numbers must not stall the grouping.
TEST(B3d, ComputedNormalsGroupAnyPositions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  B3dSurface s = squareModel(1, false).surfaces[0];
  // These become vertices 6 to 9. NaN is not even equal to itself, so a grouping that compares
  // positions might never find a match for it.
  for (float bad : {nan, inf, -inf, nan}) {
    B3dVertex v;
    v.x = bad, v.y = 1, v.z = bad;
    s.vertices.push_back(v);
  }
  // This triangle has no usable normal; it must not spoil those of the six good vertices.
  s.triangles.push_back({{6, 7, 8}});
  computeNormals(s);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(s.vertices[i].nz, -1, 1e-5) << i;
  // Same place but different u: the normal is shared by position, across the seam.
  EXPECT_FLOAT_EQ(s.vertices[0].nz, s.vertices[3].nz);
}

}  // namespace
