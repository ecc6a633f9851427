// What the generated sounds contain: music that is loud enough and loops without a click, effects
// that are not silent, and a player shot short enough not to overlap itself.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/assets/asset_dir.h"

namespace {

struct Pcm {
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> data;  // per channel
};

Pcm decodeOgg(const std::string& path) {
  Pcm pcm;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return pcm;
  vorbis_info* info = ov_info(&vf, -1);
  pcm.channels = info->channels;
  pcm.rate = info->rate;
  pcm.data.resize(pcm.channels);
  float** buffer;
  int section;
  long n;
  while ((n = ov_read_float(&vf, &buffer, 4096, &section)) > 0)
    for (int c = 0; c < pcm.channels; c++) pcm.data[c].insert(pcm.data[c].end(), buffer[c], buffer[c] + n);
  ov_clear(&vf);
  return pcm;
}

// 16-bit PCM WAV, as the generator writes it; empty on anything else.
std::vector<float> decodeWav(const std::string& path, int& rate) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t i) {
    return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | std::uint32_t(b[i + 3]) << 24;
  };
  std::vector<float> out;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return out;
  rate = static_cast<int>(u32(24));
  for (std::size_t i = 12; i + 8 <= b.size();) {
    std::uint32_t len = u32(i + 4);
    if (std::string(b.begin() + i, b.begin() + i + 4) == "data") {
      for (std::size_t k = i + 8; k + 1 < std::min<std::size_t>(b.size(), i + 8 + len); k += 2)
        out.push_back(static_cast<std::int16_t>(b[k] | b[k + 1] << 8) / 32768.0f);
      break;
    }
    i += 8 + len;
  }
  return out;
}

float peakOf(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

class MusicLoop : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicLoop, IsLongLoudAndJoinsItsStartWithoutAStep) {
  SKIP_WITHOUT_ASSETS();
  Pcm pcm = decodeOgg(assetPath(std::string("sfx/") + GetParam()));
  ASSERT_EQ(pcm.channels, 2);
  const std::size_t n = pcm.data[0].size();
  EXPECT_GE(static_cast<double>(n) / pcm.rate, 60.0);
  for (const auto& ch : pcm.data) {
    double sum = 0;
    for (float x : ch) sum += x * x;
    EXPECT_GT(std::sqrt(sum / n), 0.05) << "too quiet";
    // The seam, last sample to first, must look like any ordinary step between neighbours; a loop cut
    // at an arbitrary point jumps by about the signal's own size, far beyond the 99th percentile.
    std::vector<float> steps;
    for (std::size_t i = 1; i < n; i++) steps.push_back(std::fabs(ch[i] - ch[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    EXPECT_LT(std::fabs(ch.front() - ch.back()), p99);
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicLoop,
                         ::testing::Values("Abnormal Perfection.ogg", "strafingrun.ogg", "wndrfl.ogg",
                                           "TowerOfOne.ogg", "LifeISPain.ogg"));

TEST(SoundEffects, EveryWaveIsAudibleAndShort) {
  SKIP_WITHOUT_ASSETS();
  for (const char* name : {"zap2",     "pshot",        "destroy11",  "scoreup",    "oneup",        "threeway",
                           "scoreup2", "oneup2",       "threeway2",  "invincible", "inv2",         "rescget",
                           "perfect",  "drumroll",     "bshot",      "electric",   "rezin",        "laser",
                           "gover",    "gamecomplete", "Explosion2", "cool",       "multi",        "chink",
                           "endnoise", "complete",     "errorbuzz",  "computer",   "CockpitAlarm3"}) {
    SCOPED_TRACE(name);
    int rate = 0;
    std::vector<float> w = decodeWav(assetPath(std::string("sfx/") + name + ".wav"), rate);
    ASSERT_FALSE(w.empty());
    EXPECT_GT(peakOf(w), 0.2f);
    EXPECT_LT(static_cast<double>(w.size()) / rate, 4.0);
  }
}

TEST(SoundEffects, RepeatingShotsFitBetweenTwoShots) {
  SKIP_WITHOUT_ASSETS();
  // The ship fires every 5 frames at 60 a second.
  int rate = 0;
  std::vector<float> shot = decodeWav(assetPath("sfx/pshot.wav"), rate);
  ASSERT_FALSE(shot.empty());
  EXPECT_LE(static_cast<double>(shot.size()) / rate, 5.0 / 60.0);
  EXPECT_LT(peakOf(shot), 0.6f);  // soft beside the effects it repeats under
}

TEST(SoundEffects, WarpIsAStereoWhoosh) {
  SKIP_WITHOUT_ASSETS();
  Pcm pcm = decodeOgg(assetPath("sfx/warp.ogg"));
  ASSERT_EQ(pcm.channels, 2);
  EXPECT_GT(peakOf(pcm.data[0]), 0.2f);
  EXPECT_GT(static_cast<double>(pcm.data[0].size()) / pcm.rate, 1.0);
}

}  // namespace
