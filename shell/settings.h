#pragma once
// The settings record and the score history in PB3D.dtb.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/database.h"

constexpr const char* kDatabaseFile = "PB3D.dtb";

// Opens file with the "SQLITE" driver into database. On failure prints why on stderr and returns false.
bool openDatabase(const std::string& file = kDatabaseFile);
// Creates both tables and the default row when database is open and lists no table. A table that
// cannot be created is reported on stderr; the result is then false and the program must stop.
bool initDatabase();
// Reads the settings row: row 1, which every save writes, or without it the last row read. Returns
// the number of rows in the table. No row gives the default row's values, and a display below 320
// by 240 gives the default display size.
int loadSetup();
// Writes every setting into row 1, achievements text first; a table without row 1 gets the whole
// row. A save that writes no row is a failure: reported on stderr, it returns false, and the
// values stay as they are, so the next save tries again.
bool saveSetup();
// Appends one game to the score history.
void insertScore(std::int64_t score, int level, int perfect);
// Adds more seconds of play to the play time hours:minutes:seconds, carrying so that minutes and
// seconds stay in 0..59. The sum is taken in 64 bits: it never falls below 0, and at the top the
// hours saturate at 2147483647:59:59 instead of wrapping.
void addToPlayTime(int& hours, int& minutes, int& seconds, std::int64_t more);
// Puts every settings value at the default row's value.
void applyDefaultSettings();

// The display the next start opens. Once set (APPLY on the graphics screen), saveSetup stores it
// in place of screenwidth, screenheight and screendepth, which go on describing the open display.
// Until then, and again after loadSetup or applyDefaultSettings, it reads those three.
struct startDisplay {
  int width = 0;
  int height = 0;
  int depth = 0;
};
startDisplay nextStartDisplay();
void setNextStartDisplay(const startDisplay& display);
// Reports the connection's last error on stderr, closes it and ends the process with exit code 1.
[[noreturn]] void dbFatalError(const std::shared_ptr<TDBConnection>& connection, const std::string& what);

// The exact statements, shared with the tests that check the schema.
extern const char* const kCreateSetupDataSql;
extern const char* const kCreateScoresSql;
extern const char* const kDefaultSetupRowSql;
