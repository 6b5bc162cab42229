/*
 * Checks how a CGI response is split into header and body at the first empty line, whichever line
 * end is used. HeaderEnded tells a response with an empty body from one that never finished its
 * header.
 */
#include "debug/cgi/CGIResponse.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(CGIResponseTest, SplitsAtTheEmptyLineAfterAnyLineEndAndWithoutOneIsAllHeader) {
  struct Case {
    const char* name;
    std::string response;
    std::string header;
    std::string body;
    bool ended;
  };
  // The header keeps the end of its last line, and the empty line itself goes to neither part.
  // Later empty lines belong to the body, as in the first case.
  const Case cases[] = {
      {"CR LF", "Content-Type: text/html\r\n\r\n<p>x</p>\r\n\r\nmore", "Content-Type: text/html\r\n",
       "<p>x</p>\r\n\r\nmore", true},
      {"LF", "A: 1\nB: 2\n\nbody", "A: 1\nB: 2\n", "body", true},
      {"CR only", "A: 1\rB: 2\r\rbody", "A: 1\rB: 2\r", "body", true},
      {"an empty line first", "\nbody", "", "body", true},
      {"no empty line", "no header at all", "no header at all", "", false},
      {"header lines without an empty line", "Content-Type: text/html\r\nSet-Cookie: a=1\r\n",
       "Content-Type: text/html\r\nSet-Cookie: a=1\r\n", "", false},
      {"nothing", "", "", "", false},
      {"an empty line and nothing after it", "A: 1\r\n\r\n", "A: 1\r\n", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCGIResponse split = SplitCGIResponse(c.response);
    EXPECT_EQ(split.Header, c.header);
    EXPECT_EQ(split.Body, c.body);
    EXPECT_EQ(split.HeaderEnded, c.ended);
  }
}

TEST(CGIResponseTest, AHeaderEndingAcrossTheReadersBlockEdgeKeepsItsBody) {
  // Each line is 19 bytes, so the loop stops after 106 lines at 2014 bytes, and the body begins at
  // offset 2016.
  std::string header;
  while (header.size() < 2000) header += "X-Pad: 0123456789\r\n";
  const TCGIResponse split = SplitCGIResponse(header + "\r\n" + std::string(5000, 'b'));
  EXPECT_EQ(split.Header, header);
  EXPECT_EQ(split.Body, std::string(5000, 'b'));
  EXPECT_TRUE(split.HeaderEnded);
}

}  // namespace
}  // namespace qm
