// assetview: shows every model of a game folder in a grid, each scaled to fit its cell, so a person
// or a screenshot test can look at them. Usage: assetview GAME_DIR LAYOUT_FILE [seconds]
// Writes one line per cell to LAYOUT_FILE ("name left top width height", window pixels), prints
// "ready" once the first frames are on screen, and keeps presenting until the time is up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/b3d.h"
#include "platform/display.h"
#include "platform/scene.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: assetview GAME_DIR LAYOUT_FILE [seconds]\n");
    return 2;
  }
  const std::filesystem::path models = std::filesystem::path(argv[1]) / "models";
  const double seconds = argc > 3 ? std::atof(argv[3]) : 20.0;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(models))
    if (entry.path().extension() == ".b3d") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());

  const int width = 1024, height = 768, cols = 8, cell = 128;
  setWindowTitle("assetview");
  setFramePacing(false);
  if (Graphics3D(width, height, 32, 7, 60) != 1) {
    std::fprintf(stderr, "assetview: no OpenGL context\n");
    return 1;
  }
  Entity cam = CreateCamera();
  CameraProjMode(cam, PROJ_ORTHO);
  CameraZoom(cam, 2.0f / width);
  CameraRange(cam, 1, 2000);
  CameraClsColor(cam, 4, 6, 16);
  PositionEntity(cam, width / 2.0f, -height / 2.0f, -500);
  Entity light = CreateLight(LIGHT_DIRECTIONAL);
  RotateEntity(light, 25, -25, 0);

  std::ofstream layout(argv[2]);
  for (std::size_t i = 0; i < names.size(); i++) {
    Entity mesh = LoadMesh((models / names[i]).string());
    const B3dModel* model = entityModel(mesh);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    if (model)
      for (const B3dSurface& s : model->surfaces)
        for (const B3dVertex& v : s.vertices) {
          const float p[3] = {v.x, v.y, v.z};
          for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
          }
        }
    float extent = 0;
    for (int k = 0; k < 3; k++) extent = std::max(extent, hi[k] - lo[k]);
    const float s = extent > 0 ? cell * 0.7f / extent : 1.0f;
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    const float cx = col * cell + cell / 2.0f, cy = row * cell + cell / 2.0f;
    ScaleEntity(mesh, s, s, s);
    // Turned a little so flat and edge-on models show their depth.
    RotateEntity(mesh, -25, 20, 0);
    // Centre the model's box on the cell (the turn moves the box a little; the margin absorbs it).
    PositionEntity(mesh, cx - (lo[0] + hi[0]) / 2 * s, -cy - (lo[1] + hi[1]) / 2 * s, 0);
    EntityShininess(mesh, 0.8f);
    layout << names[i] << ' ' << col * cell << ' ' << row * cell << ' ' << cell << ' ' << cell << '\n';
  }
  layout.close();

  const auto start = std::chrono::steady_clock::now();
  bool announced = false;
  for (int frame = 0;; frame++) {
    RenderWorld();
    presentFrame(0);
    if (frame == 10 && !announced) {
      std::printf("ready\n");
      std::fflush(stdout);
      announced = true;
    }
    if (appTerminate()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
  }
  endGraphics();
  return 0;
}
