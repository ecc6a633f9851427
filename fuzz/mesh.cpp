// B3D models as the game loads them: LoadMesh on a file, with the textures its brushes name, then
// the copies and flips the game makes of its templates. Whatever the reader makes of the bytes, the
// writer must write it and the reader read back the same surfaces.
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "platform/b3d.h"
#include "platform/scene.h"

namespace {

bool sameSurfaces(const B3dModel& a, const B3dModel& b) {
  if (a.surfaces.size() != b.surfaces.size()) return false;
  for (std::size_t i = 0; i < a.surfaces.size(); ++i) {
    const B3dSurface &s = a.surfaces[i], &t = b.surfaces[i];
    if (s.brush != t.brush || s.vertices.size() != t.vertices.size() ||
        s.triangles.size() != t.triangles.size())
      return false;
    for (std::size_t k = 0; k < s.triangles.size(); ++k)
      for (int c = 0; c < 3; ++c)
        if (s.triangles[k].v[c] != t.triangles[k].v[c]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  Entity mesh = LoadMesh(fuzz::asFile(data, size, ".b3d"));
  Entity copy = CopyMesh(mesh);
  FlipMesh(copy);
  CountSurfaces(copy);
  ClearWorld();

  const B3dModel model = readB3D(data, size);
  std::vector<std::uint8_t> written;
  if (!model.empty() && (!writeB3D(written, model) || !sameSurfaces(model, readB3D(written)))) std::abort();
  return 0;
}
