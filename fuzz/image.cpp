// PNG and BMP files through every loader the game uses: images, frame strips, textures, pixmaps.
#include "fuzz/fuzz.h"
#include "platform/draw2d.h"
#include "platform/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::asFile(data, size, ".png");
  Image image = loadImage(path);
  drawImage(image, 10, 10);
  Image strip = loadAnimImage(path, 2, 2, 1, 3);
  drawImage(strip, 10, 10, 2);
  Texture texture = LoadTexture(path, 1 + 2 + 8);
  FreeTexture(texture);
  Pixmap pixmap = loadPixmap(path);
  resizePixmap(pixmap, 3, 5);
  clearRecordedDraws();
  return 0;
}
