// Tests of the registry reader and writer of the settings stores.
#include "foundation/RegStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

// The leading backslash is accepted when the key is opened, but CurrentPath gives the path without
// it, as the section test further down expects.
const std::string kBase = "\\Software\\QuarnelStoreTests";

class RegStoreTest : public ::testing::Test {
protected:
  // GoogleTest runs this before each test, so values left by an earlier test or by an aborted run
  // cannot satisfy a check. There is no matching TearDown, so the keys of the last test stay
  // behind.
  void SetUp() override { TRegistry().DeleteKey(kBase); }

  // The raw registry value under kBase + "\" + section.
  static bool Raw(const std::string& section, const std::string& name, TRegValueType& type, std::string& bytes) {
    // A separate TRegistry looks past the store classes at the stored type and bytes. The result
    // is false when the key does not open or the value cannot be read, and the out parameters
    // count only after true. An empty section addresses the base key by a path that ends in a
    // backslash.
    TRegistry registry;
    return registry.OpenKeyReadOnly(kBase + "\\" + section) && registry.ReadRaw(name, type, bytes);
  }
};

// E is given explicitly because the stores raise two unrelated kinds of error, EStoreException and
// ERegistryException. An exception that is not an E passes through the catch and GoogleTest
// reports it as a failure of the whole test.
template <class E>
void ExpectMessage(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const E& error) {
    EXPECT_EQ(error.Message(), message);
  }
}

TEST_F(RegStoreTest, ABooleanWrittenIsADWordOfOneOrZero) {
  {
    // The inner block destroys the writer after its commit, so the checks below read what was left
    // in the registry and not the state of an open writer.
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.OpenSection("Options");
    writer.WriteBool("Visible", true);
    writer.WriteBool("Hidden", false);
    writer.Commit();
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kBase + "\\Options"));
  // The type is checked as well as the numbers, since a Boolean has no registry type of its own
  // and has to be stored as an integer.
  EXPECT_EQ(registry.GetDataType("Visible"), TRegDataType::Integer);
  EXPECT_EQ(registry.ReadInteger("Visible"), 1);
  EXPECT_EQ(registry.ReadInteger("Hidden"), 0);
}

// Writer and reader are open on the same section together and nothing is committed, so the checks
// see pending values and the whole section is dropped when the writer goes.
TEST_F(RegStoreTest, EachWriteStoresItsRegistryTypeAndReadsBack) {
  TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
  writer.OpenSection("Types");
  TRegStoreReader reader(HKEY_CURRENT_USER, kBase);
  // Each row pairs a write with its typed read and the exact stored form. Multi-byte values lie
  // low byte first: 258 is 0x0102 and gives 02 01 00 00, and a currency of 10000 is 0x2710 and
  // gives 10 27 followed by six zeros.
  struct Row {
    const char* name;
    std::function<void()> write;
    std::function<void()> checkRead;
    TRegValueType type;
    // Rows whose bytes include a NUL pass an explicit length, because a plain literal would be cut
    // at the first zero byte.
    std::string bytes;
    TStoreDataType dataType;
  } rows[] = {
      {"Integer", [&] { writer.WriteInteger("Integer", 258); },
       [&] { EXPECT_EQ(reader.ReadInteger("Integer"), 258); }, TRegValueType::DWord, std::string("\x02\x01\0\0", 4),
       TStoreDataType::Integer},
      {"String", [&] { writer.WriteString("String", "ＭＳ ゴシック"); },
       [&] { EXPECT_EQ(reader.ReadString("String"), "ＭＳ ゴシック"); }, TRegValueType::String, "ＭＳ ゴシック",
       TStoreDataType::String},
      {"Expand", [&] { writer.WriteExpandString("Expand", "$HOME"); },
       [&] { EXPECT_EQ(reader.ReadString("Expand"), "$HOME"); }, TRegValueType::ExpandString, "$HOME",
       TStoreDataType::ExpandString},
      {"Int64", [&] { writer.WriteInt64("Int64", 0x0102030405060708); },
       [&] { EXPECT_EQ(reader.ReadInt64("Int64"), 0x0102030405060708); }, TRegValueType::Binary,
       "\x08\x07\x06\x05\x04\x03\x02\x01", TStoreDataType::Binary},
      {"Float", [&] { writer.WriteFloat("Float", -0.5); }, [&] { EXPECT_EQ(reader.ReadFloat("Float"), -0.5); },
       TRegValueType::Binary, std::string("\0\0\0\0\0\0\xE0\xBF", 8), TStoreDataType::Binary},
      {"DateTime", [&] { writer.WriteDateTime("DateTime", TDateTime{1.5}); },
       [&] { EXPECT_EQ(reader.ReadDateTime("DateTime"), TDateTime{1.5}); }, TRegValueType::Binary,
       std::string("\0\0\0\0\0\0\xF8\x3F", 8), TStoreDataType::Binary},
      {"Currency", [&] { writer.WriteCurrency("Currency", TCurrency{10000}); },
       [&] { EXPECT_EQ(reader.ReadCurrency("Currency"), TCurrency{10000}); }, TRegValueType::Binary,
       std::string("\x10\x27\0\0\0\0\0\0", 8), TStoreDataType::Binary},
      {"WideString", [&] { writer.WriteWideString("WideString", u"aあ"); },
       [&] { EXPECT_EQ(reader.ReadWideString("WideString"), u"aあ"); }, TRegValueType::Binary,
       std::string("a\0\x42\x30", 4), TStoreDataType::Binary},
      {"Binary", [&] { writer.WriteBinaryData("Binary", "\x05\x06", 2); },
       [&] {
         // The buffer is exactly as large as the value, so the returned 2 is the whole of it.
         char buffer[2];
         EXPECT_EQ(reader.ReadBinaryData("Binary", buffer, 2), 2);
         EXPECT_EQ(reader.GetDataSize("Binary"), 2);
       },
       TRegValueType::Binary, "\x05\x06", TStoreDataType::Binary},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.write();
    reader.OpenSection("Types");  // the writer's uncommitted key is visible in this process
    row.checkRead();
    TRegValueType type;
    std::string bytes;
    // The raw read goes through the writer's own registry object, whose current key is still
    // "Types" because no other section was opened since.
    ASSERT_TRUE(writer.Registry().ReadRaw(row.name, type, bytes));
    EXPECT_EQ(type, row.type);
    EXPECT_EQ(bytes, row.bytes);
    // The store has no type for 64-bit numbers, floats, dates, currencies or wide strings: all of
    // them report Binary, so a caller must know which read fits.
    EXPECT_EQ(reader.GetDataType(row.name), row.dataType);
  }
  // Asking for the type of a missing value is no error, unlike reading it with ReadString or
  // ReadInt64.
  EXPECT_EQ(reader.GetDataType("Absent"), TStoreDataType::Unknown);
}

TEST_F(RegStoreTest, ReadInt64AcceptsOnlyEightBinaryBytes) {
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    // No section is opened here, so the values go to the base key, where the reader below also
    // starts.
    writer.WriteInteger("Count", 5);
    writer.WriteBinaryData("Short", "\0\0\0\0", 4);
    writer.Commit();
  }
  TRegStoreReader reader(HKEY_CURRENT_USER, kBase);
  // The three names cover a value of another type, binary data of the wrong length and a missing
  // value. All give the same message, so callers cannot tell the causes apart.
  for (const char* name : {"Count", "Short", "Absent"}) {
    SCOPED_TRACE(name);
    ExpectMessage<EStoreException>([&] { reader.ReadInt64(name); }, std::string("Fail Read \"") + name + "\"");
  }
}

TEST_F(RegStoreTest, ReadStringOfAMissingValueFailsButAnEmptyOneReadsEmpty) {
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.WriteString("Empty", "");
    writer.Commit();
  }
  TRegStoreReader reader(HKEY_CURRENT_USER, kBase);
  // An empty string is a stored value, so it must not be mistaken for a missing one, which raises.
  EXPECT_EQ(reader.ReadString("Empty"), "");
  ExpectMessage<EStoreException>([&] { reader.ReadString("Absent"); }, "Fail Read \"Absent\"");
}

TEST_F(RegStoreTest, WideStringsReadTheirBytesAsUtf16Units) {
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.WriteWideString("Empty", u"");
    // One byte is less than a UTF-16 unit and reads as an empty string.
    writer.WriteBinaryData("OneByte", "a", 1);
    // Five bytes hold the units 61 00 and 62 00 and a lone 63, which is dropped, so "ab" is read.
    writer.WriteBinaryData("OddBytes", "a\0b\0c", 5);
    writer.WriteString("Text", "abc");
    writer.Commit();
  }
  TRegValueType type;
  std::string bytes;
  // The empty wide string must exist as a binary value of no bytes. Reading it back would not show
  // this, because a missing wide string also reads as empty.
  ASSERT_TRUE(Raw("", "Empty", type, bytes));
  EXPECT_EQ(type, TRegValueType::Binary);
  EXPECT_EQ(bytes, "");

  TRegStoreReader reader(HKEY_CURRENT_USER, kBase);
  EXPECT_EQ(reader.ReadWideString("Empty"), u"");
  EXPECT_EQ(reader.ReadWideString("Absent"), u"");
  EXPECT_EQ(reader.ReadWideString("OneByte"), u"");
  EXPECT_EQ(reader.ReadWideString("OddBytes"), u"ab");
  // A value of the wrong registry type raises the registry's own error, not the store's "Fail
  // Read".
  ExpectMessage<ERegistryException>([&] { reader.ReadWideString("Text"); }, "Invalid data type for 'Text'");
}

TEST_F(RegStoreTest, AWriterDestroyedWithoutCommitLeavesTheRegistryAsItWas) {
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.OpenSection("Kept");
    writer.WriteInteger("Old", 1);
    writer.Commit();
  }
  {
    // The second writer changes a value, adds one to an existing key and creates a new key, so its
    // destructor has three kinds of change to undo.
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.OpenSection("Kept");
    writer.WriteInteger("Old", 2);
    writer.WriteInteger("New", 2);
    writer.OpenSection("Fresh");
    writer.WriteInteger("New", 2);
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kBase + "\\Kept"));
  // Comparing the full list of names shows that "New" is gone as well as that "Old" remains.
  EXPECT_EQ(registry.GetValueNames(), std::vector<std::string>{"Old"});
  EXPECT_EQ(registry.ReadInteger("Old"), 1);
  EXPECT_FALSE(registry.KeyExists(kBase + "\\Fresh"));
}

TEST_F(RegStoreTest, SectionsAreSubkeysAndTheEmptySectionIsTheBaseKey) {
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.OpenSection("Editor");
    writer.WriteInteger("TabWidth", 8);
    // Section names count from the base key and not from the section open before, so the empty
    // name leads back out of "Editor".
    writer.OpenSection("");
    writer.WriteInteger("Version", 1);
    writer.Commit();
  }
  TRegStoreReader reader(HKEY_CURRENT_USER, kBase);
  EXPECT_EQ(reader.ReadInteger("Version"), 1);
  reader.OpenSection("Editor");
  EXPECT_EQ(reader.SectionName(), "Editor");
  EXPECT_EQ(reader.ReadInteger("TabWidth"), 8);
  EXPECT_EQ(reader.Registry().CurrentPath(), "Software\\QuarnelStoreTests\\Editor");
}

TEST_F(RegStoreTest, AMissingSectionOpensNothingAndItsReadsFailAsForMissingValues) {
  {
    TRegStoreWriter writer(HKEY_CURRENT_USER, kBase);
    writer.WriteInteger("TabWidth", 8);
    writer.Commit();
  }
  TRegStoreReader reader(HKEY_CURRENT_USER, kBase);
  // The base key does hold "TabWidth", so a reader that stayed there after the failed open would
  // find 8 and fail the checks below.
  reader.OpenSection("Absent");
  EXPECT_FALSE(reader.Registry().HasCurrentKey());
  // Opening a section for reading must not create its key.
  EXPECT_FALSE(TRegistry().KeyExists(kBase + "\\Absent"));
  // With no key open, size, binary and wide reads answer -1, 0 and an empty string, while
  // ReadInteger and ReadString raise different exception types.
  EXPECT_EQ(reader.GetDataSize("TabWidth"), -1);
  char buffer[4];
  EXPECT_EQ(reader.ReadBinaryData("TabWidth", buffer, sizeof buffer), 0);
  EXPECT_EQ(reader.ReadWideString("TabWidth"), u"");
  EXPECT_THROW(reader.ReadInteger("TabWidth"), ERegistryException);
  EXPECT_FALSE(ReadBoolDef(reader, "TabWidth", false));
  ExpectMessage<EStoreException>([&] { reader.ReadString("TabWidth"); }, "Fail Read \"TabWidth\"");
}

}  // namespace
}  // namespace qm
