// The find commands through the main window's dialogs, finder and replace prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <string>
#include <vector>

#include "ide/commands/FindCommands.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "ui/CoolFindDialog.h"
#include "ui/CoolFindForm.h"
#include "ui/FindNumberDialog.h"
#include "ui/FindNumberForm.h"
#include "ui/QueryReplaceDialog.h"

namespace qm::test {
namespace {

// Runs the find, replace and jump commands by name, fills in and closes the modal forms they open,
// and reads caret, selection, text and histories back from the page. SearchFor and ReplaceAll
// cover the plain case of one form and one confirming click. The two tests of the replace prompt
// work differently: a timer clicks the prompt while the command is still running. Tests place the
// caret with an empty selection first, since the result of a search or replacement depends on
// where it starts.
class FindCommands : public EditCommandsWindow {
protected:
  // Runs "Find_Search" and answers the form with the text, searching down from where the form
  // is set to start.
  void SearchFor(const std::string& text, bool down = true) {
    AnswerModal<TCoolFindForm>([&] { Run("Find_Search"); },
                               [&](TCoolFindForm& form) {
                                 form.ComboBox1->setEditText(QString::fromStdString(text));
                                 (down ? form.Button2 : form.Button1)->click();
                               });
  }

  void ReplaceAll(const std::string& find, const std::string& replace) {
    AnswerModal<TCoolReplaceForm>([&] { Run("Find_Replace"); },
                                  [&](TCoolReplaceForm& form) {
                                    form.ComboBox1->setEditText(QString::fromStdString(find));
                                    form.ComboBox2->setEditText(QString::fromStdString(replace));
                                    form.RadioButton2->setChecked(true);
                                    form.CheckBox3->setChecked(true);
                                    // CheckBox4 decides whether each match is asked about. It is
                                    // off here, so the replacement runs through in one go, while
                                    // the prompt tests switch it on.
                                    form.CheckBox4->setChecked(false);
                                    form.Button2->click();
                                  });
    EXPECT_FALSE(Prompt()->isVisible());
  }

  // Searches all descendants of the main window, hidden ones included, so the prompt is found
  // before it is first shown and after it is closed. The result is null when the window holds no
  // such dialog.
  TQueryReplaceDialog* Prompt() {
    for (QWidget* child : Form().findChildren<QWidget*>())
      if (auto* prompt = dynamic_cast<TQueryReplaceDialog*>(child)) return prompt;
    return nullptr;
  }
};

TEST_F(FindCommands, ASearchSelectsTheNextMatchOfAnyUnicodeTextAndKeepsItInTheHistory) {
  TBaseEditorFrame* page = OpenScript("find.pl", "my $x = '日本語';\nprint '日本語';\n");
  ASSERT_TRUE(page);
  Select(*page, {0, 0}, {0, 0});
  SearchFor("日本語");
  EXPECT_EQ(Selected(*page), "日本語");
  EXPECT_EQ(Caret(*page).Index, 0);
  EXPECT_TRUE(FindPatternSet());
  ASSERT_TRUE(Run("Find_FindDown"));
  EXPECT_EQ(Selected(*page), "日本語");
  EXPECT_EQ(Caret(*page).Index, 1);
  ASSERT_TRUE(Run("Find_FindUp"));
  EXPECT_EQ(Caret(*page).Index, 0);
  // A miss leaves the selection.
  ASSERT_TRUE(Run("Find_FindUp"));
  EXPECT_EQ(Caret(*page).Index, 0);
  EXPECT_EQ(Selected(*page), "日本語");
  // Four searches ran for the same text, yet it stands in the history once.
  EXPECT_EQ(Form().CoolFindDialog1().FindHistory(), std::vector<std::string>{"日本語"});
}

TEST_F(FindCommands, ASelectionWithinOneLinePresetsTheDialogAndAnyOtherClearsIt) {
  TBaseEditorFrame* page = OpenScript("preset.pl", "alpha beta\ngamma\n");
  ASSERT_TRUE(page);
  QString shown;
  // Notes the text the form came up with, then leaves by Button3 without searching, so each look
  // sees only what the selection preset.
  auto look = [&](TCoolFindForm& form) {
    shown = form.ComboBox1->currentText();
    form.Button3->click();
  };
  // The end column is exclusive: columns 6 to 9 of "alpha beta" hold "beta".
  Select(*page, {0, 6}, {0, 10});
  AnswerModal<TCoolFindForm>([&] { Run("Find_Search"); }, look);
  EXPECT_EQ(shown, "beta");
  // This selection runs over the line break ("beta", then "ga"). The box has to come up empty, not
  // with the "beta" of the first look.
  Select(*page, {0, 6}, {1, 2});
  AnswerModal<TCoolFindForm>([&] { Run("Find_Search"); }, look);
  EXPECT_EQ(shown, "");
}

TEST_F(FindCommands, FindingAgainAfterAReplaceTakesTheFindDialogsText) {
  TBaseEditorFrame* page = OpenScript("again.pl", "alpha beta\nbeta alpha\n");
  ASSERT_TRUE(page);
  Select(*page, {0, 0}, {0, 0});
  SearchFor("alpha");
  // A match leaves the caret at its end: "alpha" fills columns 0 to 4, so the caret is at 5.
  ASSERT_EQ(Caret(*page), (TLinePosition{0, 5}));
  ReplaceAll("beta", "gamma");
  EXPECT_EQ(Text(*page), "alpha gamma\ngamma alpha\n");
  // Replacing leaves no pattern ready for finding again, so the next Find_FindDown has to take its
  // text from somewhere else.
  EXPECT_FALSE(FindPatternSet());
  Select(*page, {0, 0}, {0, 0});
  // No form is answered here: the text still held by the find dialog is enough to set the pattern
  // again.
  ASSERT_TRUE(Run("Find_FindDown"));
  EXPECT_EQ(Selected(*page), "alpha") << "the replace dialog's pattern is not sought again";
  EXPECT_TRUE(FindPatternSet());
  ASSERT_TRUE(Run("Find_FindDown"));
  EXPECT_EQ(Caret(*page), (TLinePosition{1, 11}));
  // The replace dialog keeps histories of its own; "alpha", sought through the find dialog, is not
  // among them.
  EXPECT_EQ(Form().CoolReplaceDialog1().FindHistory(), std::vector<std::string>{"beta"});
  EXPECT_EQ(Form().CoolReplaceDialog1().ReplaceHistory(), std::vector<std::string>{"gamma"});
}

TEST_F(FindCommands, FindingAgainWithoutAnyTextOpensTheFindDialog) {
  TBaseEditorFrame* page = OpenScript("empty.pl", "text\n");
  ASSERT_TRUE(page);
  bool shown = false;
  // Nothing has been sought in this window, so there is no text to repeat and the command falls
  // back to asking for one.
  AnswerModal<TCoolFindForm>([&] { Run("Find_FindDown"); },
                             [&](TCoolFindForm& form) {
                               shown = true;
                               form.Button3->click();
                             });
  EXPECT_TRUE(shown);
}

TEST_F(FindCommands, HistoriesKeepSixteenTextsComparedCaseSensitively) {
  TBaseEditorFrame* page = OpenScript("history.pl", "Foo foo\n");
  ASSERT_TRUE(page);
  // One "foo" and t0 to t14 make 16 entries, a full history, so the next new text has to push one
  // out.
  std::vector<std::string> history{"foo"};
  for (int i = 0; i < 15; ++i) history.push_back("t" + std::to_string(i));
  Form().CoolFindDialog1().SetFindHistory(history);
  // "Foo" goes to the front as a new text. That would make 17 entries, so t14 drops off and t13
  // becomes the last.
  SearchFor("Foo");
  const std::vector<std::string>& kept = Form().CoolFindDialog1().FindHistory();
  ASSERT_EQ(kept.size(), 16u);
  EXPECT_EQ(kept.front(), "Foo");
  EXPECT_EQ(kept[1], "foo") << "foo is another text than Foo";
  EXPECT_EQ(kept.back(), "t13") << "the oldest entry fell off";
  // "foo" is already the second entry, so it moves to the front instead of being added: "Foo"
  // slides to second place and the size stays 16.
  SearchFor("foo");
  EXPECT_EQ(Form().CoolFindDialog1().FindHistory().front(), "foo");
  EXPECT_EQ(Form().CoolFindDialog1().FindHistory()[1], "Foo");
  EXPECT_EQ(Form().CoolFindDialog1().FindHistory().size(), 16u);
}

TEST_F(FindCommands, ReplacingWithThePromptFollowsEachAnswer) {
  TBaseEditorFrame* page = OpenScript("prompt.pl", "x1 x2 x3 x4 x5\n");
  ASSERT_TRUE(page);
  Select(*page, {0, 0}, {0, 0});
  TQueryReplaceDialog* prompt = Prompt();
  ASSERT_TRUE(prompt);
  int answered = 0;
  // No caret can stand at -1, so the first match always counts as one not yet asked about.
  TLinePosition askedAt{-1, -1};
  // The replace command does not return until the replacement is over, so the answers have to come
  // from a timer that fires while the prompt waits.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    // Each match is answered once, when the prompt shows it selected.
    if (!prompt->isVisible() || Selected(*page) != "x" || Caret(*page) == askedAt || answered == 3) return;
    // Remembered before the click, so that a later tick that still finds the same match does not
    // answer it twice. The caret differs for each match: 1 after x1's "x", 4 after x2's.
    askedAt = Caret(*page);
    EXPECT_EQ(prompt->windowTitle(), "置換");
    QPushButton* answers[] = {prompt->Button1, prompt->Button2, prompt->Button4};  // yes, no, all
    // The count goes up before the click runs, so a tick during the click already sees the next
    // answer. The check for 3 above keeps the index inside the array.
    answers[answered++]->click();
  });
  answerer.start(2);
  AnswerModal<TCoolReplaceForm>([&] { Run("Find_Replace"); },
                                [&](TCoolReplaceForm& form) {
                                  form.ComboBox1->setEditText("x");
                                  form.ComboBox2->setEditText("y");
                                  form.RadioButton2->setChecked(true);
                                  form.CheckBox3->setChecked(true);
                                  form.CheckBox4->setChecked(true);
                                  form.Button2->click();
                                });
  EXPECT_EQ(answered, 3);
  EXPECT_FALSE(Prompt()->isVisible());
  // Yes turns x1 into y1, no leaves x2, and all takes x3 together with x4 and x5 without asking
  // again.
  EXPECT_EQ(Text(*page), "y1 x2 y3 y4 y5\n");
}

TEST_F(FindCommands, CancellingThePromptStopsTheReplacement) {
  TBaseEditorFrame* page = OpenScript("cancel.pl", "a a a\n");
  ASSERT_TRUE(page);
  Select(*page, {0, 0}, {0, 0});
  TQueryReplaceDialog* prompt = Prompt();
  QTimer canceller;
  QObject::connect(&canceller, &QTimer::timeout, [&] {
    // Button3 cancels at the first match shown, before any "a" is replaced, so the text must come
    // out whole.
    if (prompt->isVisible() && Selected(*page) == "a") prompt->Button3->click();
  });
  canceller.start(2);
  AnswerModal<TCoolReplaceForm>([&] { Run("Find_Replace"); },
                                [&](TCoolReplaceForm& form) {
                                  form.ComboBox1->setEditText("a");
                                  form.ComboBox2->setEditText("b");
                                  form.CheckBox3->setChecked(true);
                                  form.CheckBox4->setChecked(true);
                                  form.Button2->click();
                                });
  EXPECT_FALSE(Prompt()->isVisible());
  EXPECT_EQ(Text(*page), "a a a\n");
}

TEST_F(FindCommands, JumpingToALineOffersOneToTheLineCountAndMovesTheCaret) {
  // The last line has no line break after it, so the text counts four lines, not five.
  TBaseEditorFrame* page = OpenScript("jump.pl", "one\ntwo\nthree\nfour");
  ASSERT_TRUE(page);
  int min = 0;
  int max = 0;
  AnswerModal<TFindNumberForm>([&] { Run("Find_JmpLine"); },
                               [&](TFindNumberForm& form) {
                                 // The range is copied out while the form is up and checked after
                                 // the command has ended.
                                 min = form.Min();
                                 max = form.Max();
                                 form.ComboBox1->setEditText("3");
                                 form.Button1->click();
                               });
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 4);
  EXPECT_EQ(Caret(*page), (TLinePosition{2, 0}));
  ASSERT_TRUE(Run("Find_JmpTail"));
  // The tail is the end of the last line, index 3, after the four letters of "four".
  EXPECT_EQ(Caret(*page), (TLinePosition{3, 4}));
  ASSERT_TRUE(Run("Find_JmpHead"));
  EXPECT_EQ(Caret(*page), (TLinePosition{0, 0}));
}

TEST_F(FindCommands, TheFindCommandsNeedAFocusedEditorPane) {
  // No script is open and the focus sits on the main window itself, so there is no editor pane for
  // the commands to work on.
  Form().setFocus();
  for (const char* command :
       {"Find_Search", "Find_FindDown", "Find_FindUp", "Find_Replace", "Find_JmpLine", "Find_JmpHead", "Find_JmpTail"})
    EXPECT_FALSE(Enabled(command)) << command;
}

}  // namespace
}  // namespace qm::test
