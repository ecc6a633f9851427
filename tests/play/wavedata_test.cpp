/*
 * Feeds level texts to waveData through registered embedded files and checks how their 71 lines
 * become fields. Made-up levels pin down line endings, number formats, missing or extra lines and
 * the limits on counts, while the built-in levels show that real data comes through unchanged. A
 * registered name and its bytes have to stay valid while a stream reads them, which readLevel
 * takes care of.
 */
#include "play/wavedata.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/stream.h"

namespace {

// Registers text under a fresh embedded name and reads it as a level file.
std::shared_ptr<waveData> readLevel(const std::string& text, int thiswave = 0) {
  // A deque leaves its elements in place on push_back, so the data pointers registered earlier
  // stay valid; a vector could move the strings. Its growing size also makes each name new, so one
  // level does not replace another.
  static std::deque<std::string> keep;  // embedded data must outlive the run
  keep.push_back(text);
  const std::string name = "test\\level" + std::to_string(keep.size()) + ".pb";
  registerEmbeddedFile(name, reinterpret_cast<const unsigned char*>(keep.back().data()), keep.back().size());
  return waveData::Create(openReadStream("incbin::" + name), thiswave);
}

// 71 lines, line k holding k (a distinct value per field), joined by sep.
std::string numberedLines(const std::string& sep, int count = waveData::kLines, bool finalEnd = false) {
  std::string s;
  for (int k = 1; k <= count; ++k) {
    s += std::to_string(k);
    if (k < count || finalEnd) s += sep;
  }
  return s;
}

// Comparing the raw bytes covers the whole record without a list of its fields.
bool sameRecord(const waveData& a, const waveData& b) {
  return std::memcmp(&a, &b, sizeof(waveData)) == 0;
}

TEST(WaveDataTest, LineEndingsReadAlike) {
  auto lf = readLevel(numberedLines("\n"));
  EXPECT_TRUE(sameRecord(*lf, *readLevel(numberedLines("\r\n"))));
  EXPECT_TRUE(sameRecord(*lf, *readLevel(numberedLines("\n", waveData::kLines, true))));
  EXPECT_TRUE(sameRecord(*lf, *readLevel(numberedLines("\r\n", waveData::kLines, true))));
}

// Since line k holds k, a field that reads the wrong line shows that line's number. The wave index
// is no part of the text: it comes from the second argument, here 7.
TEST(WaveDataTest, LinesGoToFieldsByPosition) {
  auto w = readLevel(numberedLines("\n"), 7);
  EXPECT_EQ(w->thiswave, 7);
  EXPECT_EQ(w->thisCheckpoint, 1);
  EXPECT_EQ(w->enemyBulletSpeed, 2);
  EXPECT_EQ(w->numberOfRescuables, 4);
  EXPECT_EQ(w->gruntNumber, 5);
  EXPECT_EQ(w->invincibleNumber, 5);  // 12 is more than any level holds
  EXPECT_EQ(w->evilLauncherFiringRate, 31);
  EXPECT_EQ(w->straightFiringRate, 58);
  EXPECT_EQ(w->shurikenSpeed, 66);
  EXPECT_EQ(w->gruntImage, 69);
  EXPECT_EQ(w->wobblyImage, 70);
  EXPECT_EQ(w->evilRescuableSpeed, 71);
}

// The text of one line and what its field reads.
struct LineCase {
  int line;
  const char* text;
  double expected;
};

class WaveDataLineTest : public ::testing::TestWithParam<LineCase> {};

// Maps just the lines that the cases below use. A case for another line gets -12345, which none of
// them expects, so it fails until the line is added here.
double fieldOf(const waveData& w, int line) {
  switch (line) {
    case 1:
      return w.thisCheckpoint;
    case 2:
      return w.enemyBulletSpeed;
    case 5:
      return w.gruntNumber;
    case 6:
      return w.gruntSpeed;
    case 31:
      return w.evilLauncherFiringRate;
    case 53:
      return w.tripleRingNumber;
    case 69:
      return w.gruntImage;
    default:
      return -12345;
  }
}

TEST_P(WaveDataLineTest, ConvertsByTheLinesType) {
  const LineCase& c = GetParam();
  // The other lines hold 9, so a read from a neighbouring line gives 9 instead of the expected
  // value. Line numbers start at 1, the vector at 0.
  std::vector<std::string> lines(waveData::kLines, "9");
  lines[c.line - 1] = c.text;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  auto w = readLevel(text);
  EXPECT_FLOAT_EQ(fieldOf(*w, c.line), c.expected) << "line " << c.line << " \"" << c.text << "\"";
}

// Leading blanks and trailing text are ignored, and text without a number reads as 0. A dollar
// sign marks hexadecimal ($1F is 31) and a percent sign binary (%101 is 5). Integer fields drop
// the fraction, so 40.9 gives 40, and a value too large for int stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, WaveDataLineTest,
                         ::testing::Values(LineCase{1, "0 ", 0}, LineCase{53, "0.1", 0},
                                           LineCase{6, "1.5", 1.5}, LineCase{31, "150", 150},
                                           LineCase{31, "40.9", 40}, LineCase{5, "  12abc", 12},
                                           LineCase{1, "-3", -3}, LineCase{1, "$1F", 31},
                                           LineCase{5, "%101", 5}, LineCase{5, "", 0}, LineCase{5, "x7", 0},
                                           LineCase{2, "2.5e1", 25}, LineCase{2, " .5", 0.5},
                                           LineCase{2, "abc", 0}, LineCase{31, "1e30", 2147483647},
                                           LineCase{69, "8", 8}));

TEST(WaveDataTest, ShortFilesReadZeroAndLongOnesStopAtSeventyOne) {
  auto short70 = readLevel(numberedLines("\n", 70));
  EXPECT_EQ(short70->wobblyImage, 70);
  EXPECT_EQ(short70->evilRescuableSpeed, 0);
  auto long72 = readLevel(numberedLines("\n", 72));
  EXPECT_TRUE(sameRecord(*long72, *readLevel(numberedLines("\n"))));
  auto empty = readLevel("");
  EXPECT_EQ(empty->gruntNumber, 0);
  EXPECT_EQ(empty->evilRescuableSpeed, 0);
  // A NUL ends a line as well.
  auto nul = readLevel(std::string("3\0"
                                   "4\n",
                                   4) +
                       numberedLines("\n"));
  // The explicit length 4 keeps the NUL in the string, where a plain literal would end at it. The
  // literal is split because \0 followed by 4 would be read as one octal escape.
  EXPECT_EQ(nul->thisCheckpoint, 3);
  EXPECT_EQ(nul->enemyBulletSpeed, 4);
}

// File names count waves from 1 but the index passed to Create counts from 0, so w25 goes with 24.
TEST(WaveDataTest, EmbeddedLevelsReadAsTheirTableSays) {
  for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
  auto w1 = waveData::Create(openReadStream("incbin::Levels\\w01.pb"), 0);
  EXPECT_EQ(w1->thiswave, 0);
  EXPECT_EQ(w1->numberOfRescuables, 5);
  EXPECT_EQ(w1->gruntNumber, 10);
  EXPECT_FLOAT_EQ(w1->gruntSpeed, 0.4f);
  EXPECT_EQ(w1->gruntImage, 1);
  EXPECT_EQ(w1->enemyBulletSpeed, 0);
  auto w25 = waveData::Create(openReadStream("incbin::Levels\\w25.pb"), 24);
  EXPECT_EQ(w25->invincibleNumber, 5);
  EXPECT_FLOAT_EQ(w25->spinnerRotationSpeed, 0.4f);
  EXPECT_EQ(w25->threewayFiringRate, 30);
  EXPECT_EQ(w25->evilRescuableSpeed, 3);
  auto w50 = waveData::Create(openReadStream("incbin::Levels\\w50.pb"), 49);
  EXPECT_EQ(w50->numberOfRescuables, 0);
  EXPECT_FLOAT_EQ(w50->enemyBulletSpeed, 1.5f);
  EXPECT_EQ(w50->thisCheckpoint, 10);
}

// Every count line, its field and the most any level holds.
struct CountLine {
  int line;
  int waveData::*field;
  int most;
};

const CountLine kCounts[] = {
    {4, &waveData::numberOfRescuables, 100}, {5, &waveData::gruntNumber, 25},
    {7, &waveData::harvesterNumber, 8},      {9, &waveData::tankNumber, 2},
    {12, &waveData::invincibleNumber, 5},    {14, &waveData::crawlerNumber, 4},
    {17, &waveData::mineNumber, 30},         {19, &waveData::miniGunnerNumber, 20},
    {22, &waveData::fourwayNumber, 6},       {25, &waveData::spinnerNumber, 2},
    {29, &waveData::evilLauncherNumber, 10}, {32, &waveData::threewayNumber, 5},
    {35, &waveData::generatorNumber, 2},     {38, &waveData::generator2Number, 3},
    {41, &waveData::spreaderNumber, 15},     {44, &waveData::electrodeNumber, 7},
    {47, &waveData::orbiterNumber, 80},      {50, &waveData::ringShotNumber, 8},
    {53, &waveData::tripleRingNumber, 10},   {56, &waveData::straightNumber, 70},
    {59, &waveData::asteroidNumber, 0},      {61, &waveData::wobblyNumber, 10},
    {63, &waveData::tripleCrawlerNumber, 2},
};

// A bad build could carry any count; none may spawn without bound or overflow once scaled.
TEST(WaveDataTest, HostileCountsAreHeldToTheirRange) {
  // Too large a number has to end at the limit even when it does not fit in 64 bits, as the one
  // with twenty digits; wrapping could turn it into a small or negative count. Negative values,
  // and the binary text of all ones, give 0.
  const struct {
    const char* text;
    bool high;  // else it reads as none
  } hostile[] = {
      {"10000000", true},
      {"2147483647", true},
      {"99999999999999999999", true},
      {"$7FFFFFFF", true},
      {"-1", false},
      {"-2147483648", false},
      {"%11111111111111111111111111111111", false},
  };
  for (const CountLine& c : kCounts) {
    for (const auto& h : hostile) {
      SCOPED_TRACE(testing::Message() << "line " << c.line << " \"" << h.text << "\"");
      std::vector<std::string> lines(waveData::kLines, "1");
      lines[c.line - 1] = h.text;
      std::string text;
      for (const std::string& l : lines) text += l + "\n";
      auto w = readLevel(text);
      EXPECT_EQ(w.get()->*c.field, h.high ? c.most : 0);
      EXPECT_EQ(w->thisCheckpoint, 1);
      EXPECT_EQ(w->gruntImage, 1);
      for (int d = 1; d <= 3; ++d) EXPECT_LE(waveData::scaledCount(w.get()->*c.field, d), 3 * c.most);
    }
  }
}

// Held counts change nothing for the levels of the game.
TEST(WaveDataTest, EmbeddedLevelsKeepTheirCounts) {
  for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
  for (int wave = 1; wave <= 50; ++wave) {
    const std::string name =
        std::string("incbin::Levels\\w") + (wave < 10 ? "0" : "") + std::to_string(wave) + ".pb";
    Stream s = openReadStream(name);
    ASSERT_TRUE(s) << name;
    // The file is read a second way, line by line and with atoi, so the expected counts do not
    // depend on waveData's own parsing.
    std::vector<std::string> lines;
    while (!eof(s)) lines.push_back(readLine(s));
    // This has to be an ASSERT: the loop below indexes lines up to 63 and would run past the end
    // of a short file.
    ASSERT_EQ(lines.size(), std::size_t(waveData::kLines)) << name;
    auto w = waveData::Create(openReadStream(name), wave - 1);
    for (const CountLine& c : kCounts)
      EXPECT_EQ(w.get()->*c.field, std::atoi(lines[c.line - 1].c_str())) << name << " line " << c.line;
  }
}

}  // namespace
