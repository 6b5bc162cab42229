// Tests of the registry's own failures: a damaged file found at open and kept aside whole, a
// database another connection has locked, and one that cannot be written.
#include "platform/os/DamagedRegistry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include "platform/os/Registry.h"
#include "platform/os/RegistryDatabase.h"
#include "tests/support/DamagedRegistryFiles.h"
#include "tests/support/ReadOnlyChild.h"
#include "tests/support/RegistryFileGuard.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::TRegistryFileGuard;

// Turns an expected registry error into its failure kind so that it can be compared. If nothing is
// thrown, the test is marked as failed and Other is returned; an exception of another type passes
// through to the test framework.
TRegistryFailure FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ERegistryException& error) {
    return error.Failure();
  }
  ADD_FAILURE() << "no error";
  return TRegistryFailure::Other;
}

TEST(DamagedRegistryTest, ADamagedFileIsReportedAsDamagedAndLeftAsItWas) {
  for (const test::TDamagedRegistryCase& row : test::DamagedRegistryCases()) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path file = test::FreshTestFolder("damaged") / "registry.db";
    test::WriteWholeFile(file, row.bytes);
    TRegistryFileGuard guard(file);
    EXPECT_EQ(FailureOf([] { registry::OpenDatabase(); }), TRegistryFailure::Damaged);
    // The failed open above must not leave a half-opened database behind that this later use would
    // take for a good one.
    EXPECT_EQ(FailureOf([] { TRegistry().KeyExists("\\Software"); }), TRegistryFailure::Damaged);
    // Comparing the whole content shows that neither attempt wrote to the damaged file.
    EXPECT_EQ(test::ReadWholeFile(file), row.bytes);
  }
}

TEST(DamagedRegistryTest, SettingAsideTakesTheFirstFreeNumberKeepsTheBytesAndTheLogAndStartsAnew) {
  const std::filesystem::path folder = test::FreshTestFolder("aside");
  const std::filesystem::path file = folder / "registry.db";
  const std::string garbage = test::GarbageBytes(4096);
  test::WriteWholeFile(file, garbage);
  test::WriteWholeFile(folder / "registry.db-wal", "old log");
  // Number 1 is taken by a database and number 2 only by a log. SQLite finds a log by adding
  // "-wal" to the database name, so using number 2 would pair the damaged file with a foreign log.
  // The first free number is therefore 3.
  test::WriteWholeFile(folder / "registry.db.damaged-1", "kept earlier");
  test::WriteWholeFile(folder / "registry.db.damaged-2-wal", "a log kept earlier");
  TRegistryFileGuard guard(file);
  EXPECT_EQ(FailureOf([] { registry::OpenDatabase(); }), TRegistryFailure::Damaged);

  EXPECT_EQ(registry::DamagedDatabaseName(), folder / "registry.db.damaged-3");
  // The name asked for beforehand and the one really used must agree, so a caller can announce it
  // before anything is moved.
  EXPECT_EQ(registry::SetDamagedDatabaseAside(), folder / "registry.db.damaged-3");
  EXPECT_EQ(test::ReadWholeFile(folder / "registry.db.damaged-3"), garbage);
  EXPECT_EQ(test::ReadWholeFile(folder / "registry.db.damaged-3-wal"), "old log");
  EXPECT_EQ(test::ReadWholeFile(folder / "registry.db.damaged-1"), "kept earlier");
  // The log has to move along with its file; left here, it would lie beside the new database under
  // the name SQLite looks for.
  EXPECT_FALSE(std::filesystem::exists(folder / "registry.db-wal"));

  registry::OpenDatabase();
  TRegistry registry;
  // The new database starts empty, and the write and read below show that it is usable.
  EXPECT_FALSE(registry.KeyExists("\\Software"));
  ASSERT_TRUE(registry.OpenKey("\\Software\\QuarnelTests", true));
  registry.WriteString("Name", "new");
  EXPECT_EQ(registry.ReadString("Name"), "new");
}

TEST(DamagedRegistryTest, AWriteLockHeldByAnotherConnectionMakesTheWaitFailAsBusyUntilItIsReleased) {
  const std::filesystem::path file = test::FreshTestFolder("locked") / "registry.db";
  TRegistryFileGuard guard(file);
  registry::OpenDatabase();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The second connection holds the write lock until its ROLLBACK. SQLite locks connections
  // against each other even within one process, so no child is needed.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(FailureOf([] { registry::WaitForWriteAccess(std::chrono::milliseconds(50)); }), TRegistryFailure::Busy);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same wait now passes and the write below succeeds, so a Busy failure leaves the registry's
  // own connection usable.
  EXPECT_NO_THROW(registry::WaitForWriteAccess(std::chrono::milliseconds(50)));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\QuarnelTests", true));
  EXPECT_NO_THROW(registry.WriteString("After", "the lock"));
}

TEST(DamagedRegistryTest, AReadOnlyDatabaseStillLoadsAndEveryWriteFailsAsReadOnly) {
  const std::filesystem::path folder = test::FreshTestFolder("read-only");
  const std::filesystem::path file = folder / "registry.db";
  {
    // The value is stored while the file can still be written; reading it back later shows that a
    // read-only database still loads.
    TRegistryFileGuard guard(file);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\QuarnelTests", true));
    registry.WriteString("Kept", "value");
  }
  ::chmod(file.c_str(), 0644);
  const int result = test::RunWithoutWriteAccess(file, [&] {
    TRegistryFileGuard guard(file);
    TRegistry registry;
    const bool read = registry.OpenKey("\\Software\\QuarnelTests", false) && registry.ReadString("Kept") == "value";
    // Other is the starting value so that a write that raises nothing cannot pass for ReadOnly in
    // the final comparison.
    TRegistryFailure write = TRegistryFailure::Other;
    try {
      registry.WriteString("Kept", "changed");
    } catch (const ERegistryException& error) {
      write = error.Failure();
    }
    TRegistryFailure wait = TRegistryFailure::Other;
    try {
      registry::WaitForWriteAccess(std::chrono::milliseconds(50));
    } catch (const ERegistryException& error) {
      wait = error.Failure();
    }
    // The test gets only one number back, so the separate outcomes are printed to show which of
    // them was wrong.
    std::fprintf(stderr, "read %d write %d wait %d\n", read, static_cast<int>(write), static_cast<int>(wait));
    return read && write == TRegistryFailure::ReadOnly && wait == TRegistryFailure::ReadOnly;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace qm
