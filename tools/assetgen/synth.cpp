/*
 * Generates and filters sound one sample at a time, then shapes and encodes whole waves. Osc and
 * Svf carry state between calls, so each voice or channel needs its own instance, and Svf::set
 * must come before run for a chosen cutoff to apply. The encoders take finished float waves and
 * return the complete file as bytes in memory.
 */
#include "tools/assetgen/synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace assetgen {

namespace {

// Correction that rounds off a jump at phase 0, nonzero only within one step dt of the wrap. For
// the saw at t = 0 it gives -1, so the output is -1 - (-1) = 0, halfway down the jump. When dt is
// 0 neither branch runs, which avoids dividing by zero.
float polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

}  // namespace

float Osc::next(float hz, Shape shape, float pw) {
  // Keeping dt below 0.5 stops the two correction windows overlapping and lets a single
  // subtraction wrap the phase. A negative frequency holds the phase still.
  double dt = std::min(0.49, std::max(0.0, static_cast<double>(hz) / kRate));
  double t = phase_;
  float out = 0;
  switch (shape) {
    case Shape::Sine:
      out = static_cast<float>(std::sin(2.0 * 3.14159265358979 * t));
      break;
    case Shape::Triangle:
      out = static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
      break;
    case Shape::Saw:
      out = static_cast<float>(2.0 * t - 1.0) - polyBlep(t, dt);
      break;
    case Shape::Square: {
      out = t < pw ? 1.0f : -1.0f;
      out += polyBlep(t, dt);
      // Shifts the phase so the falling edge at pw lands on 0, where polyBlep expects a jump: with
      // pw 0.25, t = 0.25 gives t2 = 1, wrapped to 0.
      double t2 = t + (1.0 - pw);
      if (t2 >= 1.0) t2 -= 1.0;
      out -= polyBlep(t2, dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return out;
}

void Svf::set(float hz, float resonance) {
  // The upper limit keeps tan short of its pole at half the sample rate. The filter memory is left
  // alone, so the cutoff can move mid-sound.
  hz = std::min(std::max(hz, 10.0f), kRate * 0.45f);
  float g = std::tan(kPi * hz / kRate);
  k_ = 2.0f * (1.0f - std::min(std::max(resonance, 0.0f), 0.97f));
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void Svf::run(float in) {
  float v3 = in - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both outputs must be computed from the old state before either memory is updated.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low = v2;
  band = v1;
  high = in - k_ * v1 - v2;
}

void normalize(Wave& w, float peak) {
  float m = 0;
  for (float v : w) m = std::max(m, std::fabs(v));
  // A silent or empty wave stays as it is, since there is no peak to divide by.
  if (m <= 0) return;
  float k = peak / m;
  for (float& v : w) v *= k;
}

void fadeEdges(Wave& w, float inSeconds, float outSeconds) {
  // Fades longer than the wave are cut to its length; the two may then overlap and multiply.
  int in = std::min<int>(samplesOf(inSeconds), static_cast<int>(w.size()));
  int out = std::min<int>(samplesOf(outSeconds), static_cast<int>(w.size()));
  for (int i = 0; i < in; i++) w[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; i++) w[w.size() - 1 - i] *= static_cast<float>(i) / out;
}

static std::int16_t to16(float v) {
  v = std::max(-1.0f, std::min(1.0f, v));
  return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

std::vector<std::uint8_t> encodeWav(const Wave& mono) {
  ByteWriter b;
  const std::uint32_t data = static_cast<std::uint32_t>(mono.size() * 2);
  b.text("RIFF");
  // Counts the bytes after this field: 36 of header plus the samples. One second gives 88200 + 36
  // = 88236.
  b.u32(36 + data);
  b.text("WAVE");
  b.text("fmt ");
  b.u32(16);
  b.u16(1);  // PCM
  b.u16(1);  // mono
  b.u32(kRate);
  b.u32(kRate * 2);
  b.u16(2);
  b.u16(16);
  b.text("data");
  b.u32(data);
  for (float v : mono) b.u16(static_cast<std::uint16_t>(to16(v)));
  return b.bytes;
}

std::vector<std::uint8_t> encodeOgg(const Wave& left, const Wave& right, float quality, int serial) {
  std::vector<std::uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis: encoder set-up failed");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_page og;
  ogg_packet op;
  // Copies the page at once, because its pointers refer to stream memory that later calls reuse.
  auto emit = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  {
    // Headers are flushed onto their own pages because Vorbis audio must begin on a fresh one.
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    while (ogg_stream_flush(&os, &og) != 0) emit(og);
  }
  // The longer channel is cut to the shorter.
  const std::size_t total = std::min(left.size(), right.size());
  const std::size_t chunk = 4096;
  std::size_t pos = 0;
  bool eos = false;
  while (!eos) {
    std::size_t n = std::min(chunk, total - pos);
    if (n == 0) {
      // Zero samples tells the encoder the input has ended, so it releases its last blocks. 10000
      // samples go in as 4096, 4096, 1808, then 0.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::memcpy(buf[0], left.data() + pos, n * sizeof(float));
      std::memcpy(buf[1], right.data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          emit(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // Forces out any leftover packets and guarantees that the pass after the last samples ends the
    // loop.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &og) != 0) emit(og);
      eos = true;
    }
  }
  // The info goes last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace assetgen
