#include "platform/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "io_test_util.h"
#include "platform/stream.h"
#include "platform/vorbis_reader.h"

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
    int flags;
    double length;
  };
  const Case cases[] = {
      {"mono8.wav", iotest::makeWav(1, 8, 11025, 11025), 0, 1.0},
      {"stereo16.wav", iotest::makeWav(2, 16, 44100, 4410), 0, 0.1},
      {"mono.ogg", iotest::makeOgg(1, 22050, 22050), 0, 1.0},
      {"stereo.ogg", iotest::makeOgg(2, 44100, 22050), 0, 0.5},
      // Looping OGG is streamed: its length comes from the headers.
      {"music.ogg", iotest::makeOgg(2, 44100, 22050), 1, 0.5},
  };
  for (const Case& c : cases) {
    iotest::writeFile(dir.file(c.name), c.bytes);
    Sound s = loadSound(dir.file(c.name), c.flags);
    ASSERT_TRUE(s) << c.name;
    EXPECT_NEAR(soundLength(s), c.length, 0.001) << c.name;
  }
}

// A streamed track behaves on the silent output as one decoded whole: it plays until stopped, and
// a fresh channel replaces the old one.
TEST_F(SilentAudio, StreamedMusicKeepsChannelBehaviour) {
  iotest::writeFile(dir.file("music.ogg"), iotest::makeOgg(2, 22050, 11025));
  Sound music = loadSound(dir.file("music.ogg"), 1);
  ASSERT_TRUE(music);
  Channel ch = allocChannel();
  setChannelVolume(ch, 0.7f);
  playSound(music, ch);
  now += 600.0;
  EXPECT_TRUE(channelPlaying(ch));
  EXPECT_EQ(channelStreamedFrames(ch), 0);  // nothing is decoded without a device
  stopChannel(ch);
  Channel fresh = playSound(music);
  EXPECT_FALSE(channelPlaying(ch));
  EXPECT_TRUE(channelPlaying(fresh));
  EXPECT_EQ(audioVoicesInUse(), 1);
}

// The largest block SDL is asked for while one lives. SDL sizes a chunk's buffer by its declared
// length before reading it, so this shows whether a lying header got through to SDL.
class SdlLargestAlloc {
 public:
  SdlLargestAlloc() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    SDL_SetMemoryFunctions(watchMalloc, watchCalloc, watchRealloc, free_);
  }
  ~SdlLargestAlloc() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  std::size_t largest() const { return largest_; }

 private:
  static void note(std::size_t n) { largest_ = std::max(largest_, n); }
  static void* watchMalloc(std::size_t n) {
    note(n);
    return malloc_(n);
  }
  static void* watchCalloc(std::size_t count, std::size_t n) {
    note(count * n);
    return calloc_(count, n);
  }
  static void* watchRealloc(void* p, std::size_t n) {
    note(n);
    return realloc_(p, n);
  }

  static inline SDL_malloc_func malloc_;
  static inline SDL_calloc_func calloc_;
  static inline SDL_realloc_func realloc_;
  static inline SDL_free_func free_;
  static inline std::size_t largest_ = 0;
};

// WAV files whose headers lie: SDL would size its buffers by the declared chunk lengths, and a data
// chunk shorter than one frame must give an empty sound, not a copy from no buffer. The RIFF size
// is left as writers leave it (0 when streamed, or wrong): the chunks within the file decide.
TEST_F(SilentAudio, WavHeadersAreCheckedAgainstTheFile) {
  struct Chunk {
    const char* id;
    Bytes body;
    std::int64_t declared = -1;  // -1: the body's size
  };
  auto fmt = [](int channels, int bits) {
    Bytes b;
    int align = channels * bits / 8;
    iotest::put(b, 1, 2);
    iotest::put(b, channels, 2);
    iotest::put(b, 8000, 4);
    iotest::put(b, 8000 * align, 4);
    iotest::put(b, align, 2);
    iotest::put(b, bits, 2);
    return b;
  };
  auto riff = [](const std::vector<Chunk>& chunks, std::int64_t riffSize = -1) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
      body.insert(body.end(), c.id, c.id + 4);
      iotest::put(body, static_cast<std::uint32_t>(c.declared < 0 ? c.body.size() : c.declared), 4);
      body.insert(body.end(), c.body.begin(), c.body.end());
      if (c.body.size() % 2) body.push_back(0);
    }
    Bytes b = {'R', 'I', 'F', 'F'};
    iotest::put(b, static_cast<std::uint32_t>(riffSize < 0 ? body.size() : riffSize), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
  };
  const Bytes tone(400, 0x10);  // 200 frames of 16-bit mono
  const std::vector<Chunk> toneChunks = {{"fmt ", fmt(1, 16)}, {"data", tone}};
  const std::size_t toneFile = riff(toneChunks).size();
  // 401 frames of 8-bit mono; the RIFF size counts the pad byte the file lacks.
  Bytes oddNoPad = riff({{"fmt ", fmt(1, 8)}, {"data", Bytes(401, 0x80)}});
  oddNoPad.pop_back();
  struct Case {
    const char* what;
    Bytes file;
    double length;  // 0: empty sound
  };
  const Case cases[] = {
      {"plain", riff(toneChunks), 0.025},
      {"list chunk first", riff({{"LIST", Bytes(9, 'x')}, {"fmt ", fmt(1, 16)}, {"data", tone}}), 0.025},
      {"riff of 0", riff(toneChunks, 0), 0.025},
      {"riff of the file's length", riff(toneChunks, toneFile), 0.025},
      {"riff ends inside data", riff(toneChunks, 100), 0.025},
      {"riff ends before fmt", riff(toneChunks, 4), 0.025},
      {"riff of 4 GiB", riff(toneChunks, 0xFFFFFFF0), 0.025},
      {"odd data without pad", oddNoPad, 401 / 8000.0},
      {"junk after data", riff({{"fmt ", fmt(1, 16)}, {"data", tone}, {"junk", Bytes(6, 0), 0xFFFFFFF0}}),
       0.025},
      {"data of 4 GiB", riff({{"fmt ", fmt(1, 16)}, {"data", Bytes(258, 0), 0xFFFFFFFE}}), 0},
      {"data of 4 GiB, riff of 0", riff({{"fmt ", fmt(1, 16)}, {"data", Bytes(258, 0), 0xFFFFFFFE}}, 0), 0},
      {"data one byte long", riff({{"fmt ", fmt(1, 16)}, {"data", tone, 401}}), 0},
      {"fmt of 4 GiB", riff({{"fmt ", fmt(1, 16), 0xFFFFFFF0}, {"data", tone}}), 0},
      {"junk chunk of 4 GiB", riff({{"junk", Bytes(4, 0), 0xFFFFFFF0}, {"fmt ", fmt(1, 16)}, {"data", tone}}),
       0},
      {"no data chunk", riff({{"fmt ", fmt(1, 16)}}), 0},
      {"empty data", riff({{"fmt ", fmt(1, 16)}, {"data", {}}}), 0},
      {"one byte, 5 channels", riff({{"fmt ", fmt(5, 8)}, {"data", {0x80}}}), 0},
      {"half a 16-bit frame", riff({{"fmt ", fmt(1, 16)}, {"data", {0x01}}}), 0},
      {"3 channels", riff({{"fmt ", fmt(3, 8)}, {"data", Bytes(3 * 80, 0x80)}}), 0.01},
      {"6 channels", riff({{"fmt ", fmt(6, 16)}, {"data", Bytes(12 * 80, 0)}}), 0.01},
  };
  for (const Case& c : cases) {
    iotest::writeFile(dir.file("case.wav"), c.file);
    SdlLargestAlloc sdl;
    Sound s = loadSound(dir.file("case.wav"), 0);
    // Beyond the file's bytes, only SDL's own small records (its handle on the bytes).
    EXPECT_LE(sdl.largest(), c.file.size() + 256) << c.what;
    if (c.length == 0) {
      EXPECT_FALSE(s) << c.what;
    } else {
      EXPECT_TRUE(s) << c.what;
      EXPECT_NEAR(soundLength(s), c.length, 1e-9) << c.what;
    }
  }
}

Bytes decodeOnce(const Bytes& ogg, int& channels) {
  VorbisReader r;
  EXPECT_TRUE(r.open(ogg.data(), ogg.size()));
  channels = r.channels();
  std::vector<std::int16_t> pcm(4096 * 2);
  Bytes out;
  while (std::size_t n = r.read(pcm.data(), 4096, false)) {
    auto* p = reinterpret_cast<const unsigned char*>(pcm.data());
    out.insert(out.end(), p, p + n * channels * 2);
  }
  return out;
}

// The looping read goes from the last sample straight on to the first: pieces of any size read
// back-to-back give the track repeated exactly.
TEST(VorbisReaderTest, LoopsWithoutGapOrSeam) {
  for (int channels : {1, 2}) {
    const Bytes ogg = iotest::makeOgg(channels, 22050, 3000);
    int ch = 0;
    const Bytes once = decodeOnce(ogg, ch);
    const std::size_t frameBytes = 2 * channels;
    ASSERT_EQ(once.size(), 3000 * frameBytes);
    VorbisReader r;
    ASSERT_TRUE(r.open(ogg.data(), ogg.size()));
    EXPECT_EQ(r.declaredFrames(), 3000);
    Bytes looped;
    std::vector<std::int16_t> piece(3000 * channels);
    for (std::size_t want : {1001, 7, 2999, 1, 3000, 1001, 1001}) {
      ASSERT_EQ(r.read(piece.data(), want, true), want);
      auto* p = reinterpret_cast<const unsigned char*>(piece.data());
      looped.insert(looped.end(), p, p + want * frameBytes);
    }
    for (std::size_t i = 0; i < looped.size(); ++i)
      ASSERT_EQ(looped[i], once[i % once.size()]) << channels << " channels, byte " << i;
  }
}

// Damaged files never make the looping read spin: it either yields frames or gives 0 at once.
TEST(VorbisReaderTest, DamagedFilesEndTheLoop) {
  const Bytes good = iotest::makeOgg(1, 8000, 4000);
  std::vector<std::int16_t> pcm(20000);
  for (std::size_t cut = 0; cut < good.size(); cut += 97) {
    Bytes bad(good.begin(), good.begin() + cut);
    for (std::size_t at = 60; at < bad.size(); at += 211) bad[at] ^= 0x5A;
    VorbisReader r;
    if (!r.open(bad.data(), bad.size())) continue;
    std::size_t first = r.read(pcm.data(), pcm.size(), true);
    std::size_t second = r.read(pcm.data(), pcm.size(), true);
    EXPECT_TRUE(first == pcm.size() || second == 0) << "cut at " << cut;
  }
  VorbisReader none;
  EXPECT_FALSE(none.open(nullptr, 0));
  EXPECT_EQ(none.read(pcm.data(), 10, true), 0u);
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

// Music streamed on the OpenAL device: the few queued buffers are refilled and played again and
// again, the track loops on while the frame loop stands still, and stopping or shutting down ends
// the refill.
TEST(OpenAlAudio, StreamedMusicIsRefilledWhileItPlays) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!setAudioDriver("DirectSound")) GTEST_SKIP() << "no OpenAL device";
  iotest::TempDir dir;
  iotest::writeFile(dir.file("loop.ogg"), iotest::makeOgg(1, 44100, 4410));  // 0.1 s
  Sound music = loadSound(dir.file("loop.ogg"), 1);
  ASSERT_TRUE(music);
  Channel ch = allocChannel();
  setChannelRate(ch, 4.0f);  // drains the queue four times as fast
  playSound(music, ch);
  ASSERT_TRUE(channelPlaying(ch));
  const std::int64_t primed = channelStreamedFrames(ch);
  EXPECT_GT(primed, 0);
  // Far more than the queue held at the start has to be decoded before the mixer has played this
  // long; allow a slow machine a generous while.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (channelStreamedFrames(ch) < primed + 10 * 4410 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(channelStreamedFrames(ch), primed + 10 * 4410);
  EXPECT_TRUE(channelPlaying(ch));
  EXPECT_EQ(audioVoicesInUse(), 1);

  // Damaged copies play what they can; none hangs the refill or ends the good play.
  const Bytes good = iotest::makeOgg(1, 44100, 4410);
  std::vector<Channel> damaged;
  for (std::size_t cut = 200; cut < good.size(); cut += good.size() / 8) {
    Bytes bad(good.begin(), good.begin() + cut);
    bad[bad.size() / 2] ^= 0x5A;
    std::string path = dir.file("bad" + std::to_string(cut) + ".ogg");
    iotest::writeFile(path, bad);
    if (Sound s = loadSound(path, 1)) damaged.push_back(playSound(s));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const Channel& d : damaged) stopChannel(d);
  EXPECT_TRUE(channelPlaying(ch));

  stopChannel(ch);
  EXPECT_FALSE(channelPlaying(ch));
  EXPECT_EQ(channelStreamedFrames(ch), 0);
  EXPECT_EQ(audioVoicesInUse(), 0);
  Channel again = playSound(music);
  EXPECT_TRUE(channelPlaying(again));
  shutdownAudio();  // with the track still playing
  EXPECT_FALSE(channelPlaying(again));
}

// The settings' fatal error ends the program with exit() whatever plays at that moment.
TEST(OpenAlAudio, ExitWhileMusicStreamsEndsWithItsCode) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  iotest::TempDir dir;
  iotest::writeFile(dir.file("loop.ogg"), iotest::makeOgg(2, 44100, 4410));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (setAudioDriver("DirectSound")) {
          Channel ch = playSound(loadSound(dir.file("loop.ogg"), 1));
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
