#pragma once
// Values outside the settings record, from PB3D.cfg beside the executable: "key = value" lines,
// "#" starts a comment. Missing keys keep their defaults; with no scoreHost the online features
// are off.
#include <string>

struct GameConfig {
  std::string scoreHost;  // host[:port] of the score server
  std::string scorePassword = "tovar7";
  std::string winnersPage;
  std::string winnersPassword = "ZUMQ";
};

constexpr const char* kConfigFile = "PB3D.cfg";

extern GameConfig gameConfig;

GameConfig parseConfig(const std::string& text);
// A missing file gives the defaults.
GameConfig loadConfig(const std::string& path = kConfigFile);
// scoreServerPage from gameConfig's scoreHost: empty when there is none or it is no host name.
void buildScoreServerPage();
