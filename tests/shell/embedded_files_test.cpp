/*
 * Checks the table of built-in files by position, since the levels are found in wave order with
 * the font after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/embedded.h"

TEST(EmbeddedFiles, FiftyLevelsThenTheFont) {
  const auto& files = builtInFiles();
  ASSERT_EQ(files.size(), 51u);
  for (int i = 0; i < 50; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Levels\\w%02d.pb", i + 1);
    EXPECT_EQ(std::string(files[i].name), name);
    EXPECT_GE(files[i].size, 143u) << name;
    EXPECT_LE(files[i].size, 225u) << name;
    // Reads one element past the counted size, which is valid only because the NUL is stored but
    // not counted.
    EXPECT_EQ(files[i].data[files[i].size], 0) << "each file is followed by a NUL";
  }
  EXPECT_EQ(std::string(files[50].name), "QM01.TTF");
  // A TrueType file starts with the sfnt version 0x00010000.
  ASSERT_GT(files[50].size, 10000u);
  EXPECT_EQ(files[50].data[0], 0);
  EXPECT_EQ(files[50].data[1], 1);
}
