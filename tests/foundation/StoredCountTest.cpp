// Stored counts of numbered entries, read from a text store and from the registry: a count
// beyond what the section holds is cut to the section's number of values.
#include "foundation/StoredCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/RegStore.h"
#include "foundation/StreamStore.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

const std::string kCountTestKey = "\\Software\\QuarnelStoredCountTests";

struct TStoredCountRow {
  const char* name;
  // The count is itself one of the section's values, so a huge count beside two items is cut to 3
  // and a huge count alone to 1.
  std::vector<std::pair<std::string, std::string>> values;  // the section's values; "Count" among them
  int32_t expected;
};

const std::vector<TStoredCountRow> kRows{
    {"count within the entries", {{"Count", "2"}, {"Item0", "a"}, {"Item1", "b"}}, 2},
    {"huge count", {{"Count", "2147483647"}, {"Item0", "a"}, {"Item1", "b"}}, 3},
    {"negative count", {{"Count", "-2147483648"}, {"Item0", "a"}}, 0},
    {"count that is no number", {{"Count", "many"}, {"Item0", "a"}}, 0},
    {"missing count", {{"Item0", "a"}}, 0},
    {"huge count alone", {{"Count", "2147483647"}}, 1},
};

TEST(StoredCount, ACountBeyondTheSectionsValuesIsCutToThemInATextStore) {
  for (const TStoredCountRow& row : kRows) {
    SCOPED_TRACE(row.name);
    // "[Other]" holds more values than any row, so a limit taken from the wrong section or from
    // the whole file would give a larger number.
    std::string text = "[Other]\r\nA=1\r\nB=2\r\nC=3\r\nD=4\r\n[List]\r\n";
    for (const auto& [name, value] : row.values) text += name + "=" + value + "\r\n";
    TMemoryStream stream(text);
    TStreamStoreReader reader(stream);
    reader.OpenSection("List");
    EXPECT_EQ(ReadStoredCount(reader, "Count"), row.expected);
    // A section that does not exist has no count to read, and that gives 0 and no exception.
    reader.OpenSection("Absent");
    EXPECT_EQ(ReadStoredCount(reader, "Count"), 0);
  }
}

TEST(StoredCount, ACountBeyondTheSectionsValuesIsCutToThemInTheRegistry) {
  for (const TStoredCountRow& row : kRows) {
    SCOPED_TRACE(row.name);
    // The rows share one key, so without this the items of an earlier row would raise the limit of
    // a later one.
    TRegistry().DeleteKey(kCountTestKey);
    {
      TRegStoreWriter writer(HKEY_CURRENT_USER, kCountTestKey);
      writer.OpenSection("List");
      for (const auto& [name, value] : row.values) {
        // Numeric counts go in as integers, the form in which a registry store keeps them. "many"
        // has to stay a string, which also keeps it away from std::stoll, and tests a count of the
        // wrong registry type.
        const bool number = name == "Count" && value != "many";
        if (number)
          writer.WriteInteger(name, static_cast<int32_t>(std::stoll(value)));
        else
          writer.WriteString(name, value);
      }
      writer.Commit();
    }
    TRegStoreReader reader(HKEY_CURRENT_USER, kCountTestKey);
    reader.OpenSection("List");
    EXPECT_EQ(ReadStoredCount(reader, "Count"), row.expected);
    reader.OpenSection("Absent");
    EXPECT_EQ(ReadStoredCount(reader, "Count"), 0);
  }
}

}  // namespace
}  // namespace qm
