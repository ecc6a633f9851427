/*
 * Runs the database layer against real SQLite files in temporary folders and checks what it
 * stores, converts and reports. A statement goes either straight through the connection's
 * executeQuery or through a query object that is prepared, bound by zero-based index, executed and
 * then stepped: nextRow comes before the rowRecord it makes current. Failures are expected as
 * flags and texts on the connection and the query. The permission and lock tests need POSIX chmod,
 * fork and pipes, since a second process has to meet those limits.
 */
#include "platform/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "io_test_util.h"

namespace {

std::shared_ptr<TDBConnection> openDb(const std::string& file) {
  return LoadDatabase("SQLITE", file, "", 0, "", "", "", "");
}

class Database : public ::testing::Test {
 protected:
  void SetUp() override {
    db = openDb(dir.file("test.dtb"));
    ASSERT_TRUE(db && db->isOpen());
    db->executeQuery("CREATE TABLE t (id integer primary key AUTOINCREMENT, n long, x real, s varchar(20))");
    ASSERT_FALSE(db->hasError()) << db->error();
  }

  // The null id lets SQLite number the rows from 1. Bind indexes 0, 1 and 2 then fill n, x and s,
  // one place off from the column indexes of SELECT *, where n is 1.
  std::shared_ptr<TDatabaseQuery> insert() {
    auto q = TDatabaseQuery::Create(db);
    EXPECT_TRUE(q->prepare("INSERT INTO t values(null, ?, ?, ?)"));
    return q;
  }

  iotest::TempDir dir;
  std::shared_ptr<TDBConnection> db;
};

TEST(LoadDatabase, UnknownDriverGivesNoConnection) {
  iotest::TempDir dir;
  EXPECT_EQ(LoadDatabase("MYSQL", dir.file("x.dtb"), "", 0, "", "", "", ""), nullptr);
  EXPECT_EQ(LoadDatabase("sqlite", dir.file("x.dtb"), "", 0, "", "", "", ""), nullptr);
}

TEST_F(Database, ListsOnlyOwnTables) {
  // AUTOINCREMENT makes SQLite add its own sqlite_sequence table to the file, which the list has
  // to leave out.
  EXPECT_EQ(db->getTables(), std::vector<std::string>{"t"});
  auto fresh = openDb(dir.file("fresh.dtb"));
  EXPECT_TRUE(fresh->getTables().empty());
  EXPECT_FALSE(fresh->hasError());
}

TEST_F(Database, SixtyFourBitValuesRoundTrip) {
  const std::int64_t values[] = {0, 2147483648LL, 3000000000LL, -5, INT64_MAX, INT64_MIN, (1LL << 32) + 5};
  auto q = insert();
  for (std::int64_t v : values) {
    q->bindLong(0, v);
    q->bindFloat(1, 0.4f);
    q->bindText(2, "");
    EXPECT_TRUE(q->execute()) << q->error();
  }
  auto rows = db->executeQuery("SELECT * from t");
  for (std::int64_t v : values) {
    ASSERT_TRUE(rows->nextRow());
    TQueryRecord r = rows->rowRecord();
    EXPECT_EQ(r.value(1).getLong(), v);
    // Example: 3000000000 reads back as 3000000000 - 4294967296 = -1294967296, and (1 << 32) + 5
    // as 5.
    EXPECT_EQ(r.value(1).getInt(), static_cast<int>(static_cast<std::uint32_t>(v)));  // the low 32 bits
    EXPECT_EQ(static_cast<float>(r.value(2).getFloat()), 0.4f);
  }
  EXPECT_FALSE(rows->nextRow());
  // Asked again after the end, a query has to stay finished; SQLite's own step would start the
  // statement over.
  EXPECT_FALSE(rows->nextRow());
}

TEST_F(Database, TextsWithQuotesRoundTripAndStayData) {
  const std::string texts[] = {"O'Brien", "\"quoted\"", "'); DROP TABLE t; --",
                               "a''b",    "",           "\xc3\xa9t\xc3\xa9"};
  auto q = insert();
  for (const std::string& s : texts) {
    q->bindInt(0, 1);
    q->bindFloat(1, 0);
    q->bindText(2, s);
    EXPECT_TRUE(q->execute()) << q->error();
  }
  auto rows = db->executeQuery("SELECT s from t");
  for (const std::string& s : texts) {
    ASSERT_TRUE(rows->nextRow());
    EXPECT_EQ(rows->rowRecord().value(0).getString(), s);
  }
  EXPECT_EQ(db->getTables(), std::vector<std::string>{"t"});
}

TEST_F(Database, ValuesConvertBetweenTypes) {
  auto rows = db->executeQuery("SELECT 42, 2.9, -2.9, '17abc', 'x', null, 1.0, 0.4");
  ASSERT_TRUE(rows->nextRow());
  TQueryRecord r = rows->rowRecord();
  EXPECT_EQ(r.value(0).getString(), "42");
  EXPECT_DOUBLE_EQ(r.value(0).getFloat(), 42.0);
  EXPECT_EQ(r.value(1).getInt(), 2);
  EXPECT_EQ(r.value(2).getInt(), -2);
  EXPECT_EQ(r.value(3).getInt(), 17);
  EXPECT_EQ(r.value(4).getInt(), 0);
  EXPECT_TRUE(r.value(5).isNull());
  EXPECT_EQ(r.value(5).getString(), "");
  EXPECT_EQ(r.value(6).getString(), "1.0");
  EXPECT_EQ(r.value(7).getString(), "0.4");
  EXPECT_TRUE(r.value(8).isNull());
  EXPECT_TRUE(r.value(-1).isNull());
}

TEST_F(Database, ErrorFlagFollowsTheLastStatement) {
  auto bad = db->executeQuery("CREATE TABLE t (x integer)");
  EXPECT_TRUE(db->hasError());
  EXPECT_NE(db->error().find("already exists"), std::string::npos) << db->error();
  EXPECT_TRUE(bad->hasError());
  EXPECT_FALSE(bad->nextRow());
  db->executeQuery("SELECT * from t");
  EXPECT_FALSE(db->hasError());
  db->executeQuery("SELEKT nonsense");
  EXPECT_TRUE(db->hasError());
  auto q = TDatabaseQuery::Create(db);
  EXPECT_FALSE(q->execute());  // nothing prepared
  q->bindInt(0, 1);
  EXPECT_FALSE(q->nextRow());
}

TEST_F(Database, RowsComeInOrderAndQueriesRerun) {
  auto q = insert();
  for (int i = 1; i <= 3; ++i) {
    q->bindInt(0, i * 10);
    q->bindFloat(1, i);
    q->bindText(2, "r");
    q->execute();
  }
  auto rows = TDatabaseQuery::Create(db);
  ASSERT_TRUE(rows->prepare("SELECT id, n from t WHERE n > ?"));
  rows->bindInt(0, 15);
  // The values of n are 10, 20 and 30, so ids 2 and 3 pass the filter. The second pass does not
  // bind again: execute has to rewind the statement and keep the 15.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(rows->execute());
    std::vector<int> ids;
    while (rows->nextRow()) ids.push_back(rows->rowRecord().value(0).getInt());
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));
  }
}

TEST_F(Database, ClosedConnectionReportsErrors) {
  // Prepared while the connection was open, so the query has to notice the close by itself when
  // executed.
  auto q = insert();
  db->close();
  EXPECT_FALSE(db->isOpen());
  q->bindInt(0, 1);
  EXPECT_FALSE(q->execute());
  EXPECT_TRUE(q->hasError());
  auto after = db->executeQuery("SELECT * from t");
  EXPECT_FALSE(after->nextRow());
  EXPECT_TRUE(db->hasError());
  EXPECT_TRUE(db->getTables().empty());
  db->close();
}

TEST(DatabaseFiles, NotADatabaseIsReported) {
  iotest::TempDir dir;
  std::string file = dir.file("junk.dtb");
  iotest::writeFile(file, iotest::Bytes(4096, 'j'));
  auto db = openDb(file);
  ASSERT_TRUE(db);
  // sqlite3_open alone would succeed on this file, since SQLite reads the header only on first
  // use; opening here has to include such a read.
  EXPECT_FALSE(db->isOpen());
  EXPECT_TRUE(db->hasError());
  EXPECT_NE(db->error().find("not a database"), std::string::npos) << db->error();
  EXPECT_TRUE(db->getTables().empty());
  EXPECT_FALSE(db->executeQuery("CREATE TABLE x (a integer)")->nextRow());
  EXPECT_TRUE(db->hasError());
}

TEST(DatabaseFiles, MissingFolderIsReported) {
  iotest::TempDir dir;
  auto db = openDb(dir.file("no/such/folder/x.dtb"));
  ASSERT_TRUE(db);
  EXPECT_FALSE(db->isOpen());
  EXPECT_TRUE(db->hasError());
}

// Runs body in a child process and returns its exit code; the child drops root first, so that file
// permissions hold for it.
template <class F>
int inChild(F body) {
  pid_t pid = fork();
  if (pid == 0) {
    // _exit leaves without running the exit handlers or flushing the buffered output that the
    // child copied from the test program.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code; 99 keeps it from passing as 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(DatabaseFiles, ReadOnlyFileReadsButRefusesWrites) {
  iotest::TempDir dir;
  std::string file = dir.file("ro.dtb");
  {
    auto db = openDb(file);
    db->executeQuery("CREATE TABLE t (a integer)");
    db->executeQuery("INSERT INTO t values(7)");
    db->close();
  }
  chmod(dir.path.c_str(), 0755);
  chmod(file.c_str(), 0444);
  // A failed expectation in the child would not reach the parent's results, so the exit code names
  // the step that failed. The child opens its own connection, as SQLite does not allow one to be
  // used across a fork.
  int code = inChild([&] {
    auto db = openDb(file);
    if (!db->isOpen()) return 1;
    auto rows = db->executeQuery("SELECT a from t");
    if (!rows->nextRow() || rows->rowRecord().value(0).getInt() != 7) return 2;
    // SQLite opens a write-protected file read-only, so the refusal comes at the first write and
    // not at the open.
    db->executeQuery("INSERT INTO t values(8)");
    if (!db->hasError() || db->error().find("readonly") == std::string::npos) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST(DatabaseFiles, LockHeldByAnotherProcessIsReported) {
  iotest::TempDir dir;
  std::string file = dir.file("locked.dtb");
  openDb(file)->executeQuery("CREATE TABLE t (a integer)");
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t pid = fork();
  if (pid == 0) {
    sqlite3* h = nullptr;
    sqlite3_open(file.c_str(), &h);
    // An exclusive transaction also shuts out readers, which is why the SELECT further down fails
    // as well.
    int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE; INSERT INTO t values(1);", nullptr, nullptr, nullptr);
    char c = rc == SQLITE_OK ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    if (read(release[0], &c, 1) < 0) _exit(1);
    // The transaction is never committed: its row is rolled back and the lock ends with the
    // process.
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  auto db = openDb(file);
  ASSERT_TRUE(db->isOpen());
  db->executeQuery("INSERT INTO t values(2)");
  EXPECT_TRUE(db->hasError());
  EXPECT_NE(db->error().find("locked"), std::string::npos) << db->error();
  EXPECT_FALSE(db->executeQuery("SELECT * from t")->nextRow());
  EXPECT_TRUE(db->hasError());
  ASSERT_EQ(write(release[1], "x", 1), 1);
  // Only once the child is gone is the lock surely free for the next insert.
  waitpid(pid, nullptr, 0);
  db->executeQuery("INSERT INTO t values(3)");
  EXPECT_FALSE(db->hasError()) << db->error();
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

}  // namespace
