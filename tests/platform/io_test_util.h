/*
 * Builds small WAV and Ogg Vorbis files in memory as byte vectors, which writeFile can then store
 * in a TempDir that removes its folder when destroyed. The free functions are inline so that
 * several test programs' sources can include them.
 */
#pragma once
// Scratch folders and small sound files for the audio, stream and database tests.
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace iotest {

using Bytes = std::vector<unsigned char>;

// Owns its folder. Pass it by reference, since a copy's destructor would delete the folder too.
struct TempDir {
  std::string path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pb-io-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl with a unique ending, so tmpl holds the real name
    // afterwards. On failure the path is empty.
    path = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// Every line up to the end of the stream.
inline std::vector<std::string> readLines(const Stream& s) {
  std::vector<std::string> lines;
  while (!eof(s)) lines.push_back(readLine(s));
  return lines;
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends the n lowest bytes of v, lowest first: 0x1234 with n = 2 gives 34 12. WAV fields are
// stored this way.
inline void put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// PCM WAV of a quiet tone: bits 8 or 16.
inline Bytes makeWav(int channels, int bits, int rate, int frames) {
  // Bytes for one sample on every channel: stereo at 16 bits takes 4.
  int blockAlign = channels * bits / 8;
  std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * blockAlign);
  Bytes b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44 header bytes count as 36.
  put(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // 16 is the length of the format chunk and the 1 after it marks plain PCM.
  put(b, 16, 4);
  put(b, 1, 2);
  put(b, channels, 2);
  put(b, rate, 4);
  put(b, rate * blockAlign, 4);
  put(b, blockAlign, 2);
  put(b, bits, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(b, dataBytes, 4);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      // 8-bit samples are unsigned around 128, here about 102 to 153. 16-bit ones are signed, so
      // the value goes through int16_t to keep the two's complement bytes.
      double s = 0.2 * std::sin(f * 0.05);
      if (bits == 8)
        put(b, static_cast<std::uint32_t>(128 + s * 127), 1);
      else
        put(b, static_cast<std::uint32_t>(static_cast<std::int16_t>(s * 32767)), 2);
    }
  return b;
}

// Ogg Vorbis of a quiet tone.
inline Bytes makeOgg(int channels, int rate, int frames) {
  Bytes out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Settings the encoder refuses give an empty result.
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) return out;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet h1, h2, h3;
  // The three header packets must come before any audio. The flush loop below writes them out at
  // once, so the audio starts on a new page as Vorbis requires.
  vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_stream_packetin(&os, &h3);
  ogg_page og;
  auto emit = [&](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&os, &og)) emit(og);
  int done = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; then n is 0 and the end is signalled.
    int n = std::min(1024, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = 0.2f * std::sin((done + i) * 0.05f);
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      // Writing 0 samples marks the end of the input. The encoder then flags its last packet, and
      // the page carrying it ends the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          emit(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // Cleared in reverse order of setup: the block and the encoder state go before the vorbis_info
  // they were built on.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace iotest
