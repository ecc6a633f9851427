/*
 * Exercises the storage of the game's settings and scores against real SQLite files in a temporary
 * folder. The settings live in globals: a test changes them, saveSetup writes them to the
 * setupData table, and after a reopen loadSetup must bring them back. openDatabase has to come
 * before initDatabase, which gives a file without tables its two tables and the default row. Row 1
 * is the one that counts, so many cases vary what else the table holds. Since the globals outlive
 * a load, tests overwrite them first, so that a value seen afterwards must have come from the
 * file.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "platform/runtime.h"
#include "shell/globals.h"
#include "temp_folder.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  // Resets the process-wide settings, which would otherwise carry over from an earlier test in the
  // same run. The database is not opened here, so a test can first put its own file at dbFile.
  void SetUp() override {
    dbFile = folder.file("PB3D.dtb");
    applyDefaultSettings();
    achievementFlags.fill(0);
  }
  void TearDown() override {
    // The handle is null when a test never opened the database or the open left none.
    if (database) database->close();
    database.reset();
  }
  // A failed ASSERT returns from this helper, not from the test that called it; the test is marked
  // failed but runs on.
  void start() {
    ASSERT_TRUE(openDatabase(dbFile));
    ASSERT_TRUE(initDatabase());
  }
  // Imitates quitting and starting again on the same file. The two globals are zeroed so that a
  // stale value cannot pass for a loaded one; tests that compare more call applyDefaultSettings as
  // well.
  void restart() {
    database->close();
    FPSCounter = 0;
    screenwidth = 0;
    start();
  }
  // Returns the CREATE statement as SQLite keeps it in its catalogue, or an empty string when the
  // table does not exist. Bind and value indexes both count from 0.
  std::string schemaOf(const std::string& table) {
    auto q = TDatabaseQuery::Create(database);
    q->prepare("SELECT sql FROM sqlite_master WHERE type='table' AND name=?");
    q->bindText(0, table);
    q->execute();
    return q->nextRow() ? q->rowRecord().value(0).getString() : "";
  }
  // Gives -1 when the query yields no row, so a failed query is not mistaken for an empty table.
  int rowCount(const std::string& table) {
    auto q = database->executeQuery("SELECT count(*) FROM " + table);
    return q->nextRow() ? q->rowRecord().value(0).getInt() : -1;
  }

  TempFolder folder;
  std::string dbFile;
};

TEST_F(Settings, FirstStartCreatesBothTablesAndTheDefaultRow) {
  start();
  EXPECT_EQ(schemaOf("setupData"), kCreateSetupDataSql);
  EXPECT_EQ(schemaOf("scores"), kCreateScoresSql);
  EXPECT_EQ(rowCount("setupData"), 1);
  EXPECT_EQ(rowCount("scores"), 0);

  // Spoiled on purpose: the 800 and 1 expected below must then come from the stored row.
  screenwidth = 0;
  music = 0;
  EXPECT_EQ(loadSetup(), 1);
  EXPECT_EQ(screenwidth, 800);
  EXPECT_EQ(screenheight, 600);
  EXPECT_EQ(screendepth, 1);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(upkey, 87);
  EXPECT_EQ(downkey, 83);
  EXPECT_EQ(leftkey, 65);
  EXPECT_EQ(rightkey, 68);
  EXPECT_EQ(jFireXAxis, "joyz");
  EXPECT_EQ(jFireYAxis, "joyr");
  EXPECT_EQ(jMoveXAxis, "joyx");
  EXPECT_EQ(jMoveYAxis, "joyy");
  // Exact comparison is intended: a float widened to SQLite's 8-byte real and narrowed again gives
  // the same float.
  EXPECT_EQ(jThreshhold, 0.4f);
  EXPECT_EQ(jsuicideButton, 4);
  EXPECT_EQ(achievements, std::string(20, '0'));
  EXPECT_EQ(name, "");
  auto q = database->executeQuery("SELECT id FROM setupData");
  ASSERT_TRUE(q->nextRow());
  EXPECT_EQ(q->rowRecord().value(0).getInt(), 1);
}

// A value in every column unlike its default.
void setEveryValue() {
  FPSCounter = 1;
  music = 0;
  sound = 0;
  screendepth = 7;
  screenwidth = 1280;
  screenheight = 1024;
  jsuicideButton = 9;
  jFireDownButton = 10;
  jFireUpButton = 11;
  jfireLeftButton = 12;
  jFireRightButton = 13;
  jFireXAxis = "joyu";
  jFireYAxis = "joyv";
  jMoveXAxis = "None";
  jMoveYAxis = "joyz";
  usejoy = 1;
  jThreshhold = 0.15f;
  upkey = 38;
  downkey = 40;
  leftkey = 37;
  rightkey = 39;
  joystickport = 2;
  achievementFlags.fill(0);
  // The first and last flags are set so that a shifted or reversed string shows; the saved text
  // must be 1, eighteen zeros, 1.
  achievementFlags[0] = achievementFlags[19] = 1;
  hours = 3;
  minutes = 59;
  seconds = 58;
  // Quotes and a second statement inside the name show that a save stores the text as data. The
  // test that uses it also checks that scores can still be counted.
  name = "O'Brien \"x\"; DROP TABLE scores;--";
}

TEST_F(Settings, EveryColumnSurvivesASaveAndALoad) {
  start();
  setEveryValue();
  ASSERT_TRUE(saveSetup());
  const std::string savedName = name;

  restart();
  applyDefaultSettings();
  loadSetup();
  EXPECT_EQ(FPSCounter, 1);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(sound, 0);
  EXPECT_EQ(screendepth, 7);
  EXPECT_EQ(screenwidth, 1280);
  EXPECT_EQ(screenheight, 1024);
  EXPECT_EQ(jsuicideButton, 9);
  EXPECT_EQ(jFireDownButton, 10);
  EXPECT_EQ(jFireUpButton, 11);
  EXPECT_EQ(jfireLeftButton, 12);
  EXPECT_EQ(jFireRightButton, 13);
  EXPECT_EQ(jFireXAxis, "joyu");
  EXPECT_EQ(jFireYAxis, "joyv");
  EXPECT_EQ(jMoveXAxis, "None");
  EXPECT_EQ(jMoveYAxis, "joyz");
  EXPECT_EQ(usejoy, 1);
  EXPECT_EQ(jThreshhold, 0.15f);
  EXPECT_EQ(upkey, 38);
  EXPECT_EQ(downkey, 40);
  EXPECT_EQ(leftkey, 37);
  EXPECT_EQ(rightkey, 39);
  EXPECT_EQ(joystickport, 2);
  EXPECT_EQ(achievements, "10000000000000000001");
  EXPECT_EQ(hours, 3);
  EXPECT_EQ(minutes, 59);
  EXPECT_EQ(seconds, 58);
  EXPECT_EQ(name, savedName);
  EXPECT_EQ(rowCount("scores"), 0);
  EXPECT_EQ(rowCount("setupData"), 1);
}

TEST_F(Settings, SecondStartReusesTheTables) {
  start();
  upkey = 81;
  ASSERT_TRUE(saveSetup());
  // The arguments are score, level and perfect, in that order.
  insertScore(10, 1, 0);
  restart();
  EXPECT_EQ(rowCount("setupData"), 1);
  EXPECT_EQ(rowCount("scores"), 1);
  loadSetup();
  EXPECT_EQ(upkey, 81);
}

// initDatabase creates tables only in a file that has none. One unrelated table is enough to make
// it leave the file alone, so setupData and scores must not appear here.
TEST_F(Settings, AFileWithAnyTableIsUsedUnchanged) {
  {
    auto db = LoadDatabase("SQLITE", dbFile, "", 0, "", "", "", "");
    db->executeQuery("CREATE TABLE other (x integer)");
  }
  start();
  EXPECT_EQ(database->getTables(), std::vector<std::string>{"other"});
}

TEST_F(Settings, ScoresKeepAll64BitsAndNumberTheRows) {
  start();
  // 5,000,000,123 does not fit in 32 bits even unsigned, and 2,147,483,648 below is one more than
  // the largest int, so a score narrowed anywhere on the way would come back changed.
  insertScore(5'000'000'123LL, 49, -3);
  insertScore(0, 0, 7);
  insertScore(2'147'483'648LL, 12, 0);
  auto q = database->executeQuery("SELECT id, score, level, scoreDate, perfect FROM scores ORDER BY id");
  struct Row {
    int id;
    std::int64_t score;
    int level, perfect;
  };
  const Row expected[] = {{1, 5'000'000'123LL, 49, -3}, {2, 0, 0, 7}, {3, 2'147'483'648LL, 12, 0}};
  for (const auto& e : expected) {
    ASSERT_TRUE(q->nextRow());
    auto r = q->rowRecord();
    EXPECT_EQ(r.value(0).getInt(), e.id);
    EXPECT_EQ(r.value(1).getLong(), e.score);
    EXPECT_EQ(r.value(2).getInt(), e.level);
    EXPECT_EQ(r.value(3).getString().size(), 19u);  // YYYY-MM-DD HH:MM:SS
    EXPECT_EQ(r.value(4).getInt(), e.perfect);
  }
  EXPECT_FALSE(q->nextRow());
}

TEST_F(Settings, NoRowOrATinyDisplayStartsFromTheDefaults) {
  start();
  database->executeQuery("DELETE FROM setupData");
  screenwidth = 0;
  screenheight = 0;
  upkey = 0;
  // A result of 0 tells the caller that no row was found; the globals then hold the defaults, not
  // the zeros set above.
  EXPECT_EQ(loadSetup(), 0);
  EXPECT_EQ(screenwidth, 800);
  EXPECT_EQ(screenheight, 600);
  EXPECT_EQ(upkey, 87);

  database->executeQuery(kDefaultSetupRowSql);
  // 319 is one below the smallest width accepted; the 320 by 240 update further down sits on the
  // limit and must be kept.
  database->executeQuery("UPDATE setupData SET screenwidth=319, upkey=81");
  loadSetup();
  EXPECT_EQ(screenwidth, 800);
  EXPECT_EQ(screenheight, 600);
  EXPECT_EQ(upkey, 81);  // the rest of the row stays in force
  database->executeQuery("UPDATE setupData SET screenwidth=320, screenheight=240");
  loadSetup();
  EXPECT_EQ(screenwidth, 320);
  EXPECT_EQ(screenheight, 240);
}

// Every column of row 1, as text.
std::vector<std::string> rowOne() {
  // Stays empty when there is no row 1. Index 0 is the id, so the settings start at index 1.
  std::vector<std::string> values;
  auto q = database->executeQuery("SELECT * FROM setupData WHERE id=1");
  if (q->nextRow())
    for (int i = 0; i < q->rowRecord().count(); ++i) values.push_back(q->rowRecord().value(i).getString());
  return values;
}

// Every settings value, as text, in column order.
std::vector<std::string> settingsNow() {
  // Takes the achievements string, not achievementFlags, so the tests call it after a save or a
  // load.
  std::vector<std::string> v;
  for (int i : {FPSCounter, music, sound, screendepth, screenwidth, screenheight, jsuicideButton,
                jFireDownButton, jFireUpButton, jfireLeftButton, jFireRightButton})
    v.push_back(std::to_string(i));
  for (const std::string* t : {&jFireXAxis, &jFireYAxis, &jMoveXAxis, &jMoveYAxis}) v.push_back(*t);
  v.push_back(std::to_string(usejoy));
  v.push_back(floatToString(jThreshhold));
  for (int i : {upkey, downkey, leftkey, rightkey, joystickport}) v.push_back(std::to_string(i));
  v.push_back(achievements);
  for (int i : {hours, minutes, seconds}) v.push_back(std::to_string(i));
  v.push_back(name);
  return v;
}

// A row unlike the default row and setEveryValue in every column.
std::string otherRowSql(int64_t id) {
  // The id is repeated in the name, so the name loaded later tells which row was read.
  return "INSERT INTO setupData values(" + std::to_string(id) +
         ",0,1,1,0,640,480,5,6,7,8,14,'joyx','joyy','joyr','joyx',0,0.7,81,82,84,85,3,"
         "'01111111111111111110',40,41,42,'other " +
         std::to_string(id) + "')";
}

TEST_F(Settings, TheNextStartReadsWhatTheLastSaveWroteWhateverElseTheTableHolds) {
  struct Case {
    const char* what;
    std::vector<int64_t> otherIds;  // rows put beside the default row, in this order
    bool keepRowOne;
  };
  // The large ids catch a reader that cuts them to 32 bits: -4294967295 and 4294967297 both become
  // 1 that way and would pass for row 1.
  const Case cases[] = {
      {"row 1 alone", {}, true},
      {"row 1 and a later id", {2}, true},
      {"row 1 and an earlier id", {0}, true},
      {"row 1 between others", {-5, 9}, true},
      {"row 1 after an id whose low 32 bits are 1", {-(int64_t{1} << 32) + 1}, true},
      {"only other ids", {3, 7}, false},
      {"only other ids, one with the low 32 bits of 1", {(int64_t{1} << 32) + 1, int64_t{1} << 33}, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting without a file gives each case a fresh default row and no leftovers from the case
    // before.
    std::remove(dbFile.c_str());
    start();
    if (!c.keepRowOne) database->executeQuery("DELETE FROM setupData");
    for (int64_t id : c.otherIds) database->executeQuery(otherRowSql(id));
    loadSetup();
    // The default row and an empty table both give an empty name. With row 1 deleted and ids 3 and
    // 7 present, the result is "other 7".
    const std::string firstRead =
        c.keepRowOne || c.otherIds.empty() ? "" : "other " + std::to_string(c.otherIds.back());
    EXPECT_EQ(name, firstRead) << "row 1 when there is one, else the last row";

    setEveryValue();
    ASSERT_TRUE(saveSetup());
    const std::vector<std::string> saved = settingsNow();

    restart();
    applyDefaultSettings();
    loadSetup();
    EXPECT_EQ(settingsNow(), saved);
    // Row 1 is either updated or added, so the count is the other rows plus one: ids 3 and 7
    // without row 1 end as three rows.
    EXPECT_EQ(rowCount("setupData"), static_cast<int>(c.otherIds.size()) + 1) << "nothing deleted";
    for (int64_t id : c.otherIds) {
      auto q = database->executeQuery("SELECT name FROM setupData WHERE id=" + std::to_string(id));
      ASSERT_TRUE(q->nextRow());
      EXPECT_EQ(q->rowRecord().value(0).getString(), "other " + std::to_string(id)) << "left as it was";
    }
    database->close();
  }
}

// Starts from the defaults, so a repeated call restores the same values, including the hours a
// test has changed in between.
void setDistinctValues() {
  applyDefaultSettings();
  music = 0;
  screenwidth = 1024;
  screenheight = 768;
  jMoveYAxis = "None";
  jThreshhold = 0.25f;
  rightkey = 39;
  achievementFlags[4] = 1;
  hours = 7;
  minutes = 8;
  seconds = 9;
  name = "kept";
}

TEST_F(Settings, ASaveWithoutRowOneWritesTheWholeRow) {
  start();
  setDistinctValues();
  ASSERT_TRUE(saveSetup());
  // This row came from updating the existing row 1. It is the reference that the rows inserted
  // below must equal in all 28 columns, the id and 27 settings.
  const std::vector<std::string> updated = rowOne();
  ASSERT_EQ(updated.size(), 28u);

  struct Case {
    const char* what;
    std::vector<const char*> sql;  // after the table has been emptied
    int rows;                      // once row 1 is written
  };
  const Case cases[] = {
      {"an empty table", {}, 1},
      {"only another id", {kDefaultSetupRowSql, "UPDATE setupData SET id=7, name='other'"}, 2},
  };
  for (const Case& c : cases) {
    // Removes row 1 as well, so the next save finds nothing to update and has to insert.
    database->executeQuery("DELETE FROM setupData");
    for (const char* sql : c.sql) database->executeQuery(sql);
    loadSetup();
    setDistinctValues();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveSetup()) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(rowOne(), updated) << c.what;
    hours = 8;
    EXPECT_TRUE(saveSetup()) << c.what;
    EXPECT_EQ(rowCount("setupData"), c.rows) << c.what << ": the next save updates the row it wrote";
    // Index 24 is hours, counting from the id at 0.
    EXPECT_EQ(rowOne()[24], "8") << c.what;
  }
  // The other row stays beside row 1 and must not hide it.
  restart();
  applyDefaultSettings();
  loadSetup();
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(hours, 8);
  EXPECT_EQ(screenwidth, 1024);
  EXPECT_EQ(achievements, "00001000000000000000");
}

// RAISE(IGNORE) makes SQLite skip the row without reporting an error. The statement succeeds but
// changes nothing, so saveSetup cannot rely on the statement's success alone.
TEST_F(Settings, ASaveThatStoresNothingIsAFailure) {
  struct Case {
    const char* what;
    std::vector<const char*> sql;
  };
  const Case cases[] = {
      {"updates ignored", {"CREATE TRIGGER keep BEFORE UPDATE ON setupData BEGIN SELECT RAISE(IGNORE); END"}},
      {"no row 1 and inserts ignored",
       {"DELETE FROM setupData",
        "CREATE TRIGGER keep BEFORE INSERT ON setupData BEGIN SELECT RAISE(IGNORE); END"}},
  };
  for (const Case& c : cases) {
    start();
    for (const char* sql : c.sql) database->executeQuery(sql);
    // Empty in the second case, where row 1 has been deleted; the save must leave it that way.
    const std::vector<std::string> before = rowOne();
    upkey = 90;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveSetup()) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot save the settings in PB3D.dtb"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(rowOne(), before) << c.what;
    database->close();
    // The trigger is stored in the file, so the file has to go before the next case.
    std::remove(dbFile.c_str());
  }
}

TEST_F(Settings, AStoredPlayTimeIsReadCarriedAndInRange) {
  struct Case {
    int h, m, s, wantH, wantM, wantS;
  };
  // Excess seconds and minutes carry upward: 1:150:70 becomes 151 minutes 10 seconds past 1 hour,
  // so 3:31:10. Negative parts borrow, 5 hours less 10 minutes being 4:50:00. A total below zero
  // becomes zero, and one whose hours would pass INT_MAX stops at INT_MAX:59:59.
  const Case cases[] = {
      {12, 30, 45, 12, 30, 45},
      {1, 150, 70, 3, 31, 10},
      {INT_MIN, 0, 0, 0, 0, 0},
      {5, -10, 0, 4, 50, 0},
      {INT_MAX, 59, 600, INT_MAX, 59, 59},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 59, 59},
  };
  start();
  for (const Case& c : cases) {
    auto q = TDatabaseQuery::Create(database);
    ASSERT_TRUE(q->prepare("UPDATE setupData SET hours=?, minutes=?, seconds=?"));
    q->bindInt(0, c.h);
    q->bindInt(1, c.m);
    q->bindInt(2, c.s);
    ASSERT_TRUE(q->execute());
    loadSetup();
    EXPECT_EQ(hours, c.wantH) << c.h << " " << c.m << " " << c.s;
    EXPECT_EQ(minutes, c.wantM) << c.h << " " << c.m << " " << c.s;
    EXPECT_EQ(seconds, c.wantS) << c.h << " " << c.m << " " << c.s;
  }
}

TEST_F(Settings, AFileThatIsNotADatabaseIsReportedByName) {
  {
    std::ofstream out(dbFile, std::ios::binary);
    // SQLite does not look at the contents until it first reads, so openDatabase must read
    // something to refuse this file at once.
    out << std::string(4096, 'x');
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(openDatabase(dbFile));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(dbFile), std::string::npos) << err;
  EXPECT_NE(err.find("not a database"), std::string::npos) << err;
}

// Root writes through file permissions, so the checks run in a child that has given them up.
void becomeUnprivileged() {
  if (geteuid() == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    if (setgid(65534) != 0 || setuid(65534) != 0) std::exit(3);
  }
}

TEST_F(Settings, AReadOnlyFileLoadsButSavesReportAndGoOn) {
  start();
  upkey = 81;
  ASSERT_TRUE(saveSetup());
  database->close();
  // The child must still be able to reach the file through the folder once it has given up root.
  chmod(folder.path().c_str(), 0755);
  chmod(dbFile.c_str(), 0444);
  // The body runs in a child process, so its changed globals do not reach this one. Each exit code
  // marks the step that went wrong, and the pattern is matched against the child's stderr.
  EXPECT_EXIT(
      {
        becomeUnprivileged();
        applyDefaultSettings();
        if (!openDatabase(dbFile) || !initDatabase()) std::exit(4);
        loadSetup();
        if (upkey != 81) std::exit(5);
        upkey = 90;
        if (saveSetup()) std::exit(6);
        if (saveSetup()) std::exit(7);  // tried again, still reported
        std::exit(0);
      },
      testing::ExitedWithCode(0), "cannot save the settings in PB3D.dtb: .*readonly");
}

TEST_F(Settings, AReadOnlyEmptyFileCannotGetItsTables) {
  { std::ofstream out(dbFile); }
  // An empty file is a valid SQLite database without tables, so opening succeeds and the failure
  // comes when initDatabase tries to create the first one.
  chmod(folder.path().c_str(), 0755);
  chmod(dbFile.c_str(), 0444);
  EXPECT_EXIT(
      {
        becomeUnprivileged();
        if (!openDatabase(dbFile)) std::exit(4);
        std::exit(initDatabase() ? 5 : 0);
      },
      testing::ExitedWithCode(0), "cannot create the setupData table in PB3D.dtb: .*readonly");
}

TEST_F(Settings, FatalErrorNamesTheFileAndExitsNonZero) {
  start();
  // Fails on purpose, leaving an error on the connection for dbFatalError to append to its
  // message.
  database->executeQuery("SELECT x FROM nowhere");
  EXPECT_EXIT(dbFatalError(database, "cannot read the settings"), testing::ExitedWithCode(1),
              "cannot read the settings in PB3D.dtb: no such table: nowhere");
}

}  // namespace
