// WAV and OGG files as the game loads its effects and music, then played once.
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  Sound sound = loadSound(fuzz::asFile(data, size, ".wav"), 0);
  soundLength(sound);
  Channel channel = playSound(sound);
  stopChannel(channel);
  return 0;
}
