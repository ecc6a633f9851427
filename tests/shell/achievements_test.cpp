/*
 * Checks the unlock state from its text form through to the notices on screen. The text setting is
 * parsed into an array of flags and written back from it; an award sets one flag, puts a notice at
 * the front of the shared list and saves the flags to the settings row. Each notice then fades
 * through its own update calls until it leaves the list. Flags, notices, fonts and scale are
 * process-wide, so the tests set the ones they depend on before acting.
 */
#include "shell/achievements.h"

#include <gtest/gtest.h>

#include "platform/draw2d.h"
#include "shell/AchievementLogo.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "temp_folder.h"

namespace {

TEST(AchievementFlags, ParsedFromTheText) {
  struct Case {
    const char* text;
    const char* flags;  // the expected flags, one digit each
  };
  const Case cases[] = {
      {"10000000000000000001", "10000000000000000001"},
      {"01", "01000000000000000000"},                   // the missing flags read 0
      {"x1a0000000000000002", "01000000000000000020"},  // a non-digit reads 0
      {"", "00000000000000000000"},
  };
  // A digit keeps its value rather than being cut to 0 or 1: the third text has 19 characters, its
  // closing 2 lands at index 18, and index 19 is filled with 0.
  for (const auto& c : cases) {
    achievements = c.text;
    parseAchievementFlags();
    for (int i = 0; i < kAchievementCount; ++i)
      EXPECT_EQ(achievementFlags[i], c.flags[i] - '0') << c.text << " index " << i;
  }
}

TEST(AchievementFlags, SerialisedAsTwentyDigits) {
  achievements = std::string("1");  // assigning the bare literal trips GCC 12's bogus -Wrestrict at -O3
  parseAchievementFlags();
  achievementsToString();
  EXPECT_EQ(achievements, "10000000000000000000");
  achievementFlags.fill(1);
  achievementFlags[5] = 0;
  achievementsToString();
  EXPECT_EQ(achievements, "11111011111111111111");
}

// Gives each award test cleared flags, an empty notice list and a database file in its own folder.
class Awards : public ::testing::Test {
 protected:
  void SetUp() override {
    applyDefaultSettings();
    achievementFlags.fill(0);
    achievementNotices.clear();
    ASSERT_TRUE(openDatabase(folder.file("PB3D.dtb")));
    ASSERT_TRUE(initDatabase());
  }
  // The folder member is destroyed only after TearDown, so the database is closed while that
  // object still exists.
  void TearDown() override {
    database->close();
    database.reset();
    achievementNotices.clear();
  }
  // A missing row gives an empty string, which fails the comparison instead of reading a record
  // that is not there.
  std::string storedAchievements() {
    auto q = database->executeQuery("SELECT achievements FROM setupData WHERE id=1");
    return q->nextRow() ? q->rowRecord().value(0).getString() : "";
  }
  TempFolder folder;
};

TEST_F(Awards, OnceWithItsNoticeAtTheFrontAndSaved) {
  awardAchievement(3);
  EXPECT_EQ(achievementFlags[3], 1);
  ASSERT_EQ(achievementNotices.size(), 1u);
  EXPECT_EQ(achievementNotices.first()->atype, 3);
  EXPECT_EQ(storedAchievements(), "00010000000000000000");

  // The marker text can only survive if the second award writes nothing; a save would replace it
  // with digits.
  database->executeQuery("UPDATE setupData SET achievements='changed'");
  awardAchievement(3);  // already unlocked: no notice, no save
  EXPECT_EQ(achievementNotices.size(), 1u);
  EXPECT_EQ(storedAchievements(), "changed");

  // A new award rewrites the whole text from the flags, so the marker goes and indexes 3 and 17
  // both read 1.
  awardAchievement(17);
  ASSERT_EQ(achievementNotices.size(), 2u);
  EXPECT_EQ(achievementNotices.first()->atype, 17);
  EXPECT_EQ(achievementNotices.last()->atype, 3);
  EXPECT_EQ(storedAchievements(), "00010000000000000100");
}

TEST(AchievementLogo, LivesThreeHundredAndTwoFrames) {
  auto logo = AchievementLogo::Create(7);
  EXPECT_EQ(logo->atype, 7);
  EXPECT_EQ(logo->alpha, 0);
  EXPECT_EQ(logo->fadein, 1);
  int calls = 0;
  int turnedAt = 0;
  // The call that returns nonzero ends the loop uncounted, hence calls + 1 below. The fade in
  // takes about 100 calls, and the remaining 200 or so bring alpha down to -1.
  while (logo->update() == 0) {
    ++calls;
    if (logo->fadein == 0 && turnedAt == 0) turnedAt = calls;
    ASSERT_LT(calls, 1000);
  }
  EXPECT_EQ(calls + 1, 302);
  EXPECT_GE(turnedAt, 99);
  EXPECT_LE(turnedAt, 101);
  EXPECT_LE(logo->alpha, -1);
}

TEST(AchievementNotices, StackUpwardsAndLeaveWhenFaded) {
  buildAchievementTables();
  registerBuiltInFiles();
  normalFont = loadImageFont("incbin::QM01.TTF", 20, 5);
  xScale = 1;
  yScale = 1.5f;
  achievementNotices.clear();
  auto older = AchievementLogo::Create(0);
  auto newer = AchievementLogo::Create(1);
  achievementNotices.addFirst(older);
  achievementNotices.addFirst(newer);
  // One more update ends this fade. The local pointer keeps the notice readable after it has left
  // the list.
  older->alpha = -0.995f;
  older->fadein = 0;
  clearRecordedDraws();
  updateAchievementNotices();
  EXPECT_EQ(newer->y, 0);
  EXPECT_EQ(older->y, -120);
  ASSERT_EQ(achievementNotices.size(), 1u);
  EXPECT_EQ(achievementNotices.first(), newer);

  // The newest sits lowest: a black 200 by 80 box from 520 virtual units down, then its texts.
  const auto& draws = recordedDraws();
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[0].kind, DrawKind::Rect);
  EXPECT_FLOAT_EQ(draws[0].y, 520 * 1.5f);
  EXPECT_FLOAT_EQ(draws[0].w, 200);
  EXPECT_FLOAT_EQ(draws[0].h, 120);
  EXPECT_EQ(draws[0].r + draws[0].g + draws[0].b, 0);
  EXPECT_EQ(draws[1].text, "Achievement Unlocked!");
  EXPECT_FLOAT_EQ(draws[1].x, 10);
  EXPECT_EQ(draws[2].text, "Hard Man");
  EXPECT_EQ(getFont(), bigFont);
  achievementNotices.clear();
  normalFont.reset();
}

TEST(AchievementTables, NamesAndDescriptions) {
  buildAchievementTables();
  EXPECT_EQ(achievementNames[0], "Casual");
  EXPECT_EQ(achievementNames[19], "Race Driver");
  EXPECT_EQ(achievementDescriptions[14], "Score Over 20,000,000 In Normal Difficulty ");
  EXPECT_EQ(achievementDescriptions[15], "Score Over 60,000,000 In Insane Difficulty ");
  EXPECT_EQ(achievementDescriptions[13],
            "Clear The Game Without Dying Or Commiting Suicude In Normal Difficulty");
}

}  // namespace
