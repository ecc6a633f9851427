#pragma once
// Sounds and channels over OpenAL Soft, with a silent twin.
//
// A Sound is decoded PCM (WAV or OGG), or for a looping OGG (music) the compressed file, decoded
// while it plays on a refill thread of the audio layer's own; a Channel is a handle through which
// one play of a sound is steered. Channels take a voice (an OpenAL source) from a fixed pool only
// while they play; a voice whose play has ended goes back to the pool on its own, so channels that
// nobody keeps cost nothing.
// With no audio device every call still works: plays are silent and a channel reports playing for
// its sound's length (divided by its rate), measured on the audio clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SoundData;
struct ChannelData;

// Empty when the file could not be read or decoded.
using Sound = std::shared_ptr<SoundData>;
// Never empty when it comes from allocChannel or placeholderChannel; every call accepts an empty one
// and does nothing with it.
using Channel = std::shared_ptr<ChannelData>;

// Selects the output. "DirectSound", "OpenAL" and "Default" open the machine's default OpenAL device;
// "Null" (or "") selects silent output; other names change nothing. Returns whether a device is open
// afterwards (when none could be opened, output is silent). Sounds loaded before a device was opened
// stay silent on it.
bool setAudioDriver(const std::string& name);
// True while a real OpenAL device is open (the OpenAL null backend counts as one).
bool audioDeviceOpen();
// Stops every play and closes the device; output is silent afterwards until setAudioDriver again.
void shutdownAudio();

// Seconds on a steady clock; the silent output measures play lengths on it. Tests inject their own;
// an empty function restores the system clock.
void setAudioClock(std::function<double()> secondsNow);

// Loads a WAV or OGG file (plain path or "incbin::NAME"). flags bit 0: the sound loops; a looping
// OGG is streamed, and its length is the one its headers give.
Sound loadSound(const std::string& path, int flags);
// Length of one pass in seconds at rate 1; 0 for an empty sound.
double soundLength(const Sound& sound);
bool soundLoops(const Sound& sound);

// A real channel that does not play yet.
Channel allocChannel();
// The inert channel every sound effect starts with: stopping it does nothing, it never plays, and
// playing a sound on it starts nothing.
Channel placeholderChannel();
bool isPlaceholderChannel(const Channel& channel);

// Plays sound on channel from its start, looping if it was loaded looping; a play already on the
// channel is cut. Volume and rate set on the channel before apply.
void playSound(const Sound& sound, const Channel& channel);
// allocChannel, then playSound on it.
Channel playSound(const Sound& sound);
void stopChannel(const Channel& channel);
// 0..1; larger values are clamped to 1, negative ones to 0.
void setChannelVolume(const Channel& channel, float volume);
// Playback speed factor: 1 is normal speed (and pitch).
void setChannelRate(const Channel& channel, float rate);
bool channelPlaying(const Channel& channel);

// Voices in the pool and how many of them are taken right now (finished plays are returned first).
int audioVoiceCapacity();
int audioVoicesInUse();
// Frames a streamed play has handed to the device so far (0 for any other play): the refill's
// progress, for tests.
std::int64_t channelStreamedFrames(const Channel& channel);
