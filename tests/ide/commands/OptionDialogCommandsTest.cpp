// The Tools menu's option commands: the editor options reach every open page only when the
// dialog is confirmed, and it knows when a page holds changes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/optdlg/EditOptDialog.h"
#include "ide/optdlg/EditOptEditFrames.h"
#include "ide/optdlg/EditOptFontFrame.h"
#include "ide/optdlg/EditOptViewFrames.h"
#include "ide/optdlg/EnvDialog.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/commands/EditCommandsFixture.h"

namespace qm::test {
namespace {

// Opens the editor and environment option dialogs through their menu commands, changes a field or
// two and leaves by Button1 (OK) or Button2 (cancel). The results are read in two places: the
// global option objects, which hold the stored settings, and the open pages, which have to take
// the settings over. A cancelled dialog may change neither.
class OptionDialogCommandsTest : public EditCommandsWindow {};

// Reads the tab length from the page's own editor, so it shows what the page really uses and not
// what EditorOption holds.
int32_t OptionDialogTabLength(TBaseEditorFrame& page) { return page.MOXWindowEx1().Config().Kernel().GetTabLength(); }

TEST_F(OptionDialogCommandsTest, TheEditorOptionsReachEveryPageOnlyOnOk) {
  TBaseEditorFrame* first = OpenScript("first.pl", "print 1;\n");
  TBaseEditorFrame* second = OpenScript("second.txt", "text\n");
  ASSERT_TRUE(first && second);
  const int32_t before = EditorOption->TabLength;
  // The test sets the length to 8, so it would prove nothing if 8 were already the setting.
  ASSERT_NE(before, 8);

  AnswerModal<TEditOptDialog>([this] { Run("Tool_Editor"); },
                              [](TEditOptDialog& dialog) {
                                // Entered but then cancelled, so neither the stored option nor the
                                // page may take it.
                                SetNumber(*dialog.GeneralFrame->CxNumEdit1, 8);
                                dialog.Button2->click();
                              });
  EXPECT_EQ(EditorOption->TabLength, before);
  EXPECT_EQ(OptionDialogTabLength(*first), before);

  AnswerModal<TEditOptDialog>([this] { Run("Tool_Editor"); },
                              [](TEditOptDialog& dialog) {
                                // Entered again, since the first dialog's 8 was thrown away with
                                // it.
                                SetNumber(*dialog.GeneralFrame->CxNumEdit1, 8);
                                // Adds plx to the Perl extensions; IsPerlFileName has to know it
                                // once the dialog is confirmed.
                                dialog.ViewFrame->Edit1->setText("pl;pm;cgi;plx");
                                dialog.Button1->click();
                              });
  EXPECT_EQ(EditorOption->TabLength, 8);
  EXPECT_EQ(OptionDialogTabLength(*first), 8);
  // The second page is a .txt file: the options reach pages of any kind, not only scripts.
  EXPECT_EQ(OptionDialogTabLength(*second), 8);
  EXPECT_TRUE(IsPerlFileName("x.plx"));
}

TEST_F(OptionDialogCommandsTest, AModifiedPageMakesTheFontQuestionPossible) {
  TBaseEditorFrame* page = OpenScript("changed.pl", "print 1;\n");
  ASSERT_TRUE(page);
  // Marks the document as changed without touching its text; the mark alone is enough for the
  // dialog to ask.
  page->MOXDocManager1().SetModified(true);
  // A known size, so that the 16 entered below is certain to be a change.
  EditorOption->FontSize = 10;
  AnswerModal<TEditOptDialog>([this] { Run("Tool_Editor"); },
                              [](TEditOptDialog& dialog) {
                                // Has to be in place before the click on OK, because the question
                                // comes up inside that click.
                                TQueuedAnswers answers({QMessageBox::No});
                                SetNumber(*dialog.FontFrame->CxNumEdit1, 16);
                                dialog.Button1->click();
                                EXPECT_EQ(answers.Texts().size(), 1u);
                                // Answering No takes back the OK: the dialog has no result yet and
                                // stays open.
                                EXPECT_EQ(dialog.ModalResult(), TModalResult::mrNone);
                                // Ends the dialog by cancelling, as it would otherwise stay up and
                                // the command would not return.
                                dialog.Button2->click();
                              });
  EXPECT_EQ(EditorOption->FontSize, 10);
}

TEST_F(OptionDialogCommandsTest, TheEnvironmentDialogAppliesItsOptionsOnOk) {
  // Switched on first, so that the false found at the end can only come from the dialog.
  EnvironmentOption->ShowSub = true;
  AnswerModal<TEnvDialog>([this] { Run("Tool_Enviroment"); },
                          [](TEnvDialog& dialog) {
                            dialog.CheckBox15->setChecked(false);
                            dialog.Button1->click();
                          });
  EXPECT_FALSE(EnvironmentOption->ShowSub);
}

}  // namespace
}  // namespace qm::test
