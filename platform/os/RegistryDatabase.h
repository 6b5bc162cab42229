// The process's one connection to the registry database, for the registry classes only: opened on
// first use, shared by every thread, closed at exit and never carried into a forked child.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace qm::registry {

// Runs one cached statement while holding the connection's lock, so no other thread's statement
// or error message can come between its steps. Read the columns before it ends.
class TRegistryQuery {
public:
  explicit TRegistryQuery(const char* sql);
  ~TRegistryQuery();
  // Deleted so a statement is reset exactly once.
  TRegistryQuery(const TRegistryQuery&) = delete;
  TRegistryQuery& operator=(const TRegistryQuery&) = delete;

  TRegistryQuery& Bind(int index, int64_t value);
  TRegistryQuery& BindText(int index, std::string_view text);
  TRegistryQuery& BindBlob(int index, std::string_view bytes);
  // True while there is a row; raises ERegistryException naming the file when the database fails.
  bool Step();
  // Steps to the end; returns the rows the statement changed.
  int64_t Run();

  int64_t Int(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;

private:
  std::unique_lock<std::recursive_mutex> lock_;
  sqlite3_stmt* statement_ = nullptr;
  bool hadRow_ = false;
};

// Transactions of the whole connection. The outermost begins with BEGIN IMMEDIATE (so two
// processes never deadlock upgrading a read lock), inner ones are savepoints. Returns the level
// of the new one, 1 for the outermost.
int BeginTransaction();
// Ends the transaction of that level. Rolling back also ends every one opened inside it and never
// raises. Committing raises while an inner one is still open, when the level was already ended, or
// when the database had rolled the transaction back after an error.
void EndTransaction(int level, bool commit);

// Opens the database now, if this process has not yet, and checks that it is whole. Raises
// ERegistryException; a file that is not a database or is broken raises it with
// TRegistryFailure::Damaged.
void OpenDatabase();

// Closes this process's connection; the next use opens the file again. Raises while a
// transaction is open.
void CloseDatabase();

// Waits up to limit until this process can write to the database, holding no lock afterwards.
// Raises ERegistryException (TRegistryFailure::Busy when another process kept its lock).
void WaitForWriteAccess(std::chrono::milliseconds limit);

}  // namespace qm::registry
