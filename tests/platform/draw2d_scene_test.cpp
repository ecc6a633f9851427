// The 2D scene that tests/xvfb/draw2d_scene.sh photographs: it runs only when that script sets
// PB_DRAW2D_SCENE_OUT, draws the scene until the script has taken its screenshot, then closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/scene.h"
#include "platform/stream.h"
#include "tests/platform/draw2d_test_support.h"

namespace {

using namespace testimg;

void drawScene(const ImageFont& normal, const ImageFont& big, const Image& bar, const Image& masked) {
  setClearColor(0, 0, 0);
  clearScreen();
  begin2D();
  setBlendMode(kBlendAlpha);
  setAlpha(1);
  setScale(1, 1);
  setRotation(0);
  setColor(255, 255, 255);
  setFont(normal);
  drawText("Prismbolt 20", 20, 20);
  setFont(big);
  drawText("Prismbolt 40", 20, 60);

  // Rotated, scaled, additive: blue over red shows magenta where both are.
  setColor(200, 0, 0);
  drawRect(360, 80, 100, 80);
  setColor(255, 255, 255);
  setBlendMode(kBlendAdditive);
  setScale(2, 3);
  setRotation(90);
  drawImage(bar, 460, 120);

  // Masked BMP over green: its black turns transparent.
  setBlendMode(kBlendAlpha);
  setRotation(0);
  setScale(1, 1);
  setColor(0, 160, 0);
  drawRect(30, 190, 90, 90);
  setColor(255, 255, 255);
  setScale(4, 4);
  drawImage(masked, 40, 200);

  setScale(1, 1);
  setColor(255, 255, 0);
  drawRect(200, 300, 80, 40);
  setColor(0, 255, 255);
  drawOval(320, 300, 80, 80);
  setColor(255, 255, 255);
  setLineWidth(3);
  drawLine(450, 300, 600, 300);
  end2D();
}

TEST(Draw2dScene, DrawnForTheScreenshot) {
  const char* out = std::getenv("PB_DRAW2D_SCENE_OUT");
  if (!out) GTEST_SKIP() << "run by tests/xvfb/draw2d_scene.sh";
  const std::filesystem::path dir(out);
  for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
  setWindowTitle("draw2d scene");
  ASSERT_EQ(Graphics3D(640, 480, 32, 7, 60), 1);

  ImageFont normal = loadImageFont("incbin::QM01.TTF", 20, 5);
  ImageFont big = loadImageFont("incbin::QM01.TTF", 40, 5);
  autoMidHandle(true);
  Image bar = loadImage(writeFile("scene_bar.png", png(32, 16, true, solid(32, 16, {0, 0, 220, 255}))));
  autoMidHandle(false);
  Bytes px = solid(16, 16, {0, 0, 0});
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x)
      px[(y * 16 + x) * 3] = px[(y * 16 + x) * 3 + 1] = px[(y * 16 + x) * 3 + 2] = 255;
  Image masked = loadImage(writeFile("scene_masked.bmp", bmp(16, 16, px)));
  ASSERT_TRUE(normal && big && bar && masked);

  // Keep presenting until the script is done, so the window always holds the scene.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool announced = false;
  while (!std::filesystem::exists(dir / "done") && std::chrono::steady_clock::now() < until) {
    drawScene(normal, big, bar, masked);
    presentFrame(0);
    if (!announced) {
      std::ofstream(dir / "ready") << "1\n";
      announced = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  endGraphics();
  EXPECT_TRUE(std::filesystem::exists(dir / "done"));
}

}  // namespace
