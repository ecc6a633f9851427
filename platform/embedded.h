#pragma once
// The files the program carries inside itself: the 50 level texts and the TrueType font.
#include <cstddef>
#include <vector>

struct EmbeddedFile {
  const char* name;           // as registered: "Levels\w01.pb" ... "QM01.TTF"
  const unsigned char* data;  // followed by one NUL byte that size does not count
  std::size_t size;
};

// Generated at build time from data/ and the font package, in registration order.
const std::vector<EmbeddedFile>& builtInFiles();
