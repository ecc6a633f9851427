#pragma once
// Where the build put the game's assets, and the one case where they are legitimately absent: the
// sanitizer build does not build the game, so it has no asset folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string assetPath(const std::string& relative) {
  return std::string(PB_BIN_DIR) + "/" + relative;
}

#define SKIP_WITHOUT_ASSETS()                                                             \
  do {                                                                                    \
    if (!std::filesystem::exists(assetPath("models")) && std::getenv("PB_SANITIZER_RUN")) \
      GTEST_SKIP() << "this build makes no game assets";                                  \
  } while (0)
