/*
 * Checks splitting, expanding and relating path names with tables of inputs and results. Both
 * slash and backslash separate parts in the input, and results are built with slashes. Apart from
 * LongPathName, which is tried on a real file, the paths in the tables need not exist.
 */
#include "foundation/PathNames.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Empty parts vanish, so "a//b/" gives a and b; its empty file name brings the final slash back in
// Build.
TEST(FileNameParser, SplitsPartsAndBuildsThemBack) {
  struct Row { const char* path; bool absolute; std::vector<std::string> dirs; const char* file; const char* built; } rows[] = {
      {"/home/user/x.pl", true, {"home", "user"}, "x.pl", "/home/user/x.pl"},
      {"a//b/", false, {"a", "b"}, "", "a/b/"},
      {"dir\\sub\\x.pl", false, {"dir", "sub"}, "x.pl", "dir/sub/x.pl"},
      {"x.pl", false, {}, "x.pl", "x.pl"},
      {"/", true, {}, "", "/"},
      {"", false, {}, "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    TFileNameParser parser;
    parser.Parse(row.path);
    EXPECT_EQ(parser.Absolute, row.absolute);
    EXPECT_EQ(parser.DirParts, row.dirs);
    EXPECT_EQ(parser.FileName, row.file);
    EXPECT_EQ(parser.Build(), row.built);
  }
}

// The base is a folder with or without a final slash. ".." stops at the root of an absolute path,
// but a relative one keeps what is left over: in "rel" + "../../x" the first ".." removes rel and
// the second stays, giving "../x".
TEST(ExpandPath, ResolvesAgainstTheBaseAndDropsDotParts) {
  struct Row { const char* base; const char* name; const char* expanded; } rows[] = {
      {"/a/b", "../x.pl", "/a/x.pl"},
      {"/a/b/", "./x.pl", "/a/b/x.pl"},
      {"/a/b", "/x.pl", "/x.pl"},
      {"/a/b", "c\\..\\..\\x.pl", "/a/x.pl"},
      {"/a", "../../../x.pl", "/x.pl"},
      {"/a/b", "..", "/a/"},
      {"rel", "../../x", "../x"},
      {"rel", "../..", "../"},
      {"", "../..", "../../"},
      {"/", "..", "/"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.base) + " + " + row.name);
    EXPECT_EQ(ExpandPath(row.base, row.name), row.expanded);
  }
}

// What follows the base's last separator counts as a file and is dropped, so "/a/b/project.qnp"
// works from "/a/b/". A relative target comes back unchanged.
TEST(MakeRelativePath, GivesDotForms) {
  struct Row { const char* base; const char* target; const char* relative; } rows[] = {
      {"/a/b/", "/a/c/x.pl", "../c/x.pl"},
      {"/a/b/", "/a/b/x.pl", "./x.pl"},
      {"/a/b/", "/a/b/sub/x.pl", "./sub/x.pl"},
      {"/a/b/project.qnp", "/a/x.pl", "../x.pl"},
      {"/a/b/", "rel/x.pl", "rel/x.pl"},
      {"/a/B/", "/a/b/x.pl", "../b/x.pl"},  // names differing in case are different folders
      {"\\a\\b\\", "\\a\\c\\x.pl", "../c/x.pl"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.base) + " -> " + row.target);
    EXPECT_EQ(MakeRelativePath(row.base, row.target), row.relative);
    const std::string base = row.base;
    // The way back is tried only for a base ending in a separator, because ExpandPath would take a
    // final file name as a folder. Expanding the target against "/" brings its backslashes into
    // the same form.
    if (row.relative[0] == '.' && (base.back() == '/' || base.back() == '\\')) {
      EXPECT_EQ(ExpandPath(row.base, row.relative), ExpandPath("/", row.target));
    }
  }
}

TEST(LongPathName, IsTheExistingPathOrEmpty) {
  const auto existing = test::TestFolder() / "present.pl";
  test::WriteWholeFile(existing, "1;");
  EXPECT_EQ(LongPathName(existing.string()), existing.string());
  EXPECT_EQ(LongPathName((test::TestFolder() / "absent.pl").string()), "");
}

}  // namespace
}  // namespace qm
