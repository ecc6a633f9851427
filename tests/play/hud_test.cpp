/*
 * Checks what the game draws over the arena: status lines, fade and pause screen. Nothing is shown
 * on a real display; a test sets fields of a running game, calls Update for one frame and searches
 * the recorded draws for the text or rectangle it expects. The records last until they are
 * cleared, so a test reads them before it draws the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_testutil.h"

namespace {

class HudTest : public ::testing::Test {
 protected:
  // The order matters: the game has to exist before its arena can be emptied, and the lone enemy
  // has to stand there before the clock runs, or the wave could end. Clock 31 lies past the warp,
  // so its fade no longer covers the screen.
  void SetUp() override {
    playtest::resetWorld();
    // Static, so the fonts are loaded once and shared by all tests in the process.
    static ImageFont small = loadImageFont("incbin::QM01.TTF", 20, kFontSmooth | kFontBold);
    static ImageFont big = loadImageFont("incbin::QM01.TTF", 40, kFontSmooth | kFontBold);
    normalFont = small;
    bigFont = big;
    g = playtest::startedGame(0);
    playtest::holdWave(*g);
    playtest::runUntilClock(*g, 31);
  }
  void TearDown() override { g->freeall(); }
  std::vector<DrawRecord> texts() {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : recordedDraws())
      if (r.kind == DrawKind::Text) out.push_back(r);
    return out;
  }
  // Valid until the next draw.
  const DrawRecord* find(const std::string& prefix) {
    for (const DrawRecord& r : recordedDraws())
      if (r.kind == DrawKind::Text && r.text.rfind(prefix, 0) == 0) return &r;
    return nullptr;
  }
  // One frame drawn from scratch.
  void frame() {
    // Clearing comes first, so that the records left after Update belong to this frame alone.
    clearRecordedDraws();
    g->Update();
  }
  std::shared_ptr<game> g;
};

// Seconds are padded to two digits and minutes are not, so 3 and 7 read 3:07.
TEST_F(HudTest, TimeReadsMinutesAndTwoDigitSeconds) {
  struct Case {
    int minutes, seconds;
    const char* text;
  };
  for (const Case c : {Case{3, 7, "TIME: 3:07"}, Case{3, 42, "TIME: 3:42"}, Case{12, 5, "TIME: 12:05"}}) {
    g->Minutes = c.minutes;
    g->Seconds = c.seconds;
    // Restarts the count towards the next second, so the clock does not change between setting it
    // and drawing it.
    g->timeTicker = 0;
    frame();
    const DrawRecord* r = find("TIME: ");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, c.text);
    EXPECT_FLOAT_EQ(r->x, 10);
    EXPECT_FLOAT_EQ(r->y, 30);
    EXPECT_FLOAT_EQ(r->scaleX, 0.5f);
  }
}

// The score is larger than 32 bits can hold, and lives are printed as they are, even below zero.
// At multiplier 10 the countdown gives way to the maximum message.
TEST_F(HudTest, LinesInOrderAndTheMultiplierCountdown) {
  g->score = 12345678901LL;
  g->lives = -1;
  frame();
  std::vector<std::string> order;
  for (const DrawRecord& r : texts()) order.push_back(r.text);
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(order[0], "SCORE: 12345678901");
  EXPECT_EQ(order[1].rfind("TIME: ", 0), 0u);
  EXPECT_EQ(order[2], "MULTI: 1");
  EXPECT_EQ(order[3], "LIVES: -1");
  EXPECT_EQ(order[4], "NEXT MULTI: 100");
  EXPECT_EQ(order[5], "WAVE: 1");
  EXPECT_EQ(find("FPS: "), nullptr);

  g->multiplier = 10;
  FPSCounter = 1;
  frame();
  EXPECT_NE(find("MULTIPLIER MAX!"), nullptr);
  EXPECT_EQ(find("NEXT MULTI: "), nullptr);
  EXPECT_NE(find("FPS: "), nullptr);
}

TEST_F(HudTest, CentredLinesAreCentredOnBothAxes) {
  frame();
  const DrawRecord* r = find("WAVE: ");
  ASSERT_NE(r, nullptr);
  // Text is measured in the current font, so the one used for the line has to be selected first.
  setFont(normalFont);
  ASSERT_GT(textWidth("WAVE: 1"), 0);
  // Halving is done in whole pixels before scaling, so an odd width loses half a pixel. The
  // expected value must round the same way.
  const float w = static_cast<float>(textWidth("WAVE: 1") / 2) * 0.5f;
  const float h = static_cast<float>(textHeight() / 2) * 0.5f;
  EXPECT_FLOAT_EQ(r->x, 400 - w);
  EXPECT_FLOAT_EQ(r->y, 10 - h);
}

// Reset starts the warp again, and after 20 frames the black cover is fully opaque.
TEST_F(HudTest, FadeCoversTheDisplayWhileTheWarpRuns) {
  frame();
  EXPECT_EQ(fadeAlpha, 0);
  g->Reset();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_NEAR(fadeAlpha, 1, 1e-6f);
  const DrawRecord* cover = nullptr;
  // The cover is recognised by its look, no red and full width; if several match, the last one
  // drawn is kept.
  for (const DrawRecord& rec : recordedDraws())
    if (rec.kind == DrawKind::Rect && rec.r == 0 && rec.w == 800) cover = &rec;
  ASSERT_NE(cover, nullptr);
  EXPECT_FLOAT_EQ(cover->h, 600);
  EXPECT_FLOAT_EQ(cover->alpha, 1);
}

// Both factors come to 1.28, from 1024 / 800 and 768 / 600. The text is centred on 512, 384, with
// its scaled half size subtracted.
TEST_F(HudTest, PauseScreenOnALargerDisplay) {
  Graphics3D(1024, 768, 32, 2, 60);
  screenwidth = 1024;
  screenheight = 768;
  xScale = 1024 / 800.0f;
  yScale = 768 / 600.0f;
  paused = 1;
  frame();
  const DrawRecord* r = find("Paused");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->scaleX, 1.28f);
  EXPECT_FLOAT_EQ(r->scaleY, 1.28f);
  setFont(bigFont);
  EXPECT_FLOAT_EQ(r->x, 512 - static_cast<float>(textWidth("Paused") / 2) * 1.28f);
  EXPECT_FLOAT_EQ(r->y, 384 - static_cast<float>(textHeight() / 2) * 1.28f);
  EXPECT_NE(find("Press ESC to resume"), nullptr);
  EXPECT_NE(find("Press Q to quit"), nullptr);
  Graphics3D(800, 600, 32, 2, 60);
}

}  // namespace
