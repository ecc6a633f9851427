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

}  // namespace
