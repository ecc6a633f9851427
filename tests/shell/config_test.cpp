/*
 * Checks how configuration text becomes settings and how the score page address is built from
 * them. Parsing fills a GameConfig, which has to be stored in the global gameConfig before
 * buildScoreServerPage reads it.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/globals.h"
#include "temp_folder.h"

namespace {

TEST(ScoreServerPage, HostThenTheFixedPath) {
  gameConfig = parseConfig("scoreHost = scores.example.org:8080\n");
  buildScoreServerPage();
  EXPECT_EQ(scoreServerPage, "scores.example.org:8080/members/tamsin/PRISMBOLT.php");
  gameConfig = parseConfig("");
  buildScoreServerPage();
  EXPECT_EQ(scoreServerPage, "");
  // Capture starts before parsing, so a warning from either step is caught; it has to name the
  // offending key.
  testing::internal::CaptureStderr();
  gameConfig = parseConfig("scoreHost = evil.org/x?y=1\n");
  buildScoreServerPage();
  EXPECT_EQ(scoreServerPage, "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("scoreHost"), std::string::npos);
  gameConfig = GameConfig{};
}

TEST(Config, KeyValueLinesWithCommentsAndDefaults) {
  GameConfig d = parseConfig("");
  EXPECT_EQ(d.scoreHost, "");
  EXPECT_EQ(d.scorePassword, "tovar7");
  EXPECT_EQ(d.winnersPage, "");
  EXPECT_EQ(d.winnersPassword, "ZUMQ");
  // Spaces, carriage returns and trailing comments are stripped, and unusable lines are skipped.
  // The last key has an empty value, which replaces its default instead of falling back to it.
  GameConfig c = parseConfig(
      "# score server\r\n"
      "  scoreHost=127.0.0.1:9000  # loopback\r\n"
      "scorePassword = s3cret\n"
      "winnersPage = example.org/winner.htm\n"
      "unknown = 1\n"
      "no equals sign\n"
      "winnersPassword =");
  EXPECT_EQ(c.scoreHost, "127.0.0.1:9000");
  EXPECT_EQ(c.scorePassword, "s3cret");
  EXPECT_EQ(c.winnersPage, "example.org/winner.htm");
  EXPECT_EQ(c.winnersPassword, "");
}

TEST(Config, MissingFileGivesTheDefaults) {
  TempFolder folder;
  EXPECT_EQ(loadConfig(folder.file("PB3D.cfg")).scorePassword, "tovar7");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next load.
  std::ofstream(folder.file("PB3D.cfg")) << "scorePassword = other\n";
  EXPECT_EQ(loadConfig(folder.file("PB3D.cfg")).scorePassword, "other");
}

}  // namespace
