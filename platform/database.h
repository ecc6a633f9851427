#pragma once
// The database layer: connections, queries, rows and column values, over SQLite 3.
//
// Indices are 0-based everywhere: bind index 0 is the first "?" of a statement, and value(0) is the
// first column of a row. Values reach SQL only through binding, never through the SQL text.
// Errors never throw: the connection's error flag and text describe its last statement (success
// clears them); a query keeps the same pair for itself.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One column value of a row, converted on request as SQLite converts.
class TDBType {
 public:
  using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;
  TDBType() = default;
  explicit TDBType(Storage v) : v_(std::move(v)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  // Integers keep their low 32 bits; reals truncate toward zero; texts read their leading number.
  int getInt() const;
  std::int64_t getLong() const;
  double getFloat() const;
  std::string getString() const;

 private:
  Storage v_;
};

// A copy of one result row.
class TQueryRecord {
 public:
  TQueryRecord() = default;
  explicit TQueryRecord(std::vector<TDBType> values) : values_(std::move(values)) {}
  // A null value for an index outside the row.
  TDBType value(int index) const;
  int count() const { return static_cast<int>(values_.size()); }

 private:
  std::vector<TDBType> values_;
};

class TDatabaseQuery;

class TDBConnection : public std::enable_shared_from_this<TDBConnection> {
 public:
  ~TDBConnection();
  TDBConnection(const TDBConnection&) = delete;
  TDBConnection& operator=(const TDBConnection&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  // Names of the tables the database holds (SQLite's own internal tables left out).
  std::vector<std::string> getTables();
  // Prepares and executes one statement; never empty. Rows are then read with nextRow.
  std::shared_ptr<TDatabaseQuery> executeQuery(const std::string& sql);
  bool hasError() const { return !error_.empty(); }
  std::string error() const { return error_; }
  void close();

  // For the query type.
  sqlite3* handle() const { return db_; }
  void setError(std::string text) { error_ = std::move(text); }

  static std::shared_ptr<TDBConnection> openSqlite(const std::string& file);

 private:
  TDBConnection() = default;
  sqlite3* db_ = nullptr;
  std::string error_;
};

class TDatabaseQuery {
 public:
  static std::shared_ptr<TDatabaseQuery> Create(const std::shared_ptr<TDBConnection>& connection);
  ~TDatabaseQuery();
  TDatabaseQuery(const TDatabaseQuery&) = delete;
  TDatabaseQuery& operator=(const TDatabaseQuery&) = delete;

  // Compiles the first statement of sql; false (with the error set) when it does not compile.
  bool prepare(const std::string& sql);
  void bindInt(int index, int value);
  void bindLong(int index, std::int64_t value);
  void bindFloat(int index, double value);
  void bindText(int index, const std::string& value);
  void bindNull(int index);
  // Runs the prepared statement from its start with the bound values; false on an error.
  bool execute();
  // Moves to the next result row of the last execute; false when there is none (or on an error).
  bool nextRow();
  // The row nextRow moved to.
  TQueryRecord rowRecord() const { return row_; }

  bool hasError() const { return !error_.empty(); }
  std::string error() const { return error_; }
  // Rows the last execute inserted, updated or deleted; 0 for a statement that only reads.
  int changes() const { return changes_; }

 private:
  explicit TDatabaseQuery(std::shared_ptr<TDBConnection> connection) : conn_(std::move(connection)) {}
  bool live();
  bool step();
  void report(const std::string& text);
  void bound(int rc);

  std::shared_ptr<TDBConnection> conn_;
  sqlite3_stmt* stmt_ = nullptr;
  bool stepped_ = false;  // the statement has run since its last reset
  bool pending_ = false;  // execute fetched a first row that nextRow has not handed out yet
  bool done_ = true;
  TQueryRecord row_;
  std::string error_;
  int changes_ = 0;
};

// Opens a database. driver "SQLITE" opens (or creates) the file database; host, port, user, password,
// server and options are not used by it. Returns null for an unknown driver; a file that cannot be
// opened or is not a database gives a connection that is not open, with the error set.
std::shared_ptr<TDBConnection> LoadDatabase(const std::string& driver, const std::string& database,
                                            const std::string& host, int port, const std::string& user,
                                            const std::string& password, const std::string& server,
                                            const std::string& options);
