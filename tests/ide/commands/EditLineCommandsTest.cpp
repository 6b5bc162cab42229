// Indent and the line comment tool on the focused editor pane.
#include <gtest/gtest.h>

#include <string>

#include "editor/control/MOXKernel.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "tests/ide/commands/EditCommandsFixture.h"

namespace qm::test {
namespace {

using EditLineCommands = EditCommandsWindow;

// One round of the test: the text and selection before the command, and both after it. Lines and
// columns count from 0.
struct TEditLineCase {
  const char* name;
  const char* command;
  const char* before;
  TLinePosition selStart;
  TLinePosition selEnd;  // equal to selStart: the caret only
  const char* after;
  const char* selectedAfter;
};

// In the first row the selection runs from after "a" to after "c". The marks still go to the line
// starts, and the selection grows to "#ab\n#cd", whole lines without the last line end. Uncomment
// takes a mark only from column 0, and one at a time: "##a" becomes "#a", while "  #a" stays.
const TEditLineCase kEditLineCases[] = {
    {"two lines selected to mid-line", "Edit_Comment", "ab\ncd\nef\n", {0, 1}, {1, 1}, "#ab\n#cd\nef\n", "#ab\n#cd"},
    {"empty lines get a mark too", "Edit_Comment", "a\n\nb\n", {0, 0}, {2, 1}, "#a\n#\n#b\n", "#a\n#\n#b"},
    {"the caret's line without a selection", "Edit_Comment", "x\ny\n", {1, 1}, {1, 1}, "x\n#y\n", "#y"},
    {"the last line without a line end", "Edit_Comment", "x\ny", {1, 0}, {1, 0}, "x\n#y", "#y"},
    {"uncomment takes one mark per line", "Edit_Uncomment", "##a\n#\nb\n#c\n", {0, 0}, {3, 0}, "#a\n\nb\nc\n",
     "#a\n\nb\nc"},
    {"uncomment keeps a mark after blanks", "Edit_Uncomment", "  #a\n#b\n", {0, 0}, {1, 0}, "  #a\nb\n", "  #a\nb"},
};

TEST_F(EditLineCommands, CommentAndUncommentWorkOnWholeLogicalLines) {
  int number = 0;
  for (const TEditLineCase& row : kEditLineCases) {
    SCOPED_TRACE(row.name);
    // A numbered file per row gives each its own page, so Undo cannot reach into an earlier row's
    // changes.
    TBaseEditorFrame* page = OpenScript("lines" + std::to_string(++number) + ".pl", row.before);
    ASSERT_TRUE(page);
    Select(*page, row.selStart, row.selEnd);
    ASSERT_TRUE(Run(row.command));
    EXPECT_EQ(Text(*page), row.after);
    EXPECT_EQ(Selected(*page), row.selectedAfter);
    // One step takes it all back.
    ViewOf(*page).Undo();
    EXPECT_EQ(Text(*page), row.before);
  }
}

TEST_F(EditLineCommands, UncommentWithoutMarksChangesNothingAndAddsNoUndoStep) {
  TBaseEditorFrame* page = OpenScript("plain.pl", "a\n  b\nc\n");
  ASSERT_TRUE(page);
  Select(*page, {0, 0}, {2, 1});
  // Checked before the command as well, so that an undo step found afterwards can only come from
  // Edit_Uncomment.
  ASSERT_FALSE(page->MOXWindowEx1().Kernel().CanUndo());
  ASSERT_TRUE(Run("Edit_Uncomment"));
  EXPECT_EQ(Text(*page), "a\n  b\nc\n");
  EXPECT_FALSE(page->MOXWindowEx1().Kernel().CanUndo());
  EXPECT_FALSE(page->IsModified());
}

TEST_F(EditLineCommands, ALineLongerThanOneRecordKeepsAllItsText) {
  std::string longLine;
  // Ten words of 6 characters and twenty of 7, blanks included, make 200 characters.
  for (int i = 0; i < 30; ++i) longLine += "word" + std::to_string(i) + " ";
  const std::string before = "first\n" + longLine + "\nlast\n";
  TBaseEditorFrame* page = OpenScript("long.pl", before);
  ASSERT_TRUE(page);
  // At 20 characters a record, the 200 characters need about ten records, well over the 5 asked
  // for below. The text itself must stay one line.
  page->MOXWindowEx1().Kernel().SetMaxLength(20);
  TMOXDocument& document = page->MOXWindowEx1().Kernel().Document();
  ASSERT_GT(document.LineCount(), 5) << "the long line must be wrapped into several records";
  // The caret on a continuation record of the long line means the whole line.
  Select(*page, {3, 2}, {3, 2});
  ASSERT_TRUE(Run("Edit_Comment"));
  EXPECT_EQ(Text(*page), "first\n#" + longLine + "\nlast\n");
  // Another continuation record: the mark to remove stands one record above the caret.
  Select(*page, {2, 1}, {2, 1});
  ASSERT_TRUE(Run("Edit_Uncomment"));
  EXPECT_EQ(Text(*page), before);
}

TEST_F(EditLineCommands, IndentAndUnindentWorkOnTheFocusedPaneOnly) {
  TBaseEditorFrame* page = OpenScript("indent.pl", "a\nb\n");
  ASSERT_TRUE(page);
  Select(*page, {0, 0}, {1, 1});
  ASSERT_TRUE(Run("Edit_Indent"));
  EXPECT_NE(Text(*page), "a\nb\n");
  // The width and kind of the indent are left open. The first character that is no blank or tab
  // must still be the "a", so only white space was put before it.
  EXPECT_EQ(Text(*page).find_first_not_of(" \t"), Text(*page).find('a'));
  ASSERT_TRUE(Run("Edit_Unindent"));
  EXPECT_EQ(Text(*page), "a\nb\n");

  // With the focus elsewhere the commands are disabled.
  Form().setFocus();
  for (const char* command : {"Edit_Indent", "Edit_Unindent", "Edit_Comment", "Edit_Uncomment"})
    EXPECT_FALSE(Enabled(command)) << command;
}

}  // namespace
}  // namespace qm::test
