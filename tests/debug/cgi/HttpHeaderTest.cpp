#include "debug/cgi/HttpHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/cgi/TextHTML.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

using namespace std::string_literals;

struct HeaderEnd {
  int64_t headerLength = -1;
  int64_t bodyPosition = -1;
  bool operator==(const HeaderEnd&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HeaderEnd& end) {
  return out << "{" << end.headerLength << ", " << end.bodyPosition << "}";
}

HeaderEnd FindEnd(const std::string& bytes, int64_t start = 0) {
  TMemoryStream stream(bytes);
  stream.SetPosition(start);
  HeaderEnd end;
  FindHeaderEnd(stream, end.headerLength, end.bodyPosition);
  return end;
}

TEST(HttpHeaderTest, FindsTheEmptyLineAfterAnyLineEnd) {
  struct Case {
    std::string bytes;
    int64_t start;
    HeaderEnd end;
  };
  const Case cases[] = {
      {"Content-Type: text/html\r\n\r\nbody", 0, {25, 27}},
      {"A: b\n\nbody", 0, {5, 6}},
      {"A: b\r\rbody", 0, {5, 6}},
      {"A: b\r\n\r\n", 0, {6, 8}},
      {"\r\nbody", 0, {0, 2}},
      {"\nbody", 0, {0, 1}},
      {"", 0, {0, 0}},
      {"xxA: b\n\nbody", 2, {5, 8}},
      {"xx\r\nbody", 2, {0, 4}},
      {"A: b\r\nno end", 0, {12, 12}},
      {"A: b\r\nC: d\r\n", 0, {12, 12}},
      // The LF of a CR LF pair never ends a header, a lone LF after it does.
      {"A\r\n\nbody", 0, {3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindEnd(c.bytes, c.start), c.end) << c.bytes;
}

TEST(HttpHeaderTest, EmptyLineAcrossTheBlockEdgeCountsItsLineFeed) {
  // Lines of 10 bytes and CR LF, so that the empty line's CR is byte 1024 exactly.
  const int64_t block = kHeaderScanBlockSize;
  std::string header;
  while (static_cast<int64_t>(header.size()) + 12 <= block - 1) header += "X-Pad: 012\r\n";
  header += std::string(static_cast<size_t>(block - 1 - 2 - static_cast<int64_t>(header.size())), 'y') + "\r\n";
  ASSERT_EQ(static_cast<int64_t>(header.size()), block - 1);
  for (const std::string& ending : {"\r\nbody"s, "\rbody"s, "\r\n"s, "\r"s}) {
    const std::string bytes = header + ending;
    const bool lineFeed = ending.size() > 1 && ending[1] == '\n';
    EXPECT_EQ(FindEnd(bytes), (HeaderEnd{block - 1, block + (lineFeed ? 1 : 0)})) << "ending " << ending.size();
  }
  // The same edge with the header starting later in the stream.
  EXPECT_EQ(FindEnd("abc" + header + "\r\nbody", 3), (HeaderEnd{block - 1, 3 + block + 1}));
}

TEST(HttpHeaderTest, ScansAHeaderWithoutEmptyLineToTheEnd) {
  std::string response;
  for (int i = 0; response.size() < 100000; ++i) response += "X-Line-" + std::to_string(i) + ": value\r\n";
  response += "tail";
  EXPECT_EQ(FindEnd(response), (HeaderEnd{static_cast<int64_t>(response.size()), static_cast<int64_t>(response.size())}));
}

TEST(HttpHeaderTest, HeaderValueOfTheFirstMatchingLineUnderAnyLineEnd) {
  struct Case {
    std::string header, name;
    bool found;
    std::string value;
  };
  const Case cases[] = {
      {"set-cookie: a=1", "Set-Cookie", true, "a=1"},
      {"Status 200\r\nSet-Cookie: a=1\r\n", "Set-Cookie", false, ""},
      {"Content-Type: text/html\r\nSet-Cookie:   a=1; path=/\r\n", "Set-Cookie", true, "a=1; path=/"},
      {"Content-Type: text/html\nSet-Cookie: a=1\n", "Set-Cookie", true, "a=1"},
      {"Content-Type: text/html\rSet-Cookie: a=1\r", "Set-Cookie", true, "a=1"},
      {"Content-Type: text/html\n\nSet-Cookie: a=1\n", "Set-Cookie", false, ""},
      {"Content-Type: text/html\nSet-Cookie: a=1\nSet-Cookie: b=2\n", "Set-Cookie", true, "a=1"},
      {"Content-Type: text/html; charset=UTF-8\n", "Content-Type", true, "text/html; charset=UTF-8"},
      {"X-Set-Cookie: a=1\nSet-Cookie : b\nSet-Cookie:", "Set-Cookie", true, ""},
      {"Location:\t/x", "Location", true, "\t/x"},
      {"", "Set-Cookie", false, ""},
  };
  for (const Case& c : cases) {
    std::string value;
    EXPECT_EQ(GetHeaderValue(c.header, c.name, value), c.found) << c.header;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.header;
    }
  }
}

TEST(HttpHeaderTest, EveryValueOfANameStopsWhereTheFirstValueSearchStops) {
  struct Case {
    const char* name;
    std::string header;
    std::vector<std::string> cookies;
  };
  const Case cases[] = {
      {"two cookies, LF", "Set-Cookie: a=1\nContent-Type: text/html\nset-cookie: b=2\n", {"a=1", "b=2"}},
      {"two cookies, CR only", "Set-Cookie: a=1\rSet-Cookie: b=2\r", {"a=1", "b=2"}},
      {"after a line without a colon", "Content-Type text/html\r\nSet-Cookie: bad=1\r\n", {}},
      {"one before such a line", "Set-Cookie: a=1\nStatus 200\nSet-Cookie: b=2\n", {"a=1"}},
      {"none", "Content-Type: text/html\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetSetCookies(c.header), c.cookies);
    std::string first;
    EXPECT_EQ(GetSetCookie(c.header, first), !c.cookies.empty());
    if (!c.cookies.empty()) {
      EXPECT_EQ(first, c.cookies.front());
    }
  }
}

TEST(HttpHeaderTest, SmallTools) {
  EXPECT_EQ(StripHeaderParams("text/html; charset=Shift_JIS"), "text/html");
  EXPECT_EQ(StripHeaderParams("text/plain"), "text/plain");
  EXPECT_EQ(PostDataToString("a=1\0junk"s), "a=1");
  EXPECT_EQ(PostDataToString(""), "");
  EXPECT_EQ(MakeTextHTML("a<b & \"c\""), "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>a&lt;b &amp; &quot;c&quot;</BODY></HTML>");
  EXPECT_EQ(MakeTextHTML("'x'\r\n日本"), "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>'x'\r\n日本</BODY></HTML>");
  EXPECT_EQ(MakeTextHTMLWithLines("a<b", "X: <1>\r\nY: 2\r\n"),
            "<HTML><HEAD><TITLE></TITLE></HEAD><BODY><P>a&lt;b</P><PRE>X: &lt;1&gt;\r\nY: 2\r\n</PRE></BODY></HTML>");
  EXPECT_EQ(MakePlainTextHTML("1 < 2\n日本 & \"x\""),
            "<HTML><HEAD><META charset=\"UTF-8\"><TITLE></TITLE></HEAD><BODY><PRE style=\"white-space: pre-wrap\">"
            "1 &lt; 2\n日本 &amp; &quot;x&quot;</PRE></BODY></HTML>");
}

}  // namespace
}  // namespace qm
