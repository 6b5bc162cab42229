/*
 * Checks how CGI parameters are turned into request data, reported when changed, and stored. Each
 * parameter has a style, and with psFile its value is a path whose file contents are sent in its
 * place. WriteRequestData hands the data to a callback in pieces, while GetRequestData returns it
 * whole. The fixture pairs one parameter list with a notice counter, so tests that count either
 * reset the counter or include the notices of their setup.
 */
#include "debug/cgi/CGIParams.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/Stream.h"
#include "tests/debug/cgi/NoticeCounter.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class CGIParamsTest : public testing::Test {
protected:

  // AddParam returns the index of the entry, which is then used to reach it for value and style.
  // Each of these steps can raise a notice of its own.
  void Add(const std::string& name, const std::string& value, TCGIParamStyle style = TCGIParamStyle::psSingleLine) {
    TCGIParamItem& item = params.Items(params.AddParam(name));
    item.SetValue(value);
    item.SetStyle(style);
  }

  TCGIParams params;
  test::TNoticeCounter notices{params};
};

TEST_F(CGIParamsTest, RequestDataJoinsParametersInNameOrder) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> params;
    std::string combinater, separater;
    bool encoded;
    std::string data;
  };
  // Percent encoding turns the blank into %20 and also encodes the underscore, but leaves the
  // backtick. Names sort by byte value, so "B" comes before "a".
  const Case cases[] = {
      {{{"b", "2"}, {"a", "x y"}}, "=", "&", true, "a=x%20y&b=2"},
      {{{"b", "2"}, {"a", "x y"}}, "=", "&", false, "a=x y&b=2"},
      {{{"a_b", "`"}}, "=", "&", true, "a%5Fb=`"},
      {{{"k", "v"}}, "=", "&", false, "k=v"},
      {{}, "=", "&", true, ""},
      // The joiners are never encoded.
      {{{"a", "1"}, {"b", "2"}}, " : ", "; ", true, "a : 1; b : 2"},
      {{{"B", "1"}, {"a", "2"}}, "=", "&", false, "B=1&a=2"},
  };
  for (const Case& c : cases) {
    // All cases share one list, so each starts by emptying it and sets all three options anew.
    params.Clear();
    for (const auto& [name, value] : c.params) Add(name, value);
    params.Combinater = c.combinater;
    params.Separater = c.separater;
    params.Encoded = c.encoded;
    EXPECT_EQ(params.GetRequestData(), c.data);
  }
}

TEST_F(CGIParamsTest, FileParameterSendsTheWholeFileInBlocksOfTheStagingBuffer) {
  std::string content(10000, '\0');
  // The factor 7 runs through all 256 byte values, and i / 256 shifts each run: byte 0 is 0 and
  // byte 256 is 1. Blocks that were swapped or sent twice would therefore differ from the file.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 256);
  const auto file = test::TestFolder() / "upload.bin";
  test::WriteWholeFile(file, content);
  Add("a", "1");
  Add("f", file.string(), TCGIParamStyle::psFile);

  std::vector<size_t> pieces;
  std::string data;
  params.WriteRequestData([&](const char* buffer, size_t size) {
    pieces.push_back(size);
    data.append(buffer, size);
  });
  // The joiners and Encoded are not set here, so this also relies on the defaults "=", "&" and no
  // encoding.
  EXPECT_EQ(data, "a=1&f=" + content);
  // The six bytes "a=1&f=" share the first block with the start of the file. In total 6 + 10000 =
  // 10006 bytes make two full blocks and a rest of 1814.
  EXPECT_EQ(pieces, (std::vector<size_t>{4096, 4096, 10006 - 8192}));

  params.Encoded = true;
  std::string expected = "a=1&f=";
  for (const char ch : content) {
    const auto byte = static_cast<unsigned char>(ch);
    // The bytes that stay as they are: letters, digits and these four signs. All others, zero
    // bytes included, become a percent sign and two upper-case hex digits.
    if (std::isalnum(byte) || ch == '*' || ch == '-' || ch == '.' || ch == '`') {
      expected += ch;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      expected += hex;
    }
  }
  EXPECT_EQ(params.GetRequestData(), expected);
}

TEST_F(CGIParamsTest, TypedTextIsEncodedBeforePercentEncodingAndAFilesBytesAreNot) {
  const auto file = test::TestFolder() / "upload.txt";
  test::WriteWholeFile(file, "ab");
  Add("n", "v");
  Add("f", file.string(), TCGIParamStyle::psFile);
  params.Combinater = "=";
  params.Separater = "&";
  // A stand-in code: every typed text becomes upper case with a mark.
  const auto encode = [](std::string_view text) {
    std::string upper;
    for (const char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper + "~";
  };
  params.Encoded = false;
  // The mark follows each name, joiner and typed value, while the file's "ab" stays lower case and
  // unmarked.
  EXPECT_EQ(params.GetRequestData(encode), "F~=~ab&~N~=~V~");
  params.Encoded = true;
  // The joiners pass through the text encoder but not through percent encoding, so "=~" keeps its
  // mark while "F~" becomes "F%7E".
  EXPECT_EQ(params.GetRequestData(encode), "F%7E=~ab&~N%7E=~V%7E");
}

TEST_F(CGIParamsTest, UnreadableFileParameterRaisesNamingTheFile) {
  Add("a", "1");
  const std::string missing = (test::TestFolder() / "gone.txt").string();
  Add("f", missing, TCGIParamStyle::psFile);
  // The type of the exception matters too: a file that cannot be opened raises EFOpenError, while
  // one refused for its kind or size raises EReadError, as the next test shows.
  try {
    params.GetRequestData();
    FAIL() << "no error";
  } catch (const EFOpenError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    // Why, in Japanese, with the system's own words after it.
    EXPECT_EQ(std::string(error.what()), "ファイル \"" + missing + "\" を開けません。ファイルまたはフォルダーが見つかりません。(" +
                                             std::strerror(ENOENT) + ")");
  }
}

TEST_F(CGIParamsTest, AFileParameterThatIsNoRegularFileOrTooLargeIsRefusedWithoutWaiting) {
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a plain open would hang the test.
  const fs::path fifo = test::TestFolder() / "param.fifo";
  const fs::path large = test::TestFolder() / "param.large";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: one byte over 64 MiB without writing it.
  test::WriteWholeFile(large, "");
  // 67108864 bytes is 64 MiB, so this file is the smallest that exceeds it.
  fs::resize_file(large, 64 * 1024 * 1024 + 1);
  const struct {
    fs::path file;
    std::string message;
  } cases[] = {
      {fifo, "\"" + fifo.string() + "\" は通常のファイルではないため送信できません。"},
      {test::TestFolder(), "\"" + test::TestFolder().string() + "\" は通常のファイルではないため送信できません。"},
      {large, "ファイル \"" + large.string() + "\" は64MBを超えるため送信できません。"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.file.string());
    params.Clear();
    Add("f", row.file.string(), TCGIParamStyle::psFile);
    size_t delivered = 0;
    try {
      params.WriteRequestData([&](const char*, size_t size) { delivered += size; });
      ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
      EXPECT_EQ(error.what(), row.message);
    }
    // Not even the "f=" in front of the file may have reached the callback when the refusal comes.
    EXPECT_EQ(delivered, 0u);
  }
  fs::remove(fifo);
  fs::remove(large);
}

TEST_F(CGIParamsTest, ChangesNotifyOnlyWhenSomethingChanges) {
  const int index = params.AddParam("a");
  EXPECT_EQ(notices.count, 1);
  // A new parameter already has an empty value and the single-line style, so neither call changes
  // anything.
  params.Items(index).SetValue("");
  params.Items(index).SetStyle(TCGIParamStyle::psSingleLine);
  EXPECT_EQ(notices.count, 1) << "the same value and style";
  params.Items(index).SetValue("x");
  params.Items(index).SetStyle(TCGIParamStyle::psMultiLine);
  // One notice from adding, one for the value and one for the style.
  EXPECT_EQ(notices.count, 3);
  params.Delete(index);
  EXPECT_EQ(notices.count, 4);
  params.Clear();
  EXPECT_EQ(notices.count, 4) << "clearing an empty list";
  Add("a", "1");
  Add("b", "2");
  notices.count = 0;
  params.Clear();
  // Two entries are removed with a single notice.
  EXPECT_EQ(notices.count, 1);
}

TEST_F(CGIParamsTest, SavesAndLoadsParametersWithTheirStyles) {
  Add("name", "太郎");
  // The stored form is made of lines, so a value with a line break of its own has to come back
  // unbroken.
  Add("memo", "line1\r\nline2", TCGIParamStyle::psMultiLine);
  Add("file", "/tmp/x.txt", TCGIParamStyle::psFile);
  TMemoryStream stream;
  params.SaveToStream(stream);

  TCGIParams back;
  // Loading replaces the contents: this entry must be gone, or the count below would be 4.
  back.AddParam("old");
  test::TNoticeCounter backNotices(back);
  // Saving leaves the position at the end of what was written, so the stream is rewound before it
  // is read.
  stream.SetPosition(0);
  back.LoadFromStream(stream);
  EXPECT_EQ(backNotices.count, 1) << "one notice for the whole load";
  ASSERT_EQ(back.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.Keys(i), params.Keys(i));
    EXPECT_EQ(back.Items(i).Value(), params.Items(i).Value());
    EXPECT_EQ(back.Items(i).Style(), params.Items(i).Style());
  }
}

// A store text holding only the given section body.
std::string LoadText(TCustomStore& store, const std::string& body) {
  TMemoryStream stream;
  // The section is named after the store itself, so that the load finds it.
  const std::string text = "[" + store.Name() + "]\r\n" + body;
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  stream.SetPosition(0);
  store.LoadFromStream(stream);
  return text;
}

TEST_F(CGIParamsTest, RepeatedNameKeepsTheFirstEntryAndMissingKeyKeepsWhatWasRead) {
  LoadText(params, "Key0=x\r\nStyle0=1\r\nValue0=first\r\nKey1=x\r\nStyle1=2\r\nValue1=second\r\nCount=2\r\n");
  // Key1 repeats "x", so its style and value are dropped as well. The style number 1 that remains
  // stands for psMultiLine.
  ASSERT_EQ(params.Count(), 1);
  EXPECT_EQ(params.Items(0).Value(), "first");
  EXPECT_EQ(params.Items(0).Style(), TCGIParamStyle::psMultiLine);

  // Entry 1 lacks its value, and the count promises far more than is there.
  LoadText(params, "Key0=a\r\nStyle0=0\r\nValue0=1\r\nKey1=b\r\nStyle1=0\r\nCount=2000000000\r\n");
  // Reading ends at the entry without a value, so the huge count costs nothing. The "x" of the
  // first load has been replaced.
  ASSERT_EQ(params.Count(), 1);
  EXPECT_EQ(params.Keys(0), "a");
}

}  // namespace
}  // namespace qm
