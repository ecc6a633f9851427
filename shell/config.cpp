/*
 * Reads "key = value" text into a GameConfig and derives the score page address from it.
 * loadConfig passes the file's bytes to parseConfig, which starts from the struct's defaults.
 * buildScoreServerPage works on the global gameConfig, so that has to be filled first.
 */
#include "shell/config.h"

#include <cstdio>

#include "platform/stream.h"
#include "shell/globals.h"

GameConfig gameConfig;

namespace {

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

GameConfig parseConfig(const std::string& text) {
  GameConfig config;
  std::size_t start = 0;
  // Since start becomes end + 1, a last line without a newline still ends the loop: "a=b" has size
  // 3, so end is 3 and start becomes 4.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    // Only the first '=' splits, so a value may hold more of them; "key =" replaces the default
    // with an empty string.
    std::string value = trim(line.substr(eq + 1));
    if (key == "scoreHost") {
      config.scoreHost = value;
    } else if (key == "scorePassword") {
      config.scorePassword = value;
    } else if (key == "winnersPage") {
      config.winnersPage = value;
    } else if (key == "winnersPassword") {
      config.winnersPassword = value;
    }
  }
  return config;
}

GameConfig loadConfig(const std::string& path) {
  auto bytes = readAllBytes(path);
  if (!bytes) return GameConfig{};
  return parseConfig(std::string(bytes->begin(), bytes->end()));
}

void buildScoreServerPage() {
  scoreServerPage.clear();
  const std::string& host = gameConfig.scoreHost;
  if (host.empty()) return;
  if (!validHttpHost(host)) {
    std::fprintf(stderr, "prismbolt: %s: scoreHost \"%s\" is not a host name; online scores are off\n",
                 kConfigFile, host.c_str());
    return;
  }
  scoreServerPage = host + "/" + "members/" + "tamsin/PRISMBOLT.php";
}
