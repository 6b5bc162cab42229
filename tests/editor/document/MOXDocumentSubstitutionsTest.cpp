// A load counts the bytes its code could not decode, naming the byte where the first starts, and
// a save counts the characters its code could not hold, naming the row and offset of the first;
// a question mark of the text is never counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/document/MOXDocument.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/FileBytes.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Checks the counts of characters lost when a file is decoded on load or encoded on save. The load
// tests write raw bytes to a temporary file, load it in a given code and compare the text, the
// count and the byte offset of the first loss. The save test starts from text in memory, asks
// CheckSave for the losses and then saves for real, expecting the same answer from both.
struct LoadRow {
  const char* name;
  std::string bytes;
  TCharCode code;
  std::u16string text;
  int64_t count;
  // Byte offset in the file, with marks and escape sequences included, or -1 when nothing was
  // substituted. In the cut-off JIS case "ab" takes 2 bytes and the escape 3, so the lone byte is
  // at 5.
  int64_t first;
};

TEST(MOXDocumentSubstitutions, ALoadCountsWhatItsCodeCouldNotDecodeAndWhereTheFirstStarts) {
  // The substitute need not be a question mark: the 8-bit byte 0xC1 in JIS loads as "A" and still
  // counts. In the case with many question marks, 18 bytes of plain text come before the first
  // stray byte, so its offset is 18 and the count is 3.
  const LoadRow rows[] = {
      {"Shift_JIS with a stray 0x80", "ab\x80" "cd", TCharCode::ccSJIS, u"ab?cd", 1, 2},
      {"Shift_JIS question marks of the text", "a?b?", TCharCode::ccSJIS, u"a?b?", 0, -1},
      {"Shift_JIS cut off after a lead byte", "ab\x82", TCharCode::ccSJIS, u"ab?", 1, 2},
      {"Shift_JIS lead byte before a question mark", "\x82?", TCharCode::ccSJIS, u"??", 1, 0},
      // The code maps nothing to the user-defined area; the trail byte is read again as "@".
      {"Shift_JIS code of the user-defined area", "a\xF0\x40" "b", TCharCode::ccSJIS, u"a?@b", 1, 1},
      {"EUC-JP cut off after a lead byte", "ab\xA4", TCharCode::ccEUCJP, u"ab?", 1, 2},
      {"EUC-JP with a lead byte before ASCII", "\xA4" "a\xA4\xA2", TCharCode::ccEUCJP, u"?a\u3042", 1, 0},
      {"JIS cut off one byte after ESC $ B", "ab\x1B$B\x30", TCharCode::ccJIS, u"ab?", 1, 5},
      {"JIS kanji with a 0x3F byte is no question mark", "\x1B$B\x30\x3F\x1B(B?", TCharCode::ccJIS,
       u"\u6216?", 0, -1},
      {"JIS 8-bit byte", "a\xC1" "b", TCharCode::ccJIS, u"aAb", 1, 1},
      {"UTF-8 cut off inside a character", "ab\xE3\x81", TCharCode::ccUTF8n, u"ab?", 1, 2},
      {"UTF-8 with a stray continuation byte", "a\x80?", TCharCode::ccUTF8n, u"a??", 1, 1},
      {"UTF-16 with an odd byte count", std::string("a\0b\0c", 5), TCharCode::ccUTF16le, u"ab?", 1, 4},
      {"UTF-16BE after its mark with an odd byte count", std::string("\xFE\xFF\0a\0", 5), TCharCode::ccUTF16be,
       u"a?", 1, 4},
      {"many question marks of the text around substitutions", "??a?b?c?d?e?f?g?h?\x80??\x80\x80?", TCharCode::ccSJIS,
       u"??a?b?c?d?e?f?g?h???????", 3, 18},
      {"a substitution beyond the first blocks", std::string(10000, 'x') + "\x80" "y", TCharCode::ccSJIS,
       std::u16string(10000, u'x') + u"?y", 1, 10000},
  };
  const fs::path path = fs::temp_directory_path() / "substitutions-load.txt";
  for (const LoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFileBytes(path, row.bytes);
    TMOXDocument document;
    ASSERT_TRUE(document.LoadFromFile(path, row.code, TCharCode::ccUnknown));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, one of which has
    // 10002 characters.
    EXPECT_TRUE(DocumentText(document) == row.text);
    EXPECT_EQ(document.LoadSubstitutions().Count, row.count);
    EXPECT_EQ(document.LoadSubstitutions().First, row.first);
  }
}

TEST(MOXDocumentSubstitutions, ABinaryFileIsCountedFromItsFirstUndecodableByte) {
  std::string bytes;
  // Forty rounds of all byte values make 10240 bytes. The first 128 bytes of the first round
  // decode, so the first loss is at offset 128.
  for (int round = 0; round < 40; ++round)
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  const fs::path path = fs::temp_directory_path() / "substitutions-binary.bin";
  WriteFileBytes(path, bytes);
  TMOXDocument document;
  ASSERT_TRUE(document.LoadFromFile(path, TCharCode::ccSJIS, TCharCode::ccUnknown));
  // A bound is enough here: more than 40 losses means more than one for each round on average.
  EXPECT_GT(document.LoadSubstitutions().Count, 40);
  EXPECT_EQ(document.LoadSubstitutions().First, 0x80) << "0x00 to 0x7F are ASCII";
}

TEST(MOXDocumentSubstitutions, ASaveCountsWhatItsCodeCannotHoldAndCheckingFirstWritesNothing) {
  struct Row {
    const char* name;
    std::u16string text;
    TCharCode code;
    int64_t count;
    // Row and offset of the first character the code lacks, or {-1, -1} when it holds them all.
    // For "ab", LF, "cd" and a euro sign that is {1, 2}; the "?" after it is text and adds nothing
    // to the count of 2.
    TLinePosition first;
  } rows[] = {
      {"Shift_JIS holds the circled digit one", u"\u2460", TCharCode::ccSJIS, 0, {-1, -1}},
      {"Shift_JIS lacks the euro sign", u"ab\ncd\u20AC?\u20AC", TCharCode::ccSJIS, 2, {1, 2}},
      {"EUC-JP lacks the euro sign", u"\u20AC", TCharCode::ccEUCJP, 1, {0, 0}},
      {"JIS lacks the euro sign", u"\u3042\n?\u20AC", TCharCode::ccJIS, 1, {1, 1}},
      {"JIS kanji with a 0x3F byte and a question mark", u"\u6216?", TCharCode::ccJIS, 0, {-1, -1}},
      {"UTF-8 writes a lone surrogate as a question mark", u"a\n\xD800", TCharCode::ccUTF8, 1, {1, 0}},
      {"UTF-16 holds everything", u"\u20AC\xD800", TCharCode::ccUTF16le, 0, {-1, -1}},
  };
  const fs::path path = fs::temp_directory_path() / "substitutions-save.txt";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The file starts as "old", so the comparison after CheckSave would show any write. It must
    // come before SaveToFile, which replaces the content.
    WriteFileBytes(path, "old");
    TMOXDocument document;
    InsertString(document, {0, 0}, row.text);
    const TSaveSubstitutions checked = document.CheckSave(row.code);
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(checked.Count, row.count);
    EXPECT_EQ(checked.First, row.first);
    ASSERT_TRUE(document.SaveToFile(path, row.code));
    // The real save must report what the check foretold, so a caller can rely on CheckSave before
    // it overwrites a file.
    EXPECT_EQ(document.SaveSubstitutions().Count, row.count);
    EXPECT_EQ(document.SaveSubstitutions().First, row.first);
  }
}

}  // namespace
}  // namespace qm::test
