/*
 * Feeds FileDialogNameFilters filter strings in which descriptions and pattern lists alternate
 * between bars, and compares the Qt name filters it returns, order included.
 */
#include "ui/FileDialogFilter.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(FileDialogFilterTest, EachDescriptionAndPatternPairBecomesOneNameFilterInOrder) {
  struct Row {
    const char* name;
    const char* filter;
    QStringList expected;
  };
  // Patterns are split at semicolons and joined with spaces, and *.* becomes *. A description
  // keeps its own brackets, so a name filter may carry two bracketed parts.
  const Row rows[] = {
      {"the source filter of the main window",
       "ソース&モジュール (*.pl;*.pm)|*.pl;*.pm|ソースファイル (*.pl)|*.pl|全てのファイル (*.*)|*.*",
       {"ソース&モジュール (*.pl;*.pm) (*.pl *.pm)", "ソースファイル (*.pl) (*.pl)", "全てのファイル (*.*) (*)"}},
      {"*.* among other patterns matches every name", "Mixed|*.txt;*.*", {"Mixed (*.txt *)"}},
      {"spaces and empty patterns are dropped", "Perl| perl ;;perl.exe ", {"Perl (perl perl.exe)"}},
      {"a pair without patterns matches every file", "Anything|", {"Anything (*)"}},
      {"a description left without patterns is dropped", "Text|*.txt|Orphan", {"Text (*.txt)"}},
      {"no filter gives no name filters", "", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileDialogNameFilters(row.filter), row.expected);
  }
}

}  // namespace
}  // namespace qm
