/*
 * Copies the settings between global variables and one row of an SQLite table, and appends scores
 * to a second table. The calls build on each other through the shared database connection:
 * openDatabase sets it, initDatabase makes sure the tables exist, and loadSetup and saveSetup then
 * move the values. Each setting appears in the table definition, the default row, the column list,
 * the defaults, the reader and the writer, so a new one has to be added to all six. A display size
 * chosen for the next start is held apart from the open one and replaces it only in what is saved.
 */
#include "shell/settings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime.h"
#include "shell/achievements.h"
#include "shell/globals.h"

const char* const kCreateSetupDataSql =
    "CREATE TABLE setupData (id integer primary key AUTOINCREMENT,FPSCounter integer, music integer, sound "
    "integer, screendepth integer,screenwidth integer, screenheight integer, jsuicideButton integer, "
    "jFireDownButton integer, jFireUpButton integer, jfireLeftButton integer, jFireRightButton integer, "
    "jFireXAxis varchar(4), jFireYAxis varchar(4), jMoveXAxis varchar(4), jMoveYAxis varchar(4), usejoy "
    "integer, jThreshhold real, upkey integer, downkey integer, leftkey integer, rightkey integer, "
    "joystickport integer, achievements varchar(20), hours integer, minutes integer, seconds integer, name "
    "varchar(20))";
const char* const kCreateScoresSql =
    "CREATE TABLE scores (id integer primary key AUTOINCREMENT, score long, level integer, scoreDate "
    "datetime, perfect integer)";
// The values go in by position, so they must follow the column order of kCreateSetupDataSql. The
// null lets SQLite assign the id, which is 1 in a new table: the row saveSetup updates.
// applyDefaultSettings repeats these values and has to change with them.
const char* const kDefaultSetupRowSql =
    "INSERT INTO setupData "
    "values(null,0,1,1,1,800,600,4,3,0,2,1,'joyz','joyr','joyx','joyy',0,0.4,87,83,65,68,0,"
    "'00000000000000000000',0,0,0,'')";

namespace {

// The settings columns after id, in table order: the order saveSetup binds them in.
const char* const kSettingColumns[] = {
    "FPSCounter",       "music",          "sound",           "screendepth",   "screenwidth",
    "screenheight",     "jsuicideButton", "jFireDownButton", "jFireUpButton", "jfireLeftButton",
    "jFireRightButton", "jFireXAxis",     "jFireYAxis",      "jMoveXAxis",    "jMoveYAxis",
    "usejoy",           "jThreshhold",    "upkey",           "downkey",       "leftkey",
    "rightkey",         "joystickport",   "achievements",    "hours",         "minutes",
    "seconds",          "name",
};

std::string updateSetupSql() {
  std::string sql = "UPDATE setupData SET ";
  for (const char* column : kSettingColumns) sql += std::string(column) + "=?, ";
  // Cuts the ", " left after the last column, which would be a syntax error in front of WHERE.
  sql.resize(sql.size() - 2);
  return sql + " WHERE id=1";
}

// The id is a literal 1, not a placeholder, so the first ? still belongs to FPSCounter and
// writeSettings can bind this statement and the update in the same way.
std::string insertSetupSql() {
  std::string columns = "id";
  std::string values = "1";
  for (const char* column : kSettingColumns) {
    columns += std::string(", ") + column;
    values += ", ?";
  }
  return "INSERT INTO setupData (" + columns + ") VALUES (" + values + ")";
}

// While this is false nextDisplay is ignored, and nextStartDisplay answers with the size and depth
// of the open display.
bool nextDisplayChosen = false;
startDisplay nextDisplay;

constexpr int kMinScreenWidth = 320;
constexpr int kMinScreenHeight = 240;

// The query's own error comes first because it is the more specific; the connection's is used when
// the query is null or has none.
std::string lastError(const std::shared_ptr<TDatabaseQuery>& query) {
  if (query && query->hasError()) return query->error();
  if (database && database->hasError()) return database->error();
  return "unknown error";
}

void report(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "prismbolt: %s in %s: %s\n", what.c_str(), kDatabaseFile, why.c_str());
}

// A null query does not count as a failure by itself; the connection must also hold an error.
bool failed(const std::shared_ptr<TDatabaseQuery>& query) {
  return (query && query->hasError()) || (database && database->hasError());
}

}  // namespace

bool openDatabase(const std::string& file) {
  database = LoadDatabase("SQLITE", file, "", 0, "", "", "", "");
  if (database && database->isOpen()) return true;
  std::string why = database && database->hasError() ? database->error() : "no database driver";
  std::fprintf(stderr, "prismbolt: cannot open the database %s: %s\n", file.c_str(), why.c_str());
  debugLog("failed to load PB3D.dtb ");
  return false;
}

bool initDatabase() {
  if (!database || !database->isOpen()) return true;
  // One table of whatever name is enough to skip creation, so a file that has setupData but lacks
  // scores is left as it is.
  if (!database->getTables().empty()) return true;
  auto query = database->executeQuery(kCreateSetupDataSql);
  if (failed(query)) {
    debugLog("Failed to create setupData table");
    debugLog("Terminating Program");
    report("cannot create the setupData table", lastError(query));
    return false;
  }
  query = database->executeQuery(kCreateScoresSql);
  if (failed(query)) {
    debugLog("Failed to create scores table");
    debugLog("Terminating Program");
    report("cannot create the scores table", lastError(query));
    return false;
  }
  auto insert = TDatabaseQuery::Create(database);
  // A failed insert does not stop the start: loadSetup then finds no row and applies the same
  // defaults, and the first save adds row 1.
  if (insert->prepare(kDefaultSetupRowSql)) insert->execute();
  return true;
}

startDisplay nextStartDisplay() {
  return nextDisplayChosen ? nextDisplay : startDisplay{screenwidth, screenheight, screendepth};
}

void setNextStartDisplay(const startDisplay& display) {
  nextDisplay = display;
  nextDisplayChosen = true;
}

// Also forgets a display chosen for the next start, which saveSetup would otherwise store in place
// of the default size.
void applyDefaultSettings() {
  nextDisplayChosen = false;
  FPSCounter = 0;
  music = 1;
  sound = 1;
  screendepth = 1;
  screenwidth = 800;
  screenheight = 600;
  jsuicideButton = 4;
  jFireDownButton = 3;
  jFireUpButton = 0;
  jfireLeftButton = 2;
  jFireRightButton = 1;
  jFireXAxis = "joyz";
  jFireYAxis = "joyr";
  jMoveXAxis = "joyx";
  jMoveYAxis = "joyy";
  usejoy = 0;
  jThreshhold = 0.4f;
  upkey = 87;
  downkey = 83;
  leftkey = 65;
  rightkey = 68;
  joystickport = 0;
  achievements = "00000000000000000000";
  hours = 0;
  minutes = 0;
  seconds = 0;
  name = "";
}

namespace {

// Reads by column position, with 0 being the id, so it depends on "SELECT *" returning the columns
// in the order of kCreateSetupDataSql. Values are taken as stored; loadSetup corrects the play
// time and the display size afterwards.
void readSettingsRow(const TQueryRecord& r) {
  FPSCounter = r.value(1).getInt();
  music = r.value(2).getInt();
  sound = r.value(3).getInt();
  screendepth = r.value(4).getInt();
  screenwidth = r.value(5).getInt();
  screenheight = r.value(6).getInt();
  jsuicideButton = r.value(7).getInt();
  jFireDownButton = r.value(8).getInt();
  jFireUpButton = r.value(9).getInt();
  jfireLeftButton = r.value(10).getInt();
  jFireRightButton = r.value(11).getInt();
  jFireXAxis = r.value(12).getString();
  jFireYAxis = r.value(13).getString();
  jMoveXAxis = r.value(14).getString();
  jMoveYAxis = r.value(15).getString();
  usejoy = r.value(16).getInt();
  jThreshhold = static_cast<float>(r.value(17).getFloat());
  upkey = r.value(18).getInt();
  downkey = r.value(19).getInt();
  leftkey = r.value(20).getInt();
  rightkey = r.value(21).getInt();
  joystickport = r.value(22).getInt();
  achievements = r.value(23).getString();
  hours = r.value(24).getInt();
  minutes = r.value(25).getInt();
  seconds = r.value(26).getInt();
  name = r.value(27).getString();
}

}  // namespace

int loadSetup() {
  nextDisplayChosen = false;
  int rows = 0;
  if (database && database->isOpen()) {
    auto query = database->executeQuery("SELECT * from setupData");
    // Saves go to row 1, so once it is read no other row may override it; without it the last
    // row read stands, as it always has.
    bool rowOneRead = false;
    // Goes on after row 1 only to finish the count. If the ids arrive as 3, 1, 5, row 3 is read,
    // row 1 replaces it, row 5 is just counted, and the result is 3.
    while (query->nextRow()) {
      ++rows;
      if (rowOneRead) continue;
      TQueryRecord r = query->rowRecord();
      readSettingsRow(r);
      rowOneRead = r.value(0).getLong() == 1;  // ids are 64-bit: no other id may pass for 1
    }
  }
  // A file written elsewhere may hold any play time; the screens show it carried and in range.
  addToPlayTime(hours, minutes, seconds, 0);
  // The display must never open at 0 by 0 or some other unusable size.
  if (rows == 0) {
    applyDefaultSettings();
  } else if (screenwidth < kMinScreenWidth || screenheight < kMinScreenHeight) {
    // Both sides are replaced even if just one is too small, because they belong together: 1024 by
    // 200 becomes 800 by 600, not 1024 by 600. The stored depth is kept.
    screenwidth = 800;
    screenheight = 600;
  }
  return rows;
}

namespace {

// Runs sql with every setting bound in column order. The rows it wrote, or -1 on an error.
int writeSettings(TDatabaseQuery& q, const std::string& sql) {
  if (!q.prepare(sql)) return -1;
  // The size and depth come from here and not from the globals, which may describe a display that
  // opened at another size than the one to be stored.
  const startDisplay display = nextStartDisplay();
  // Placeholders count from 0, and each bind must stand in the order of kSettingColumns; two lines
  // swapped would store values under the wrong columns.
  int i = 0;
  q.bindInt(i++, FPSCounter);
  q.bindInt(i++, music);
  q.bindInt(i++, sound);
  q.bindInt(i++, display.depth);
  q.bindInt(i++, display.width);
  q.bindInt(i++, display.height);
  q.bindInt(i++, jsuicideButton);
  q.bindInt(i++, jFireDownButton);
  q.bindInt(i++, jFireUpButton);
  q.bindInt(i++, jfireLeftButton);
  q.bindInt(i++, jFireRightButton);
  q.bindText(i++, jFireXAxis);
  q.bindText(i++, jFireYAxis);
  q.bindText(i++, jMoveXAxis);
  q.bindText(i++, jMoveYAxis);
  q.bindInt(i++, usejoy);
  q.bindFloat(i++, jThreshhold);
  q.bindInt(i++, upkey);
  q.bindInt(i++, downkey);
  q.bindInt(i++, leftkey);
  q.bindInt(i++, rightkey);
  q.bindInt(i++, joystickport);
  q.bindText(i++, achievements);
  q.bindInt(i++, hours);
  q.bindInt(i++, minutes);
  q.bindInt(i++, seconds);
  q.bindText(i++, name);
  if (!q.execute() || q.hasError()) return -1;
  // For the update, 0 means that no row has id 1. saveSetup relies on telling that apart from -1,
  // since only 0 leads to an insert.
  return q.changes();
}

}  // namespace

bool saveSetup() {
  // Refreshes the achievements text before writeSettings binds it; otherwise the row would get the
  // text from an earlier point.
  achievementsToString();
  if (!database || !database->isOpen()) {
    report("cannot save the settings", "the database is not open");
    return false;
  }
  auto q = TDatabaseQuery::Create(database);
  // Tries the update first, so that an existing row 1 keeps its id. An error here skips the insert
  // and goes straight to the report.
  int written = writeSettings(*q, updateSetupSql());
  // An emptied table, or one holding only other ids, has no row 1 to update: it gets one.
  if (written == 0) written = writeSettings(*q, insertSetupSql());
  if (written > 0) return true;
  debugLog("Failed to create update setupData table");
  report("cannot save the settings", written < 0 ? lastError(q) : "row 1 of setupData was not written");
  return false;
}

// Turns the time into seconds, adds, and splits it again. For 1:59:50 and 15 more, 7190 + 15 =
// 7205 gives 2:00:05. With more at 0 it only normalises, as loadSetup uses it: 0:75:00 becomes
// 1:15:00.
void addToPlayTime(int& hours, int& minutes, int& seconds, std::int64_t more) {
  // The largest total whose hours still fit an int, which keeps the cast to hours below from
  // overflowing.
  constexpr std::int64_t kMost = std::int64_t{INT_MAX} * 3600 + 3599;
  std::int64_t total = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
  // Both parts are clamped before the addition, so the sum stays within twice kMost and cannot
  // overflow 64 bits. A negative stored time counts as 0 before more is added.
  total = std::clamp(total, std::int64_t{0}, kMost) + std::clamp(more, -kMost, kMost);
  total = std::clamp(total, std::int64_t{0}, kMost);
  hours = static_cast<int>(total / 3600);
  minutes = static_cast<int>(total / 60 % 60);
  seconds = static_cast<int>(total % 60);
}

void insertScore(std::int64_t score, int level, int perfect) {
  if (!database || !database->isOpen()) return;
  auto q = TDatabaseQuery::Create(database);
  // Values go in by table position: the null lets SQLite assign the id, and the date, in UTC, is
  // filled in by the statement. That is why perfect, the last column, is bound at index 2.
  if (!q->prepare("INSERT INTO scores values(null,?,?,DATETIME('now'),?)")) return;
  q->bindLong(0, score);
  q->bindInt(1, level);
  q->bindInt(2, perfect);
  q->execute();
}

void dbFatalError(const std::shared_ptr<TDBConnection>& connection, const std::string& what) {
  // The text is copied before the connection is closed below, so that the report still has the
  // reason.
  std::string why = connection && connection->hasError() ? connection->error() : "unknown error";
  debugLog(why);
  report(what, why);
  if (connection) connection->close();
  std::exit(1);
}
