#include "debug/cgi/FileURL.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

TEST(FileURLTest, PathsAndQueriesRoundTrip) {
  struct Case {
    std::string fileName, query, url;
  };
  const Case cases[] = {
      {"/home/user/My Dir/a.cgi", "x=1", "file:///home/user/My%20Dir/a.cgi?x=1"},
      {"/srv/a%41.cgi", "", "file:///srv/a%2541.cgi"},
      {"/srv/#1/what?.pl", "a=%23", "file:///srv/%231/what%3F.pl?a=%23"},
      {"/srv/日本語/テスト.cgi", "名=1", "file:///srv/%E6%97%A5%E6%9C%AC%E8%AA%9E/%E3%83%86%E3%82%B9%E3%83%88.cgi?名=1"},
      {"/a+b/c;d=e/@x~y", "", "file:///a+b/c;d=e/@x~y"},
      {"/tab\there/\"q\"", "", "file:///tab%09here/%22q%22"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeFileURL(c.fileName, c.query), c.url);
    std::string fileName, query;
    ASSERT_TRUE(ParseFileURL(c.url, fileName, query)) << c.url;
    EXPECT_EQ(fileName, c.fileName);
    EXPECT_EQ(query, c.query);
  }
}

TEST(FileURLTest, ParsesOnlyLocalFileURLsAndPlainPaths) {
  struct Case {
    std::string url;
    bool parsed;
    std::string fileName, query;
  };
  const Case cases[] = {
      {"/x.cgi?a", true, "/x.cgi?a", ""},
      {"file:/x.cgi?a=1&b=2", true, "/x.cgi", "a=1&b=2"},
      {"file://localhost/x.cgi?a", true, "/x.cgi", "a"},
      {"file://LocalHost/x.cgi", true, "/x.cgi", ""},
      {"file:///x.cgi?a=1#top", true, "/x.cgi", "a=1"},
      {"file:///x%2fy.cgi", true, "/x/y.cgi", ""},
      {"file:///x%zz.cgi", true, "/x%zz.cgi", ""},
      {"FILE:///x.cgi", false, "", ""},
      {"http://host/x.cgi", false, "", ""},
      {"file://host/x.cgi", false, "", ""},
      {"file://localhost", false, "", ""},
      {"file:x.cgi", false, "", ""},
      {"file:", false, "", ""},
      {"file:///a%00b.cgi", false, "", ""},
      {"x.cgi", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string fileName = "unchanged", query = "unchanged";
    EXPECT_EQ(ParseFileURL(c.url, fileName, query), c.parsed) << c.url;
    if (c.parsed) {
      EXPECT_EQ(fileName, c.fileName) << c.url;
      EXPECT_EQ(query, c.query) << c.url;
    } else {
      EXPECT_EQ(fileName, "unchanged") << c.url;
    }
  }
}

}  // namespace
}  // namespace qm
