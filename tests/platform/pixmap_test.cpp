/*
 * Checks pixmaps from creation through pixel access, conversion and resizing to loading image
 * files. Pixels travel as packed 0xAARRGGBB values whatever the storage format, so the same reads
 * serve both formats. A refused size, a null source or a missing file gives an empty handle.
 */
#include <gtest/gtest.h>

#include "platform/draw2d.h"
#include "tests/platform/draw2d_test_support.h"

namespace {

TEST(Pixmap, PixelsReadBackPackedAndOutOfRangeIsInert) {
  Pixmap rgba = createPixmap(4, 3, PixelFormat::RGBA8888);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->pitch(), 16);
  rgba->writePixel(3, 2, 0x80112233u);
  EXPECT_EQ(rgba->readPixel(3, 2), 0x80112233u);
  // With 4 bytes per pixel and a pitch of 16, x = 4 would address the first pixel of the next row,
  // so x needs its own bounds check.
  rgba->writePixel(4, 0, 0xffffffffu);
  rgba->writePixel(-1, 0, 0xffffffffu);
  EXPECT_EQ(rgba->readPixel(4, 0), 0u);
  EXPECT_EQ(rgba->readPixel(0, 3), 0u);

  Pixmap rgb = createPixmap(2, 2, PixelFormat::RGB888);
  rgb->writePixel(1, 1, 0x00abcdefu);
  EXPECT_EQ(rgb->readPixel(1, 1), 0xffabcdefu);  // no alpha channel reads opaque
  EXPECT_EQ(rgb->bytesPerPixel(), 3);
}

TEST(Pixmap, CreateRefusesSizesOutsideTheCap) {
  EXPECT_FALSE(createPixmap(0, 10));
  EXPECT_FALSE(createPixmap(10, -1));
  EXPECT_FALSE(createPixmap(kMaxImageSide + 1, 1));
  EXPECT_EQ(pixmapWidth(nullptr), 0);
  EXPECT_EQ(pixmapHeight(nullptr), 0);
}

TEST(Pixmap, ConvertKeepsColoursAndAddsOpaqueAlpha) {
  Pixmap rgb = createPixmap(2, 1, PixelFormat::RGB888);
  rgb->writePixel(0, 0, 0x102030u);
  rgb->writePixel(1, 0, 0xfffefdu);
  Pixmap rgba = convertPixmap(rgb, PixelFormat::RGBA8888);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->format(), PixelFormat::RGBA8888);
  EXPECT_EQ(rgba->readPixel(0, 0), 0xff102030u);
  EXPECT_EQ(rgba->readPixel(1, 0), 0xfffffefdu);
  EXPECT_FALSE(convertPixmap(nullptr, PixelFormat::RGB888));
}

TEST(Pixmap, ResizeAveragesWhenShrinkingAndRepeatsWhenGrowing) {
  Pixmap p = createPixmap(2, 2, PixelFormat::RGBA8888);
  p->writePixel(0, 0, 0xff000000u);
  p->writePixel(1, 0, 0xffff0000u);
  p->writePixel(0, 1, 0x0000ff00u);
  p->writePixel(1, 1, 0x000000ffu);
  // Channels are averaged separately, not weighted by alpha: the green and blue pixels have alpha
  // 0 and still add 255 / 4 = 63.75, rounded to 0x40.
  Pixmap one = resizePixmap(p, 1, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->readPixel(0, 0), 0x80404040u);  // (255+255)/4 alpha, each colour 255/4 rounded

  // Doubling turns each source pixel into a 2 x 2 block, so (1, 1) still reads source (0, 0) and
  // (3, 3) reads source (1, 1).
  Pixmap big = resizePixmap(p, 4, 4);
  EXPECT_EQ(big->readPixel(0, 0), 0xff000000u);
  EXPECT_EQ(big->readPixel(1, 1), 0xff000000u);
  EXPECT_EQ(big->readPixel(3, 3), 0x000000ffu);
  EXPECT_FALSE(resizePixmap(p, 0, 4));
}

TEST(Pixmap, LoadsPngWithAndWithoutAlphaAndBmp) {
  using namespace testimg;
  Pixmap a = loadPixmap(writeFile("pixmap_rgba.png", png(3, 2, true, solid(3, 2, {10, 20, 30, 40}))));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->format(), PixelFormat::RGBA8888);
  EXPECT_EQ(a->width(), 3);
  EXPECT_EQ(a->height(), 2);
  // Red 10, green 20, blue 30 and alpha 40 pack as 28 0a 14 1e in hex, alpha first.
  EXPECT_EQ(a->readPixel(2, 1), 0x280a141eu);

  Pixmap b = loadPixmap(writeFile("pixmap_rgb.png", png(5, 1, false, solid(5, 1, {1, 2, 3}))));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->format(), PixelFormat::RGB888);
  // 5 pixels * 3 bytes: rows are packed with no padding.
  EXPECT_EQ(b->pitch(), 15);

  Bytes px = solid(3, 2, {0, 0, 0});
  px[0] = 200;  // top-left red, to check the row order of the bottom-up file
  Pixmap c = loadPixmap(writeFile("pixmap.bmp", bmp(3, 2, px)));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->format(), PixelFormat::RGB888);
  EXPECT_EQ(c->readPixel(0, 0), 0xffc80000u);
  EXPECT_EQ(c->readPixel(0, 1), 0xff000000u);

  EXPECT_FALSE(loadPixmap(testing::TempDir() + "no_such_file.png"));
}

}  // namespace
