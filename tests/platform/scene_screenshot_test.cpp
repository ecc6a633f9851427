// The scene drawn for tests/xvfb/scene_render.sh, which takes the screenshot and checks it.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/display.h"
#include "platform/particles.h"
#include "platform/scene.h"

namespace {

// Arena-style placement: (x, y) with y growing down, as the game places its meshes.
void place(Entity e, float x, float y, float z = 0) {
  PositionEntity(e, x, -y, z);
}

Entity sceneCamera(int viewportX) {
  Entity cam = CreateCamera();
  CameraProjMode(cam, 2);
  CameraZoom(cam, 2.0f / 400);  // 400 world units across a 400-pixel viewport
  CameraRange(cam, 1, 1000);
  CameraViewport(cam, viewportX, 0, 400, 600);
  place(cam, 200, 300, -400);
  return cam;
}

void square(float r, float g, float b, float a, float cx, float cy, float half, float z) {
  const float s[4] = {1, 0, 0, 1}, t[4] = {1, 1, 0, 0};
  const float x[4] = {cx + half, cx - half, cx - half, cx + half};
  const float y[4] = {-(cy + half), -(cy + half), -(cy - half), -(cy - half)};
  quadBatchEmit(r, g, b, a, s, t, x, y, z);
}

// A 4 x 4 24-bit BMP in quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
std::string quadrantBmp(const std::filesystem::path& dir) {
  std::string path = (dir / "quadrants.bmp").string();
  std::ofstream f(path, std::ios::binary);
  const unsigned char header[54] = {'B', 'M', 102, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0,  0, 0, 4,
                                    0,   0,   0,   4, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  48, 0, 0, 0};
  f.write(reinterpret_cast<const char*>(header), sizeof header);
  for (int row = 0; row < 4; ++row) {  // bottom row first
    for (int x = 0; x < 4; ++x) {
      bool top = row >= 2, left = x < 2;
      unsigned char bgr[3] = {0, 0, 0};
      if (top && left) bgr[2] = 255;
      if (top && !left) bgr[1] = 255;
      if (!top && left) bgr[0] = 255;
      if (!top && !left) bgr[0] = bgr[1] = bgr[2] = 255;
      f.write(reinterpret_cast<const char*>(bgr), 3);
    }
  }
  return path;
}

TEST(SceneScreenshot, DrawnForTheScreenshot) {
  const char* out = std::getenv("PB_SCENE_SHOT_OUT");
  if (!out) GTEST_SKIP() << "run by tests/xvfb/scene_render.sh";
  const std::filesystem::path dir(out);
  setWindowTitle("scene render");
  ASSERT_EQ(Graphics3D(800, 600, 32, 7, 60), 1);

  // Bottom-right corner: a perspective view of a sphere far from everything else.
  Entity perspectiveCam = CreateCamera();
  CameraViewport(perspectiveCam, 600, 450, 200, 150);
  CameraRange(perspectiveCam, 0.1f, 100);
  PositionEntity(perspectiveCam, 10000, 0, -3);
  Entity far = CreateSphere(16);
  EntityColor(far, 0, 255, 0);
  PositionEntity(far, 10000, 0, 0);
  // Left half: the normal frame; right half: the same world in wireframe.
  Entity normalCam = sceneCamera(0);
  Entity wireCam = sceneCamera(400);
  CreateLight(1);  // shines along +z, onto the faces that look at the camera

  Entity lit = CreateSphere(16);  // lit: bright in the middle, dim at the rim
  ScaleEntity(lit, 60, 60, 60);
  EntityColor(lit, 255, 0, 0);
  place(lit, 100, 100);

  Entity backing = CreateCube();  // opaque green behind the additive sphere
  ScaleEntity(backing, 40, 40, 40);
  EntityColor(backing, 0, 255, 0);
  EntityFX(backing, 1);
  place(backing, 340, 100, 100);
  Entity glow = CreateSphere(16);
  ScaleEntity(glow, 50, 50, 50);
  EntityColor(glow, 0, 0, 255);
  EntityBlend(glow, 3);
  EntityFX(glow, 1);
  place(glow, 300, 100);

  Entity mirrored = CreateCube();  // a negative scale must not turn it inside out
  ScaleEntity(mirrored, -40, 40, 40);
  EntityColor(mirrored, 255, 0, 0);
  place(mirrored, 100, 300);

  Entity half = CreateCube();
  ScaleEntity(half, 40, 40, 40);
  EntityFX(half, 1);
  EntityAlpha(half, 0.5f);
  place(half, 300, 300);

  Entity blocker = CreateCube();  // hides a particle behind it
  ScaleEntity(blocker, 40, 40, 40);
  EntityColor(blocker, 0, 0, 255);
  EntityFX(blocker, 1);
  place(blocker, 300, 480);

  Entity textured = CreateCube();  // texture rows from the top, columns from the left
  ScaleEntity(textured, 30, 30, 30);
  EntityFX(textured, 1);
  Texture quadrants = LoadTexture(quadrantBmp(dir), 1);
  ASSERT_TRUE(quadrants);
  EntityTexture(textured, quadrants);
  place(textured, 200, 400);

  // Turned inside out after its first frame: drawn again from its new winding, it shows the inside
  // of its far half, which holds the other half of the texture.
  Entity turned = CreateSphere(16);
  ScaleEntity(turned, 20, 20, 20);
  EntityFX(turned, 1);
  EntityTexture(turned, quadrants);
  place(turned, 100, 205);

  Entity hidden = CreateSphere(8);
  ScaleEntity(hidden, 30, 30, 30);
  place(hidden, 200, 200);
  HideEntity(hidden);

  GLuint white = 0;
  const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool announced = false;
  int frames = 0;
  while (!std::filesystem::exists(dir / "done") && std::chrono::steady_clock::now() < until) {
    ShowEntity(wireCam);
    HideEntity(normalCam);
    HideEntity(perspectiveCam);
    Wireframe(true);
    RenderWorld();
    Wireframe(false);
    ShowEntity(normalCam);
    ShowEntity(perspectiveCam);  // made first, so drawn first: the particles go to normalCam's view
    HideEntity(wireCam);
    RenderWorld();

    quadBatchBegin(white);
    square(255, 0, 0, 1, 100, 480, 30, 0);         // red ...
    square(0, 255, 0, 1, 130, 480, 30, 0);         // ... and green add up to yellow where they overlap
    square(255, 255, 255, 0.5f, 100, 560, 15, 0);  // half alpha: grey
    square(255, 0, 0, 1, 300, 480, 20, 50);        // behind the blue cube: hidden
    {
      // Wider than the view on both sides: no corner lies inside it, yet the quad shows.
      const float s[4] = {1, 0, 0, 1}, t[4] = {1, 1, 0, 0};
      const float x[4] = {1400, -1000, -1000, 1400}, y[4] = {-596, -596, -588, -588};
      quadBatchEmit(0, 0, 255, 1, s, t, x, y, 0);
    }
    quadBatchEnd();

    begin2D();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);  // pixel coordinates from the top-left, over the whole window
    glVertex2f(720, 560);
    glVertex2f(780, 560);
    glVertex2f(780, 590);
    glVertex2f(720, 590);
    glEnd();
    end2D();

    presentFrame(0);
    if (++frames == 1) FlipMesh(turned);
    if (!announced && frames >= 2) {
      std::ofstream(dir / "ready") << "1\n";
      announced = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  glDeleteTextures(1, &white);
  ClearWorld();
  endGraphics();
  EXPECT_TRUE(std::filesystem::exists(dir / "done"));
}

}  // namespace
