// The menu images fit the screens' fixed layouts, the particle atlas has its shapes in the cells the
// particles use, and the locked achievement icons are greyed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/draw2d.h"
#include "tests/assets/asset_dir.h"

namespace {

int alphaAt(const Pixmap& p, float s, float t) {
  return static_cast<int>(p->readPixel(static_cast<int>(s * p->width()), static_cast<int>(t * p->height())) >>
                          24);
}

TEST(ImageLayout, ParticleCellsHoldTheirShapes) {
  SKIP_WITHOUT_ASSETS();
  Pixmap atlas = loadPixmap(assetPath("images/particletextures.png"));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->width(), atlas->height());
  // The cells by their corner; each bright in its middle and dark at its rim, so that neighbours and
  // filtering do not bleed into one another.
  const float cells[][2] = {{0, 0}, {0.2f, 0}, {0.6f, 0.6f}, {0.8f, 0.6f}};
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c[0]) + ", " + std::to_string(c[1]));
    EXPECT_GT(alphaAt(atlas, c[0] + 0.1f, c[1] + 0.1f), 200);
    EXPECT_LT(alphaAt(atlas, c[0] + 0.003f, c[1] + 0.003f), 8);
    EXPECT_LT(alphaAt(atlas, c[0] + 0.197f, c[1] + 0.1f), 8);
  }
  // The soft glow fades gradually; the bright core stays bright further out.
  EXPECT_LT(alphaAt(atlas, 0.15f, 0.1f), alphaAt(atlas, 0.95f, 0.7f));
}

TEST(ImageLayout, ButtonsAndArrowsFitTheMenuColumn) {
  SKIP_WITHOUT_ASSETS();
  // Menu buttons stand at x 330 at scale 0.7, 70 units apart; arrows at 282 and 470 on either side.
  Image button = loadImage(assetPath("images/menubutton.png"));
  Image left = loadImage(assetPath("images/leftarrowbutton.png"));
  Image right = loadImage(assetPath("images/rightarrowbutton.png"));
  Image title = loadImage(assetPath("images/title copy.png"), 7);
  EXPECT_NEAR(330 + imageWidth(button) * 0.7f / 2, 400, 2);
  EXPECT_LT(imageHeight(button) * 0.7f, 70);
  EXPECT_LE(282 + imageWidth(left) * 0.7f, 330);
  EXPECT_GE(470, 330 + imageWidth(button) * 0.7f);
  EXPECT_LE(470 + imageWidth(right) * 0.7f, 800);
  // The title is centred at y 100 at full scale, above the first button at 200.
  EXPECT_LE(100 + imageHeight(title) / 2.0f, 200);
  EXPECT_LE(imageWidth(title), 800);
  // The highlight sits 2 and 3 units up and left of the face and covers it.
  Image glow = loadImage(assetPath("images/buttonhighlight.png"));
  EXPECT_GE(imageWidth(glow) * 0.98f * 0.7f - 2, imageWidth(button) * 0.7f - 1);
  EXPECT_GE(imageHeight(glow) * 0.7f - 3, imageHeight(button) * 0.7f - 1);
}

TEST(ImageLayout, PanelPiecesJoin) {
  SKIP_WITHOUT_ASSETS();
  Pixmap top = loadPixmap(assetPath("images/containertop.png"));
  Pixmap sides = loadPixmap(assetPath("images/containersides.png"));
  Pixmap top2 = loadPixmap(assetPath("images/containertop2.png"));
  Pixmap sides2 = loadPixmap(assetPath("images/containersides2.png"));
  ASSERT_TRUE(top && sides && top2 && sides2);
  EXPECT_EQ(top->width(), sides->width());
  EXPECT_EQ(top2->width(), sides2->width());
  EXPECT_EQ(top->width(), top2->width());
  // Sides are stretched up to four times: every row must be the same, and the top's last row must
  // carry on where the side begins.
  for (const Pixmap& p : {sides, sides2})
    for (int y = 1; y < p->height(); y++)
      for (int x = 0; x < p->width(); x += 7)
        ASSERT_EQ(p->readPixel(x, y), p->readPixel(x, 0)) << x << "," << y;
  for (int x = 0; x < top->width(); x += 3) {
    bool topLit = (top->readPixel(x, top->height() - 1) >> 24) > 128;
    bool sideLit = (sides->readPixel(x, 0) >> 24) > 128;
    EXPECT_EQ(topLit, sideLit) << x;
  }
  // In the ranking-points panel the side (scaled 4 about its centre at 300) reaches the top edge's
  // band (scaled 0.5 about its centre at 170), so the frame shows no gap.
  EXPECT_LE(300 - sides->height() * 4 / 2.0f, 170 + top->height() * 0.5f / 2);
}

float saturation(const Pixmap& p) {
  double sum = 0, weight = 0;
  for (int y = 0; y < p->height(); y++)
    for (int x = 0; x < p->width(); x++) {
      std::uint32_t c = p->readPixel(x, y);
      int a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
      int hi = std::max({r, g, b}), lo = std::min({r, g, b});
      sum += (hi - lo) * a;
      weight += a;
    }
  return weight > 0 ? static_cast<float>(sum / weight) : 0.0f;
}

TEST(ImageLayout, LockedIconsAreGreyedAndEachIconIsItsOwn) {
  SKIP_WITHOUT_ASSETS();
  std::uint32_t previous = 0;
  for (char c = 'A'; c <= 'T'; c++) {
    SCOPED_TRACE(std::string(1, c));
    Pixmap on = loadPixmap(assetPath(std::string("ach/") + c + "1.png"));
    Pixmap off = loadPixmap(assetPath(std::string("ach/") + c + "2.png"));
    ASSERT_TRUE(on && off);
    EXPECT_EQ(on->width(), off->width());
    EXPECT_GT(saturation(on), 15.0f);
    EXPECT_LT(saturation(off), saturation(on) * 0.2f);
    // a crude fingerprint of the symbol: icons must differ from their neighbour in the list
    std::uint32_t print = 0;
    for (int y = 8; y < on->height() - 8; y += 3)
      for (int x = 8; x < on->width() - 8; x += 3) {
        std::uint32_t p = on->readPixel(x, y);
        print = print * 31 + (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) > 300);
      }
    EXPECT_NE(print, previous);
    previous = print;
  }
}

}  // namespace
