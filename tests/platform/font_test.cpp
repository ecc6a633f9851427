/*
 * Tests font loading and text measuring with the embedded font, with damaged copies of it, and
 * with tiny fonts assembled byte by byte. The embedded file has to be registered before its
 * incbin:: name can be loaded, which the fixture does once for the whole suite; the two fonts and
 * the raw bytes are then shared by its tests. Text functions use the font set last, and the base
 * fixture unsets it around each test.
 */
#include <gtest/gtest.h>

#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/stream.h"
#include "tests/platform/draw2d_test_support.h"

namespace {

using namespace testimg;

class Fonts : public Draw2dTest {
 protected:
  static void SetUpTestSuite() {
    for (const EmbeddedFile& f : builtInFiles())
      if (std::string(f.name) == "QM01.TTF") {
        registerEmbeddedFile(f.name, f.data, f.size);
        // Kept raw so that BadInputGivesNoFont can cut and damage copies.
        ttf_.assign(f.data, f.data + f.size);
      }
    normal_ = loadImageFont("incbin::QM01.TTF", 20, 5);
    big_ = loadImageFont("incbin::QM01.TTF", 40, 5);
  }
  static void TearDownTestSuite() {
    normal_.reset();
    big_.reset();
  }
  static inline Bytes ttf_;
  static inline ImageFont normal_, big_;
};

TEST_F(Fonts, EmbeddedFontLoadsAtBothSizes) {
  ASSERT_TRUE(normal_);
  ASSERT_TRUE(big_);
  setFont(normal_);
  const int h20 = textHeight(), w20 = textWidth("Loading...");
  EXPECT_GE(h20, 20);
  EXPECT_LE(h20, 30);
  setFont(big_);
  EXPECT_NEAR(textHeight(), 2 * h20, 3);
  EXPECT_NEAR(textWidth("Loading..."), 2 * w20, 0.1 * w20);
}

TEST_F(Fonts, WidthIsTheSumOfAdvancesUnscaled) {
  setFont(normal_);
  EXPECT_EQ(textWidth(""), 0);
  EXPECT_GT(textWidth("W"), textWidth("i"));
  // The exact sum means no kerning between letters and no rounding over the whole string.
  EXPECT_EQ(textWidth("WiW"), 2 * textWidth("W") + textWidth("i"));
  EXPECT_GT(textWidth(" "), 0);
  const int w = textWidth("SCORE: 0");
  setScale(0.5f, 0.5f);
  EXPECT_EQ(textWidth("SCORE: 0"), w);
  setFont(nullptr);
  EXPECT_EQ(textWidth("SCORE: 0"), 0);
  EXPECT_EQ(textHeight(), 0);
}

TEST_F(Fonts, TextIsRecordedWithItsScaledBox) {
  setFont(big_);
  setScale(0.5f, 0.25f);
  drawText("Paused", 100, 50);
  const DrawRecord& r = last();
  EXPECT_EQ(r.kind, DrawKind::Text);
  EXPECT_EQ(r.text, "Paused");
  EXPECT_EQ(r.font, big_);
  EXPECT_FLOAT_EQ(r.w, static_cast<float>(textWidth("Paused")));
  EXPECT_FLOAT_EQ(r.maxX, 100 + 0.5f * textWidth("Paused"));
  EXPECT_FLOAT_EQ(r.maxY, 50 + 0.25f * textHeight());
  setFont(nullptr);
  drawText("nothing", 0, 0);
  // Without a font nothing is recorded, so Paused is still the only record.
  EXPECT_EQ(recordedDraws().size(), 1u);
}

// Turned -90 degrees the text reads upwards from its corner.
TEST_F(Fonts, RotatedTextRunsUp) {
  setFont(normal_);
  setRotation(-90);
  drawText("Score", 380, 230);
  EXPECT_NEAR(last().maxY, 230, 1e-3);
  EXPECT_NEAR(last().minY, 230 - textWidth("Score"), 1e-3);
}

TEST_F(Fonts, BadInputGivesNoFont) {
  ASSERT_FALSE(ttf_.empty());
  Bytes tables = ttf_;
  // The 12-byte header stays intact, so the face looks valid until its table entries, 16 bytes
  // each, are read; up to 20 of them are wiped.
  for (std::size_t i = 12; i < 12 + 16 * 20 && i < tables.size(); ++i) tables[i] = 0xff;  // table directory
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"noise", Bytes(4096, 0x3c)},
      {"header only", Bytes(ttf_.begin(), ttf_.begin() + 12)},
      {"first kilobyte", Bytes(ttf_.begin(), ttf_.begin() + 1024)},
      {"table directory wiped", tables},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(loadImageFont(writeFile("font_bad.ttf", c.bytes), 20, 5)) << c.name;
  // A cut-down but openable face must still load or fail cleanly.
  loadImageFont(writeFile("font_half.ttf", Bytes(ttf_.begin(), ttf_.begin() + ttf_.size() / 2)), 20, 5);
  EXPECT_FALSE(loadImageFont(testing::TempDir() + "missing.ttf", 20, 5));
  EXPECT_FALSE(loadImageFont("incbin::QM01.TTF", 0, 5));
  EXPECT_FALSE(loadImageFont("incbin::QM01.TTF", -20, 5));
}

// A TrueType face of one square glyph `side` font units wide (16 units to the em), mapped from
// every code in first..last.
Bytes squareFont(int side, int first, int last) {
  // Appends the low n bytes of v, highest first, the byte order of TrueType files. Negative values
  // are passed as their two's complement.
  auto be = [](Bytes& b, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const std::uint32_t s = static_cast<std::uint32_t>(side);
  Bytes head, hhea, maxp, hmtx, glyf, loca, cmap;
  be(head, 0x00010000, 4), be(head, 0x00010000, 4), be(head, 0, 4), be(head, 0x5F0F3CF5, 4);
  be(head, 0, 2), be(head, 16, 2), be(head, 0, 4), be(head, 0, 4), be(head, 0, 4), be(head, 0, 4);  // dates
  be(head, 0, 2), be(head, 0, 2), be(head, s, 2), be(head, s, 2);  // bounding box
  be(head, 0, 2), be(head, 8, 2), be(head, 2, 2), be(head, 0, 2), be(head, 0, 2);
  // 0xFFFC is -4, so the line spans 14 units above and 4 below the baseline whatever the glyph's
  // side.
  be(hhea, 0x00010000, 4), be(hhea, 14, 2), be(hhea, 0xFFFC, 2), be(hhea, 0, 2), be(hhea, s, 2);
  be(hhea, 0, 2), be(hhea, 0, 2), be(hhea, s, 2), be(hhea, 1, 2), be(hhea, 0, 2), be(hhea, 0, 2);
  be(hhea, 0, 4), be(hhea, 0, 4), be(hhea, 0, 2), be(hhea, 2, 2);  // two horizontal metrics
  be(maxp, 0x00010000, 4), be(maxp, 2, 2), be(maxp, 4, 2), be(maxp, 1, 2);
  for (int i = 0; i < 2; ++i) be(maxp, 0, 2);
  be(maxp, 2, 2);
  for (int i = 0; i < 8; ++i) be(maxp, 0, 2);
  be(hmtx, 8, 2), be(hmtx, 0, 2), be(hmtx, s, 2), be(hmtx, 0, 2);
  // Glyph 1: one contour through (0,0) (0,s) (s,s) (s,0), every point on the curve.
  be(glyf, 1, 2), be(glyf, 0, 2), be(glyf, 0, 2), be(glyf, s, 2), be(glyf, s, 2);
  be(glyf, 3, 2), be(glyf, 0, 2);
  for (int i = 0; i < 4; ++i) glyf.push_back(0x01);
  // Each point is a step from the one before, so the last one goes back down by s: 0x10000 - s is
  // -s in 16 bits.
  for (std::uint32_t dx : {0u, 0u, s, 0u}) be(glyf, dx, 2);
  for (std::uint32_t dy : {0u, s, 0u, 0x10000u - s}) be(glyf, dy, 2);
  // Short offsets count in units of two bytes: glyph 0 runs from 0 to 0 and is empty, glyph 1 from
  // 0 to 17 for its 34 bytes.
  be(loca, 0, 2), be(loca, 0, 2), be(loca, static_cast<std::uint32_t>(glyf.size() / 2), 2);
  // Format 4, two segments: first..last through a glyph table of ones, and the closing 0xFFFF.
  const std::uint32_t codes = static_cast<std::uint32_t>(last - first + 1);
  be(cmap, 0, 2), be(cmap, 1, 2), be(cmap, 3, 2), be(cmap, 1, 2), be(cmap, 12, 4);
  be(cmap, 4, 2), be(cmap, 32 + 2 * codes, 2), be(cmap, 0, 2), be(cmap, 4, 2), be(cmap, 4, 2), be(cmap, 1, 2);
  be(cmap, 0, 2), be(cmap, static_cast<std::uint32_t>(last), 2), be(cmap, 0xFFFF, 2), be(cmap, 0, 2);
  be(cmap, static_cast<std::uint32_t>(first), 2), be(cmap, 0xFFFF, 2);
  // The range offset 4 counts from its own place, past itself and the next entry to the glyph
  // table. For 0xFFFF the delta 1 wraps round to glyph 0.
  be(cmap, 0, 2), be(cmap, 1, 2), be(cmap, 4, 2), be(cmap, 0, 2);
  for (std::uint32_t i = 0; i < codes; ++i) be(cmap, 1, 2);

  const std::pair<const char*, const Bytes*> tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head},
                                                         {"hhea", &hhea}, {"hmtx", &hmtx}, {"loca", &loca},
                                                         {"maxp", &maxp}};
  Bytes out;
  // For 7 tables the search fields follow from the largest power of two that fits, 4: 4 * 16 = 64,
  // log2 of 4 = 2, and 7 * 16 - 64 = 48.
  be(out, 0x00010000, 4), be(out, 7, 2), be(out, 64, 2), be(out, 2, 2), be(out, 48, 2);
  std::uint32_t at = 12 + 16 * 7;
  for (const auto& [tag, body] : tables) {
    out.insert(out.end(), tag, tag + 4);
    be(out, 0, 4), be(out, at, 4), be(out, static_cast<std::uint32_t>(body->size()), 4);
    // Offsets are counted with each table padded to four bytes, 34 becoming 36; the loop below
    // must write the same order and padding.
    at += (static_cast<std::uint32_t>(body->size()) + 3) & ~3u;
  }
  for (const auto& entry : tables) {
    out.insert(out.end(), entry.second->begin(), entry.second->end());
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// At size 20 a unit is 1.25 pixels.
TEST_F(Fonts, GlyphsBeyondTheLargestAtlasAreNeverRendered) {
  // The squares are 10, 2000 and 32500 pixels wide. One of 2000 loads, but 224 codes of it would
  // take 896 million pixels, which is refused with a message; the largest is refused without one
  // naming an atlas.
  const struct {
    const char* name;
    Bytes bytes;
    bool loads;
    bool message;
  } cases[] = {
      {"a small glyph for every code", squareFont(8, 32, 255), true, false},
      {"a big glyph for one code", squareFont(1600, 'A', 'A'), true, false},
      {"a big glyph for every code", squareFont(1600, 32, 255), false, true},
      {"a glyph larger than any atlas", squareFont(26000, 'A', 'A'), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The widest code range makes 792 bytes, so a file's size says nothing of the pixels it asks
    // for.
    EXPECT_LT(c.bytes.size(), 1024u);
    testing::internal::CaptureStderr();
    ImageFont font = loadImageFont(writeFile("font_square.ttf", c.bytes), 20, 5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bool(font), c.loads);
    EXPECT_EQ(said.find("atlas") != std::string::npos, c.message) << said;
    if (!font) continue;
    setFont(font);
    EXPECT_EQ(textWidth("AA"), 2 * textWidth("A"));
    EXPECT_GT(textWidth("A"), 0);
  }
}

}  // namespace
