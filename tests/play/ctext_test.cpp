/*
 * Checks how floating texts rise, age, fade and scale, and which font they get. Update() moves and
 * ages a text, and paint() draws it; the drawing tests paint and then read the newest recorded
 * draw. The scale, font and pause flag are globals, so the fixture sets them up before each test
 * and resets them afterwards.
 */
#include "play/ctext.h"

#include <gtest/gtest.h>

#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/stream.h"
#include "shell/globals.h"

namespace {

class FloatingTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xScale = 1.28f;
    yScale = 1.28f;
    // The built-in files must be registered before loadImageFont() asks for one of them by name.
    for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
    savedFont_ = normalFont;
    normalFont = loadImageFont("incbin::QM01.TTF", 20);
    clearRecordedDraws();
  }
  void TearDown() override {
    normalFont = savedFont_;
    paused = 0;
    xScale = 0;
    yScale = 0;
  }
  // Call this only after something was painted; back() on an empty record is undefined.
  static const DrawRecord& lastDraw() { return recordedDraws().back(); }
  ImageFont savedFont_;
};

TEST_F(FloatingTextTest, RisingTextStartsTwentyUnitsUp) {
  auto t = cText::Create(400, 300, 1, 1, "+ 100");
  EXPECT_EQ(t->y, 280);
  t->Update();
  // The text rises half a unit per update, from 300 - 20 = 280 to 279.5.
  EXPECT_EQ(t->y, 279.5f);
  auto still = cText::Create(400, 300, 0, 1, "Wave 1");
  still->Update();
  EXPECT_EQ(still->y, 300);
}

TEST_F(FloatingTextTest, PausedTextStandsStill) {
  auto t = cText::Create(400, 300, 1, 1, "x");
  paused = 1;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(t->Update(), 0);
  EXPECT_EQ(t->life, 3);
  EXPECT_EQ(t->y, 280);
}

TEST_F(FloatingTextTest, PaintedSixtyOneTimes) {
  TList<cText> texts;
  texts.addLast(cText::Create(400, 300, 1, 2, "Cool!"));
  int paints = 0;
  for (int frame = 0; frame < 100 && !texts.empty(); ++frame) {
    for (auto it = texts.begin(); it != texts.end(); ++it) {
      // Painting comes before Update(), so the frame in which the text ends is still painted.
      it->paint();
      ++paints;
      if (it->Update() == 1) it.remove();
    }
  }
  EXPECT_EQ(paints, 61);
  auto image = cText::Create(0, 0, 0, 1, "", {}, loadImage(createPixmap(4, 4)));
  EXPECT_EQ(image->life, 2.5f);
  // n starts at 1 to count the final update, the one that returns 1. Both totals fit a loss of
  // 0.05 per update: 3 / 0.05 + 1 = 61 and 2.5 / 0.05 + 1 = 51.
  int n = 1;
  while (image->Update() == 0) ++n;
  EXPECT_EQ(n, 51);
}

TEST_F(FloatingTextTest, SizeScalesTheDrawing) {
  struct Case {
    float size, scale;
  } cases[] = {{2, 1.28f}, {5, 2.5f * 1.28f}};
  for (const Case& c : cases) {
    auto t = cText::Create(100, 50, 0, c.size, "Suicide");
    t->paint();
    const DrawRecord& d = lastDraw();
    EXPECT_EQ(d.kind, DrawKind::Text);
    EXPECT_EQ(d.text, "Suicide");
    EXPECT_FLOAT_EQ(d.scaleX, c.scale);
    EXPECT_FLOAT_EQ(d.scaleY, c.scale);
    EXPECT_FLOAT_EQ(d.alpha, 1);
  }
  // Fading: alpha follows life below 1.
  auto t = cText::Create(100, 50, 0, 2, "x");
  t->life = 0.4f;
  t->paint();
  EXPECT_FLOAT_EQ(lastDraw().alpha, 0.4f);
  // paint() must put the global alpha back to 1, or later drawing would be faded too.
  EXPECT_EQ(getAlpha(), 1);
}

TEST_F(FloatingTextTest, EmptyFontMeansNormalFont) {
  auto t = cText::Create(0, 0, 1, 1, "a");
  EXPECT_EQ(t->f, normalFont);
  const ImageFont other = loadImageFont("incbin::QM01.TTF", 40);
  auto big = cText::Create(0, 0, 1, 1, "a", other);
  EXPECT_EQ(big->f, other);
}

TEST_F(FloatingTextTest, ImageTextGrowsFromItsSecondFrame) {
  auto t = cText::Create(200, 100, 0, 1, "", {}, loadImage(createPixmap(4, 4)));
  t->paint();
  const float first = lastDraw().scaleX;
  EXPECT_FLOAT_EQ(first, 1.28f / 2);
  EXPECT_FLOAT_EQ(lastDraw().x, 256);
  t->paint();
  // No Update() runs between the two paints, so paint() itself adds the 0.02 of growth, before the
  // screen scale is applied.
  EXPECT_NEAR(lastDraw().scaleX - first, 0.02f * 1.28f, 1e-5);
}

}  // namespace
