/*
 * Steps single tutorial lines through do_ and judges them by its return value and the one draw
 * record left per call. The fixture rebuilds the play world, with sound on and a channel
 * allocated, so that the beep can be followed through computerChannel. Scale and pause are globals
 * that the tests change, so TearDown puts them back.
 */
#include "play/tutorialtext.h"

#include <gtest/gtest.h>

#include "game_testutil.h"

namespace {

class TutorialTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playtest::resetWorld();
    static ImageFont font = loadImageFont("incbin::QM01.TTF", 20);
    normalFont = font;
    setFont(font);
    sound = 1;
    computerChannel = allocChannel();
  }
  void TearDown() override {
    paused = 0;
    xScale = yScale = 1;
  }
  // One do_ from a clean record; the line's text record.
  int frame(tutorialText& line, DrawRecord& drawn) {
    clearRecordedDraws();
    const int r = line.do_();
    EXPECT_EQ(recordedDraws().size(), 1u);
    // EXPECT_EQ does not stop the test, and back() on an empty list would be undefined.
    if (!recordedDraws().empty()) drawn = recordedDraws().back();
    return r;
  }
};

TEST_F(TutorialTextTest, LifeTwentyStaysOpaqueThenFadesOverTenFrames) {
  auto line = tutorialText::Create(400, 490, 0.8f, 20, "Movement!");
  DrawRecord drawn{};
  int frames = 0;
  int lastOpaque = 0;
  for (int r = 0; r == 0 && frames < 300;) {
    r = frame(*line, drawn);
    ++frames;
    if (drawn.alpha == 1) lastOpaque = frames;
    EXPECT_EQ(drawn.text, "Movement!");
  }
  // Life drops by about 0.1 a frame and alpha is full while life is 1 or more: 20 reaches 1 after
  // some 190 frames and 0 after some 200. The ranges leave a frame for float rounding.
  EXPECT_GE(lastOpaque, 189);
  EXPECT_LE(lastOpaque, 190);
  EXPECT_GE(frames, 199);  // drawn on its last frame too
  EXPECT_LE(frames, 201);
  EXPECT_FLOAT_EQ(drawn.alpha, 0);
}

TEST_F(TutorialTextTest, PausedLineKeepsItsLifeAndIsStillDrawn) {
  auto line = tutorialText::Create(400, 490, 0.8f, 0.5f, "Paused");
  DrawRecord drawn{};
  frame(*line, drawn);
  const float life = line->life;
  paused = 1;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(frame(*line, drawn), 0);
  // A life of 0.5 is already in the fade, where alpha equals life, so a pause that let life run on
  // would show in both values.
  EXPECT_FLOAT_EQ(line->life, life);
  EXPECT_FLOAT_EQ(drawn.alpha, life);
}

TEST_F(TutorialTextTest, EachNewLineRestartsTheBeep) {
  const Channel first = computerChannel;
  tutorialText::Create(400, 450, 1, 20, "How To Play!");
  const Channel second = computerChannel;
  tutorialText::Create(400, 490, 0.8f, 60, "next");
  EXPECT_NE(second, first);
  EXPECT_NE(computerChannel, second);
  sound = 0;
  const Channel third = computerChannel;
  tutorialText::Create(400, 520, 0.8f, 60, "silent");
  EXPECT_EQ(computerChannel, third);
}

TEST_F(TutorialTextTest, SizeScalesBothWaysAroundTheCentre) {
  xScale = 1.25f;
  yScale = 1.5f;
  auto line = tutorialText::Create(500, 600, 2, 20, "OK! :)");
  DrawRecord drawn{};
  frame(*line, drawn);
  EXPECT_FLOAT_EQ(drawn.scaleX, 2.5f);
  EXPECT_FLOAT_EQ(drawn.scaleY, 3);
  EXPECT_NEAR((drawn.minX + drawn.maxX) / 2, 500, 3);
  EXPECT_NEAR((drawn.minY + drawn.maxY) / 2, 600, 3);
}

}  // namespace
