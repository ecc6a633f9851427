#include "frontend/imagebutton.h"

#include "frontend_testutil.h"

namespace {

using namespace fronttest;

class ImageButton : public FrontEnd {
 protected:
  // A menu button at (300, 200): its box runs from x 300 to 440 and y 200 to 242.
  // Made after the fixture has loaded the button images, which Create takes up.
  std::shared_ptr<imageButton> b;
  void SetUp() override {
    FrontEnd::SetUp();
    b = imageButton::Create(300, 200, 0.7f, 0, 0, "Play", 1, 0);
  }

  // Images drawn with the button's highlight image since the last clear.
  int glowDraws() {
    int n = 0;
    for (const DrawRecord& r : recordedDraws())
      if (r.kind == DrawKind::Image && r.image == b->HighlightImage && r.alpha > 0) ++n;
    return n;
  }
};

TEST_F(ImageButton, FadesInOverTwentyUpdatesWithItsLabel) {
  pointAt(0, 0);
  b->draw(0, 0);
  for (const DrawRecord& r : recordedDraws()) EXPECT_EQ(r.alpha, 0) << r.text;
  for (int i = 0; i < 19; ++i) b->update(0, 0);
  EXPECT_LT(b->buttonalpha, 1);
  b->update(0, 0);
  EXPECT_FLOAT_EQ(b->buttonalpha, 1);
  clearRecordedDraws();
  b->draw(0, 0);
  ASSERT_TRUE(drew("Play"));
  for (const DrawRecord& r : recordedDraws()) EXPECT_FLOAT_EQ(r.alpha, 1);
  EXPECT_EQ(getFont(), bigFont);
}

TEST_F(ImageButton, BoxEdgesCountAndTheMouseIsOnePixelWide) {
  struct Case {
    float x, y;
    int highlighted;
  };
  const Case cases[] = {
      {440, 242, 1},  // bottom-right corner
      {299, 210, 1},  // one pixel left: the 1 x 1 mouse box touches the edge
      {350, 199, 1},  // one pixel above
      {298, 210, 0}, {441, 210, 0}, {350, 243, 0},
  };
  for (const Case& c : cases) {
    pointAt(c.x, c.y);
    b->update(0, 0);
    EXPECT_EQ(b->ishighlighted, c.highlighted) << c.x << "," << c.y;
    EXPECT_EQ(b->hasplayed, c.highlighted);
  }
}

TEST_F(ImageButton, ReactsOverTheStandardBoxWhateverItsFace) {
  b->image = leftArrowImage;  // 40 by 40, much smaller than the box
  b->HighlightImage = nullptr;
  pointAt(430, 235);
  b->update(0, 0);
  EXPECT_EQ(b->ishighlighted, 1);
  b->draw(0, 0);
  for (const DrawRecord& r : recordedDraws()) {
    if (r.kind == DrawKind::Image) {
      EXPECT_EQ(r.image, leftArrowImage) << "no glow without a highlight image";
    }
  }
}

TEST_F(ImageButton, GlowRisesFromTheSecondUpdateAndFirstShowsOnTheSixth) {
  pointAt(350, 220);
  const float expected[] = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
  for (int frame = 1; frame <= 6; ++frame) {
    b->update(0, 0);
    EXPECT_NEAR(b->highlightstrength, expected[frame - 1], 1e-5) << frame;
    clearRecordedDraws();
    b->draw(0, 0);
    EXPECT_EQ(glowDraws(), frame == 6 ? 1 : 0) << frame;
  }
  // Leaving: the glow falls but is no longer drawn.
  pointAt(0, 0);
  b->update(0, 0);
  b->update(0, 0);
  EXPECT_NEAR(b->highlightstrength, 0.25f, 1e-5);
  clearRecordedDraws();
  b->draw(0, 0);
  EXPECT_EQ(glowDraws(), 0);
}

TEST_F(ImageButton, ClickNeedsHighlightAndHeldButtonAndActsOnce) {
  holdLeft(true);
  pointAt(0, 0);
  b->update(0, 0);
  EXPECT_FALSE(buttonClicked(*b)) << "held elsewhere";
  pointAt(350, 220);
  b->update(0, 0);
  EXPECT_TRUE(buttonClicked(*b));
  EXPECT_FALSE(buttonClicked(*b)) << "the flush releases the held button";
  takeInput();
  b->update(0, 0);
  EXPECT_FALSE(buttonClicked(*b)) << "still held through the flush";
}

TEST_F(ImageButton, PressTakesACountedPressMadeElsewhere) {
  pointAt(0, 0);
  holdLeft(true);
  holdLeft(false);
  b->update(0, 0);
  EXPECT_FALSE(buttonPressed(*b));  // not highlighted: the press stays counted
  pointAt(350, 220);
  b->update(0, 0);
  EXPECT_TRUE(buttonPressed(*b));
  EXPECT_FALSE(buttonPressed(*b));
}

}  // namespace
