#pragma once
// The frame in the back buffer, read back and written as a binary PPM, for the programs that
// picture one frame so two builds' pictures can be compared. A header of its own, not part of
// bench_support.h: those programs are also compiled against older trees, whose bench headers win.
#include <GL/gl.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// RGB, rows bottom first as GL reads them.
inline std::vector<unsigned char> readBackBuffer(int w, int h) {
  std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// rgb as readBackBuffer gives it, written rows top first.
inline bool writePpm(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[std::size_t(y) * std::size_t(w) * 3], 1, std::size_t(w) * 3, f);
  return std::fclose(f) == 0;
}

}  // namespace bench
