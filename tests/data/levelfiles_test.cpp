// Checks the 50 level files against the rules the campaign is authored to: every line in its
// range, the kinds spread over about as many waves as planned, the fixed waves, and the byte-level
// details the reader must cope with (both line ends, no final line end, the odd texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the level files of waves 1 to 50 once, splits each into 71 line texts and checks them
// against tables and fixed rules. A row of kLines gives the inclusive range of one line, whether
// its text must be a plain whole number, and in about how many waves it is non-zero. The tests
// reach the files through waves(), where index i holds wave i + 1, while line numbers count from 1
// and value() does the shift. Tests on enemies add up the number lines through enemyCount.
struct Line {
  int line;
  const char* field;
  bool isInt;
  double lo, hi;
  int nonZeroIn;
};

const Line kLines[] = {
    {1, "thisCheckpoint", true, 0, 10, 46},
    {2, "enemyBulletSpeed", false, 0, 5, 48},
    {3, "standardEnemyEnergy", true, 1, 3, 50},
    {4, "numberOfRescuables", true, 0, 100, 49},
    {5, "gruntNumber", true, 0, 25, 14},
    {6, "gruntSpeed", false, 0, 0.7, 14},
    {7, "harvesterNumber", true, 0, 8, 8},
    {8, "harvesterSpeed", false, 0, 0.8, 8},
    {9, "tankNumber", true, 0, 2, 1},
    {10, "tankSpeed", false, 0, 0.1, 1},
    {11, "tankFiringRate", true, 0, 70, 1},
    {12, "invincibleNumber", true, 0, 5, 31},
    {13, "invincibleSpeed", false, 0, 1.2, 32},
    {14, "crawlerNumber", true, 0, 4, 8},
    {15, "crawlerSpeed", false, 0, 2, 8},
    {16, "crawlerFiringRate", true, 0, 100, 8},
    {17, "mineNumber", true, 0, 30, 3},
    {18, "mineSpeed", false, 0, 3.5, 3},
    {19, "miniGunnerNumber", true, 0, 20, 2},
    {20, "miniGunnerSpeed", false, 0, 1, 2},
    {21, "miniGunnerFiringRate", true, 0, 60, 2},
    {22, "fourwayNumber", true, 0, 6, 7},
    {23, "fourwaySpeed", false, 0, 0.6, 7},
    {24, "fourwayFiringRate", true, 0, 80, 7},
    {25, "spinnerNumber", true, 0, 2, 7},
    {26, "spinnerSpeed", false, 0, 0.6, 7},
    {27, "spinnerFiringRate", true, 0, 12, 7},
    {28, "spinnerRotationSpeed", false, 0, 13, 7},
    {29, "evilLauncherNumber", true, 0, 10, 7},
    {30, "evilLauncherSpeed", false, 0, 0.4, 7},
    {31, "evilLauncherFiringRate", true, 0, 150, 7},
    {32, "threewayNumber", true, 0, 5, 4},
    {33, "threewaySpeed", false, 0, 0.2, 2},
    {34, "threewayFiringRate", true, 0, 40, 4},
    {35, "generatorNumber", true, 0, 2, 6},
    {36, "generatorSpeed", false, 0, 0.2, 6},
    {37, "generatorFiringRate", true, 0, 15, 6},
    {38, "generator2Number", true, 0, 3, 2},
    {39, "generator2Speed", false, 0, 0.3, 2},
    {40, "generator2FiringRate", true, 0, 5, 2},
    {41, "spreaderNumber", true, 0, 15, 4},
    {42, "spreaderRotationSpeed", false, 0, 2, 4},
    {43, "spreaderFiringRate", true, 0, 60, 4},
    {44, "electrodeNumber", true, 0, 7, 3},
    {45, "electrodeSpeed", false, 0, 1.7, 3},
    {46, "electrodeFiringRate", true, 0, 5, 3},
    {47, "orbiterNumber", true, 0, 80, 2},
    {48, "orbiterSpeed", false, 0, 0.8, 2},
    {49, "orbiterFiringRate", true, 0, 100, 2},
    {50, "ringShotNumber", true, 0, 8, 5},
    {51, "ringShotSpeed", false, 0, 0.3, 3},
    {52, "ringShotFiringRate", true, 0, 100, 5},
    {53, "tripleRingNumber", true, 0, 10, 1},
    {54, "tripleRingSpeed", false, 0, 0.5, 1},
    {55, "tripleRingFiringRate", true, 0, 40, 1},
    {56, "straightNumber", true, 0, 70, 2},
    {57, "straightSpeed", false, 0, 10, 2},
    {58, "straightFiringRate", true, 0, 100, 2},
    {59, "asteroidNumber", true, 0, 0, 0},
    {60, "asteroidSpeed", false, 0, 0, 0},
    {61, "wobblyNumber", true, 0, 10, 3},
    {62, "wobblySpeed", false, 0, 0.5, 3},
    {63, "tripleCrawlerNumber", true, 0, 2, 1},
    {64, "tripleCrawlerSpeed", false, 0, 2, 1},
    {65, "tripleCrawlerFiringRate", true, 0, 50, 1},
    {66, "shurikenSpeed", false, 0, 4, 8},
    {67, "asteroid2Speed", false, 0, 0, 0},
    {68, "asteroid3Speed", false, 0, 0, 0},
    {69, "gruntImage", true, 1, 8, 50},
    {70, "wobblyImage", true, 0, 5, 49},
    {71, "evilRescuableSpeed", false, 0, 3, 49},};

struct Wave {
  // The file exactly as stored, CRs included, for the checks on size and line ends.
  std::string bytes;
  std::vector<std::string> texts;  // 71 line texts, CRs dropped
  // Takes a line number from 1 to 71. strtod reads the leading number and ignores what follows, so
  // "0 " gives 0, as does a text with no number at all.
  double value(int line) const { return std::strtod(texts[line - 1].c_str(), nullptr); }
};

Wave loadWave(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/data/w%02d.pb", PB_SOURCE_DIR, n);
  // Binary mode keeps the platform from translating line ends, which BytesAndLineEnds has to see
  // as they are.
  std::ifstream in(name, std::ios::binary);
  Wave w;
  w.bytes.assign(std::istreambuf_iterator<char>(in), {});
  std::string cur;
  for (char c : w.bytes) {
    if (c == '\r') continue;
    if (c == '\n') {
      w.texts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last line has no line end to push it inside the loop, so it is added here. A file that did
  // end in a newline would get an extra empty text, 72 instead of 71.
  w.texts.push_back(cur);
  return w;
}

const std::vector<Wave>& waves() {
  // Filled on the first call and then shared by all tests, so the files are read once per process.
  static const std::vector<Wave> all = [] {
    std::vector<Wave> v;
    for (int i = 1; i <= 50; ++i) v.push_back(loadWave(i));
    return v;
  }();
  return all;
}

// Number lines of every enemy kind, and of the kinds that fire quad shots.
const int kEnemyNumberLines[] = {5, 7, 9, 12, 14, 17, 19, 22, 25, 29, 32, 35, 38, 41, 44, 47, 50, 53, 56, 61, 63};
const int kQuadShooterLines[] = {9, 14, 19, 25, 32, 41, 44, 47, 56, 63};

int enemyCount(const Wave& w) {
  int n = 0;
  for (int l : kEnemyNumberLines) n += static_cast<int>(w.value(l));
  return n;
}

// Accepts digits alone: "12" passes, while an empty text, a sign, a decimal point or a trailing
// space as in "0 " fails.
bool isIntegerText(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

TEST(LevelFiles, BytesAndLineEnds) {
  int crlf = 0, lf = 0;
  for (int i = 0; i < 50; ++i) {
    const Wave& w = waves()[i];
    SCOPED_TRACE(i + 1);
    EXPECT_GE(w.bytes.size(), 143u);
    EXPECT_LE(w.bytes.size(), 225u);
    // Must come before the back() calls: 71 texts mean at least 70 newlines, so the bytes are not
    // empty there.
    ASSERT_EQ(w.texts.size(), 71u);
    EXPECT_NE(w.bytes.back(), '\n');
    EXPECT_NE(w.bytes.back(), '\r');
    (w.bytes.find("\r\n") != std::string::npos ? crlf : lf)++;
  }
  EXPECT_GT(crlf, 0);
  EXPECT_GT(lf, 0);
}

TEST(LevelFiles, EveryLineInRangeAndSpreadAsPlanned) {
  for (const Line& L : kLines) {
    SCOPED_TRACE(L.field);
    int nonZero = 0;
    for (int i = 0; i < 50; ++i) {
      const std::string& t = waves()[i].texts[L.line - 1];
      double v = waves()[i].value(L.line);
      EXPECT_GE(v, L.lo) << "wave " << i + 1;
      EXPECT_LE(v, L.hi) << "wave " << i + 1;
      if (v != 0 || t == "0.1") ++nonZero;
      bool oddOne = (i + 1 == 40 && L.line == 53) || (i + 1 == 3 && L.line == 1);
      if ((L.isInt || L.line == 31) && !oddOne) {
        EXPECT_TRUE(isIntegerText(t)) << "wave " << i + 1 << ": '" << t << "'";
      }
    }
    // The tolerance is inclusive: a planned 14 accepts 12 to 16 waves.
    EXPECT_NEAR(nonZero, L.nonZeroIn, 2);
  }
  EXPECT_EQ(waves()[39].texts[52], "0.1");
  EXPECT_EQ(waves()[2].texts[0], "0 ");
}

TEST(LevelFiles, FixedWaves) {
  for (int wave : {11, 21, 31, 41}) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(waves()[wave - 1].value(4), 100);
    EXPECT_EQ(enemyCount(waves()[wave - 1]), 0);
  }
  EXPECT_EQ(waves()[48].value(4), 10);
  EXPECT_EQ(enemyCount(waves()[48]), 0);
  EXPECT_EQ(waves()[49].value(4), 0);
  EXPECT_EQ(enemyCount(waves()[49]), 0);
  for (int i = 0; i < 49; ++i) EXPECT_GE(waves()[i].value(4), 1) << "wave " << i + 1;
  // Compares two truth values, so it fails both when wave 33 lacks its 20 minigunners and when
  // another wave has exactly 20.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(waves()[i].value(19) == 20, i + 1 == 33) << "wave " << i + 1;
  // Wave 33's minigunners fire every 10 frames on every difficulty: the rate divided by d, at least 10.
  const int rate = static_cast<int>(waves()[32].value(21));
  // With d = 1 nothing is divided, so the rate itself must be 10 or less. A rate of 10 gives 10, 5
  // and 3, and the last two are raised to 10.
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(std::max(rate / d, 10), 10) << "difficulty " << d;
}

TEST(LevelFiles, SilentWavesHoldNoQuadShooter) {
  int silent = 0;
  // Starts at index 1, which leaves wave 1 out of both the check and the count.
  for (int i = 1; i < 50; ++i) {
    if (waves()[i].value(2) != 0) continue;
    ++silent;
    for (int l : kQuadShooterLines) EXPECT_EQ(waves()[i].value(l), 0) << "wave " << i + 1 << " line " << l;
  }
  EXPECT_EQ(silent, 1);
}

// Invincible enemies do not hold a wave open, so a wave of nothing else would end at once.
TEST(LevelFiles, EveryFightingWaveHoldsAnEnemyThatKeepsItOpen) {
  // Waves 49 and 50 are left out because FixedWaves requires them to hold no enemies.
  for (int i = 0; i < 48; ++i) {
    const int wave = i + 1;
    if (wave % 10 == 1 && wave > 1) continue;  // the all-pod waves
    EXPECT_GT(enemyCount(waves()[i]) - static_cast<int>(waves()[i].value(12)), 0) << "wave " << wave;
  }
}
