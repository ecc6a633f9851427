#pragma once
// What every harness shares: the headless backends the tests use, and the two ways the game hands
// a reader its data (a file by name, or an embedded "incbin::" file).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/stream.h"

namespace fuzz {

// Null display and the game's audio driver (silent under ALSOFT_DRIVERS=null), once per process.
inline void setUp() {
  static const bool done = [] {
    setNullDisplay(true);
    Graphics3D(800, 600, 32, 2, 60);
    setAudioDriver("DirectSound");
    return true;
  }();
  (void)done;
}

// The input as a file in the working folder, where the seed maker leaves the files that seeds name
// (the textures of the models). The process id keeps parallel runs of one harness apart.
inline std::string asFile(const std::uint8_t* data, std::size_t size, const std::string& ext) {
  const std::string path = "in-" + std::to_string(getpid()) + ext;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// The input as the embedded file name: the registry keeps the pointer, so the bytes are kept here
// until the next input replaces them.
inline std::string asEmbedded(const std::string& name, const std::uint8_t* data, std::size_t size) {
  static std::vector<unsigned char> kept;
  kept.assign(data, data + size);
  kept.push_back(0);  // embedded files end with a NUL that their size does not count
  registerEmbeddedFile(name, kept.data(), size);
  return "incbin::" + name;
}

}  // namespace fuzz
