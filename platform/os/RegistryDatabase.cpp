// The process's registry database connection: where the file lives, opening it with its layout,
// cached statements, waiting out a busy database, and the nesting of transactions.
#include "platform/os/RegistryDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/os/HomeFolder.h"
#include "platform/os/Registry.h"

namespace qm {

std::filesystem::path RegistryDatabasePath() {
  if (const char* file = std::getenv("QUARNEL_REGISTRY"); file && *file) return file;
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    config = xdg;
  else if (const std::filesystem::path home = HomeFolder(); !home.empty())
    config = home / ".config";
  else
    throw ERegistryException("Cannot find the registry database: HOME is not set");
  return config / "quarnel-mill" / "registry.db";
}

namespace registry {

namespace {

constexpr int kBusyTimeoutMs = 10000;
// sqlite does not call its busy handler in every case (a log being recovered, a lock taken while
// the journal mode changes), so busy statements that lose nothing by starting over are retried.
constexpr auto kBusyRetryPeriod = std::chrono::seconds(10);
constexpr auto kBusyRetryPause = std::chrono::milliseconds(5);
constexpr int64_t kLayoutVersion = 1;

// Names compare with ASCII case folding (NOCASE), also in the unique index.
constexpr const char* kLayout = R"sql(
CREATE TABLE keys(
  id INTEGER PRIMARY KEY,
  parent_id INTEGER REFERENCES keys(id),
  name TEXT NOT NULL COLLATE NOCASE,
  UNIQUE(parent_id, name));
CREATE TABLE key_values(
  key_id INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL COLLATE NOCASE,
  type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 4),
  data BLOB NOT NULL,
  PRIMARY KEY(key_id, name)) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY; }

TRegistryFailure FailureOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return TRegistryFailure::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM: return TRegistryFailure::ReadOnly;
    case SQLITE_FULL: return TRegistryFailure::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return TRegistryFailure::Damaged;
    case SQLITE_IOERR: return TRegistryFailure::InputOutput;
    default: return TRegistryFailure::Other;
  }
}

[[noreturn]] void RaiseDatabaseError(const std::string& path, const std::string& message, int rc) {
  ERegistryException error = ERegistryException::Fmt("Registry database \"%s\": %s", path, message);
  error.SetFailure(FailureOf(rc));
  throw error;
}

// Makes a newly created file's name survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string LevelName(int level) { return "qm_level_" + std::to_string(level); }

void MakeFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::filesystem::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
    throw ERegistryException::Fmt("Cannot create the folder \"%s\" for the registry database: %s", partial.string(),
                                  std::strerror(errno));
  }
}

class TConnection {
public:
  std::recursive_mutex mutex;
  int depth = 0;  // open transaction levels

  // The caller holds mutex for everything below.
  bool IsOpenHere() const { return db_ && owner_ == ::getpid(); }

  sqlite3* Handle() {
    if (db_ && owner_ != ::getpid()) ForgetInherited();
    if (!db_) Open();
    return db_;
  }

  sqlite3_stmt* Statement(const char* sql) {
    sqlite3* db = Handle();
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) Fail();
    statements_.emplace(sql, statement);
    return statement;
  }

  [[noreturn]] void Fail() const { RaiseDatabaseError(path_, sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)); }

  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }

  // For statements that change nothing when they fail busy.
  void ExecRetrying(const char* sql) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyRetryPeriod;
    for (;;) {
      const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) return;
      if (!IsBusy(rc) || std::chrono::steady_clock::now() >= deadline) Fail();
      std::this_thread::sleep_for(kBusyRetryPause);
    }
  }

  // Closes an open connection, or forgets one inherited from the parent process.
  void Shut() {
    if (!db_) return;
    if (owner_ != ::getpid())
      ForgetInherited();
    else
      Close();
  }

  void Close() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
    depth = 0;
  }

private:
  void Open();
  void PrepareLayout();
  void CheckWhole();
  int64_t QueryInt(const char* sql);

  // sqlite forbids using a connection across fork, and closing it in the child could disturb the
  // parent's log, so the child only forgets it (kept reachable here) and opens its own.
  void ForgetInherited() {
    inherited_.push_back(db_);
    statements_.clear();
    db_ = nullptr;
    depth = 0;
  }

  sqlite3* db_ = nullptr;
  pid_t owner_ = 0;
  std::string path_;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
  std::vector<sqlite3*> inherited_;
};

TConnection& Connection() {
  // Never destroyed, so registry use from another object's exit-time destructor finds it intact;
  // the database itself is closed by an exit handler.
  static TConnection* connection = new TConnection;
  return *connection;
}

void CloseAtExit() {
  TConnection& connection = Connection();
  std::unique_lock lock(connection.mutex, std::try_to_lock);
  if (lock.owns_lock() && connection.IsOpenHere()) connection.Close();
}

void TConnection::Open() {
  const std::filesystem::path path = RegistryDatabasePath();
  MakeFolders(path.parent_path());
  // Made here so the file is private from the start; sqlite would use the umask. A file that
  // exists is left to sqlite, which opens it read-only when it cannot be written: the settings
  // still load, and what cannot be saved is reported when it is saved.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
    SyncFolder(path.parent_path());
  } else if (errno != EEXIST) {
    const int code = errno;
    ERegistryException error =
        ERegistryException::Fmt("Cannot create the registry database \"%s\": %s", path.string(), std::strerror(code));
    error.SetSystemError(code);
    if (code == EACCES || code == EROFS || code == EPERM) error.SetFailure(TRegistryFailure::ReadOnly);
    if (code == ENOSPC || code == EDQUOT) error.SetFailure(TRegistryFailure::Full);
    throw error;
  }

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    RaiseDatabaseError(path.string(), message, rc);
  }
  db_ = db;
  owner_ = ::getpid();
  path_ = path.string();
  depth = 0;
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    ExecRetrying("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL may lose the last commits at a power loss; FULL syncs the log at each.
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
    CheckWhole();
    PrepareLayout();
  } catch (...) {
    // A damaged file is left exactly as found: closing would otherwise move its log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
  static std::once_flag exitHandler;
  std::call_once(exitHandler, [] { std::atexit(CloseAtExit); });
}

// A damaged file can open and even answer its first queries; what is broken shows only when a
// page is read. The registry is small, so every page is looked at once, here.
void TConnection::CheckWhole() {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK) Fail();
  const int rc = sqlite3_step(statement);
  const auto* text = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : nullptr;
  const std::string verdict = text ? text : "";
  sqlite3_finalize(statement);
  if (rc != SQLITE_ROW) Fail();
  if (verdict != "ok") RaiseDatabaseError(path_, verdict, SQLITE_CORRUPT);
}

int64_t TConnection::QueryInt(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail();
  const int rc = sqlite3_step(statement);
  const int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  if (rc != SQLITE_ROW) Fail();
  return value;
}

void TConnection::PrepareLayout() {
  // Checked without a write lock first: another process may hold it for a long transaction.
  int64_t version = QueryInt("PRAGMA user_version");
  if (version == kLayoutVersion) return;
  // Made inside a write transaction, so two processes starting together make the tables once.
  ExecRetrying("BEGIN IMMEDIATE");
  try {
    version = QueryInt("PRAGMA user_version");
    if (version == 0) {
      Exec(kLayout);
      for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const std::string sql = Format("INSERT INTO keys(id, parent_id, name) VALUES(%u, NULL, '%s')", root,
                                       root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE");
        Exec(sql.c_str());
      }
    } else if (version != kLayoutVersion) {
      throw ERegistryException::Fmt("Registry database \"%s\" has the unknown layout %lld", path_,
                                    static_cast<long long>(version));
    }
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace

TRegistryQuery::TRegistryQuery(const char* sql) : lock_(Connection().mutex) {
  statement_ = Connection().Statement(sql);
}

TRegistryQuery::~TRegistryQuery() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

TRegistryQuery& TRegistryQuery::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Connection().Fail();
  return *this;
}

TRegistryQuery& TRegistryQuery::BindText(int index, std::string_view text) {
  // A null pointer would bind NULL, not an empty name.
  const char* data = text.empty() ? "" : text.data();
  if (sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
    Connection().Fail();
  return *this;
}

TRegistryQuery& TRegistryQuery::BindBlob(int index, std::string_view bytes) {
  const int rc = bytes.empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                               : sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) Connection().Fail();
  return *this;
}

bool TRegistryQuery::Step() {
  std::chrono::steady_clock::time_point deadline{};
  for (;;) {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
      hadRow_ = true;
      return true;
    }
    if (rc == SQLITE_DONE) return false;
    // Starting over is safe only before any row was seen and outside a transaction.
    sqlite3* db = sqlite3_db_handle(statement_);
    if (!IsBusy(rc) || hadRow_ || !sqlite3_get_autocommit(db)) Connection().Fail();
    const auto now = std::chrono::steady_clock::now();
    if (deadline == std::chrono::steady_clock::time_point{}) deadline = now + kBusyRetryPeriod;
    if (now >= deadline) Connection().Fail();
    sqlite3_reset(statement_);
    std::this_thread::sleep_for(kBusyRetryPause);
  }
}

int64_t TRegistryQuery::Run() {
  while (Step()) {
  }
  return sqlite3_changes64(sqlite3_db_handle(statement_));
}

int64_t TRegistryQuery::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string TRegistryQuery::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return text && size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::string TRegistryQuery::Blob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes && size > 0 ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

int BeginTransaction() {
  TConnection& connection = Connection();
  std::lock_guard lock(connection.mutex);
  connection.Handle();
  const int level = connection.depth + 1;
  if (level == 1)
    connection.ExecRetrying("BEGIN IMMEDIATE");
  else
    connection.Exec(("SAVEPOINT " + LevelName(level)).c_str());
  connection.depth = level;
  return level;
}

void EndTransaction(int level, bool commit) {
  TConnection& connection = Connection();
  std::lock_guard lock(connection.mutex);
  // A child process's inherited transaction, or one ended with an outer level, has nothing left.
  if (!connection.IsOpenHere() || level > connection.depth) {
    if (commit) throw ERegistryException("The registry transaction has already ended");
    return;
  }
  sqlite3* db = connection.Handle();
  if (commit) {
    if (level < connection.depth)
      throw ERegistryException("A registry transaction cannot commit while one opened inside it is still open");
    if (sqlite3_get_autocommit(db)) {
      // sqlite rolls a whole transaction back after some errors (a full disk, say).
      connection.depth = 0;
      throw ERegistryException("The registry transaction was rolled back after an error");
    }
    // On failure the level stays open, so that the owner's destructor rolls it back.
    if (level == 1)
      connection.Exec("COMMIT");
    else
      connection.Exec(("RELEASE " + LevelName(level)).c_str());
  } else if (!sqlite3_get_autocommit(db)) {
    const std::string sql =
        level == 1 ? "ROLLBACK" : "ROLLBACK TO " + LevelName(level) + "; RELEASE " + LevelName(level);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  connection.depth = level - 1;
}

void OpenDatabase() {
  TConnection& connection = Connection();
  std::lock_guard lock(connection.mutex);
  connection.Handle();
}

void CloseDatabase() {
  TConnection& connection = Connection();
  std::lock_guard lock(connection.mutex);
  if (connection.IsOpenHere() && connection.depth > 0)
    throw ERegistryException("The registry database cannot close while a transaction is open");
  connection.Shut();
}

void WaitForWriteAccess(std::chrono::milliseconds limit) {
  TConnection& connection = Connection();
  std::lock_guard lock(connection.mutex);
  sqlite3* db = connection.Handle();
  // A transaction of this process already holds the lock.
  if (connection.depth > 0) return;
  // sqlite opens a file it may not write read-only, and its write lock is then still free.
  if (sqlite3_db_readonly(db, "main") == 1)
    RaiseDatabaseError(RegistryDatabasePath().string(), "attempt to write a readonly database", SQLITE_READONLY);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  sqlite3_busy_timeout(db, static_cast<int>(limit.count()));
  struct TRestoreTimeout {
    sqlite3* db;
    ~TRestoreTimeout() { sqlite3_busy_timeout(db, kBusyTimeoutMs); }
  } restore{db};
  for (;;) {
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
    if (!IsBusy(rc) || std::chrono::steady_clock::now() >= deadline) connection.Fail();
    std::this_thread::sleep_for(kBusyRetryPause);
  }
}

}  // namespace registry

}  // namespace qm
