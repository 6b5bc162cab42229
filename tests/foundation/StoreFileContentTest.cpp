// The judgement of a store file by its first bytes: text the store reads, text in a code it
// cannot read, and no store text at all; stray bytes in a readable file do not count against it.
#include "foundation/StoreFileContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

std::string Wide(const std::string& ascii, bool bigEndian) {
  std::string bytes;
  for (const char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

TEST(StoreFileContent, FilesAreJudgedByTheirFirstBytes) {
  const std::string project = "[Files]\r\nCount=1\r\nFile0=./a.pl\r\n\r\n";
  std::string noise;
  for (int i = 0; i < 2048; ++i) noise += static_cast<char>((i * 7919) % 256);
  const struct {
    const char* what;
    std::string head;
    TStoreFileContent expected;
  } rows[] = {
      {"empty file", "", TStoreFileContent::Readable},
      {"blank lines", "\r\n\r\n", TStoreFileContent::Readable},
      {"project text", project, TStoreFileContent::Readable},
      {"UTF-8 mark before the first section", "\xEF\xBB\xBF" + project, TStoreFileContent::Readable},
      {"a NUL in a value", "[Debug]\r\nParam=a" + std::string(1, '\0') + "b\r\n", TStoreFileContent::Readable},
      {"Shift_JIS value", "[InText]\r\nText=\x93\xfa\x96\x7b\r\n", TStoreFileContent::Readable},
      {"a note before the first section", "; note\r\n" + project, TStoreFileContent::Readable},
      {"UTF-16LE with its mark", "\xFF\xFE" + Wide(project, false), TStoreFileContent::ForeignCode},
      {"UTF-16BE with its mark", "\xFE\xFF" + Wide(project, true), TStoreFileContent::ForeignCode},
      {"UTF-16LE without a mark", Wide(project, false), TStoreFileContent::ForeignCode},
      {"UTF-16BE without a mark", Wide(project, true), TStoreFileContent::ForeignCode},
      {"binary noise", noise, TStoreFileContent::NoStoreText},
      {"binary noise with a section line", "[Files]\r\n" + noise, TStoreFileContent::NoStoreText},
      {"text without a section", "Count=3\r\nFile0=a.pl\r\n", TStoreFileContent::NoStoreText},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(JudgeStoreFileHead(row.head), row.expected);
  }
}

}  // namespace
}  // namespace qm
