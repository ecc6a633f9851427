// The five music tracks. Each is a pattern arrangement rendered into a circular buffer: notes that
// ring past the end wrap round to the start, and the echo and reverb are run twice round the loop so
// their tails carry over too. The loop's last sample therefore leads straight into its first.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {

// ---------------------------------------------------------------------------------------------
// Instruments: each renders one note as a mono clip.

Wave clip(float seconds) {
  // Starts as silence, because the instruments below either write each sample or leave it at zero.
  // The requested seconds become the note's full length, so a caller has to add room for any
  // release.
  return Wave(samplesOf(seconds), 0.0f);
}

// A sine whose pitch drops fast, plus a noise click that is gone in a few milliseconds. With punch
// 1 the pitch starts at 44 + 120 = 164 Hz, is near 88 Hz after 30 ms and settles at 44 Hz. Punch
// changes only the height of that drop, not the loudness.
Wave kick(float punch) {
  Wave w = clip(0.45f);
  double phase = 0;
  Noise n(1);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    float hz = 44 + 120 * punch * std::exp(-t / 0.03f);
    // Phase is summed in cycles, sample by sample, because the frequency keeps changing. Computing
    // sin(2 * pi * hz * t) directly would bend the pitch far off the intended curve.
    phase += hz / kRate;
    w[i] = static_cast<float>(std::sin(2 * 3.14159265358979 * phase)) * std::exp(-t / 0.26f) +
           0.25f * n.next() * std::exp(-t / 0.0025f);
  }
  return w;
}

// Two layers with separate decays: a sine body falling from 245 to 185 Hz that dies within about
// 50 ms, and filtered noise that lasts longer. The tone argument scales the body alone, so 0 would
// leave just the noise.
Wave snare(std::uint64_t seed, float tone) {
  Wave w = clip(0.35f);
  Osc o;
  Noise n(seed);
  Svf f;
  f.set(2500, 0.1f);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    f.run(n.next());
    w[i] = tone * 0.6f * o.next(185 + 60 * std::exp(-t / 0.02f), Shape::Sine) * std::exp(-t / 0.05f) +
           (0.5f * f.high + 0.4f * f.band) * std::exp(-t / 0.12f);
  }
  return w;
}

// One noise source shaped by a 90 ms tail and three short spikes at 0, 11 and 23 ms, which the ear
// takes for several hands.
Wave clap() {
  Wave w = clip(0.3f);
  Noise n(7);
  Svf f;
  f.set(1300, 0.4f);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    float e = std::exp(-t / 0.09f);
    // The t >= k test matters: before its start time a spike's exponent would be positive. For k =
    // 0.023 at t = 0 it would add about 46 instead of nothing.
    for (float k : {0.0f, 0.011f, 0.023f}) e += (t >= k) ? std::exp(-(t - k) / 0.006f) : 0.0f;
    f.run(n.next());
    w[i] = f.band * e * 0.8f;
  }
  return w;
}

// Open and closed hats share the same filtered noise and differ in clip length and decay, so both
// choices must change together if either sound is retuned.
Wave hat(bool open, std::uint64_t seed) {
  Wave w = clip(open ? 0.35f : 0.08f);
  Noise n(seed);
  Svf f;
  f.set(8000, 0.2f);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    f.run(n.next());
    w[i] = f.high * std::exp(-t / (open ? 0.15f : 0.022f));
  }
  return w;
}

Wave crash() {
  Wave w = clip(2.0f);
  Noise n(13);
  Svf f;
  f.set(5500, 0.1f);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    f.run(n.next());
    w[i] = (0.7f * f.high + 0.3f * f.band) * std::exp(-t / 0.6f);
  }
  return w;
}

// Starts 60 percent above the given MIDI note and falls to it with a 40 ms time constant. As in
// kick(), the phase is accumulated because the pitch moves.
Wave tom(float note) {
  Wave w = clip(0.4f);
  double phase = 0;
  float hz0 = midiHz(note);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    phase += hz0 * (1 + 0.6f * std::exp(-t / 0.04f)) / kRate;
    w[i] = static_cast<float>(std::sin(2 * 3.14159265358979 * phase)) * std::exp(-t / 0.2f);
  }
  return w;
}

// A saw plus a square one octave lower, passed through a closing filter and then a tanh stage for
// growl. The clip is 60 ms longer than dur, leaving room for the 0.05 s given to envASR as its
// last argument.
Wave bass(float note, float dur, float cutoff, float drive) {
  Wave w = clip(dur + 0.06f);
  Osc a, b;
  Svf f;
  float hz = midiHz(note);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    // The filter is set again for each sample because its cutoff moves: it opens at four times the
    // given cutoff and closes towards it with an 80 ms time constant.
    f.set(cutoff * (1 + 3 * std::exp(-t / 0.08f)), 0.35f);
    f.run(0.6f * a.next(hz, Shape::Saw) + 0.5f * b.next(hz * 0.5f, Shape::Square));
    // More drive pushes tanh harder into saturation, so the result is divided down to keep heavy
    // settings from getting much louder. Drive 3.5 divides by 2.1, while drive 1.2 gives 0.72 and
    // is held at 1, so gentle settings are not boosted.
    float v = std::tanh(f.low * drive) / std::max(1.0f, drive * 0.6f);
    w[i] = v * envASR(t, 0.003f, dur, 0.05f);
  }
  return w;
}

// The filter sweep makes the pluck: with bright at 0.6 the cutoff starts at 500 + 2700 = 3200 Hz
// and sinks back to 500. The second oscillator is 0.5 percent sharp, so the two beat slowly
// against each other.
Wave pluck(float note, float dur, float bright) {
  Wave w = clip(dur + 0.25f);
  Osc a, b;
  Svf f;
  float hz = midiHz(note);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    f.set(500 + 4500 * bright * std::exp(-t / 0.07f), 0.3f);
    f.run(0.5f * a.next(hz, Shape::Square, 0.3f) + 0.5f * b.next(hz * 1.005f, Shape::Saw));
    w[i] = f.low * std::exp(-t / 0.22f) * envASR(t, 0.002f, dur, 0.2f);
  }
  return w;
}

// Two saws detuned 0.4 percent either way over a triangle an octave down, with a slow wobble on
// the cutoff. The extra 0.9 s lets one bar's chord fade out under the next bar's slow attack.
Wave padNote(float note, float dur, float cutoff) {
  Wave w = clip(dur + 0.9f);
  Osc a(0.13f), b(0.51f), c(0.77f);
  Svf f;
  float hz = midiHz(note);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    f.set(cutoff * (1 + 0.25f * std::sin(2 * kPi * 0.3f * t)), 0.15f);
    f.run(0.35f * a.next(hz * 0.996f, Shape::Saw) + 0.35f * b.next(hz * 1.004f, Shape::Saw) +
          0.3f * c.next(hz * 0.5f, Shape::Triangle));
    w[i] = f.low * envASR(t, 0.35f, dur, 0.8f);
  }
  return w;
}

// Two oscillators, the first with the song's chosen shape and the second a slightly sharp saw,
// share one fixed filter and one vibrato curve.
Wave lead(float note, float dur, Shape shape, float cutoff) {
  Wave w = clip(dur + 0.15f);
  Osc a, b;
  Svf f;
  f.set(cutoff, 0.25f);
  float hz = midiHz(note);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    // Vibrato of half a percent fades in between 0.12 and 0.3 s, so short notes stay straight and
    // only held ones sing.
    float vib = 1 + 0.005f * std::sin(2 * kPi * 5.5f * t) * smoothstep(0.12f, 0.3f, t);
    f.run(0.55f * a.next(hz * vib, shape) + 0.45f * b.next(hz * vib * 1.003f, Shape::Saw));
    w[i] = f.low * envASR(t, 0.008f, dur, 0.12f);
  }
  return w;
}

// Frequency modulation with the modulator at the note's own pitch. Its depth decays faster than
// the volume, so a note starts bright and mellows. The tine at seven times the pitch adds a brief
// strike.
Wave epiano(float note, float dur) {
  Wave w = clip(dur + 0.6f);
  Osc car, mod, tine;
  float hz = midiHz(note);
  for (std::size_t i = 0; i < w.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    float m = mod.next(hz, Shape::Sine) * 1.4f * std::exp(-t / 0.35f);
    float v = car.next(hz * (1 + 0.5f * m), Shape::Sine) +
              0.12f * tine.next(hz * 7, Shape::Sine) * std::exp(-t / 0.05f);
    w[i] = v * std::exp(-t / 1.4f) * envASR(t, 0.003f, dur, 0.5f);
  }
  return w;
}

// ---------------------------------------------------------------------------------------------
// The loop: dry buses and effect sends in circular buffers.

class Loop {
 public:
  // Beat length is cut to a whole number of samples first and the loop length is built from it, so
  // the buffer always holds an exact number of beats. Both bpm and bars must be at least 1: a zero
  // length would make the modulo in place() divide by zero.
  Loop(int bpm, int bars) : spb_(kRate * 60 / bpm), n_(static_cast<std::size_t>(bars) * 4 * spb_) {
    for (Wave* w : {&drumL_, &drumR_, &musL_, &musR_, &dlyL_, &dlyR_, &rev_}) w->assign(n_, 0.0f);
    // A gain of 1 means no ducking; duckAt() can only lower it.
    duck_.assign(n_, 1.0f);
  }
  std::size_t length() const { return n_; }
  // Start of the given 16th step, counted from the loop's start.
  std::size_t step(long s) const { return static_cast<std::size_t>(s) * spb_ / 4; }
  // Derived from the rounded beat length rather than from the bpm, so note durations agree with
  // the grid that step() uses.
  float stepSeconds() const { return static_cast<float>(spb_) / 4 / kRate; }

  // Mixes a clip into the drum or music bus and into the effect sends; nothing is overwritten, so
  // call order does not matter musically. The echo send keeps the note's pan, while the reverb
  // send is mono and ignores it.
  void place(const Wave& w, std::size_t at, float gain, float pan, bool drum, float delay = 0,
             float reverb = 0) {
    // Equal-power panning: pan -1 gives left 1 and right 0, pan 0 gives about 0.707 each. The
    // squares of the two add up to gain squared, so a sound keeps its loudness wherever it sits.
    float l = std::cos((pan + 1) * kPi / 4) * gain, r = std::sin((pan + 1) * kPi / 4) * gain;
    Wave& dl = drum ? drumL_ : musL_;
    Wave& dr = drum ? drumR_ : musR_;
    for (std::size_t i = 0; i < w.size(); i++) {
      std::size_t k = (at + i) % n_;
      dl[k] += w[i] * l;
      dr[k] += w[i] * r;
      dlyL_[k] += w[i] * l * delay;
      dlyR_[k] += w[i] * r * delay;
      rev_[k] += w[i] * gain * reverb;
    }
  }
  // Kicks push the music bus down for a moment, the pumping of dance mixes.
  void duckAt(std::size_t at, float depth) {
    for (std::size_t j = 0; j < static_cast<std::size_t>(samplesOf(0.25)); j++) {
      std::size_t k = (at + j) % n_;
      // Taking the minimum lets overlapping kicks share the deeper dip instead of multiplying into
      // a near mute. At depth 0.5 the gain is 0.5 on the kick and about 0.82 after 90 ms.
      duck_[k] = std::min(duck_[k], 1 - depth * std::exp(-static_cast<float>(j) / (0.09f * kRate)));
    }
  }

  // Mixes everything down into a stereo loop.
  void finish(float delayBeats, float feedback, float reverbWet, Wave& outL, Wave& outR) const;

 private:
  // Samples per beat. It must stay declared before n_, because members are initialised in
  // declaration order and the constructor computes n_ from it.
  int spb_;
  std::size_t n_;
  // Dry drum and music buses, the stereo echo send, the mono reverb send and the per-sample
  // ducking gain. They all have n_ entries, so one index addresses the same moment in each.
  Wave drumL_, drumR_, musL_, musR_, dlyL_, dlyR_, rev_, duck_;
};

// Writes the echo, then adds the reverb, then the dry buses, and finally levels the sum. The
// outputs are cleared first, so old contents are lost, and they must be two different waves.
// delayBeats has to amount to at least one sample, since the delay line's length is used as a
// divisor.
void Loop::finish(float delayBeats, float feedback, float reverbWet, Wave& outL, Wave& outR) const {
  outL.assign(n_, 0.0f);
  outR.assign(n_, 0.0f);
  // Ping-pong echo: two passes round the loop, so the second starts with the first's tail.
  {
    std::size_t d = static_cast<std::size_t>(delayBeats * spb_);
    Wave bl(d, 0.0f), br(d, 0.0f);
    OnePole fl, fr;
    std::size_t p = 0;
    for (int pass = 0; pass < 2; pass++)
      for (std::size_t i = 0; i < n_; i++) {
        // The slot at p still holds what was written d samples ago, so it is read before being
        // refilled. Each side is then fed the other side's old output, which makes the echo change
        // sides on each repeat. The low-pass sits inside the feedback path, so repeats get duller
        // as they fade.
        float yl = bl[p], yr = br[p];
        bl[p] = dlyL_[i] + fl.lowpass(yr * feedback, 3500);
        br[p] = dlyR_[i] + fr.lowpass(yl * feedback, 3500);
        p = (p + 1) % d;
        if (pass == 1) {
          outL[i] += 0.6f * yl;
          outR[i] += 0.6f * yr;
        }
      }
  }
  // A small Schroeder reverb, also run twice round.
  {
    // Each right-hand delay is 23 samples longer than its left-hand partner (1557 and 1580, 441
    // and 464). Both channels get the same mono send, and this offset is what makes the reverb
    // sound wide.
    const int combs[2][4] = {{1557, 1617, 1491, 1422}, {1580, 1640, 1514, 1445}};
    const int alls[2][2] = {{556, 441}, {579, 464}};
    for (int ch = 0; ch < 2; ch++) {
      std::vector<Wave> cb;
      std::vector<float> damp(4, 0.0f);
      std::vector<std::size_t> cp(4, 0);
      for (int c = 0; c < 4; c++) cb.emplace_back(combs[ch][c], 0.0f);
      std::vector<Wave> ab;
      std::vector<std::size_t> ap(2, 0);
      for (int a = 0; a < 2; a++) ab.emplace_back(alls[ch][a], 0.0f);
      Wave& out = ch == 0 ? outL : outR;
      for (int pass = 0; pass < 2; pass++)
        for (std::size_t i = 0; i < n_; i++) {
          float in = rev_[i] * 0.25f, sum = 0;
          for (int c = 0; c < 4; c++) {
            float y = cb[c][cp[c]];
            // Smooths the comb's output before it is fed back, so high frequencies die sooner than
            // low ones. The weights 0.6 and 0.4 add up to 1, which leaves the 0.84 on the next
            // line to set the decay; it must stay below 1 or the tail would grow.
            damp[c] = y * 0.6f + damp[c] * 0.4f;
            cb[c][cp[c]] = in + damp[c] * 0.84f;
            cp[c] = (cp[c] + 1) % cb[c].size();
            sum += y;
          }
          for (int a = 0; a < 2; a++) {
            float b = ab[a][ap[a]];
            // The slot is filled before sum is replaced, because both this line and the next need
            // the value that came in.
            ab[a][ap[a]] = sum + b * 0.5f;
            sum = b - sum * 0.5f;
            ap[a] = (ap[a] + 1) % ab[a].size();
          }
          if (pass == 1) out[i] += sum * reverbWet;
        }
    }
  }
  float peak = 0;
  for (std::size_t i = 0; i < n_; i++) {
    // At this point the output holds echo and reverb alone. Ducking applies to the dry music bus,
    // so drums and effect tails keep their level under a kick. The tanh rounds off peaks instead
    // of clipping them.
    outL[i] = std::tanh(1.1f * (outL[i] + drumL_[i] + musL_[i] * duck_[i]));
    outR[i] = std::tanh(1.1f * (outR[i] + drumR_[i] + musR_[i] * duck_[i]));
    // One peak for both channels, so the later scaling to 0.9 keeps the stereo balance.
    peak = std::max({peak, std::fabs(outL[i]), std::fabs(outR[i])});
  }
  // A silent loop has peak 0 and is left as it is, which avoids dividing by zero.
  if (peak > 0)
    for (std::size_t i = 0; i < n_; i++) {
      outL[i] *= 0.9f / peak;
      outR[i] *= 0.9f / peak;
    }
}

// ---------------------------------------------------------------------------------------------
// Songs: a chord per bar, 16-step patterns, and sections that switch layers on and off.

enum Layer : unsigned {
  // Each layer is its own bit, so a section can combine them with | and renderSong() can test them
  // with &. A new layer needs the next free power of two, 4096.
  kKick = 1,
  kSnare = 2,
  kHat = 4,
  kOpenHat = 8,
  kBass = 16,
  kArp = 32,
  kPad = 64,
  kLead = 128,
  kClap = 256,
  kFill = 512,    // toms and a snare run in the section's last bar
  kCrash = 1024,  // a crash on the section's first beat
  kPiano = 2048,
};

// In a song with key 57, a chord with root 10 and tones 0, 4, 7 sounds as 67, 71 and 74. The tones
// list must not be empty, since the arpeggio takes an index modulo its size.
struct Chord {
  int root;                // semitones above the key's root
  std::vector<int> tones;  // above the chord's root
};

// Sections play one after another, and the sum of their bars sets the length of the loop.
struct Section {
  int bars;
  unsigned layers;
};

// Plain data read by compose() and renderSong(). songs() fills it by position, so adding or moving
// a field means changing each entry there. Patterns are indexed without a length check and need
// their full 16 or 32 characters; layer patterns are read only where a section sets the layer's
// bit, but melodyRhythm is read for every song.
struct Song {
  const char* file;
  int bpm;
  int key;  // MIDI note of the key's root, around the middle of the keyboard
  std::vector<int> scale;
  std::vector<Chord> chords;  // one per bar, repeating
  std::vector<Section> sections;
  std::string kick, snare, hat, openHat, clap;  // 16 steps: 'x' hit, 'o' soft hit
  std::string bassLine;      // 16 steps: '0' root, '5' fifth, '8' octave, '-' hold, '.' rest
  std::string arp;           // 16 steps: chord tone index, '.' rest
  std::string melodyRhythm;  // 32 steps (two bars): 'x' note, '-' hold, '.' rest
  std::string piano;         // 16 steps: 'x' chord hit, '-' hold
  float bassCutoff, bassDrive;
  float arpBright;
  float padCutoff;
  Shape leadShape;
  float leadCutoff;
  // The first two shape the ping-pong echo and the third scales the reverb; they act on the whole
  // mix in Loop::finish(), while each note's own send amounts are fixed in renderSong().
  float delayBeats, feedback, reverb;
  // Depth of the dip under each kick: 0 leaves the music bus alone and 1 would silence it at the
  // moment of the kick.
  float duck;
  float swing;  // fraction of a 16th by which off-beat 8ths are late
  std::uint64_t seed;
};

// Folds a chord root into -6..5, a span of exactly one octave, so the bass stays in one register
// and takes the nearer direction. Root 8 becomes -4 and root 10 becomes -2, while 3 stays 3.
int wrapBass(int semis) {
  while (semis > 5) semis -= 12;
  while (semis < -6) semis += 12;
  return semis;
}

// A melody over the whole song: two-bar phrases A, A', B, A'' built from the rhythm template, with
// chord tones on the strong beats and steps through the scale between them.
struct Note {
  // Counted in 16ths from the start of the song, not of the phrase; len is in 16ths too, and pitch
  // is a MIDI note number.
  long step;
  int len;
  float pitch;
};

// Works in two stages. Two phrases made from nothing supply the scale degrees of motifs A and B;
// then the loop replays those degrees over the actual bars, where the current chord decides the
// final pitches. The same seed always gives the same melody.
std::vector<Note> compose(const Song& s, int totalBars) {
  Rng rng(s.seed);
  // The random generator is shared by reference, so the order of calls is part of the result. The
  // degrees come in by value, so a variation never alters the motif it started from.
  auto phrase = [&](int startBar, int variant, std::vector<int> degrees) {
    std::vector<Note> out;
    int deg = degrees.empty() ? 7 : degrees.back();
    int k = 0;
    for (int i = 0; i < 32; i++) {
      if (s.melodyRhythm[i] != 'x') continue;
      // A hold extends the note up to the end of the two-bar phrase, across the bar line if need
      // be: "x-------x---" gives lengths 8 and 4.
      int len = 1;
      while (i + len < 32 && s.melodyRhythm[i + len] == '-') len++;
      int bar = startBar + i / 16;
      const Chord& ch = s.chords[bar % s.chords.size()];
      int d;
      // Variant 0 repeats the motif exactly; other variants redraw each third note. With an empty
      // motif no stored degree exists yet at index k, so each note is drawn at random.
      if (k < static_cast<int>(degrees.size()) && (variant == 0 || k % 3 != 2)) {
        d = degrees[k];
      } else {
        d = deg + rng.integer(-2, 2);
        // Keeps the walk within a range of about an octave and a half, and above zero, which the
        // division and modulo below rely on. In the minor scale degree 3 is 5 semitones above the
        // key and degree 13 is 12 + 10 = 22.
        d = std::max(3, std::min(13, d));
      }
      // Snap strong beats to the nearest chord tone.
      int n = static_cast<int>(s.scale.size());
      int semis = (d / n) * 12 + s.scale[d % n];
      if (i % 4 == 0) {
        // Searches the chord's tones over three octaves. For root 8 with tones 0, 4, 7 the
        // candidates are 8, 12, 15, 20 and so on, so a 14 moves to 15. On a tie the candidate met
        // first wins.
        int best = semis, bestDist = 99;
        for (int oct = 0; oct < 3; oct++)
          for (int t : ch.tones) {
            int c = ch.root + t + oct * 12;
            if (std::abs(c - semis) < bestDist) {
              bestDist = std::abs(c - semis);
              best = c;
            }
          }
        semis = best;
      }
      out.push_back(Note{static_cast<long>(bar) * 16 + i % 16, len, static_cast<float>(s.key + semis)});
      // Remembers the degree before snapping, so the walk follows the scale and is not pulled
      // about by the chords.
      deg = d;
      if (k >= static_cast<int>(degrees.size())) degrees.push_back(d);
      k++;
    }
    return std::make_pair(out, degrees);
  };
  std::vector<Note> all;
  auto [a, degA] = phrase(0, 0, {});
  auto [b, degB] = phrase(4, 0, {});
  for (int bar = 0; bar < totalBars; bar += 2) {
    int slot = (bar / 2) % 4;
    // Bars 0-1 repeat A, 2-3 vary it, 4-5 vary B and 6-7 vary A afresh. With an odd bar count the
    // last phrase runs past the end, but renderSong() picks notes by bar and ignores the surplus.
    auto notes = slot == 2 ? phrase(bar, 1, degB).first : phrase(bar, slot == 0 ? 0 : 1, degA).first;
    all.insert(all.end(), notes.begin(), notes.end());
  }
  return all;
}

// Walks the sections bar by bar and places each sounding note into the loop, then mixes down once
// at the end. The bars have to be counted first, because the loop's buffers get their final size
// on construction.
void renderSong(const Song& s, Wave& outL, Wave& outR) {
  int bars = 0;
  for (const Section& sec : s.sections) bars += sec.bars;
  Loop loop(s.bpm, bars);
  const float st = loop.stepSeconds();
  // A second generator with a different seed, so note velocities do not follow the random sequence
  // compose() used for the melody.
  Rng rng(s.seed ^ 0xABCDEF);
  // These clips never change with pitch or chord, so they are rendered once and placed many times.
  // Pitched instruments are rendered again for each note.
  const Wave kk = kick(1.0f), sn = snare(3, 1.0f), cl = clap(), hh = hat(false, 5), oh = hat(true, 6),
             cr = crash();
  const std::vector<Note> melody = compose(s, bars);
  // Maps a 16th to its sample position and delays the third of each group of four by the swing. At
  // 90 bpm a 16th lasts about 167 ms, so a swing of 0.12 makes those steps about 20 ms late.
  auto at = [&](long stepIndex) {
    std::size_t p = loop.step(stepIndex);
    if (stepIndex % 4 == 2) p += static_cast<std::size_t>(s.swing * st * kRate);
    return p;
  };
  int bar0 = 0;
  for (const Section& sec : s.sections) {
    for (int b = 0; b < sec.bars; b++) {
      const int bar = bar0 + b;
      const bool lastBar = b == sec.bars - 1;
      // Counted from the start of the song, so the chord cycle runs on through section changes.
      const Chord& ch = s.chords[bar % s.chords.size()];
      const unsigned L = sec.layers;
      for (int i = 0; i < 16; i++) {
        const long step = static_cast<long>(bar) * 16 + i;
        // The fill takes the second half of a section's last bar, steps 8 to 15.
        const bool fill = (L & kFill) && lastBar && i >= 8;
        // Drawn on every step, whether or not anything plays, so editing a pattern or layer leaves
        // the velocities of all other steps unchanged.
        float vel = 0.85f + 0.15f * rng.uniform();
        // The kick plays on through the first half of a fill and drops out for its last four
        // steps.
        if ((L & kKick) && s.kick[i] != '.' && !(fill && i >= 12)) {
          loop.place(kk, at(step), s.kick[i] == 'x' ? 0.8f : 0.5f, 0, true);
          loop.duckAt(at(step), s.duck);
        }
        if ((L & kSnare) && s.snare[i] != '.' && !fill)
          loop.place(sn, at(step), (s.snare[i] == 'x' ? 0.55f : 0.25f) * vel, 0.05f, true, 0, 0.25f);
        if ((L & kClap) && s.clap[i] != '.') loop.place(cl, at(step), 0.4f * vel, -0.1f, true, 0, 0.3f);
        if ((L & kHat) && s.hat[i] != '.')
          loop.place(hh, at(step), (s.hat[i] == 'x' ? 0.3f : 0.16f) * vel, 0.3f, true);
        if ((L & kOpenHat) && s.openHat[i] != '.') loop.place(oh, at(step), 0.22f * vel, -0.3f, true);
        if (fill) {
          // Toms fall on steps 8, 10, 12 and 14, each two semitones lower than the last, while the
          // pan moves from -0.5 to 0.5.
          if (i % 2 == 0)
            loop.place(tom(static_cast<float>(s.key - 12 - (i - 8))), at(step), 0.5f, (i - 11) / 6.0f, true,
                       0, 0.3f);
          loop.place(sn, at(step), 0.2f + 0.03f * (i - 8), 0, true, 0, 0.2f);
        }
        if ((L & kCrash) && b == 0 && i == 0) loop.place(cr, at(step), 0.35f, 0.2f, true, 0, 0.3f);
        if ((L & kBass) && s.bassLine[i] != '.' && s.bassLine[i] != '-') {
          // Holds stop at the bar line because the next bar may have another chord. Here
          // "0-------" gives 8 steps.
          int len = 1;
          while (i + len < 16 && s.bassLine[i + len] == '-') len++;
          int interval = s.bassLine[i] == '5' ? 7 : (s.bassLine[i] == '8' ? 12 : 0);
          // With key 57 and chord root 8 the root note is 57 - 12 - 4 = 41, and an '8' in the
          // pattern plays 53.
          float note = static_cast<float>(s.key - 12 + wrapBass(ch.root) + interval);
          loop.place(bass(note, len * st * 0.9f, s.bassCutoff, s.bassDrive), at(step), 0.4f, 0, false);
        }
        if ((L & kArp) && s.arp[i] != '.') {
          // Digits beyond the chord's size carry on an octave higher. With three tones, '3' is the
          // first tone plus 12 and '4' the second plus 12.
          int idx = s.arp[i] - '0';
          int nt = static_cast<int>(ch.tones.size());
          float note = static_cast<float>(s.key + ch.root + ch.tones[idx % nt] + 12 * (idx / nt));
          float pan = (i % 4 < 2) ? -0.45f : 0.45f;
          loop.place(pluck(note, st * 0.8f, s.arpBright), at(step), 0.2f * vel, pan, false, 0.5f, 0.3f);
        }
        if ((L & kPiano) && s.piano[i] == 'x') {
          int len = 1;
          while (i + len < 16 && s.piano[i + len] == '-') len++;
          // Tones an odd number of semitones above the root go right and even ones left, spreading
          // the chord: 0 and 4 left, 7 and 11 right.
          for (int t : ch.tones)
            loop.place(epiano(static_cast<float>(s.key + ch.root + t), len * st), at(step), 0.13f * vel,
                       t % 2 ? 0.3f : -0.3f, false, 0.2f, 0.5f);
        }
      }
      if (L & kPad) {
        const float barSeconds = 16 * st;
        int i = 0;
        for (int t : ch.tones) {
          // Raising tones below 5 by an octave turns 0, 4, 7 into 7, 12, 16, an inversion that
          // keeps the pad clear of the bass.
          float note = static_cast<float>(s.key + ch.root + t + (t < 5 ? 12 : 0));
          loop.place(padNote(note, barSeconds, s.padCutoff), loop.step(static_cast<long>(bar) * 16), 0.1f,
                     (i++ % 2) ? 0.5f : -0.5f, false, 0, 0.6f);
        }
      }
      if (L & kLead) {
        for (const Note& n : melody) {
          // The melody covers the whole song, so a section without the lead skips its part and the
          // tune resumes at the right place afterwards.
          if (n.step / 16 != bar) continue;
          loop.place(lead(n.pitch, n.len * st * 0.92f, s.leadShape, s.leadCutoff), at(n.step), 0.3f, 0.1f,
                     false, 0.35f, 0.4f);
        }
      }
    }
    bar0 += sec.bars;
  }
  loop.finish(s.delayBeats, s.feedback, s.reverb, outL, outR);
}

// Semitones above the key within one octave. compose() reads them by degree: degree 9 in minor is
// one octave plus entry 2, or 12 + 3 = 15.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};

// All songs use eight chords and eight-bar sections, so each section opens on the first chord. A
// loop's duration follows from its bars and bpm: 40 bars at 150 bpm are 160 beats, or 64 seconds.
std::vector<Song> songs() {
  const Chord m0{0, {0, 3, 7}};
  auto maj = [](int r) { return Chord{r, {0, 4, 7}}; };
  auto min = [](int r) { return Chord{r, {0, 3, 7}}; };
  const unsigned drums = kKick | kSnare | kHat;
  std::vector<Song> out;
  // Menu: dreamy and wide, half-time drums, a slow lead over long pads.
  out.push_back(Song{"Abnormal Perfection.ogg",
                     100,
                     57,
                     kMinor,
                     {m0, maj(8), maj(3), maj(10), m0, maj(8), maj(10), maj(7)},
                     {{8, kPad | kArp | kBass},
                      {8, drums | kPad | kArp | kBass | kLead | kCrash},
                      {8, kPad | kArp | kLead | kHat},
                      {8, drums | kOpenHat | kPad | kArp | kBass | kLead | kClap | kFill}},
                     "x.........x.....",
                     "........x.......",
                     "x.o.x.o.x.o.x.o.",
                     "..x...x...x...x.",
                     "........x.......",
                     "0-------5---8---",
                     "0120312031203120",
                     "x-------x---x---x-------x-------",
                     "",
                     500,
                     1.2f,
                     0.6f,
                     1800,
                     Shape::Triangle,
                     2600,
                     0.75f,
                     0.4f,
                     0.7f,
                     0.35f,
                     0.0f,
                     101});
  // Waves 1-24: driving four-on-the-floor with a rolling bass and a bright riff.
  out.push_back(Song{"strafingrun.ogg",
                     140,
                     52,
                     kMinor,
                     {m0, maj(8), maj(3), maj(10), m0, maj(8), maj(10), maj(7)},
                     {{8, kKick | kHat | kBass | kArp},
                      {8, drums | kOpenHat | kBass | kArp | kLead | kCrash},
                      {8, kPad | kArp | kLead | kHat | kFill},
                      {8, drums | kOpenHat | kBass | kArp | kLead | kPad | kCrash},
                      {8, drums | kOpenHat | kBass | kArp | kClap | kFill}},
                     "x...x...x...x...",
                     "....x.......x...",
                     "xoxoxoxoxoxoxoxo",
                     "..x...x...x...x.",
                     "....x.......x...",
                     "0.0800800.08008.",
                     "0123012301230123",
                     "x-x-x.x-x---x-x-x-x-x.x-x-x-----",
                     "",
                     700,
                     2.0f,
                     0.9f,
                     2400,
                     Shape::Saw,
                     3800,
                     0.75f,
                     0.35f,
                     0.4f,
                     0.5f,
                     0.0f,
                     202});
  // Waves 25-44: darker and heavier, a broken beat and a growling bass in D minor.
  out.push_back(Song{"TowerOfOne.ogg",
                     126,
                     50,
                     kMinor,
                     {m0, maj(8), min(5), maj(7), m0, maj(8), maj(10), maj(7)},
                     {{8, kKick | kHat | kBass | kPad},
                      {8, drums | kClap | kBass | kPad | kLead | kCrash},
                      {8, kPad | kArp | kHat | kLead | kFill},
                      {8, drums | kOpenHat | kClap | kBass | kArp | kLead | kCrash | kFill}},
                     "x.....x.x.....x.",
                     "....x.......x...",
                     "x.x.x.x.x.x.xxx.",
                     "......x.......x.",
                     "............x...",
                     "0-.00-.08-.00-.5",
                     "0120.120.1203120",
                     "x---x-x-x---x---x-x-x---x---x---",
                     "",
                     380,
                     3.5f,
                     0.7f,
                     1200,
                     Shape::Square,
                     2400,
                     0.5f,
                     0.45f,
                     0.5f,
                     0.45f,
                     0.0f,
                     303});
  // Waves 45-50: the climax, fast and relentless in C minor.
  out.push_back(Song{"wndrfl.ogg",
                     150,
                     48,
                     kMinor,
                     {m0, maj(8), maj(3), maj(10), min(5), maj(8), maj(7), maj(7)},
                     {{8, drums | kOpenHat | kBass | kArp | kCrash},
                      {8, drums | kOpenHat | kBass | kArp | kLead | kPad | kCrash},
                      {8, kPad | kLead | kHat | kFill},
                      {8, drums | kOpenHat | kClap | kBass | kArp | kLead | kCrash},
                      {8, drums | kOpenHat | kClap | kBass | kArp | kPad | kFill}},
                     "x...x...x...x.x.",
                     "....x.......x..o",
                     "xxxxxxxxxxxxxxxx",
                     "..x...x...x...x.",
                     "....x.......x...",
                     "0.00.00.0.88.55.",
                     "0123432101234321",
                     "x-x-x-x-x-x-x---x-x-x-x-x-x-x---",
                     "",
                     800,
                     2.5f,
                     1.0f,
                     2800,
                     Shape::Saw,
                     4200,
                     0.5f,
                     0.35f,
                     0.35f,
                     0.5f,
                     0.0f,
                     404});
  // Tutorial: relaxed, swung, electric piano chords in F major.
  out.push_back(Song{
      "LifeISPain.ogg",
      90,
      53,
      kMajor,
      {Chord{0, {0, 4, 7, 11}}, Chord{4, {0, 3, 7, 10}}, Chord{2, {0, 3, 7, 10}}, Chord{7, {0, 4, 7, 10}},
       Chord{10, {0, 4, 7, 11}}, Chord{9, {0, 3, 7, 10}}, Chord{2, {0, 3, 7, 10}}, Chord{7, {0, 4, 7, 10}}},
      {{8, kPiano | kBass | kHat},
       {8, kKick | kSnare | kHat | kPiano | kBass | kLead},
       {8, kKick | kSnare | kHat | kPiano | kBass | kLead | kPad}},
      "x.........x.....",
      "....o.......o...",
      "x.o.x.o.x.o.x.o.",
      "................",
      "................",
      "0-----5---0-8---",
      "................",
      "x-----x-x-------x---x---x-------",
      "x-----x---------",
      300,
      0.8f,
      0.4f,
      1400,
      Shape::Triangle,
      1800,
      0.75f,
      0.3f,
      0.8f,
      0.15f,
      0.12f,
      505});
  return out;
}

}  // namespace

// Renders the songs in parallel, one thread each, and returns once all files have been attempted.
// If several fail, the error of the first in list order is thrown; files from songs that succeeded
// stay on disk.
void writeMusic(const std::string& root) {
  const std::string dir = root + "/sfx/";
  makeDirs(dir);
  std::vector<Song> list = songs();
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread writes its own slot and no lock is needed.
  std::vector<std::string> errors(list.size());
  for (std::size_t i = 0; i < list.size(); i++) {
    // The index is captured by value because the loop variable moves on while the thread runs.
    // Exceptions are caught inside, since one leaving a thread function would end the whole
    // program.
    threads.emplace_back([&, i] {
      try {
        Wave l, r;
        renderSong(list[i], l, r);
        writeFile(dir + list[i].file, encodeOgg(l, r, 0.1f, 8000 + static_cast<int>(i)));
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  }
  // Joining comes before the errors are read, and also keeps list and errors alive for as long as
  // the threads refer to them.
  for (auto& t : threads) t.join();
  for (const std::string& e : errors)
    if (!e.empty()) throw std::runtime_error(e);
}

}  // namespace assetgen
