// The settings row as start-up reads it from PB3D.dtb, then saved and read again. Each input line is
// one column value, its first character the type: i integer, r real, t text, n null; every 28 values
// (the id first) make one row of setupData, at most three rows.
#include "shell/settings.h"

#include <cstdlib>
#include <sstream>

#include "fuzz/fuzz.h"
#include "shell/achievements.h"
#include "shell/globals.h"
#include "shell/startup.h"

namespace {

constexpr int kColumns = 28;

void insertRows(const std::string& input) {
  std::string marks = "?";
  for (int i = 1; i < kColumns; ++i) marks += ",?";
  auto insert = TDatabaseQuery::Create(database);
  insert->prepare("INSERT INTO setupData VALUES(" + marks + ")");
  std::istringstream lines(input);
  std::string line;
  int column = 0;
  for (int row = 0; row < 3 && std::getline(lines, line);) {
    const std::string value = line.empty() ? "" : line.substr(1);
    switch (line.empty() ? 'n' : line[0]) {
      case 'i':
        insert->bindLong(column, std::strtoll(value.c_str(), nullptr, 10));
        break;
      case 'r':
        insert->bindFloat(column, std::strtod(value.c_str(), nullptr));
        break;
      case 't':
        insert->bindText(column, value);
        break;
      default:
        insert->bindNull(column);
    }
    if (++column == kColumns) {
      insert->execute();
      column = 0;
      ++row;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  if (!openDatabase(":memory:") || !initDatabase()) return 0;
  database->executeQuery("DELETE FROM setupData");
  insertRows(std::string(reinterpret_cast<const char*>(data), size));
  loadSetup();
  parseAchievementFlags();
  computeScreenScale();
  Graphics3D(screenwidth, screenheight, 32, screendepth, 60);
  adoptOpenedDisplaySize(graphicsWidth(), graphicsHeight());
  saveSetup();
  loadSetup();
  database->close();
  return 0;
}
