#include "platform/audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "io_test_util.h"
#include "platform/stream.h"

namespace {

using iotest::Bytes;

// Silent output on a clock the test moves by hand.
class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setAudioDriver("Null");
    setAudioClock([this] { return now; });
    iotest::writeFile(dir.file("half.wav"), iotest::makeWav(1, 16, 22050, 11025));
    half = loadSound(dir.file("half.wav"), 0);
    loop = loadSound(dir.file("half.wav"), 1);
    ASSERT_TRUE(half);
    ASSERT_TRUE(loop);
  }
  void TearDown() override {
    shutdownAudio();
    setAudioClock({});
  }

  double now = 100.0;
  iotest::TempDir dir;
  Sound half, loop;
};

TEST_F(SilentAudio, ChannelPlaysForTheSoundsLengthAtItsRate) {
  EXPECT_DOUBLE_EQ(soundLength(half), 0.5);
  Channel normal = playSound(half);
  Channel fast = allocChannel();
  setChannelRate(fast, 2.0f);
  playSound(half, fast);
  now += 0.24;
  EXPECT_TRUE(channelPlaying(normal));
  EXPECT_TRUE(channelPlaying(fast));
  now += 0.02;
  EXPECT_TRUE(channelPlaying(normal));
  EXPECT_FALSE(channelPlaying(fast));
  // Halving the speed midway: 0.26 s played, 0.24 s left at half speed.
  setChannelRate(normal, 0.5f);
  now += 0.47;
  EXPECT_TRUE(channelPlaying(normal));
  now += 0.02;
  EXPECT_FALSE(channelPlaying(normal));
  EXPECT_EQ(audioVoicesInUse(), 0);
}

TEST_F(SilentAudio, LoopingSoundPlaysUntilStopped) {
  EXPECT_TRUE(soundLoops(loop));
  EXPECT_FALSE(soundLoops(half));
  Channel ch = playSound(loop);
  now += 50.0;
  EXPECT_TRUE(channelPlaying(ch));
  stopChannel(ch);
  EXPECT_FALSE(channelPlaying(ch));
  EXPECT_EQ(audioVoicesInUse(), 0);
}

TEST_F(SilentAudio, ReplacingAChannelCutsTheEarlierPlay) {
  // The sound-start helper's way: stop the old channel, play on a fresh one.
  Channel first = allocChannel();
  playSound(half, first);
  stopChannel(first);
  Channel second = allocChannel();
  playSound(half, second);
  EXPECT_FALSE(channelPlaying(first));
  EXPECT_TRUE(channelPlaying(second));
  // Playing again on the same channel restarts it on one voice.
  now += 0.4;
  playSound(half, second);
  now += 0.4;
  EXPECT_TRUE(channelPlaying(second));
  EXPECT_EQ(audioVoicesInUse(), 1);
}

TEST_F(SilentAudio, FinishedVoiceIsReusedWithoutWakingItsOldChannel) {
  Channel a = playSound(half);
  now += 1.0;
  Channel b = playSound(loop);
  EXPECT_EQ(audioVoicesInUse(), 1);
  EXPECT_FALSE(channelPlaying(a));
  stopChannel(a);  // must not cut b, which now owns the voice a had
  setChannelVolume(a, 0.0f);
  EXPECT_TRUE(channelPlaying(b));
}

TEST_F(SilentAudio, PoolSurvivesThousandLaunchesNobodyKeeps) {
  for (int i = 0; i < 1000; ++i) {
    playSound(half);  // channel dropped at once, as the evil pods' launches do
    now += 0.001;
  }
  EXPECT_EQ(audioVoicesInUse(), audioVoiceCapacity());
  Channel kept = playSound(loop);
  EXPECT_TRUE(channelPlaying(kept));
  now += 1.0;
  EXPECT_EQ(audioVoicesInUse(), 1);
  Channel again = playSound(half);
  EXPECT_TRUE(channelPlaying(again));
  EXPECT_TRUE(channelPlaying(kept));
}

TEST_F(SilentAudio, StealingPrefersPlaysThatWouldEnd) {
  Channel music = playSound(loop);
  for (int i = 0; i < 2 * audioVoiceCapacity(); ++i) playSound(half);
  EXPECT_TRUE(channelPlaying(music));
}

TEST_F(SilentAudio, PlaceholderChannelIsInert) {
  Channel ph = placeholderChannel();
  EXPECT_TRUE(isPlaceholderChannel(ph));
  EXPECT_FALSE(isPlaceholderChannel(allocChannel()));
  playSound(half, ph);
  stopChannel(ph);
  EXPECT_FALSE(channelPlaying(ph));
  EXPECT_EQ(audioVoicesInUse(), 0);
  EXPECT_NE(placeholderChannel(), ph);  // every sound gets its own
}

TEST_F(SilentAudio, EmptyHandlesAreHarmless) {
  Channel none;
  playSound(half, none);
  stopChannel(none);
  setChannelVolume(none, 2.0f);
  EXPECT_FALSE(channelPlaying(none));
  Channel ch = playSound(Sound());
  EXPECT_FALSE(channelPlaying(ch));
  EXPECT_DOUBLE_EQ(soundLength(Sound()), 0.0);
}

TEST_F(SilentAudio, DecodesWavFormatsAndOgg) {
  struct Case {
    const char* name;
    Bytes bytes;
    double length;
  };
  const Case cases[] = {
      {"mono8.wav", iotest::makeWav(1, 8, 11025, 11025), 1.0},
      {"stereo16.wav", iotest::makeWav(2, 16, 44100, 4410), 0.1},
      {"mono.ogg", iotest::makeOgg(1, 22050, 22050), 1.0},
      {"stereo.ogg", iotest::makeOgg(2, 44100, 22050), 0.5},
  };
  for (const Case& c : cases) {
    iotest::writeFile(dir.file(c.name), c.bytes);
    Sound s = loadSound(dir.file(c.name), 0);
    ASSERT_TRUE(s) << c.name;
    EXPECT_NEAR(soundLength(s), c.length, 0.001) << c.name;
  }
}

TEST_F(SilentAudio, LoadsFromEmbeddedData) {
  static const Bytes wav = iotest::makeWav(1, 16, 8000, 800);
  registerEmbeddedFile("beep.wav", wav.data(), wav.size());
  EXPECT_NEAR(soundLength(loadSound("incbin::beep.wav", 0)), 0.1, 1e-9);
}

// Every prefix and many single-byte corruptions of a valid file: empty sound or a sound, never a
// crash; prefixes that cut the data give an empty sound.
TEST_F(SilentAudio, DamagedFilesGiveEmptySounds) {
  const Bytes files[] = {iotest::makeWav(1, 16, 8000, 400), iotest::makeOgg(1, 8000, 4000)};
  for (const Bytes& good : files) {
    std::string path = dir.file("bad");
    for (std::size_t cut = 0; cut < good.size(); cut += good.size() < 2000 ? 7 : 61) {
      iotest::writeFile(path, Bytes(good.begin(), good.begin() + cut));
      Sound s = loadSound(path, 0);
      if (good[0] == 'R') {
        EXPECT_FALSE(s) << "WAV cut at " << cut;
      }
    }
    for (std::size_t at = 0; at < good.size(); at += 13) {
      Bytes bad = good;
      bad[at] ^= 0xA5;
      iotest::writeFile(path, bad);
      loadSound(path, 0);
    }
  }
  iotest::writeFile(dir.file("noise"), Bytes(5000, 0x4F));
  EXPECT_FALSE(loadSound(dir.file("noise"), 0));
  EXPECT_FALSE(loadSound(dir.file("missing.wav"), 0));
}

// The OpenAL device (its null backend in the test environment).
TEST(OpenAlAudio, PlaysStopsAndReturnsVoices) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!setAudioDriver("DirectSound")) GTEST_SKIP() << "no OpenAL device";
  EXPECT_TRUE(audioDeviceOpen());
  iotest::TempDir dir;
  iotest::writeFile(dir.file("short.wav"), iotest::makeWav(1, 16, 22050, 441));
  iotest::writeFile(dir.file("long.ogg"), iotest::makeOgg(2, 22050, 44100));
  Sound blip = loadSound(dir.file("short.wav"), 0);
  Sound music = loadSound(dir.file("long.ogg"), 1);
  ASSERT_TRUE(blip && music);

  Channel ch = allocChannel();
  setChannelVolume(ch, 1.5f);
  setChannelRate(ch, 1.0f);
  playSound(music, ch);
  EXPECT_TRUE(channelPlaying(ch));
  for (int i = 0; i < 1000; ++i) playSound(blip);
  EXPECT_TRUE(channelPlaying(ch));
  EXPECT_LE(audioVoicesInUse(), audioVoiceCapacity());
  // The blips last 20 ms; allow the mixer a generous while to finish them.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audioVoicesInUse() > 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(audioVoicesInUse(), 1);
  stopChannel(ch);
  EXPECT_FALSE(channelPlaying(ch));
  shutdownAudio();
  EXPECT_FALSE(audioDeviceOpen());
  // Sounds outlive the device and still play silently.
  Channel after = playSound(music);
  EXPECT_TRUE(channelPlaying(after));
  shutdownAudio();
}

}  // namespace
