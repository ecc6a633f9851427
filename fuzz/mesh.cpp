// B3D models as the game loads them: LoadMesh on a file, with the textures its brushes name, then
// the copies and flips the game makes of its templates.
#include "fuzz/fuzz.h"
#include "platform/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  Entity mesh = LoadMesh(fuzz::asFile(data, size, ".b3d"));
  Entity copy = CopyMesh(mesh);
  FlipMesh(copy);
  CountSurfaces(copy);
  ClearWorld();
  return 0;
}
