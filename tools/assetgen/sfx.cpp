// The thirty sound effects and the warp whoosh. Shots are short and quiet because they repeat many
// times a second; explosions are noise bursts; pick-ups rise; alarms and buzzes alternate and pulse.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {

// Renders `seconds` of sound from f(t, i).
Wave render(float seconds, const std::function<float(float)>& f) {
  // Calls f exactly once per sample and in time order. The effects depend on this: their lambdas
  // hold oscillators, noise and filters that advance one sample with each call.
  Wave w(samplesOf(seconds));
  for (std::size_t i = 0; i < w.size(); i++) w[i] = f(static_cast<float>(i) / kRate);
  return w;
}

// Mixes src into dst from the given second onwards and lengthens dst with silence when needed.
// Jingles can therefore start from an empty wave and grow note by note. Levels simply add up, so
// callers normalize afterwards.
void addInto(Wave& dst, const Wave& src, float at, float gain = 1.0f) {
  std::size_t start = samplesOf(at);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); i++) dst[start + i] += src[i] * gain;
}

// A feedback echo, for a sense of space in the jingles.
void echo(Wave& w, float delaySeconds, float feedback, float tailSeconds) {
  // The tail is added first so that repeats have somewhere to ring.
  std::size_t d = samplesOf(delaySeconds);
  w.resize(w.size() + samplesOf(tailSeconds), 0.0f);
  // Running forwards in place means that w[i - d] already contains earlier echoes, which is what
  // makes them repeat: feedback 0.3 gives 0.3, 0.09, 0.027 and so on. It must stay below 1 or the
  // repeats would not fade.
  for (std::size_t i = d; i < w.size(); i++) w[i] += w[i - d] * feedback;
}

// Exponential sweep from f0 to f1 over the duration.
float sweep(float t, float dur, float f0, float f1) {
  // Equal times give equal pitch ratios, which the ear hears as an even glide. From 4000 to 300
  // the halfway point is about 1095, not 2150. After dur it holds f1, and both ends must be above
  // zero.
  return f0 * std::pow(f1 / f0, std::min(t / dur, 1.0f));
}

// Three sine partials, the third slightly off a whole multiple and fading faster, so the strike is
// brighter than the ring. Decay is tied to dur, so longer bells also ring more slowly.
Wave bell(float hz, float dur, float bright = 1.0f) {
  Osc a, b, c;
  return render(dur, [&](float t) {
    float e = envAD(t, 0.003f, dur * 0.35f);
    return e * (0.6f * a.next(hz, Shape::Sine) + 0.25f * bright * b.next(hz * 2.0f, Shape::Sine) +
                0.12f * bright * c.next(hz * 3.01f, Shape::Sine) * std::exp(-t * 8));
  });
}

// One steady, filtered tone. The 0.6 and 0.4 shares of the envelope add up to dur, so the fade
// fits the clip whatever its length.
Wave blip(float hz, float dur, Shape shape, float cutoff) {
  Osc o;
  Svf f;
  f.set(cutoff, 0.2f);
  return render(dur, [&](float t) {
    f.run(o.next(hz, shape));
    return f.low * envASR(t, 0.004f, dur * 0.6f, dur * 0.4f);
  });
}

// Noise through a low-pass whose cutoff glides from f0 to f1 over the clip, while decay sets the
// volume separately. The seed fixes the noise, so the same arguments always give the same burst.
Wave noiseBurst(float dur, float f0, float f1, float decay, std::uint64_t seed, float resonance = 0.3f) {
  Noise n(seed);
  Svf f;
  return render(dur, [&](float t) {
    f.set(sweep(t, dur, f0, f1), resonance);
    f.run(n.next());
    return f.low * envAD(t, 0.002f, decay);
  });
}

// --- the effects ------------------------------------------------------------------------------

Wave zap2() {  // an enemy killed: a zap falling into a crunch
  Wave w = noiseBurst(0.45f, 4000, 300, 0.12f, 11);
  Osc o;
  Wave z = render(0.3f, [&](float t) {
    return 0.6f * o.next(sweep(t, 0.3f, 1100, 110), Shape::Square) * envAD(t, 0.001f, 0.07f);
  });
  // The zap is shorter than the burst, so the mix keeps the burst's 0.45 s. Normalizing has to
  // wait until both layers are in.
  addInto(w, z, 0);
  normalize(w, 0.8f);
  return w;
}

Wave pshot() {  // the player's shot: a soft, short blip
  Osc o, s;
  OnePole lp;
  Wave w = render(0.08f, [&](float t) {
    float hz = sweep(t, 0.08f, 1500, 620);
    float v = 0.7f * o.next(hz, Shape::Triangle) + 0.3f * s.next(hz * 0.5f, Shape::Sine);
    return lp.lowpass(v, 3500) * envASR(t, 0.004f, 0.03f, 0.055f);
  });
  normalize(w, 0.42f);
  return w;
}

Wave destroy11() {  // the ship destroyed: a long, deep explosion
  Noise n(21), crackle(22);
  Svf f;
  Osc sub;
  Wave w = render(1.8f, [&](float t) {
    f.set(sweep(t, 1.8f, 1800, 120), 0.2f);
    f.run(n.next());
    float boom = f.low * envAD(t, 0.004f, 0.5f);
    // The glide ends after 0.6 s and the sub then stays at 28 Hz under the rest of the explosion.
    float thump = sub.next(sweep(t, 0.6f, 90, 28), Shape::Sine) * envAD(t, 0.002f, 0.35f);
    float c = crackle.next();
    // Lets through only noise samples close to full scale, which leaves scattered clicks instead
    // of a steady hiss.
    float crack = (std::fabs(c) > 0.985f ? c : 0.0f) * envAD(t, 0.0f, 0.4f);
    return 0.9f * boom + 0.8f * thump + 0.5f * crack;
  });
  normalize(w, 0.92f);
  return w;
}

// Notes overlap when noteLen is longer than step. The result lasts until the last note ends: four
// notes at 0.38 s with length 0.5 make 3 * 0.38 + 0.5 = 1.64 s. The level is left to the caller.
Wave arpeggio(const std::vector<float>& notes, float step, Shape shape, float noteLen, float cutoff) {
  Wave w;
  for (std::size_t i = 0; i < notes.size(); i++)
    addInto(w, blip(midiHz(notes[i]), noteLen, shape, cutoff), i * step);
  return w;
}

Wave scoreup() {  // rising bell chime
  Wave w;
  const float notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; i++) addInto(w, bell(midiHz(notes[i]), 0.35f), i * 0.055f, 0.7f);
  echo(w, 0.09f, 0.3f, 0.2f);
  normalize(w, 0.7f);
  return w;
}

Wave scoreup2() {  // a sparkle of high partials sweeping up
  Osc a, b;
  Wave w = render(0.55f, [&](float t) {
    float hz = sweep(t, 0.4f, 1200, 3600);
    // Swings the volume between 0.2 and 1.0, 28 times a second, so the sparkle flickers without
    // ever dropping out.
    float trem = 0.6f + 0.4f * std::sin(2 * kPi * 28 * t);
    return trem * (0.6f * a.next(hz, Shape::Sine) + 0.3f * b.next(hz * 1.5f, Shape::Sine)) *
           envAD(t, 0.01f, 0.18f);
  });
  normalize(w, 0.55f);
  return w;
}

Wave oneup() {  // the classic rising major run of a new life
  Wave w = arpeggio({72, 76, 79, 84, 88, 91}, 0.065f, Shape::Square, 0.12f, 4000);
  echo(w, 0.12f, 0.25f, 0.25f);
  normalize(w, 0.6f);
  return w;
}

Wave oneup2() {  // a vibrato sweep up with a chorus
  Osc a, b;
  Wave w = render(0.7f, [&](float t) {
    float vib = 1 + 0.02f * std::sin(2 * kPi * 7 * t);
    float hz = sweep(t, 0.5f, 400, 1600) * vib;
    // The second voice is 0.6 percent sharp, so the chorus beating quickens with the sweep, from
    // about 2.4 Hz at 400 Hz to 9.6 Hz at 1600.
    return (0.5f * a.next(hz, Shape::Triangle) + 0.5f * b.next(hz * 1.006f, Shape::Triangle)) *
           envASR(t, 0.02f, 0.45f, 0.25f);
  });
  normalize(w, 0.55f);
  return w;
}

Wave threeway() {  // three blips, one per new barrel
  Wave w = arpeggio({79, 86, 91}, 0.09f, Shape::Saw, 0.11f, 3000);
  normalize(w, 0.6f);
  return w;
}

Wave threeway2() {  // a swelling whoosh under it
  Noise n(31);
  Svf f;
  Osc o;
  Wave w = render(0.5f, [&](float t) {
    f.set(sweep(t, 0.5f, 500, 5000), 0.6f);
    f.run(n.next());
    return (0.6f * f.band + 0.3f * o.next(sweep(t, 0.5f, 300, 900), Shape::Sine)) *
           envASR(t, 0.15f, 0.3f, 0.2f);
  });
  normalize(w, 0.5f);
  return w;
}

Wave invincible() {  // shimmering FM rise
  Osc car, mod;
  Wave w = render(1.2f, [&](float t) {
    float hz = sweep(t, 1.0f, 300, 1800);
    float shimmer = 0.5f + 0.5f * std::sin(2 * kPi * 18 * t);
    // The modulator stays at twice the carrier's pitch throughout the sweep, so the tone colour
    // holds while the pitch climbs.
    float m = mod.next(hz * 2.0f, Shape::Sine);
    return car.next(hz * (1 + 0.5f * m), Shape::Sine) * shimmer * envASR(t, 0.05f, 0.9f, 0.3f);
  });
  normalize(w, 0.55f);
  return w;
}

// Each note gets its own oscillators and filter, and the notes are summed without levelling, so
// callers normalize. The release takes the last 0.3 s, so dur has to be longer than that.
Wave pad(const std::vector<float>& notes, float dur, float attack, float cutoff) {
  Wave w(samplesOf(dur), 0.0f);
  for (float n : notes) {
    Osc a(0.1f), b(0.37f);
    Svf f;
    f.set(cutoff, 0.1f);
    float hz = midiHz(n);
    for (std::size_t i = 0; i < w.size(); i++) {
      float t = static_cast<float>(i) / kRate;
      f.run(0.5f * a.next(hz * 0.997f, Shape::Saw) + 0.5f * b.next(hz * 1.003f, Shape::Saw));
      w[i] += f.low * envASR(t, attack, dur - 0.3f, 0.3f);
    }
  }
  return w;
}

Wave inv2() {  // a bright chord swelling in
  Wave w = pad({67, 71, 74, 79}, 0.9f, 0.25f, 2500);
  normalize(w, 0.45f);
  return w;
}

Wave rescget() {  // a pod collected: a quick bright rise
  Osc a, b;
  Wave w = render(0.22f, [&](float t) {
    float hz = sweep(t, 0.12f, 880, 1760);
    return (0.7f * a.next(hz, Shape::Sine) + 0.3f * b.next(hz * 2, Shape::Sine)) * envAD(t, 0.003f, 0.07f);
  });
  normalize(w, 0.6f);
  return w;
}

// Plays chords[i] for lengths[i] seconds, so both lists need the same number of entries. Each
// chord is rendered 0.3 s longer than its slot and fades under the next one.
Wave fanfare(const std::vector<std::vector<float>>& chords, const std::vector<float>& lengths, float level) {
  Wave w;
  float at = 0;
  for (std::size_t i = 0; i < chords.size(); i++) {
    Wave chord(samplesOf(lengths[i] + 0.3f), 0.0f);
    for (float n : chords[i]) {
      Osc a, b;
      Svf f;
      float hz = midiHz(n);
      for (std::size_t s = 0; s < chord.size(); s++) {
        float t = static_cast<float>(s) / kRate;
        // The cutoff follows its own envelope, opening from 600 towards 3600 Hz and closing again,
        // which gives the saws a brassy attack.
        f.set(600 + 3000 * envAD(t, 0.03f, 0.25f), 0.15f);
        f.run(0.5f * a.next(hz, Shape::Saw) + 0.5f * b.next(hz * 1.004f, Shape::Saw));
        chord[s] += f.low * envASR(t, 0.02f, lengths[i] - 0.05f, 0.3f);
      }
    }
    addInto(w, chord, at);
    // Advances by the nominal length without the 0.3 s release; adding that as well would leave
    // gaps between the chords.
    at += lengths[i];
  }
  echo(w, 0.15f, 0.25f, 0.4f);
  normalize(w, level);
  return w;
}

Wave perfect() {
  return fanfare({{72, 76, 79}, {74, 77, 81}, {76, 79, 84, 88}}, {0.16f, 0.16f, 1.0f}, 0.75f);
}

Wave drumroll() {  // snare roll swelling for two seconds, then the hit
  Wave w;
  float t = 0;
  int k = 0;
  // Strokes of 80 ms start every 32 ms, so they blur into a roll of about 63 hits while the level
  // climbs from 0.25 towards 0.85.
  while (t < 2.0f) {
    float level = 0.25f + 0.6f * (t / 2.0f);
    // A new seed for each stroke keeps them from being identical copies, which would sound like a
    // machine buzz.
    addInto(w, noiseBurst(0.08f, 6000, 2500, 0.03f, 100 + k, 0.1f), t, level);
    t += 0.032f;
    k++;
  }
  Wave crash = noiseBurst(1.0f, 9000, 4000, 0.35f, 999, 0.05f);
  Osc o;
  Wave thump = render(
      0.4f, [&](float s) { return o.next(sweep(s, 0.2f, 120, 45), Shape::Sine) * envAD(s, 0.002f, 0.15f); });
  addInto(w, crash, 2.0f, 1.0f);
  addInto(w, thump, 2.0f, 1.2f);
  normalize(w, 0.8f);
  return w;
}

Wave bshot() {  // an enemy shot: a low, soft "bwip"
  Osc o;
  OnePole lp;
  Wave w = render(0.12f, [&](float t) {
    return lp.lowpass(o.next(sweep(t, 0.12f, 420, 170), Shape::Square), 1600) *
           envASR(t, 0.005f, 0.05f, 0.065f);
  });
  normalize(w, 0.35f);
  return w;
}

Wave electric() {  // the electrode's crackling buzz
  Osc o, o2;
  Noise n(41);
  Svf f;
  f.set(2500, 0.4f);
  Wave w = render(0.6f, [&](float t) {
    // The second oscillator is 1 Hz above the octave of the first, so the buzz slowly shifts
    // instead of standing still.
    float buzz = 0.5f * o.next(110, Shape::Saw) + 0.3f * o2.next(221, Shape::Square, 0.3f);
    float nz = n.next();
    f.run(nz);
    // The raw noise sample opens the crackle fully when it is near full scale and otherwise leaves
    // a fifth of it, so sparks stand out over a faint hiss.
    float crackle = (std::fabs(nz) > 0.9f ? 1.0f : 0.2f) * f.band;
    float gate = 0.6f + 0.4f * std::sin(2 * kPi * 30 * t);
    return (buzz * gate + 0.8f * crackle) * envASR(t, 0.01f, 0.45f, 0.14f);
  });
  normalize(w, 0.6f);
  return w;
}

Wave rezin() {  // the wave's arrival: a rising sweep with sparkle
  Noise n(51);
  Svf f;
  Osc a, b;
  Wave w = render(1.2f, [&](float t) {
    f.set(sweep(t, 0.9f, 200, 6000), 0.7f);
    f.run(n.next());
    // Both tones rise by a factor of eight in the same 0.9 s, so they stay exactly an octave apart
    // all the way up.
    float tone = 0.4f * a.next(sweep(t, 0.9f, 150, 1200), Shape::Saw) * 0.5f +
                 0.3f * b.next(sweep(t, 0.9f, 300, 2400), Shape::Sine);
    return (0.6f * f.band + tone) * envASR(t, 0.3f, 0.75f, 0.45f);
  });
  echo(w, 0.11f, 0.35f, 0.3f);
  normalize(w, 0.65f);
  return w;
}

Wave laser() {  // lasers gained: a pulsing rise
  Osc o, lfo;
  Svf f;
  Wave w = render(0.8f, [&](float t) {
    float hz = sweep(t, 0.7f, 200, 1400);
    // Maps a square wave of -1 to 1 onto 0 to 1, so the cutoff below jumps between 800 and 4800 Hz
    // 16 times a second. The pulsing is in brightness, not in volume.
    float pulse = 0.5f + 0.5f * lfo.next(16, Shape::Square);
    f.set(800 + 4000 * pulse, 0.5f);
    f.run(o.next(hz, Shape::Saw));
    return f.low * envASR(t, 0.01f, 0.6f, 0.2f);
  });
  normalize(w, 0.6f);
  return w;
}

Wave gover() {  // game over: a slow fall in minor with a low drone
  Wave w = arpeggio({67, 63, 60, 55}, 0.38f, Shape::Square, 0.5f, 1500);
  Osc d;
  Wave drone = render(
      2.4f, [&](float t) { return 0.4f * d.next(midiHz(36), Shape::Saw) * envASR(t, 0.2f, 1.8f, 0.6f); });
  OnePole lp;
  // The drone is filtered on its own before mixing, so the falling notes keep their brightness. At
  // 2.4 s it outlasts their 1.64 s, and addInto() extends the clip to fit.
  for (float& v : drone) v = lp.lowpass(v, 400);
  addInto(w, drone, 0);
  echo(w, 0.25f, 0.3f, 0.6f);
  normalize(w, 0.7f);
  return w;
}

Wave gamecomplete() {
  return fanfare({{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79, 84}}, {0.35f, 0.35f, 0.35f, 1.8f},
                 0.8f);
}

Wave explosion2() {  // an evil pod launched: a mid-size blast
  Wave w = noiseBurst(0.9f, 2500, 150, 0.25f, 61, 0.2f);
  Osc o;
  addInto(
      w,
      render(0.4f,
             [&](float t) { return o.next(sweep(t, 0.4f, 110, 40), Shape::Sine) * envAD(t, 0.002f, 0.2f); }),
      0, 0.8f);
  normalize(w, 0.8f);
  return w;
}

Wave cool() {  // all pods: a bright major-seventh stab with shimmer
  Wave w = pad({72, 76, 79, 83}, 0.6f, 0.005f, 4000);
  Wave sparkle;
  const float notes[] = {96, 100, 103};
  // The sparkle is built as a separate wave so that all three bells can be shifted together, 20 ms
  // behind the chord.
  for (int i = 0; i < 3; i++) addInto(sparkle, bell(midiHz(notes[i]), 0.3f), i * 0.04f, 0.4f);
  addInto(w, sparkle, 0.02f);
  echo(w, 0.1f, 0.3f, 0.3f);
  normalize(w, 0.7f);
  return w;
}

Wave multi() {  // a multiplier step: "bwoop" up, with an echo
  Osc o;
  Svf f;
  Wave w = render(0.3f, [&](float t) {
    // The cutoff rises 12.5 times while the pitch rises four times, so the sound opens up as it
    // climbs.
    f.set(sweep(t, 0.25f, 400, 5000), 0.6f);
    f.run(o.next(sweep(t, 0.25f, 220, 880), Shape::Saw));
    return f.low * envASR(t, 0.005f, 0.2f, 0.1f);
  });
  echo(w, 0.09f, 0.35f, 0.25f);
  normalize(w, 0.6f);
  return w;
}

Wave chink() {  // a hit that does not kill: a metallic ping
  Osc a, b, c;
  Noise n(71);
  Wave w = render(0.14f, [&](float t) {
    // The partials are about 1.55 and 2.14 times the lowest, not whole multiples, and that makes
    // the ring metallic. The noise below adds a click of a few milliseconds.
    float ring = 0.5f * a.next(2400, Shape::Sine) + 0.3f * b.next(3710, Shape::Sine) +
                 0.2f * c.next(5130, Shape::Sine);
    return ring * envAD(t, 0.001f, 0.035f) + 0.3f * n.next() * envAD(t, 0.0005f, 0.004f);
  });
  normalize(w, 0.4f);
  return w;
}

Wave endnoise() {  // the wave end: a falling whoosh
  Noise n(81);
  Svf f;
  Wave w = render(1.5f, [&](float t) {
    f.set(sweep(t, 1.4f, 7000, 200), 0.6f);
    f.run(n.next());
    return f.band * envASR(t, 0.08f, 1.0f, 0.45f);
  });
  normalize(w, 0.6f);
  return w;
}

Wave complete() {  // the wave end: a short jingle
  Wave w;
  const float notes[] = {79, 84, 88, 91};
  // The last bell rings longer than the others, so the jingle comes to rest instead of stopping
  // short.
  for (int i = 0; i < 4; i++) addInto(w, bell(midiHz(notes[i]), i == 3 ? 0.8f : 0.3f), i * 0.11f, 0.7f);
  echo(w, 0.13f, 0.3f, 0.3f);
  normalize(w, 0.7f);
  return w;
}

Wave errorbuzz() {  // a low double buzz
  Osc a, b;
  Wave w = render(0.6f, [&](float t) {
    // Two buzzes, up to 0.22 s and from 0.3 to 0.55 s. The gate switches abruptly, and the
    // low-pass applied afterwards softens its edges, so filtering has to follow gating.
    float gate = (t < 0.22f || (t > 0.3f && t < 0.55f)) ? 1.0f : 0.0f;
    return gate * (0.5f * a.next(110, Shape::Square) + 0.5f * b.next(116.5f, Shape::Saw));
  });
  OnePole lp;
  for (float& v : w) v = lp.lowpass(v, 1800);
  fadeEdges(w, 0.005f, 0.03f);
  normalize(w, 0.55f);
  return w;
}

Wave computer() {  // a line of tutorial text: a chatter of bleeps
  // The fixed seed gives the same chatter on each run.
  Rng rng(91);
  const float scale[] = {72, 74, 76, 79, 81, 84, 86, 88};
  Wave w;
  // Bleeps last 35 ms and start every 45 ms, so 10 ms of silence separates them.
  for (int i = 0; i < 8; i++)
    addInto(w, blip(midiHz(scale[rng.integer(0, 7)]), 0.035f, Shape::Square, 5000), i * 0.045f, 0.6f);
  normalize(w, 0.45f);
  return w;
}

Wave cockpitAlarm() {  // two-tone alarm, three cycles
  Osc o;
  Wave w = render(1.2f, [&](float t) {
    // Numbers the 0.2 s slots from 0 to 5; even ones sound at 880 Hz and odd ones at 660.
    int phase = static_cast<int>(t / 0.2f);
    float hz = phase % 2 ? 660 : 880;
    // Time within the slot, so the envelope restarts for each tone. It uses 0.17 + 0.02 s of the
    // 0.2 s, and the pitch changes while the sound is faded out.
    float local = std::fmod(t, 0.2f);
    return o.next(hz, Shape::Square, 0.5f) * envASR(local, 0.005f, 0.17f, 0.02f);
  });
  OnePole lp;
  for (float& v : w) v = lp.lowpass(v, 3000);
  normalize(w, 0.5f);
  return w;
}

// The warp burst: a stereo whoosh that rushes past, about as long as the streaks take.
void warp(const std::string& path) {
  const float dur = 2.4f;
  // Separate noise for each side makes the whoosh wide; one shared source would collapse it
  // towards the middle.
  Noise nl(101), nr(102);
  Svf fl, fr;
  Osc o;
  Wave l(samplesOf(dur)), r(samplesOf(dur));
  for (std::size_t i = 0; i < l.size(); i++) {
    float t = static_cast<float>(i) / kRate;
    // The two halves meet at 5000 Hz, so the filter moves without a jump at the turning point.
    float rise = t < 1.2f ? sweep(t, 1.2f, 300, 5000) : sweep(t - 1.2f, 1.2f, 5000, 400);
    fl.set(rise, 0.75f);
    fr.set(rise * 1.07f, 0.75f);
    fl.run(nl.next());
    fr.run(nr.next());
    float env = envASR(t, 0.6f, 1.4f, 1.0f);
    float tone = 0.25f * o.next(rise * 0.25f, Shape::Sine);
    // One full sine cycle over the clip: the sound leans right at 0.6 s (left 0.3, right 1.1),
    // returns to the centre and leans left at 1.8 s. The two gains always add up to 1.4.
    float pan = 0.5f + 0.4f * std::sin(2 * kPi * t / dur);
    l[i] = (0.6f * fl.band + tone) * env * (1.2f - pan);
    r[i] = (0.6f * fr.band + tone) * env * (0.2f + pan);
  }
  float m = 0;
  // The peak is taken over both channels, so a single gain brings the louder side to 0.8 and the
  // panning survives.
  for (std::size_t i = 0; i < l.size(); i++) m = std::max({m, std::fabs(l[i]), std::fabs(r[i])});
  for (std::size_t i = 0; i < l.size(); i++) {
    l[i] *= 0.8f / m;
    r[i] *= 0.8f / m;
  }
  writeFile(path, encodeOgg(l, r, 0.2f, 7001));
}

}  // namespace

// Renders and writes the effects one after another on the calling thread. An exception from any
// step leaves at once, and the files after it are not written.
void writeSounds(const std::string& root) {
  const std::string dir = root + "/sfx/";
  makeDirs(dir);
  // Pairs each output name with the function that renders it. A new effect needs an entry here,
  // and it gets the closing fade and the WAV encoding from the loop below.
  const std::vector<std::pair<const char*, std::function<Wave()>>> effects = {
      {"zap2.wav", zap2},
      {"pshot.wav", pshot},
      {"destroy11.wav", destroy11},
      {"scoreup.wav", scoreup},
      {"oneup.wav", oneup},
      {"threeway.wav", threeway},
      {"scoreup2.wav", scoreup2},
      {"oneup2.wav", oneup2},
      {"threeway2.wav", threeway2},
      {"invincible.wav", invincible},
      {"inv2.wav", inv2},
      {"rescget.wav", rescget},
      {"perfect.wav", perfect},
      {"drumroll.wav", drumroll},
      {"bshot.wav", bshot},
      {"electric.wav", electric},
      {"rezin.wav", rezin},
      {"laser.wav", laser},
      {"gover.wav", gover},
      {"gamecomplete.wav", gamecomplete},
      {"Explosion2.wav", explosion2},
      {"cool.wav", cool},
      {"multi.wav", multi},
      {"chink.wav", chink},
      {"endnoise.wav", endnoise},
      {"complete.wav", complete},
      {"errorbuzz.wav", errorbuzz},
      {"computer.wav", computer},
      {"CockpitAlarm3.wav", cockpitAlarm},
  };
  for (const auto& [name, make] : effects) {
    Wave w = make();
    // Many effects are cut off while still sounding, so the last 10 ms fade to prevent a click.
    // The zero at the front leaves the attacks untouched.
    fadeEdges(w, 0.0f, 0.01f);
    writeFile(dir + name, encodeWav(w));
  }
  // Kept out of the table because it is stereo and encoded as Ogg, while the table's functions
  // each return one mono wave.
  warp(dir + "warp.ogg");
}

}  // namespace assetgen
