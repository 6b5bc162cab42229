// "Debug_Check" runs the real perl -wc on the active page's file; its messages fill the message
// window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>

#include <chrono>
#include <string>
#include <thread>

#include "ide/GlobalObjects.h"
#include "ide/commands/CheckSyntax.h"
#include "ide/mainform/MainForm.h"
#include "ide/messages/MessageWindow.h"
#include "ide/pages/BaseEditorFrame.h"
#include "platform/os/GuiCallQueue.h"
#include "ide/pages/EditorWindow.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// Runs the check on scripts opened as pages and looks the results up in the message window, so a
// test opens a page, runs the command, waits for the checker and only then reads the messages.
class CheckCommands : public EditCommandsWindow {
protected:
  TMessageWindow& Messages() { return *dynamic_cast<TMessageWindow*>(MessageWindow); }

  // Serves events until the check has delivered everything.
  static void WaitForCheck() {
    // The limit keeps a stuck check from hanging the test: each round that finds the checker busy
    // sleeps at least 2 ms, so 20000 of them last 40 seconds or more.
    for (int round = 0; round < 20000 && PerlChecker->Busy(); ++round) {
      // The checker's reader threads hand their lines over through the GUI call queue.
      GuiCallQueue().ProcessPending();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (PerlChecker->Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A fatal assertion leaves only this helper, so after a timeout the calling test still goes on
    // to its own checks.
    ASSERT_FALSE(PerlChecker->Busy());
  }

  // The index of the first message naming the file and line, or -1.
  int FindMessage(const std::string& file, int line) {
    // File names are compared as plain strings, so the caller has to pass the path spelled as the
    // checker reports it.
    for (int i = 0; i < Messages().Count(); ++i)
      if (Messages().FileName(i) == file && Messages().Line(i) == line) return i;
    return -1;
  }
};

TEST_F(CheckCommands, TheCheckListsPerlsMessagesOfAShiftJisScript) {
  // "# 日本語のスクリプト", then a string where an operator belongs, in Shift_JIS.
  const std::string script =
      "# \x93\xfa\x96{\x8c\xea\x82\xcc\x83X\x83N\x83\x8a\x83v\x83g\nuse strict;\nprint \"\x93\xfa\x96{\x8c\xea\" \"x\";\n";
  TBaseEditorFrame* page = OpenScript("sjis.pl", script);
  ASSERT_TRUE(page);
  // Put there so that the loop at the end can show that a new check drops the messages of the one
  // before.
  Messages().AddCheckMessage("an old message");
  ASSERT_TRUE(Run("Debug_Check"));
  WaitForCheck();
  EXPECT_TRUE(Messages().Shown());
  const std::string file = EditCommandsFile("sjis.pl");
  // The two strings side by side stand on the script's third line, after the comment and "use
  // strict;".
  const int found = FindMessage(file, 3);
  ASSERT_GE(found, 0) << (Messages().Count() > 0 ? Messages().Text(0).toStdString() : "no message");
  EXPECT_TRUE(Messages().Text(found).contains(QString::fromUtf8("日本語"))) << Messages().Text(found).toStdString();
  EXPECT_TRUE(Messages().HasMark(found)) << "the open page marks the line";
  for (int i = 0; i < Messages().Count(); ++i) EXPECT_NE(Messages().Text(i), "an old message");
}

TEST_F(CheckCommands, AModifiedPageIsSavedBeforeItIsChecked) {
  TBaseEditorFrame* page = OpenScript("edited.pl", "use strict;\nprint 1;\n");
  ASSERT_TRUE(page);
  ViewOf(*page).InsertText({1, 0}, u"my $x = ;\n", 10);
  ASSERT_TRUE(page->IsModified());
  ASSERT_TRUE(Run("Debug_Check"));
  // Looked at before the wait, because the command itself has to save: perl reads the file and not
  // the page's text.
  EXPECT_FALSE(page->IsModified());
  EXPECT_EQ(ReadWholeFile(EditCommandsFile("edited.pl")), "use strict;\nmy $x = ;\nprint 1;\n");
  WaitForCheck();
  EXPECT_GE(FindMessage(EditCommandsFile("edited.pl"), 2), 0);
}

TEST_F(CheckCommands, ACleanScriptGivesPerlsOwnVerdictOnly) {
  TBaseEditorFrame* page = OpenScript("clean.pl", "use strict;\nprint 1;\n");
  ASSERT_TRUE(page);
  ASSERT_TRUE(Run("Debug_Check"));
  WaitForCheck();
  ASSERT_EQ(Messages().Count(), 1);
  EXPECT_TRUE(Messages().Text(0).endsWith("syntax OK")) << Messages().Text(0).toStdString();
}

TEST_F(CheckCommands, AnInterpreterThatCannotStartIsReported) {
  TBaseEditorFrame* page = OpenScript("nostart.pl", "1;\n");
  ASSERT_TRUE(page);
  // CheckSyntax is called directly for its result, which must be false when perl cannot be
  // started.
  EnvironmentOption->PerlExecutePath = (TestFolder() / "no-such-perl").string();
  TBoxAnswerer answerer(QMessageBox::Ok);
  EXPECT_FALSE(CheckSyntax(EditCommandsFile("nostart.pl")));
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_EQ(answerer.Texts().front(), "デバッガの起動に失敗しました。");
}

TEST_F(CheckCommands, TheCheckNeedsAnEditorWindow) {
  // No script has been opened yet at this point; opening one is what enables the command.
  EXPECT_FALSE(Enabled("Debug_Check"));
  ASSERT_TRUE(OpenScript("any.pl", "1;\n"));
  EXPECT_TRUE(Enabled("Debug_Check"));
}

}  // namespace
}  // namespace qm::test
