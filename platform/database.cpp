/*
 * Runs SQL on a SQLite file and hands the results out as copied rows. A connection owns the
 * sqlite3 handle; a query shares ownership of its connection and owns one compiled statement. The
 * order of calls is prepare, bind, execute, then nextRow until it gives false. execute already
 * takes the first step, so a writing statement needs no nextRow, and a first row found that way is
 * held back for it. Failures go through report, which puts the text on the query and its
 * connection alike.
 */
#include "platform/database.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A lock held by someone else is waited for this long before the statement reports it.
constexpr int kBusyTimeoutMs = 200;

// As SQLite reads a text as an integer: its leading digits, 0 when there are none.
std::int64_t leadingInteger(const std::string& s) {
  // "12abc" gives 12 and "abc" gives 0; a number too large for 64 bits is clamped to the nearest
  // limit by strtoll.
  return std::strtoll(s.c_str(), nullptr, 10);
}

// Casting a double outside the 64-bit range is undefined in C++, so NaN becomes 0 and the ends are
// clamped before the cast. The bound is 2^63, which a double holds exactly although INT64_MAX
// itself does not fit one.
std::int64_t truncateReal(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2233720368547758e18) return INT64_MAX;
  if (d <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t TDBType::getLong() const {
  if (auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  if (auto* d = std::get_if<double>(&v_)) return truncateReal(*d);
  if (auto* s = std::get_if<std::string>(&v_)) return leadingInteger(*s);
  return 0;
}

int TDBType::getInt() const {
  // Going through uint32_t drops the high half instead of clamping: 4294967297 gives 1, and
  // 2147483648 gives -2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(getLong()));
}

double TDBType::getFloat() const {
  if (auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* s = std::get_if<std::string>(&v_)) return std::strtod(s->c_str(), nullptr);
  return 0.0;
}

std::string TDBType::getString() const {
  if (auto* i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v_)) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    std::string s = buf;
    // "%.15g" prints 3.0 as "3", so ".0" is added to keep it recognisable as a real. 1e20 prints
    // as "1e+20" and is left alone, as are infinities and NaN.
    if (std::isfinite(*d) && s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
  }
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return "";
}

TDBType TQueryRecord::value(int index) const {
  if (index < 0 || index >= count()) return TDBType();
  return values_[index];
}

// ---- connection ----

std::shared_ptr<TDBConnection> TDBConnection::openSqlite(const std::string& file) {
  std::shared_ptr<TDBConnection> c(new TDBConnection());
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed. It
    // is null only when there was no memory for it, and then the text has to come from the code.
    c->error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return c;
  }
  sqlite3_extended_result_codes(db, 0);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite opens lazily; read the schema now so that a file that is not a database shows at once.
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  // A busy answer only means that another connection holds a lock, so the file is still accepted.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    c->error_ = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return c;
  }
  c->db_ = db;
  return c;
}

TDBConnection::~TDBConnection() {
  close();
}

void TDBConnection::close() {
  if (!db_) return;
  // Queries still alive keep their statements; SQLite frees the handle once they are finalized.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::vector<std::string> TDBConnection::getTables() {
  std::vector<std::string> names;
  // In LIKE a bare "_" matches any character; the escape makes it literal, so a table named
  // "sqliteX" is still listed.
  auto q = executeQuery(
      "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  while (q->nextRow()) names.push_back(q->rowRecord().value(0).getString());
  return names;
}

std::shared_ptr<TDatabaseQuery> TDBConnection::executeQuery(const std::string& sql) {
  auto q = TDatabaseQuery::Create(shared_from_this());
  // After a failed prepare the query is still returned: it carries the error, and its nextRow
  // gives false.
  if (q->prepare(sql)) q->execute();
  return q;
}

// ---- query ----

std::shared_ptr<TDatabaseQuery> TDatabaseQuery::Create(const std::shared_ptr<TDBConnection>& connection) {
  return std::shared_ptr<TDatabaseQuery>(new TDatabaseQuery(connection));
}

TDatabaseQuery::~TDatabaseQuery() {
  // This runs before conn_ is released, so the statement is gone before the query gives up its
  // share of the connection.
  sqlite3_finalize(stmt_);
}

void TDatabaseQuery::report(const std::string& text) {
  // An empty text clears the error in both places.
  error_ = text;
  if (conn_) conn_->setError(text);
}

bool TDatabaseQuery::live() {
  if (conn_ && conn_->isOpen()) return true;
  report("database is not open");
  return false;
}

bool TDatabaseQuery::prepare(const std::string& sql) {
  // The old statement goes first, so a failed prepare leaves no statement that a later execute
  // could run by mistake.
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  stepped_ = pending_ = false;
  done_ = true;
  row_ = TQueryRecord();
  if (!live()) return false;
  int rc = sqlite3_prepare_v2(conn_->handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK || !stmt_) {
    // Only comments or blanks compile to no statement at all.
    report(rc != SQLITE_OK ? sqlite3_errmsg(conn_->handle()) : "no statement");
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return false;
  }
  report("");
  return true;
}

void TDatabaseQuery::bound(int rc) {
  // A successful bind leaves the text of an earlier failed one in place.
  if (rc != SQLITE_OK) report(sqlite3_errstr(rc));
}

// A macro, so that its return leaves the calling method and the bind call is evaluated only after
// the reset. SQLite refuses to bind on a statement that has been stepped and not reset. The reset
// keeps the other parameters' values but ends the current result: nextRow gives false until the
// next execute.
#define PB_BIND(call)              \
  do {                             \
    if (!stmt_ || !live()) return; \
    if (stepped_) {                \
      sqlite3_reset(stmt_);        \
      stepped_ = pending_ = false; \
      done_ = true;                \
    }                              \
    bound(call);                   \
  } while (0)

void TDatabaseQuery::bindInt(int index, int value) {
  PB_BIND(sqlite3_bind_int(stmt_, index + 1, value));
}
void TDatabaseQuery::bindLong(int index, std::int64_t value) {
  PB_BIND(sqlite3_bind_int64(stmt_, index + 1, value));
}
void TDatabaseQuery::bindFloat(int index, double value) {
  PB_BIND(sqlite3_bind_double(stmt_, index + 1, value));
}
void TDatabaseQuery::bindText(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
  // execute.
  PB_BIND(
      sqlite3_bind_text(stmt_, index + 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}
void TDatabaseQuery::bindNull(int index) {
  PB_BIND(sqlite3_bind_null(stmt_, index + 1));
}

#undef PB_BIND

// Callers must have checked stmt_ and live() first. Column values are copied out because SQLite's
// pointers die with the next step or reset.
bool TDatabaseQuery::step() {
  int rc = sqlite3_step(stmt_);
  stepped_ = true;
  if (rc == SQLITE_ROW) {
    int n = sqlite3_column_count(stmt_);
    std::vector<TDBType> values;
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
      switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
          values.emplace_back(TDBType::Storage(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i))));
          break;
        case SQLITE_FLOAT:
          values.emplace_back(TDBType::Storage(sqlite3_column_double(stmt_, i)));
          break;
        case SQLITE_NULL:
          values.emplace_back();
          break;
        default: {
          // The text is fetched before its length, since fetching may convert the value and change
          // the byte count. Blobs also take this branch.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
          int len = sqlite3_column_bytes(stmt_, i);
          values.emplace_back(TDBType::Storage(std::string(text ? text : "", text ? len : 0)));
        }
      }
    }
    row_ = TQueryRecord(std::move(values));
    return true;
  }
  done_ = true;
  if (rc != SQLITE_DONE) {
    // The message is read before the reset.
    report(sqlite3_errmsg(conn_->handle()));
    sqlite3_reset(stmt_);
  }
  return false;
}

bool TDatabaseQuery::execute() {
  pending_ = false;
  done_ = true;
  changes_ = 0;
  if (!stmt_) {
    report(error_.empty() ? "no statement prepared" : error_);
    return false;
  }
  if (!live()) return false;
  if (stepped_) sqlite3_reset(stmt_);
  report("");
  // Cleared before the step, because step sets it again when there is no row.
  done_ = false;
  pending_ = step();
  // sqlite3_changes keeps the count of the last writing statement, so a read must not take it.
  if (error_.empty() && !sqlite3_stmt_readonly(stmt_)) changes_ = sqlite3_changes(conn_->handle());
  return error_.empty();
}

bool TDatabaseQuery::nextRow() {
  if (pending_) {
    pending_ = false;
    return true;
  }
  // done_ matters here: stepping a finished statement again would make SQLite start it over. With
  // two rows, execute fetches the first, nextRow hands it out, the second call steps to the other,
  // and the third gives false.
  if (done_ || !stmt_ || !live()) return false;
  return step();
}

std::shared_ptr<TDBConnection> LoadDatabase(const std::string& driver, const std::string& database,
                                            const std::string& /*host*/, int /*port*/,
                                            const std::string& /*user*/, const std::string& /*password*/,
                                            const std::string& /*server*/, const std::string& /*options*/) {
  if (driver != "SQLITE") return nullptr;
  return TDBConnection::openSqlite(database);
}
