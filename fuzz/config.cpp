// PB3D.cfg as start-up reads it, and the score server's address built from it.
#include "shell/config.h"

#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gameConfig = loadConfig(fuzz::asFile(data, size, ".cfg"));
  buildScoreServerPage();
  return 0;
}
