/*
 * Checks how the sound and music settings decide whether playSoundOnChannel starts a play or hands
 * back the channel it was given. The fixture writes a short WAV into its own temp folder, loads it
 * twice and gives the global channels fresh values. Each gating test flips the two global switches
 * and compares the returned channel with the one passed in. The switches are process-wide, so
 * TearDown puts both back to 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/audio.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "temp_folder.h"

namespace {

// A mono 16-bit WAV of the given length in seconds.
void writeWav(const std::string& path, double seconds) {
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = static_cast<std::uint32_t>(rate * seconds);
  // Two bytes per sample on one channel: 2 seconds give 44100 samples and 88200 bytes.
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // RIFF counts what follows this field: the 44-byte header less its first 8, plus the data.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // A sawtooth climbing from 0 to 19600 every 50 samples, about 441 Hz, within the signed 16-bit
  // range.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 400));
}

class PlaySound : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two seconds is long enough for a play just started to be still running when a test asks.
    writeWav(folder.file("effect.wav"), 2);
    effect = loadSound(folder.file("effect.wav"), 0);
    track = loadSound(folder.file("effect.wav"), 1);
    ASSERT_TRUE(effect);
    zap2Channel = placeholderChannel();
    menuMusicChannel = allocChannel();
    strafingrunMusicChannel = allocChannel();
    wndrflMusicChannel = allocChannel();
    towerOfOneMusicChannel = allocChannel();
    lifeIsPainMusicChannel = allocChannel();
    music = 1;
    sound = 1;
  }
  void TearDown() override {
    stopChannel(zap2Channel);
    stopChannel(menuMusicChannel);
    music = 1;
    sound = 1;
  }
  TempFolder folder;
  Sound effect, track;
};

TEST_F(PlaySound, SoundSettingGatesEffects) {
  sound = 0;
  Channel before = zap2Channel;
  EXPECT_EQ(playSoundOnChannel(effect, zap2Channel, 1, 1), before);
  sound = 1;
  music = 0;
  Channel started = playSoundOnChannel(effect, zap2Channel, 1, 1);
  EXPECT_NE(started, before);
  EXPECT_FALSE(isPlaceholderChannel(started));
  EXPECT_TRUE(channelPlaying(started));
}

TEST_F(PlaySound, MusicSettingGatesTheFiveMusicChannels) {
  music = 0;
  sound = 1;
  const Channel* tracks[] = {&menuMusicChannel, &strafingrunMusicChannel, &wndrflMusicChannel,
                             &towerOfOneMusicChannel, &lifeIsPainMusicChannel};
  for (const Channel* c : tracks) EXPECT_EQ(playSoundOnChannel(track, *c, 1, 1), *c);
  EXPECT_FALSE(channelPlaying(menuMusicChannel));

  music = 1;
  sound = 0;
  Channel replaced = playSoundOnChannel(track, menuMusicChannel, 0.5f, 1);
  EXPECT_NE(replaced, menuMusicChannel);
  EXPECT_TRUE(channelPlaying(replaced));
  menuMusicChannel = replaced;
  // The value's current contents count as music, so the replaced channel is still gated by music.
  music = 0;
  sound = 1;
  EXPECT_EQ(playSoundOnChannel(track, menuMusicChannel, 1, 1), menuMusicChannel);
}

TEST_F(PlaySound, StartingAgainCutsThePreviousPlay) {
  zap2Channel = playSoundOnChannel(effect, zap2Channel, 1, 1);
  // Keep the old value, since the next call's result overwrites the global.
  Channel first = zap2Channel;
  ASSERT_TRUE(channelPlaying(first));
  zap2Channel = playSoundOnChannel(effect, zap2Channel, 1, 1);
  EXPECT_NE(zap2Channel, first);
  EXPECT_FALSE(channelPlaying(first));
  EXPECT_TRUE(channelPlaying(zap2Channel));
}

}  // namespace
