// Level files as a wave starts: read from the embedded file, then its pods and enemies spawned on
// the hardest difficulty, which multiplies the most. The wave number comes from the input's size, as
// one wave counts its enemies apart.
#include "fuzz/fuzz.h"
#include "play/enemybase.h"
#include "play/rescuable.h"
#include "play/wavedata.h"
#include "shell/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  difficulty = 3;
  const int wave = size % 50;
  auto level = waveData::Create(openReadStream(fuzz::asEmbedded("Levels\\w01.pb", data, size)), wave);
  TList<rescuable> pods;
  TList<enemybase> enemies;
  level->generateRescuableList(pods);
  level->generateEnemyList(enemies);
  return 0;
}
