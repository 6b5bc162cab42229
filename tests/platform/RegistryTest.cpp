// Tests of the registry: names, typed values, paths, deletion, transactions, the database file
// and two processes writing at once.
#include "platform/os/Registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

#include "platform/os/RegistryDatabase.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// The leading backslash makes paths built from it start at the root, whichever key is open. The
// fixture's tests keep their keys below it so that SetUp can clear them in one go.
const std::string kBase = "\\Software\\QuarnelTests";

// Starts body in a forked child that leaves with _exit and its result: 0 for success.
pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // The parent leaves here with the child's pid; only the child, for which fork returned 0, goes
  // on to run body.
  if (pid != 0) return pid;
  // Stays 1 if body throws, so an exception in the child reaches the parent as a failure.
  int code = 1;
  try {
    code = body();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "child: %s\n", error.what());
  }
  // _exit skips the usual flushing and exit handlers, which keeps the copied test program from
  // running its own shutdown; buffered messages therefore have to be flushed by hand.
  std::fflush(stderr);
  ::_exit(code);
}

int WaitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal gives -1, which cannot be mistaken for an exit code, as those run
  // from 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunInChild(const std::function<int()>& body) { return WaitChild(StartChild(body)); }

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // Only the permission bits are kept. A path that cannot be examined gives 0, which matches none
  // of the modes expected here.
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Sets or removes an environment variable for the life of the guard.
class EnvironmentGuard {
public:
  EnvironmentGuard(const char* name, const char* value) : name_(name) {
    // The old text is copied before the variable changes, because setenv may invalidate what
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An absent old value means the variable did not exist, so it is removed again; one that was set
  // but empty is put back as empty.
  ~EnvironmentGuard() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

class RegistryTest : public ::testing::Test {
protected:
  // Removes what an earlier test or run left behind. On a first run there is nothing to delete and
  // DeleteKey just returns false.
  void SetUp() override { TRegistry().DeleteKey(kBase); }

  // The registry with kBase + "\" + path open for writing.
  std::unique_ptr<TRegistry> Open(const std::string& path) {
    // Each call gives a separate TRegistry with its own current key and creates missing keys on
    // the way, so a test can hold several keys open at once.
    auto registry = std::make_unique<TRegistry>();
    EXPECT_TRUE(registry->OpenKey(kBase + "\\" + path, true));
    return registry;
  }
};

// Demands a registry error with the exact message, so the value's name must appear in it as the
// caller spelled it. Both a read that succeeds and one that fails with another message count as
// failures.
void ExpectWrongType(const std::function<void()>& read, const std::string& name) {
  try {
    read();
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(error.Message(), "Invalid data type for '" + name + "'");
  }
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToAsciiCaseAndKeepTheCaseFirstWritten) {
  auto registry = Open("Editor\\Colors");
  registry->WriteString("FontName", "IPAGothic");
  // Writes to the value made above: the text changes, but the listed name keeps its first
  // spelling.
  registry->WriteString("FONTNAME", "IPAPGothic");
  registry->WriteInteger("\xC3\xA9t\xC3\xA9", 1);  // "été": only ASCII letters fold
  registry->WriteInteger("\xC3\x89T\xC3\x89", 2);
  // The names come back in byte order, not in the order written: F is 0x46, and then 0xC3 0x89
  // sorts before 0xC3 0xA9. The two accented spellings remain separate values.
  EXPECT_EQ(registry->GetValueNames(),
            (std::vector<std::string>{"FontName", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"}));
  EXPECT_EQ(registry->ReadString("fontname"), "IPAPGothic");

  ASSERT_TRUE(registry->OpenKey("\\SOFTWARE\\quarneltests\\EDITOR\\colors", false));
  EXPECT_TRUE(registry->ValueExists("FontNAME"));
  // Opening with create in another spelling must find the existing key; the lists below would
  // otherwise show a second one or a changed name.
  ASSERT_TRUE(registry->OpenKey(kBase + "\\editor", true));
  EXPECT_EQ(registry->GetKeyNames(), std::vector<std::string>{"Colors"});
  ASSERT_TRUE(registry->OpenKey(kBase, false));
  EXPECT_EQ(registry->GetKeyNames(), std::vector<std::string>{"Editor"});
}

TEST_F(RegistryTest, TypedValuesRoundTripWithTheirStoredTypeAndBytes) {
  auto registry = Open("Types");
  struct Row {
    // Doubles as the trace text and as the name the value is stored under, so it must match the
    // name used inside the two functions.
    const char* name;
    std::function<void(TRegistry&)> write;
    std::function<void(TRegistry&)> checkRead;
    TRegValueType type;
    // The raw content. Integers are stored low byte first, so -2 is FE FF FF FF, and the double
    // 2.5 ends in 04 40. A currency is its scaled 64-bit integer, which makes -1 eight FF bytes.
    // Rows with zero bytes give an explicit length, because a plain literal would end at the first
    // zero.
    std::string bytes;
    // For the two string types the size counts a closing zero that the stored bytes do not
    // contain: the three Japanese characters take 9 bytes and report 10, and an empty text reports
    // 1. For the other types it equals the number of stored bytes.
    int32_t size;
    TRegDataType dataType;
  } rows[] = {
      {"Text", [](TRegistry& r) { r.WriteString("Text", "日本語"); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadString("Text"), "日本語"); }, TRegValueType::String, "日本語", 10,
       TRegDataType::String},
      {"EmptyText", [](TRegistry& r) { r.WriteString("EmptyText", ""); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadString("EmptyText"), ""); }, TRegValueType::String, "", 1,
       TRegDataType::String},
      {"Expand", [](TRegistry& r) { r.WriteExpandString("Expand", "$HOME/x"); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadString("Expand"), "$HOME/x"); }, TRegValueType::ExpandString, "$HOME/x",
       8, TRegDataType::ExpandString},
      {"Negative", [](TRegistry& r) { r.WriteInteger("Negative", -2); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadInteger("Negative"), -2); }, TRegValueType::DWord,
       std::string("\xFE\xFF\xFF\xFF", 4), 4, TRegDataType::Integer},
      {"True", [](TRegistry& r) { r.WriteBool("True", true); }, [](TRegistry& r) { EXPECT_TRUE(r.ReadBool("True")); },
       TRegValueType::DWord, std::string("\x01\0\0\0", 4), 4, TRegDataType::Integer},
      {"Float", [](TRegistry& r) { r.WriteFloat("Float", 2.5); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadFloat("Float"), 2.5); }, TRegValueType::Binary,
       std::string("\0\0\0\0\0\0\x04\x40", 8), 8, TRegDataType::Binary},
      {"Date", [](TRegistry& r) { r.WriteDateTime("Date", TDateTime{45000.75}); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadDateTime("Date"), TDateTime{45000.75}); }, TRegValueType::Binary,
       std::string("\0\0\0\0\x18\xF9\xE5\x40", 8), 8, TRegDataType::Binary},
      {"Money", [](TRegistry& r) { r.WriteCurrency("Money", TCurrency{-1}); },
       [](TRegistry& r) { EXPECT_EQ(r.ReadCurrency("Money"), TCurrency{-1}); }, TRegValueType::Binary,
       std::string(8, '\xFF'), 8, TRegDataType::Binary},
      {"Bytes", [](TRegistry& r) { r.WriteBinaryData("Bytes", "\0\x01\x02", 3); },
       [](TRegistry& r) {
         char buffer[3] = {};
         EXPECT_EQ(r.ReadBinaryData("Bytes", buffer, 3), 3);
         EXPECT_EQ(std::string(buffer, 3), std::string("\0\x01\x02", 3));
       },
       TRegValueType::Binary, std::string("\0\x01\x02", 3), 3, TRegDataType::Binary},
      {"Untyped", [](TRegistry& r) { r.WriteRaw("Untyped", TRegValueType::None, "ab"); },
       [](TRegistry& r) {
         char buffer[4] = {};
         // The buffer may be larger than the value; the result tells how many bytes were really
         // there.
         EXPECT_EQ(r.ReadBinaryData("Untyped", buffer, 4), 2);
       },
       TRegValueType::None, "ab", 2, TRegDataType::Unknown},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.write(*registry);
    row.checkRead(*registry);
    TRegValueType type;
    std::string bytes;
    // Reads type and bytes past the typed readers, so a writer and a reader that share the same
    // mistake cannot hide it from each other.
    ASSERT_TRUE(registry->ReadRaw(row.name, type, bytes));
    EXPECT_EQ(type, row.type);
    EXPECT_EQ(bytes, row.bytes);
    EXPECT_EQ(registry->GetDataSize(row.name), row.size);
    EXPECT_EQ(registry->GetDataType(row.name), row.dataType);
  }
}

TEST_F(RegistryTest, MissingValuesReadAsNothingWhereAllowedAndAsWrongTypeElsewhere) {
  auto registry = Open("Missing");
  EXPECT_EQ(registry->ReadString("Absent"), "");
  char buffer[8];
  EXPECT_EQ(registry->ReadBinaryData("Absent", buffer, sizeof buffer), 0);
  // -1 sets a missing value apart from an empty string, which reports 1.
  EXPECT_EQ(registry->GetDataSize("Absent"), -1);
  EXPECT_EQ(registry->GetDataType("Absent"), TRegDataType::Unknown);
  TRegValueType type;
  std::string bytes;
  EXPECT_FALSE(registry->ReadRaw("Absent", type, bytes));
  // 0 and false are ordinary stored values, so a missing number cannot be reported through the
  // result and raises the same error as a wrong type.
  ExpectWrongType([&] { registry->ReadInteger("Absent"); }, "Absent");
  ExpectWrongType([&] { registry->ReadBool("Absent"); }, "Absent");
  ExpectWrongType([&] { registry->ReadDateTime("Absent"); }, "Absent");
}

TEST_F(RegistryTest, ValuesOfAnotherTypeOrSizeRaiseWrongType) {
  auto registry = Open("Wrong");
  registry->WriteString("Text", "12");
  registry->WriteInteger("Number", 12);
  registry->WriteBinaryData("FourBytes", "\0\0\0\0", 4);
  // WriteInteger stores four bytes, so DWORD values of other lengths can only be made with
  // WriteRaw.
  registry->WriteRaw("ShortNumber", TRegValueType::DWord, std::string("\x01\x02\x03", 3));
  registry->WriteRaw("LongNumber", TRegValueType::DWord, std::string(8, '\x01'));
  registry->WriteRaw("NineBytes", TRegValueType::Binary, std::string(9, '\0'));
  // Has the eight bytes a date-time needs but not the binary type, so it shows that the type is
  // checked as well as the length.
  registry->WriteRaw("UntypedEight", TRegValueType::None, std::string(8, '\0'));
  struct Row {
    const char* name;
    // The registry value that is read, which is the name the error must mention; the field above
    // only describes the case.
    const char* value;
    std::function<void(TRegistry&)> read;
  } rows[] = {
      {"ReadInteger of a string", "Text", [](TRegistry& r) { r.ReadInteger("Text"); }},
      {"ReadBool of binary data", "FourBytes", [](TRegistry& r) { r.ReadBool("FourBytes"); }},
      {"ReadInteger of a three-byte DWORD", "ShortNumber", [](TRegistry& r) { r.ReadInteger("ShortNumber"); }},
      {"ReadInteger of an eight-byte DWORD", "LongNumber", [](TRegistry& r) { r.ReadInteger("LongNumber"); }},
      {"ReadString of a DWORD", "Number", [](TRegistry& r) { r.ReadString("Number"); }},
      {"ReadFloat of a DWORD", "Number", [](TRegistry& r) { r.ReadFloat("Number"); }},
      {"ReadFloat of four binary bytes", "FourBytes", [](TRegistry& r) { r.ReadFloat("FourBytes"); }},
      {"ReadCurrency of nine binary bytes", "NineBytes", [](TRegistry& r) { r.ReadCurrency("NineBytes"); }},
      {"ReadDateTime of untyped data", "UntypedEight", [](TRegistry& r) { r.ReadDateTime("UntypedEight"); }},
      {"ReadBinaryData of a string", "Text",
       [](TRegistry& r) {
         char buffer[16];
         r.ReadBinaryData("Text", buffer, sizeof buffer);
       }},
      {"ReadBinaryData into a smaller buffer", "NineBytes",
       [](TRegistry& r) {
         // One byte too small for the nine stored, and the read has to raise an error instead of
         // cutting the data short.
         char buffer[8];
         r.ReadBinaryData("NineBytes", buffer, sizeof buffer);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectWrongType([&] { row.read(*registry); }, row.value);
  }
}

TEST_F(RegistryTest, PathsStartAtTheRootWithABackslashAndAtTheOpenKeyWithout) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kBase + "\\A", true));
  // No leading backslash, so this path continues from the key A opened above.
  ASSERT_TRUE(registry.OpenKey("B\\C", true));
  EXPECT_EQ(registry.CurrentPath(), "Software\\QuarnelTests\\A\\B\\C");
  ASSERT_TRUE(registry.OpenKey(kBase + "\\D", true));
  EXPECT_EQ(registry.CurrentPath(), "Software\\QuarnelTests\\D");
  // The key B exists below A, but the open key is now D, and a relative name is looked up only
  // there.
  EXPECT_FALSE(registry.KeyExists("B"));
  EXPECT_TRUE(registry.KeyExists(kBase + "\\A\\B\\C"));

  // Doubled backslashes count as one and a trailing one is dropped, so this is the same key as
  // A\B.
  ASSERT_TRUE(registry.OpenKey("\\\\Software\\\\QuarnelTests\\A\\\\B\\", false));
  EXPECT_EQ(registry.CurrentPath(), "Software\\QuarnelTests\\A\\B");
  registry.CloseKey();
  ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\QuarnelTests\\A"));  // no open key: from the root
  EXPECT_EQ(registry.CurrentPath(), "Software\\QuarnelTests\\A");
}

TEST_F(RegistryTest, OnlyOpenKeyWithCreateMakesMissingKeys) {
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey(kBase + "\\Absent", false));
  EXPECT_FALSE(registry.OpenKeyReadOnly(kBase + "\\Absent"));
  EXPECT_FALSE(registry.KeyExists(kBase + "\\Absent"));
  // The two failed opens must not leave a current key behind, or later relative paths would start
  // from the wrong place.
  EXPECT_FALSE(registry.HasCurrentKey());
  ASSERT_TRUE(registry.OpenKey(kBase + "\\Absent\\Deeper", true));
  // Creating the deeper key also made the missing one above it.
  EXPECT_TRUE(registry.KeyExists(kBase + "\\Absent"));
}

TEST_F(RegistryTest, WritesNeedAKeyOpenForWriting) {
  TRegistry registry;
  // No key is open at all here; the cases further down have one that is open only for reading.
  EXPECT_THROW(registry.WriteString("Name", "x"), ERegistryException);
  Open("ReadOnly")->WriteInteger("Count", 1);
  ASSERT_TRUE(registry.OpenKeyReadOnly(kBase + "\\ReadOnly"));
  EXPECT_EQ(registry.ReadInteger("Count"), 1);
  EXPECT_THROW(registry.WriteInteger("Count", 2), ERegistryException);
  EXPECT_THROW(registry.DeleteValue("Count"), ERegistryException);
  // Sub does not exist, and a registry open for writing would just return false for it. The error
  // therefore comes from the read-only key and not from the missing name.
  EXPECT_THROW(registry.DeleteKey("Sub"), ERegistryException);
  EXPECT_EQ(registry.ReadInteger("Count"), 1);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeSubtreeAndNothingBeside) {
  Open("Tree\\A\\B")->WriteString("Leaf", "x");
  Open("Tree\\A")->WriteInteger("Middle", 1);
  Open("Tree\\Sibling")->WriteInteger("Kept", 1);
  // Keeps A\B open through a registry of its own while another one deletes it.
  auto deleted = Open("Tree\\A\\B");

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kBase + "\\Tree", false));
  // The lower-case name finds A, and its subkeys and values go with it.
  EXPECT_TRUE(registry.DeleteKey("a"));
  EXPECT_FALSE(registry.KeyExists("A\\B"));
  EXPECT_FALSE(registry.KeyExists("A"));
  EXPECT_EQ(registry.GetKeyNames(), std::vector<std::string>{"Sibling"});
  EXPECT_EQ(Open("Tree\\Sibling")->ReadInteger("Kept"), 1);
  EXPECT_FALSE(registry.DeleteKey("A"));
  // An empty name must not be taken for the open key itself, which would delete the whole of Tree.
  EXPECT_FALSE(registry.DeleteKey(""));

  // The key held open is gone, and writing through it raises an error instead of quietly bringing
  // it back.
  EXPECT_THROW(deleted->WriteString("Leaf", "y"), ERegistryException);
  // Opening with create makes the path anew, and the old Leaf must not reappear in it.
  EXPECT_EQ(Open("Tree\\A\\B")->GetValueNames(), std::vector<std::string>{});
}

TEST_F(RegistryTest, ATransactionDestroyedWithoutCommitRollsBackItsWritesAndInnerOnes) {
  auto registry = Open("Transactions");
  registry->WriteInteger("Before", 1);
  {
    TRegistryTransaction outer;
    registry->WriteInteger("Before", 2);
    registry->WriteInteger("Outer", 1);
    TRegistryTransaction inner;
    registry->WriteInteger("Inner", 1);
    // Commits only into the outer transaction. At the end of the block inner is destroyed first
    // and then outer, which was not committed and takes the writes of both back.
    inner.Commit();
  }
  EXPECT_EQ(registry->GetValueNames(), std::vector<std::string>{"Before"});
  // The overwritten number is restored too, not only the added values removed.
  EXPECT_EQ(registry->ReadInteger("Before"), 1);

  {
    TRegistryTransaction outer;
    registry->WriteInteger("Outer", 1);
    {
      // The opposite case: inner ends without a commit while outer goes on, so only the write of
      // inner is lost.
      TRegistryTransaction inner;
      registry->WriteInteger("Inner", 1);
    }
    outer.Commit();
  }
  EXPECT_EQ(registry->GetValueNames(), (std::vector<std::string>{"Before", "Outer"}));
}

TEST_F(RegistryTest, AnotherProcessSeesOnlyCommittedWrites) {
  auto registry = Open("Visibility");
  const auto countValues = [] {
    TRegistry reader;
    // -1 stands for a key that cannot be opened, so it is not confused with a key that has no
    // values.
    return reader.OpenKeyReadOnly(kBase + "\\Visibility") ? static_cast<int>(reader.GetValueNames().size()) : -1;
  };
  TRegistryTransaction transaction;
  registry->WriteInteger("Pending", 1);
  // The key was created before the transaction began, so the child finds it and counts 0 values;
  // the pending one is visible only to this process.
  EXPECT_EQ(RunInChild(countValues), 0);
  transaction.Commit();
  EXPECT_EQ(RunInChild(countValues), 1);
}

TEST_F(RegistryTest, TwoProcessesWritingDifferentKeysAtTheSameTimeLoseNothing) {
  constexpr int kValues = 300;
  Open("Writers");  // the database exists before the writers start
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  const auto writer = [&](int index) {
    // index is captured by value because it is gone once writer returns; the pipe outlives the
    // returned function and can be captured by reference.
    return [&, index] {
      ::close(gate[1]);
      char ignored;
      // Blocks until the last copy of the write end is closed and then returns 0. For that reason
      // each child closes its own copy first; a copy kept open would leave the readers waiting
      // forever.
      if (::read(gate[0], &ignored, 1) < 0) return 2;  // both start when the parent closes the gate
      TRegistry registry;
      registry.OpenKey(kBase + "\\Writers\\" + std::to_string(index), true);
      for (int i = 0; i < kValues; ++i) {
        // The second half goes in transactions, which take the write lock at once.
        std::unique_ptr<TRegistryTransaction> transaction;
        // From 150 on, each tenth write gets a transaction of its own, 15 per writer; the
        // remaining writes go without one. Both ways of taking the lock thus run against the other
        // process.
        if (i >= kValues / 2 && i % 10 == 0) transaction = std::make_unique<TRegistryTransaction>();
        // The numbers tell the writers apart: value 7 of writer 2 is 2007, so a write landing
        // under the wrong key is noticed.
        registry.WriteInteger("Value" + std::to_string(i), index * 1000 + i);
        if (transaction) transaction->Commit();
      }
      return 0;
    };
  };
  const pid_t first = StartChild(writer(1));
  // Both children must be forked before the parent closes the pipe, since that close is the
  // starting signal.
  const pid_t second = StartChild(writer(2));
  ::close(gate[0]);
  ::close(gate[1]);
  EXPECT_EQ(WaitChild(first), 0);
  EXPECT_EQ(WaitChild(second), 0);

  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    auto registry = Open("Writers\\" + std::to_string(index));
    // The count shows that nothing is missing or extra, and the loop below that each number is the
    // one its writer stored.
    EXPECT_EQ(registry->GetValueNames().size(), static_cast<size_t>(kValues));
    for (int i = 0; i < kValues; ++i) ASSERT_EQ(registry->ReadInteger("Value" + std::to_string(i)), index * 1000 + i);
  }
}

TEST_F(RegistryTest, EveryCommitReachesTheDiskBeforeItCounts) {
  // Asked through the registry's own query type, because the synchronous setting read below
  // belongs to a connection and not to the file; a fresh connection would only report its own.
  registry::TRegistryQuery journal("PRAGMA journal_mode");
  ASSERT_TRUE(journal.Step());
  EXPECT_EQ(journal.Text(0), "wal");
  registry::TRegistryQuery synchronous("PRAGMA synchronous");
  ASSERT_TRUE(synchronous.Step());
  EXPECT_EQ(synchronous.Int(0), 2) << "FULL: the log is synced at every commit";
}

TEST_F(RegistryTest, TheDatabaseAndItsFoldersArePrivateToTheUser) {
  // A write makes sure that the database, and normally its log, exists before the modes are read.
  Open("Private")->WriteInteger("Touch", 1);
  EXPECT_EQ(ModeOf(RegistryDatabasePath()), 0600u);
  const std::filesystem::path log = RegistryDatabasePath().string() + "-wal";
  // The log may be absent, because SQLite removes it when the last connection closes properly. If
  // it is there, it holds the same data as the database and must be just as private.
  if (std::filesystem::exists(log)) {
    EXPECT_EQ(ModeOf(log), 0600u);
  }

  // A child opens its own connection, so it can use a database in folders not made yet.
  const std::filesystem::path nested = test::TestFolder() / "made" / "here" / "registry.db";
  ASSERT_EQ(RunInChild([&] {
              ::setenv("QUARNEL_REGISTRY", nested.c_str(), 1);
              // The variable was changed in the child only, so the parent keeps its own database.
              // The open below has to make both folders and the file.
              TRegistry registry;
              registry.OpenKey("Software", true);
              registry.WriteInteger("Touch", 1);
              return 0;
            }),
            0);
  // Each folder made on the way is checked, not only the innermost one.
  EXPECT_EQ(ModeOf(test::TestFolder() / "made"), 0700u);
  EXPECT_EQ(ModeOf(test::TestFolder() / "made" / "here"), 0700u);
  EXPECT_EQ(ModeOf(nested), 0600u);
}

TEST_F(RegistryTest, AFileThatIsNoDatabaseRaisesAnErrorNamingIt) {
  const std::filesystem::path bogus = test::TestFolder() / "bogus.db";
  // A run of x bytes does not start with the header SQLite requires, so the file is rejected when
  // it is read.
  test::WriteWholeFile(bogus, std::string(4096, 'x'));
  EXPECT_EQ(RunInChild([&] {
              ::setenv("QUARNEL_REGISTRY", bogus.c_str(), 1);
              try {
                TRegistry().KeyExists("Software");
              } catch (const ERegistryException& error) {
                // Distinct exit codes tell the failures apart: 3 for a message without the path or
                // the reason, 4 for no error at all, and 1, from StartChild, for an exception of
                // another type.
                const std::string message = error.Message();
                return message.find(bogus.string()) != std::string::npos &&
                               message.find("not a database") != std::string::npos
                           ? 0
                           : 3;
              }
              return 4;
            }),
            0);
}

TEST(RegistryDatabasePath, FollowsTheEnvironment) {
  struct Row {
    const char* name;
    // In this and the next two fields a null pointer leaves the variable unset, while an empty
    // text sets it to nothing; the second row needs that difference.
    const char* registry;
    const char* config;
    const char* home;
    const char* expected;
  } rows[] = {
      {"the named file", "/x/reg.db", "/cfg", "/home/u", "/x/reg.db"},
      {"an empty name uses the config folder", "", "/cfg", "/home/u", "/cfg/quarnel-mill/registry.db"},
      {"no config folder uses the home folder", nullptr, nullptr, "/home/u",
       "/home/u/.config/quarnel-mill/registry.db"},
      {"a relative config folder is ignored", nullptr, "rel", "/home/u", "/home/u/.config/quarnel-mill/registry.db"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The guards live for one row and restore the real environment at its end, so no row sees the
    // settings of the one before and later tests keep their database.
    EnvironmentGuard registry("QUARNEL_REGISTRY", row.registry);
    EnvironmentGuard config("XDG_CONFIG_HOME", row.config);
    EnvironmentGuard home("HOME", row.home);
    EXPECT_EQ(RegistryDatabasePath(), std::filesystem::path(row.expected));
  }
}

}  // namespace
}  // namespace qm
