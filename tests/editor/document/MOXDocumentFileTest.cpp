// Loading and saving: byte-for-byte round trips in every code and size class, detection, the
// notifications of a load, and saves that fail without touching the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/codes/ConverterLibrary.h"
#include "editor/document/MOXDocument.h"
#include "tests/editor/codes/JapaneseSamples.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as it is on disk. A file that cannot be opened reads as an empty string,
// so a missing file shows up as a mismatch with the expected bytes.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is closed when the function returns, so the bytes are in the file before a document
// opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Japanese lines, every third ending in CR LF, repeated to about size bytes of UTF-8 and
// ending without a line end.
std::string JapaneseText(size_t size) {
  // Built on the first call and shared by the later ones.
  static const std::string page = JapaneseManualText("ls");
  std::string text;
  int line = 0;
  while (text.size() < size) {
    for (const char ch : page) {
      // The counter moves only at an LF, because the && skips it for other characters. It runs on
      // across repeats of the page, so the third, sixth and ninth line ends get a CR wherever the
      // page starts again.
      if (ch == '\n' && ++line % 3 == 0) text += '\r';
      text += ch;
      if (text.size() >= size) break;
    }
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

struct CodeCase {
  const char* name;
  TCharCode code;
  // Takes UTF-8 and returns the whole content of a file in this code, with the byte order mark
  // where the case has one. As a plain function pointer it accepts only lambdas without captures.
  std::string (*encode)(const std::string& utf8);
};

// The two UTF-16 cases and UTF-8 with mark put the mark in front themselves. The two UTF-8 cases
// differ in nothing else.
const CodeCase kCodes[] = {
    {"Shift_JIS", TCharCode::ccSJIS, [](const std::string& t) { return ConvertUtf8(t, "CP932"); }},
    {"JIS", TCharCode::ccJIS, [](const std::string& t) { return ConvertUtf8(t, "ISO-2022-JP"); }},
    {"EUC-JP", TCharCode::ccEUCJP, [](const std::string& t) { return ConvertUtf8(t, "EUC-JP-MS"); }},
    {"UTF-16LE", TCharCode::ccUTF16le, [](const std::string& t) { return "\xFF\xFE" + ConvertUtf8(t, "UTF-16LE"); }},
    {"UTF-16BE", TCharCode::ccUTF16be, [](const std::string& t) { return "\xFE\xFF" + ConvertUtf8(t, "UTF-16BE"); }},
    {"UTF-8 with mark", TCharCode::ccUTF8, [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
    {"UTF-8", TCharCode::ccUTF8n, [](const std::string& t) { return t; }},
};

TEST(MOXDocumentFile, EveryCodeRoundTripsByteForByteInEverySizeClass) {
  const fs::path in = fs::temp_directory_path() / "in.txt";
  const fs::path out = fs::temp_directory_path() / "out.txt";
  // The last size is 10 * 1,048,576 = 10,485,760 bytes of UTF-8, before the conversion to each
  // code.
  for (const size_t size : {size_t{2000}, size_t{40000}, size_t{10} << 20}) {
    const std::string text = JapaneseText(size);
    for (const CodeCase& code : kCodes) {
      SCOPED_TRACE(std::string(code.name) + " " + std::to_string(size));
      const std::string bytes = code.encode(text);
      WriteBytes(in, bytes);
      TMOXDocument document;
      ASSERT_TRUE(document.LoadFromFile(in, code.code, TCharCode::ccUnknown));
      EXPECT_EQ(document.LineCount() > 1, true);
      ASSERT_TRUE(document.SaveToFile(out, code.code));
      // Comparing inside EXPECT_TRUE prints only the short message on a mismatch, not megabytes of
      // file content.
      EXPECT_TRUE(ReadBytes(out) == bytes) << "the saved file differs";
      ExpectConsistent(document);
    }
  }
}

TEST(MOXDocumentFile, ACRLFAcrossTheFirstStreamingPieceOfALoadStaysOneLineEnd) {
  std::u16string text(9000, u'x');
  // The CR is the last of the first 4,096 units and the LF the first of the next. If they were
  // taken as two line ends, LogicalLineCount would be 2.
  text[4095] = u'\r';
  text[4096] = u'\n';
  std::string bytes = "\xFF\xFE";
  // Copies the units in memory order, which matches the FF FE mark on a little-endian machine.
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  const fs::path path = fs::temp_directory_path() / "split.txt";
  WriteBytes(path, bytes);
  TMOXDocument document;
  ASSERT_TRUE(document.LoadFromFile(path, TCharCode::ccUTF16le, TCharCode::ccUnknown));
  EXPECT_EQ(document.LogicalLineCount(), 1);
  EXPECT_EQ(document.GetLineRecord(0)->EndKind, kEndCRLF);
  EXPECT_EQ(DocumentText(document), text);
}

TEST(MOXDocumentFile, DetectionReadsEachCodeAndFallsBackToTheDefaultThenUTF8) {
  const std::string text = JapaneseText(5000);
  const fs::path path = fs::temp_directory_path() / "detect.txt";
  for (const CodeCase& code : kCodes) {
    if (code.code == TCharCode::ccJIS) continue;  // the analyzer prefers other codes for it
    SCOPED_TRACE(code.name);
    WriteBytes(path, code.encode(text));
    TMOXDocument document;
    EXPECT_EQ(document.DetectCharCode(path, TCharCode::ccUnknown, 0), code.code);
    ASSERT_TRUE(document.LoadFromFile(path, TCharCode::ccUnknown, TCharCode::ccUnknown));
    // GetText without a buffer gives the length in characters, which must equal what ReadText
    // delivers.
    EXPECT_EQ(document.GetText({0, 0}, document.EndPosition()), static_cast<int64_t>(DocumentText(document).size()));
  }
  WriteBytes(path, "plain ascii\n");
  TMOXDocument document;
  // Pure ASCII does not tell the codes apart, so the default decides: with ccUnknown the answer is
  // UTF-8 without mark, with ccEUCJP it is EUC-JP.
  EXPECT_EQ(document.DetectCharCode(path, TCharCode::ccUnknown, 0), TCharCode::ccUTF8n);
  EXPECT_EQ(document.DetectCharCode(path, TCharCode::ccEUCJP, 0), TCharCode::ccEUCJP);
}

TEST(MOXDocumentFile, AUTF8MarkIsKeptOnlyWhenReadAsUTF8WithoutMark) {
  const fs::path path = fs::temp_directory_path() / "mark.txt";
  // EF BB BF is the mark and E3 81 82 is U+3042. The z also ends the last hex escape; a letter
  // from a to f there would be read as part of it.
  WriteBytes(path, "\xEF\xBB\xBF\xE3\x81\x82z");
  struct Row {
    const char* name;
    TCharCode code;
    std::u16string text;
  };
  const Row rows[] = {
      {"UTF8n keeps it", TCharCode::ccUTF8n, u"\uFEFF\u3042z"},
      {"UTF8 drops it", TCharCode::ccUTF8, u"\u3042z"},
      {"detection drops it", TCharCode::ccUnknown, u"\u3042z"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TMOXDocument document;
    ASSERT_TRUE(document.LoadFromFile(path, row.code, TCharCode::ccUnknown));
    EXPECT_EQ(DocumentText(document), row.text);
  }
}

// The N3 numbers are index, old rows, new rows, old returns and new returns. The first N3 belongs
// to the reset to one empty row, the second to the loaded text. Rows hold 4,096 characters here:
// 32,768 / 4,096 = 8 rows, and one more byte needs a ninth.
TEST(MOXDocumentFile, ALoadTellsTheOwnerInOrderAndNeverAnnouncesALargeReplace) {
  struct Row {
    const char* name;
    size_t bytes;
    const char* events;
  };
  // 32,768 bytes fill the in-memory limit (two characters counted per source byte); one more
  // streams, still without IO5 and IO6 while loading.
  const Row rows[] = {
      {"in memory", 32768, "N4 N0 N1(0) N3{0,1,1,0,0} N2 IO1 N1(0) N3{0,1,8,1,1} N2 IO2 N5"},
      {"streaming", 32769, "N4 N0 N1(0) N3{0,1,1,0,0} N2 IO1 N1(0) N3{0,1,9,1,1} N2 IO2 N5"},
  };
  const fs::path path = fs::temp_directory_path() / "events.txt";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteBytes(path, std::string(row.bytes, 'q'));
    TMOXDocument document;
    // Attached before the load and after the document was made, so the words come from the load
    // alone.
    TNotifyRecorder recorder(document);
    ASSERT_TRUE(document.LoadFromFile(path, TCharCode::ccUTF8n, TCharCode::ccUnknown));
    EXPECT_EQ(recorder.Joined(), row.events);
    EXPECT_EQ(document.CharCount(), static_cast<int64_t>(row.bytes));
  }
}

TEST(MOXDocumentFile, AFailedLoadLeavesOneEmptyLineAndEndsTheLoad) {
  // The folder exists but holds no libraries, so a code that needs one cannot be converted.
  const fs::path missingLibraries = fs::temp_directory_path() / "no-libraries";
  fs::create_directories(missingLibraries);
  const fs::path path = fs::temp_directory_path() / "sjis.txt";
  WriteBytes(path, "abc\ndef");
  struct Row {
    const char* name;
    fs::path file;
    TCharCode code;
  };
  const Row rows[] = {
      {"missing file", fs::temp_directory_path() / "absent.txt", TCharCode::ccUTF8n},
      {"missing converter library", path, TCharCode::ccSJIS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetConverterLibraryFolder(missingLibraries);
    TMOXDocument document;
    // The text goes in before the recorder is attached. Its notifications would otherwise come
    // first and N4 would not be the front event.
    InsertString(document, {0, 0}, u"old\ntext");
    TNotifyRecorder recorder(document);
    EXPECT_FALSE(document.LoadFromFile(row.file, row.code, TCharCode::ccUnknown));
    // The folder setting is shared by the whole process, so it is put back before the next row or
    // test runs.
    SetConverterLibraryFolder({});
    // One row without text whose kind, 5, is the end of the document. Nothing of the old text is
    // left.
    EXPECT_EQ(DescribeRows(document), "|5");
    EXPECT_EQ(recorder.Events.front(), "N4");
    EXPECT_EQ(recorder.Events.back(), "N5");
    ExpectConsistent(document);
  }
}

// A source that grows while it loads: the converter would deliver without end.
class EndlessCoverter : public TTextReadCoverter {
public:
  using TTextReadCoverter::TTextReadCoverter;
  // The count is in bytes and the answer is even: 7 gives three units and returns 6. It never
  // returns 0 for a count of 2 or more, so the load has to stop by its own limit.
  int32_t Read(void* buffer, int32_t count) override {
    std::fill_n(static_cast<char16_t*>(buffer), count / 2, u'g');
    return count / 2 * 2;
  }
};

TEST(MOXDocumentFile, ALoadTakesNoMoreThanTheFileSizeItReservedFor) {
  const fs::path path = fs::temp_directory_path() / "grows.txt";
  // The sizes lie on both sides of the 32,768 bytes up to which a load stays in memory.
  for (const size_t size : {size_t{1000}, size_t{100000}}) {
    SCOPED_TRACE(size);
    WriteBytes(path, std::string(size, 'g'));
    TMOXDocument document;
    ASSERT_TRUE(document.LoadFromFile(path, TCharCode::ccUnknown, TCharCode::ccUnknown,
                                      &NewTextReadCoverter<EndlessCoverter>));
    // The file has one byte per character, so the limit is reached after exactly size characters,
    // although the converter still offers more.
    EXPECT_EQ(document.CharCount(), static_cast<int64_t>(size));
    ExpectConsistent(document);
  }
}

// Each test gets a new document with unsaved text and a freshly written target. A failed save must
// leave that target byte for byte as it was.
class MOXDocumentFailedSave : public ::testing::Test {
protected:
  void SetUp() override {
    InsertString(document, {0, 0}, u"new text\n");
    fs::create_directories(folder);
    WriteBytes(target, "the old file\n");
  }
  void TearDown() override {
    // One test takes the write right from the folder. Without it back, the next SetUp could not
    // write the target.
    fs::permissions(folder, fs::perms::owner_all);
    SetConverterLibraryFolder({});
  }
  TMOXDocument document;
  // Must stay before target, because members are initialised in the order they are declared and
  // target is built from folder.
  const fs::path folder = fs::temp_directory_path() / "saves";
  const fs::path target = folder / "target.txt";
};

TEST_F(MOXDocumentFailedSave, AMissingConverterLibraryLeavesTheOldFile) {
  // This subfolder is never created, so no library can be found in it.
  SetConverterLibraryFolder(folder / "no-libraries");
  EXPECT_FALSE(document.SaveToFile(target, TCharCode::ccSJIS));
  EXPECT_EQ(ReadBytes(target), "the old file\n");
}

TEST_F(MOXDocumentFailedSave, AReadOnlyFolderLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  // Without the write right no file can be created or renamed in the folder, though the target
  // itself can still be read for the check below.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(document.SaveToFile(target, TCharCode::ccUTF8n));
  EXPECT_EQ(ReadBytes(target), "the old file\n");
}

TEST_F(MOXDocumentFailedSave, AValueThatNamesNoCodeLeavesTheOldFile) {
  // The cast compiles for a number that names no code, so only a check at run time can refuse it.
  EXPECT_FALSE(document.SaveToFile(target, static_cast<TCharCode>(8)));
  EXPECT_EQ(ReadBytes(target), "the old file\n");
}

TEST(MOXDocumentSave, WritesThroughASymbolicLinkAndKeepsTheModeBits) {
  const fs::path folder = fs::temp_directory_path() / "linked";
  fs::create_directories(folder);
  const fs::path target = folder / "real.txt";
  const fs::path link = folder / "link.txt";
  WriteBytes(target, "old");
  ::chmod(target.c_str(), 0640);
  // The link text is relative and resolves against the folder of the link, not the working folder.
  fs::create_symlink("real.txt", link);
  TMOXDocument document;
  InsertString(document, {0, 0}, u"\u3042\r\nb");
  // Attached after the insertion, so only the calls made by the save are recorded.
  TNotifyRecorder recorder(document);
  ASSERT_TRUE(document.SaveToFile(link, TCharCode::ccUTF8n));
  EXPECT_EQ(recorder.Joined(), "IO3 IO4");
  // A save that renamed its new file over the link's own path would have turned the link into a
  // plain file and left real.txt old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "\xE3\x81\x82\r\nb");
  // The mode 0640 set above is read and write for the owner and read for the group. The mask
  // limits the comparison to the permission bits.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(MOXDocumentSave, ADocumentOfUnknownCodeIsSavedAsUTF8WithoutAMark) {
  const fs::path path = fs::temp_directory_path() / "unknown.txt";
  TMOXDocument document;
  InsertString(document, {0, 0}, u"\u3042");
  ASSERT_TRUE(document.SaveToFile(path, TCharCode::ccUnknown));
  // These three bytes are U+3042 alone; a mark would put EF BB BF before them.
  EXPECT_EQ(ReadBytes(path), "\xE3\x81\x82");
}

}  // namespace
}  // namespace qm::test
