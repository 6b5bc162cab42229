// The words of a source page: the expression a variable hint shows, by the array options, and
// the help page of a word, which only plain Perl words choose.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ide/pages/EditorFrame.h"
#include "ide/pages/HintExpression.h"
#include "ide/pages/SourceWords.h"
#include "tests/ide/pages/SourcePageSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Each test gets a new Site and extension list from the base class. The array options are
// different: they sit in the global EnvironmentOption, outlive the test and have to be put back
// here.
class SourceWordsTest : public testing::Test, public test::TSourcePageTestBase {
protected:
  // gtest calls this after a failed assertion too, so a case that stops halfway cannot leave the
  // options switched for later tests. Both are set to true, not to values saved earlier.
  void TearDown() override {
    EnvironmentOption->EnableArrayWatch = true;
    EnvironmentOption->ChangeArrayWatch = true;
  }
};

TEST_F(SourceWordsTest, TheHintExpressionOfTheWordUnderTheMouse) {
  struct Case {
    const char16_t* line;
    int32_t column;
    bool enableArray, changeArray;
    const char16_t* expression;
  };
  // Columns count from 0, so column 7 of "print $a[1];" is the "a". With both options on, an
  // element stands for its whole container: $a[1] gives @a, $h{key} gives %h and $_[0] gives @_.
  // With only the first on, the element itself is the expression, unless its index holds a call,
  // as in $a[f()], which gives nothing. With the first off, the subscript is ignored and $a
  // remains. A bare word such as "print" gives no expression.
  const Case cases[] = {
      {u"print $name;", 8, true, true, u"$name"},
      {u"print $a[1];", 7, true, true, u"@a"},
      {u"print $a[1];", 7, true, false, u"$a[1]"},
      {u"print $a[1];", 7, false, true, u"$a"},
      {u"print $h{key};", 7, true, true, u"%h"},
      {u"print $h{key};", 7, true, false, u"$h{key}"},
      {u"print $_[0];", 7, true, true, u"@_"},
      {u"print @list;", 8, true, true, u"@list"},
      {u"print $a[f()];", 7, true, false, u""},
      {u"print 1;", 2, true, true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << QString::fromStdU16String(c.line).toStdString() << " " << c.enableArray
                                    << c.changeArray);
    EnvironmentOption->EnableArrayWatch = c.enableArray;
    EnvironmentOption->ChangeArrayWatch = c.changeArray;
    const auto page = NewPage("/tmp/hint.pl", std::u16string(c.line) + u"\n");
    EXPECT_EQ(page->HintExpressionAt({0, c.column}), c.expression);
  }
  // Too long to copy whole: cut short it would name another variable.
  const auto longName = NewPage("/tmp/long.pl", u"print $" + std::u16string(1100, u'a') + u";\n");
  EXPECT_EQ(longName->HintExpressionAt({0, 8}), u"");
  const auto text = NewPage("/tmp/hint.txt", u"print $name;\n");
  EXPECT_EQ(text->HintExpressionAt({0, 8}), u"") << "no hints outside Perl mode";
}

TEST_F(SourceWordsTest, TheHelpWordIsTheSelectionOrTheWordAtTheCaret) {
  const auto page = NewPage("/tmp/help.pl", u"print join(',', @x);\n");
  TMOXView& view = *page->MOXWindowEx1().GetView(3);
  // Column 7 is inside "join", and nothing is selected, so the word around the caret is taken.
  view.Controler().MoveCaretTo({0, 7}, false);
  EXPECT_EQ(page->HelpWord(), u"join");
  TMOXSelectionInfo info;
  info.Mode = TSelectionMode::Stream;
  info.SelStart = {0, 0};
  info.SelEnd = {0, 5};
  info.Caret = {0, 5};
  view.SetSelection(info);
  EXPECT_EQ(page->HelpWord(), u"print");
}

// Needs no page and no fixture: PerlHelpPage works from a folder and a word alone.
TEST(SourceWordsHelpTest, OnlyAPlainWordWithAPageOfItsOwnLeavesTheIndex) {
  const fs::path share = test::TestFolder() / "source-words-share";
  fs::create_directories(share / "help");
  test::WriteWholeFile(share / "help" / "Perl_print.html", "print");
  test::WriteWholeFile(share / "help" / "Perl_File::Spec.html", "spec");
  test::WriteWholeFile(share / "help" / "index.html", "index");
  const fs::path print = share / "help" / "Perl_print.html";
  const fs::path index = share / "help" / "index.html";
  struct Case {
    const char16_t* word;
    fs::path page;
  };
  // Blanks around the word are dropped, and only its first line counts. A colon is allowed, for
  // module names. "printf" has no page of its own and must not settle for that of "print". A path,
  // a quote, an empty word and letters outside ASCII all lead to the index.
  for (const Case& c : {Case{u"print", print}, Case{u"  print\t", print}, Case{u"print\nmore", print},
                        Case{u"File::Spec", share / "help" / "Perl_File::Spec.html"}, Case{u"printf", index},
                        Case{u"../help/Perl_print", index}, Case{u"pr\"int", index}, Case{u"", index},
                        Case{u"日本", index}}) {
    SCOPED_TRACE(QString::fromStdU16String(c.word).toStdString());
    EXPECT_EQ(PerlHelpPage(share, c.word), c.page);
  }
  // Removed only now, since most cases above rely on the index. The last check has no share folder
  // at all, and then even "print" finds nothing.
  fs::remove(index);
  EXPECT_EQ(PerlHelpPage(share, u"printf"), fs::path()) << "no index: nothing to open";
  EXPECT_EQ(PerlHelpPage(fs::path(), u"print"), fs::path());
}

}  // namespace
}  // namespace qm
