/*
 * Pins down the runtime helpers for random numbers, text and number conversion, degree
 * trigonometry and the working directory. Most tests run a table of inputs against exact results,
 * with the edge cases as rows. The random generator and the working directory are process-wide
 * state, so the random tests seed first and the directory test puts the old folder back.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <set>

TEST(RuntimeRandom, IntCoversBothBoundsInEitherOrder) {
  seedRandom(1234);
  for (auto [a, b] : {std::pair{3, 5}, std::pair{5, 3}, std::pair{-3, 3}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int r = randomInt(a, b);
      ASSERT_GE(r, std::min(a, b));
      ASSERT_LE(r, std::max(a, b));
      seen.insert(r);
    }
    // The ranges hold 3, 3 and 7 values. With 2000 draws from a fixed seed, a value left out means
    // a bound is excluded, not bad luck.
    EXPECT_EQ(seen.size(), static_cast<size_t>(std::abs(b - a) + 1));
  }
  EXPECT_EQ(randomInt(7, 7), 7);
  for (int i = 0; i < 100; ++i) {
    // This range has 2^32 values, a count that overflows 32 bits. Any int is a valid result, so
    // the loop only shows that the call copes.
    int r = randomInt(INT_MIN, INT_MAX);
    (void)r;
  }
}

TEST(RuntimeRandom, FloatExcludesTheUpperBound) {
  seedRandom(99);
  // hi is the very next float after lo, so lo is the only value allowed. Scaling a fraction into
  // the range could round up to hi.
  float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(randomFloat(lo, hi), lo);
  for (auto [a, b] : {std::pair{2.0f, 8.0f}, std::pair{8.0f, 2.0f}, std::pair{-0.5f, 0.5f}}) {
    float mn = 1e9f, mx = -1e9f;
    for (int i = 0; i < 5000; ++i) {
      float r = randomFloat(a, b);
      ASSERT_GE(r, std::min(a, b));
      ASSERT_LT(r, std::max(a, b));
      mn = std::min(mn, r);
      mx = std::max(mx, r);
    }
    // Spread over the range, not stuck in a corner.
    EXPECT_LT(mn, std::min(a, b) + 0.05f * std::abs(b - a));
    // For 2 to 8 the margin is 0.3: the smallest draw must fall below 2.3 and the largest must
    // exceed 7.7.
    EXPECT_GT(mx, std::max(a, b) - 0.05f * std::abs(b - a));
  }
  EXPECT_EQ(randomFloat(3.0f, 3.0f), 3.0f);
}

TEST(RuntimeRandom, SameSeedSameSequence) {
  seedRandom(42);
  int a1 = randomInt(0, 1000000);
  float a2 = randomFloat(0, 1);
  seedRandom(42);
  EXPECT_EQ(randomInt(0, 1000000), a1);
  EXPECT_EQ(randomFloat(0, 1), a2);
}

// Parsing skips leading blanks, takes a sign, then $ for hex or % for binary, and stops at the
// first character that is no digit of that base: %102 reads binary 10, which is 2. No digits give
// 0. Too large a number keeps its low 32 bits, so 4294967297 = 2^32 + 1 gives 1.
TEST(RuntimeText, StringToInt) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},
      {"  -17", -17},
      {"+5", 5},
      {"0 ", 0},
      {"0.1", 0},
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"$FF", 255},
      {"$ff", 255},
      {"-$10", -16},
      {"$", 0},
      {"%101", 5},
      {"%102", 2},
      {"$1G", 1},
      {"\t7\n", 7},
      {"4294967297", 1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(stringToInt(c.text), c.value) << '"' << c.text << '"';
}

// Only plain decimal notation counts: inf and 0x10, which strtof would accept, give 0. An exponent
// without digits is dropped, so 1e reads as 1.
TEST(RuntimeText, StringToFloat) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f},  {" -2.25", -2.25f}, {"3", 3.0f},   {".5", 0.5f}, {"5.", 5.0f}, {"1e3", 1000.0f},
      {"1e", 1.0f},   {"2.5e-1x", 0.25f}, {"abc", 0.0f}, {"-", 0.0f},  {".", 0.0f},  {"inf", 0.0f},
      {"0x10", 0.0f}, {"0.1\r", 0.1f},    {"+7", 7.0f},  {"", 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(stringToFloat(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(stringToFloat("1e999")));
}

// Nonzero floats show nine significant digits, trailing zeros included, so the decimals shrink as
// the whole part grows. 0.4f shows its nearest binary value.
TEST(RuntimeText, NumbersToText) {
  EXPECT_EQ(intToString(-5), "-5");
  EXPECT_EQ(longToString(10000000000LL), "10000000000");
  EXPECT_EQ(floatToString(0.4f), "0.400000006");
  EXPECT_EQ(floatToString(0.75f), "0.750000000");
  EXPECT_EQ(substring(floatToString(0.0f), 1, 4), "0.00");
  EXPECT_EQ(floatToString(100.0f), "100.000000");
  EXPECT_EQ(floatToString(-1.5f), "-1.50000000");
}

// The length counts from the start position even where that lies before the text: start 0, length
// 2 covers positions 0 and 1, and only 1 exists. A negative length runs to the end.
TEST(RuntimeText, SubstringIsOneBased) {
  struct Case {
    int start, length;
    const char* result;
  } cases[] = {
      {1, 1, "H"}, {5, 1, "o"},    {6, 1, ""}, {2, -1, "ello"},   {0, 2, "H"},
      {-1, 2, ""}, {3, 10, "llo"}, {1, 0, ""}, {-3, -1, "Hello"}, {100, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(substring("Hello", c.start, c.length), c.result) << c.start << "," << c.length;
  EXPECT_EQ(substring("", 1, 1), "");
  EXPECT_EQ(substring("abc", 2), "bc");
}

// A plain cast is undefined for NaN and for values outside int, so these have fixed results: the
// nearer limit, or 0 for NaN.
TEST(RuntimeNumbers, FloatToIntTruncatesTowardZero) {
  struct Case {
    double in;
    int out;
  } cases[] = {{1.9, 1}, {-1.9, -1}, {0.5f, 0}, {-0.5, 0}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(floatToInt(c.in), c.out) << c.in;
}

TEST(RuntimeNumbers, FloatModKeepsTheSignOfTheDividend) {
  EXPECT_FLOAT_EQ(floatMod(7.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(floatMod(-7.5f, 2.0f), -1.5f);
  EXPECT_FLOAT_EQ(floatMod(370.0f, 360.0f), 10.0f);
}

TEST(RuntimeNumbers, DegreeTrigonometry) {
  EXPECT_NEAR(sinDegrees(90), 1.0, 1e-12);
  EXPECT_NEAR(cosDegrees(180), -1.0, 1e-12);
  EXPECT_NEAR(tanDegrees(45), 1.0, 1e-12);
  EXPECT_NEAR(atan2Degrees(1, 1), 45.0, 1e-12);
  EXPECT_NEAR(atan2Degrees(-1, 0), -90.0, 1e-12);
  EXPECT_NEAR(asinDegrees(1), 90.0, 1e-12);
  EXPECT_NEAR(acosDegrees(-1), 180.0, 1e-12);
  EXPECT_NEAR(atanDegrees(1), 45.0, 1e-12);
}

TEST(RuntimeStartup, WorkingDirectoryBecomesTheExecutablesFolder) {
  auto before = std::filesystem::current_path();
  // Moving to the root first makes the later match depend on the call, not on where the test was
  // started.
  ASSERT_EQ(chdir("/"), 0);
  ASSERT_TRUE(setWorkingDirectoryToExecutable());
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
  std::filesystem::current_path(before);
}
