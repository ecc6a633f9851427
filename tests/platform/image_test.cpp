/*
 * Checks how image files become images and how those are drawn. Most tests build a PNG or BMP in
 * memory, write it to a file, load it and look at its size, handle or pixels. Drawing is judged by
 * the records that draw calls leave, not by a screen. Auto-centring, mask colour, scale and
 * rotation are settings shared by later calls, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/draw2d.h"
#include "platform/stream.h"
#include "tests/platform/draw2d_test_support.h"

namespace {

using namespace testimg;
using Images = Draw2dTest;

TEST_F(Images, HandleIsTopLeftUnlessAutoMidIsOn) {
  const Bytes file = png(40, 20, true, solid(40, 20, {255, 255, 255, 255}));
  Image corner = loadImage(writeFile("img_corner.png", file));
  ASSERT_TRUE(corner);
  EXPECT_EQ(imageWidth(corner), 40);
  EXPECT_EQ(imageHeight(corner), 20);
  EXPECT_FLOAT_EQ(imageHandleX(corner), 0);
  // Applies to images loaded from here on: the 40 x 20 file now gets the handle 20, 10.
  autoMidHandle(true);
  Image mid = loadImage(writeFile("img_mid.png", file));
  EXPECT_FLOAT_EQ(imageHandleX(mid), 20);
  EXPECT_FLOAT_EQ(imageHandleY(mid), 10);
  EXPECT_FLOAT_EQ(imageHandleX(corner), 0);  // earlier images keep theirs
  setImageHandle(mid, 0, 0);
  EXPECT_FLOAT_EQ(imageHandleY(mid), 0);
  centreImageHandle(corner);
  EXPECT_FLOAT_EQ(imageHandleX(corner), 20);
}

// A centred 40 x 20 image at scale 2, turned 90 degrees, stands 40 wide and 80 high on its point.
TEST_F(Images, DrawnAroundItsHandleUnderScaleAndRotation) {
  Image img = loadImage(writeFile("img_rot.png", png(40, 20, false, solid(40, 20, {9, 9, 9}))));
  centreImageHandle(img);
  setScale(2, 2);
  setRotation(90);
  setBlendMode(kBlendAdditive);
  drawImage(img, 300, 200);
  const DrawRecord& r = last();
  EXPECT_EQ(r.kind, DrawKind::Image);
  EXPECT_EQ(r.image, img);
  // From the centre the image reaches 20 and 10 pixels, doubled to 40 and 20. The quarter turn
  // swaps these, so x runs 300 ± 20 and y runs 200 ± 40.
  EXPECT_NEAR(r.minX, 280, 1e-3);
  EXPECT_NEAR(r.maxX, 320, 1e-3);
  EXPECT_NEAR(r.minY, 160, 1e-3);
  EXPECT_NEAR(r.maxY, 240, 1e-3);
  EXPECT_EQ(r.blend, kBlendAdditive);

  // Without scale, rotation or offset the point is the top left corner, so the bottom edge is 20 +
  // 20 = 40.
  setRotation(0);
  setScale(1, 1);
  setImageHandle(img, 0, 0);
  drawImage(img, 10, 20);
  EXPECT_FLOAT_EQ(last().minX, 10);
  EXPECT_FLOAT_EQ(last().maxY, 40);
}

TEST_F(Images, MaskColourClearsOnlyImagesWithoutAlpha) {
  Bytes rgb = solid(2, 1, {0, 0, 0});
  // Three bytes per pixel, so index 3 is the red byte of the second pixel.
  rgb[3] = 255;  // second pixel red
  const std::string bmpPath = writeFile("img_mask.bmp", bmp(2, 1, rgb));
  // Black turns clear under the default flags, the mask flag and 7, but stays opaque with the
  // filter flag alone.
  const struct {
    int flags;
    unsigned blackAlpha;
  } cases[] = {{kImageDefault, 0}, {kImageMasked, 0}, {kImageFiltered, 255}, {7, 0}};
  for (const auto& c : cases) {
    Pixmap px = imagePixels(loadImage(bmpPath, c.flags));
    ASSERT_TRUE(px) << c.flags;
    // readPixel returns alpha in the top byte, then red, green and blue, so opaque red is
    // 0xffff0000.
    EXPECT_EQ(px->readPixel(0, 0) >> 24, c.blackAlpha) << c.flags;
    EXPECT_EQ(px->readPixel(1, 0), 0xffff0000u) << c.flags;
  }
  // With red as the mask colour, the same file gives the opposite result: black stays and red
  // clears.
  setMaskColor(255, 0, 0);
  Pixmap red = imagePixels(loadImage(bmpPath, kImageMasked));
  EXPECT_EQ(red->readPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(red->readPixel(1, 0) >> 24, 0u);

  // An alpha channel of its own wins: black stays as opaque as the file says.
  setMaskColor(0, 0, 0);
  Pixmap own = imagePixels(loadImage(writeFile("img_alpha.png", png(1, 1, true, {0, 0, 0, 200}))));
  // 200 is 0xc8, and the colour bytes are all zero.
  EXPECT_EQ(own->readPixel(0, 0), 0xc8000000u);
}

TEST_F(Images, FramesAreCellsOfTheSheet) {
  const std::string path = writeFile("img_strip.png", png(64, 16, false, solid(64, 16, {1, 1, 1})));
  // The sheet has 64 / 16 = 4 cells. Starting at cell 1 and taking 3 uses cells 1 to 3, drawn as
  // frames 0 to 2.
  Image strip = loadAnimImage(path, 16, 16, 1, 3);
  ASSERT_TRUE(strip);
  EXPECT_EQ(imageWidth(strip), 16);
  EXPECT_EQ(imageFrames(strip), 3);
  drawImage(strip, 0, 0, 2);
  EXPECT_EQ(recordedDraws().size(), 1u);
  EXPECT_EQ(last().frame, 2);
  // Frames 3 and -1 lie outside the image, so neither call may add a record and the count stays at
  // 1.
  drawImage(strip, 0, 0, 3);
  drawImage(strip, 0, 0, -1);
  EXPECT_EQ(recordedDraws().size(), 1u);
  EXPECT_FALSE(loadAnimImage(path, 16, 16, 2, 3));  // runs past the last cell
  // A cell width of zero has to be refused before it is used to divide the sheet.
  EXPECT_FALSE(loadAnimImage(path, 0, 16, 0, 1));
}

TEST_F(Images, EmbeddedPathsLoad) {
  // static keeps the bytes alive after the test ends, so the registered pointer stays valid.
  static const Bytes file = png(3, 3, true, solid(3, 3, {1, 2, 3, 4}));
  registerEmbeddedFile("img_test_embedded.png", file.data(), file.size());
  EXPECT_EQ(imageWidth(loadImage("incbin::img_test_embedded.png")), 3);
}

// Works on its own copy, so the good file can be reused. The min keeps resize from growing the
// data.
Bytes truncated(Bytes b, std::size_t n) {
  b.resize(std::min(n, b.size()));
  return b;
}
Bytes flipped(Bytes b, std::size_t at) {
  if (at < b.size()) b[at] ^= 0x5a;
  return b;
}
// A BMP stores its width at byte 18 and its height at byte 22, both little-endian. Negative values
// pass through the cast as two's complement.
Bytes bmpWithSize(Bytes b, std::int32_t w, std::int32_t h) {
  put32le(b, 18, static_cast<std::uint32_t>(w));
  put32le(b, 22, static_cast<std::uint32_t>(h));
  return b;
}

// Broken files of either kind give an empty image: nothing drawn, size 0, no crash.
TEST_F(Images, CorruptedFilesGiveEmptyImages) {
  const Bytes goodPng = png(8, 8, false, solid(8, 8, {50, 60, 70}));
  const Bytes goodBmp = bmp(8, 8, solid(8, 8, {50, 60, 70}));
  // Each entry spoils one thing. In a PNG the header data spans bytes 16 to 28 and its checksum
  // bytes 29 to 32, so a cut at 20 falls inside the header and a flip at 30 hits the checksum.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"noise", Bytes(300, 0x77)},
      {"png signature only", truncated(goodPng, 8)},
      {"png cut in the header", truncated(goodPng, 20)},
      {"png cut in the data", truncated(goodPng, goodPng.size() - 20)},
      {"png header checksum", flipped(goodPng, 30)},
      {"png data damaged", flipped(flipped(goodPng, goodPng.size() - 25), goodPng.size() - 30)},
      {"png huge", pngWithSize(goodPng, 100000, 100000)},
      {"png zero width", pngWithSize(goodPng, 0, 8)},
      {"png past the cap", pngWithSize(goodPng, kMaxImageSide + 1, 1)},
      {"bmp cut in the header", truncated(goodBmp, 20)},
      {"bmp cut in the pixels", truncated(goodBmp, 60)},
      {"bmp huge", bmpWithSize(goodBmp, 1 << 30, 1 << 30)},
      {"bmp zero size", bmpWithSize(goodBmp, 0, 0)},
      {"bmp negative width", bmpWithSize(goodBmp, -8, 8)},
      {"bmp bad bit depth", flipped(goodBmp, 28)},
  };
  for (const auto& c : cases) {
    Image img = loadImage(writeFile("img_bad.bin", c.bytes));
    EXPECT_FALSE(img) << c.name;
    EXPECT_EQ(imageWidth(img), 0) << c.name;
    EXPECT_EQ(imageHeight(img), 0) << c.name;
    // Drawing an empty image must be harmless; the check after the loop shows that none of these
    // calls left a record.
    drawImage(img, 0, 0);
  }
  EXPECT_TRUE(recordedDraws().empty());
  EXPECT_FALSE(loadImage(testing::TempDir() + "missing.png"));
}

}  // namespace
