#pragma once
// Shared by the 2D drawing tests: plain drawing state, and small PNG and BMP files built in memory.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw2d.h"

namespace testimg {

using Bytes = std::vector<std::uint8_t>;

// pixels: rows of RGB or RGBA bytes, top row first.
inline Bytes png(int w, int h, bool alpha, const Bytes& pixels) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = w;
  img.height = h;
  img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, nullptr);
  Bytes out(size);
  png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, nullptr);
  out.resize(size);
  return out;
}

inline void put32be(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the IHDR size of a PNG and its checksum, so only the size is wrong.
inline Bytes pngWithSize(Bytes b, std::uint32_t w, std::uint32_t h) {
  put32be(b, 16, w);
  put32be(b, 20, h);
  put32be(b, 29, static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)));
  return b;
}

inline void put32le(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// 24-bit bottom-up BMP; pixels are RGB rows, top row first.
inline Bytes bmp(int w, int h, const Bytes& pixels) {
  const int rowBytes = (w * 3 + 3) & ~3;
  Bytes b(54 + static_cast<std::size_t>(rowBytes) * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32le(b, 2, static_cast<std::uint32_t>(b.size()));
  put32le(b, 10, 54);
  put32le(b, 14, 40);
  put32le(b, 18, static_cast<std::uint32_t>(w));
  put32le(b, 22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  put32le(b, 34, static_cast<std::uint32_t>(rowBytes * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 3];
      std::uint8_t* q = &b[54 + static_cast<std::size_t>(h - 1 - y) * rowBytes + x * 3];
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  return b;
}

// w x h of one colour, with channels channels per pixel.
inline Bytes solid(int w, int h, std::initializer_list<std::uint8_t> px) {
  Bytes out;
  // Byte by byte: GCC 12 at -O3 reports a range insert into the empty vector as an overflow.
  for (int i = 0; i < w * h; ++i)
    for (std::uint8_t c : px) out.push_back(c);
  return out;
}

inline std::string writeFile(const std::string& name, const Bytes& bytes) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Every test starts from plain drawing with nothing recorded.
class Draw2dTest : public testing::Test {
 protected:
  void SetUp() override {
    setBlendMode(kBlendAlpha);
    setAlpha(1);
    setScale(1, 1);
    setRotation(0);
    setColor(255, 255, 255);
    setLineWidth(1);
    setFont(nullptr);
    autoMidHandle(false);
    setMaskColor(0, 0, 0);
    clearRecordedDraws();
  }
  void TearDown() override { SetUp(); }
  const DrawRecord& last() const { return recordedDraws().back(); }
};

}  // namespace testimg
