/*
 * Runs LocalFilesOfUriList over a table of URI lists and compares the paths it returns, in order,
 * with those expected.
 */
#include "platform/gui/UriList.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

using Files = std::vector<std::filesystem::path>;

TEST(UriListTest, OnlyFilesOfThisMachineWhoseNamesReachTheSystemWholeAreTaken) {
  // Read at run time, because a file URI that names this machine must count as local just as
  // localhost does.
  const std::string machine = QSysInfo::machineHostName().toStdString();
  const struct {
    const char* name;
    std::string list;
    Files files;
  } cases[] = {
      {"LF and CR LF line ends", "file:///a/b.pl\nfile:///c%20d.pl\r\n", {"/a/b.pl", "/c d.pl"}},
      {"the last line without its end", "file:///a.pl", {"/a.pl"}},
      {"localhost and this machine's name", "file://localhost/a.pl\r\nfile://" + machine + "/b.pl\r\n",
       {"/a.pl", "/b.pl"}},
      {"another machine's file", "file://elsewhere.invalid/etc/passwd\r\n", {}},
      {"a zero byte in the name", "file:///tmp/a%00/etc/passwd\r\nfile:///ok.pl\r\n", {"/ok.pl"}},
      {"comments, blanks and other schemes", "# file:///x\r\n\r\nhttp://example.invalid/y.pl\r\n", {}},
      {"bytes that are no UTF-8", "file:///tmp/%FF.pl\r\n", {std::string("/tmp/\xFF.pl")}},
      {"malformed URIs", "file:///a b.pl\r\nfile:\r\n%zz\r\n", {}},
  };
  // A refused line does not stop the lines after it: the name with %00 is dropped and /ok.pl still
  // comes through. %FF is kept as a raw byte, not refused.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LocalFilesOfUriList(row.list), row.files);
  }
}

}  // namespace
}  // namespace qm
