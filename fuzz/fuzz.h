#pragma once
// What every harness shares: the headless backends the tests use, the two ways the game hands a
// reader its data (a file by name, or an embedded "incbin::" file), and rows put into the database.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/stream.h"
#include "shell/globals.h"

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

// Rows of a table of the open database from the input: each line is one column value, its first
// character the type (i integer, r real, t text, anything else null); every `columns` values make
// one row, at most maxRows of them. Rows the table refuses are left out.
inline void insertRows(const std::string& table, int columns, int maxRows, const std::uint8_t* data,
                       std::size_t size) {
  std::string marks = "?";
  for (int i = 1; i < columns; ++i) marks += ",?";
  auto insert = TDatabaseQuery::Create(database);
  insert->prepare("INSERT INTO " + table + " VALUES(" + marks + ")");
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  int column = 0;
  for (int row = 0; row < maxRows && std::getline(lines, line);) {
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
    if (++column == columns) {
      insert->execute();
      column = 0;
      ++row;
    }
  }
}

}  // namespace fuzz
