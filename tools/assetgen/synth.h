#pragma once
// Sound building blocks shared by the effects and the music: band-limited oscillators, noise,
// filters, envelopes, and the WAV and Ogg Vorbis writers.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/common.h"

namespace assetgen {

constexpr int kRate = 44100;
using Wave = std::vector<float>;

inline int samplesOf(double seconds) {
  return static_cast<int>(seconds * kRate + 0.5);
}
inline float midiHz(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

enum class Shape { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator; saw and square use PolyBLEP so high notes stay clean.
class Osc {
 public:
  explicit Osc(float phase = 0) : phase_(phase) {}
  float next(float hz, Shape shape, float pulseWidth = 0.5f);

 private:
  double phase_;
};

// White noise from a fixed seed.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : rng_(seed) {}
  float next() { return rng_.uniform() * 2.0f - 1.0f; }

 private:
  Rng rng_;
};

// Trapezoidal state-variable filter: stable at any cutoff below Nyquist. Resonance 0 (none) to ~0.95.
class Svf {
 public:
  void set(float hz, float resonance);
  void run(float in);
  float low = 0, band = 0, high = 0;

 private:
  float k_ = 2, a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass (and high-pass by subtraction).
class OnePole {
 public:
  float lowpass(float in, float hz) {
    float a = 1.0f - std::exp(-2.0f * kPi * hz / kRate);
    z_ += a * (in - z_);
    return z_;
  }
  float highpass(float in, float hz) { return in - lowpass(in, hz); }

 private:
  float z_ = 0;
};

// Attack, then exponential decay to silence; t in seconds.
inline float envAD(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}
// Attack, hold at 1 until release starts, then linear release to 0 over `release` seconds.
inline float envASR(float t, float attack, float length, float release) {
  if (t < 0) return 0;
  float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  if (t > length) a *= std::max(0.0f, 1.0f - (t - length) / release);
  return a;
}

// Scales so that the loudest sample is `peak`.
void normalize(Wave& w, float peak);
// Short fades at both ends so a clip starts and stops without a click.
void fadeEdges(Wave& w, float inSeconds, float outSeconds);

std::vector<std::uint8_t> encodeWav(const Wave& mono);
// Interleaves left and right into an Ogg Vorbis stream at the given VBR quality (-0.1 .. 1).
std::vector<std::uint8_t> encodeOgg(const Wave& left, const Wave& right, float quality, int serial);

}  // namespace assetgen
