// The tool, window and help commands: the shortcut settings run twice, page switching across
// editor windows, the help pages and the about dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QComboBox>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/commands/CommandTargets.h"
#include "ide/commands/ToolCommands.h"
#include "ide/dialogs/AboutDialog.h"
#include "ide/dialogs/AboutInfo.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/windows/IDEImages.h"
#include "ui/ShadowPanel.h"
#include "platform/os/ProgramFolders.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ApplicationHelp.h"
#include "ui/KCEdit.h"
#include "ui/MultiShortCut.h"
#include "ui/ShortCutManagerDialog.h"

namespace qm::test {
namespace {

// The commands are checked by what they leave behind: the shortcut map, the active page, the
// address handed to the desktop and the text on the clipboard. Dialogs are answered inside
// AnswerModal callbacks, so values needed later are captured by reference. The search for the next
// editor window is also tested alone, on bare widgets, where every order can be set up directly.
// Some tests change state of the whole application, such as the URL handler and the window icon,
// and put it back before they end. This number is the code under which the shortcut map holds
// "ShowMessage".
constexpr int32_t kShowMessageCode = 33069;
// Modifier flags and key code form one value, so a shortcut is compared as a plain number.
constexpr TShortCut kCtrlShiftM = scCtrl | scShift | 'M';

class ToolCommands : public EditCommandsWindow {
protected:
  // Gives the code of the command that holds the shortcut, or 0 if none does. Should several hold
  // it, the last one enumerated counts.
  static int32_t Holder(TShortCut shortCut) {
    int32_t holder = 0;
    IDEConfig->ShortCuts().Enumerate([&](int32_t code, TShortCut held) {
      if (held == shortCut) holder = code;
      return true;
    });
    return holder;
  }
  // Picks "表示" and "ShowMessage" in the shortcut form.
  static void PickShowMessage(TShortCutManagerDialog& form) {
    // The category comes first, then the tree is searched for the command within it.
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QString::fromUtf8("表示")));
    const QList<QTreeWidgetItem*> found = form.TreeView1->findItems("ShowMessage", Qt::MatchExactly);
    // A failed ASSERT leaves only this helper, not the callback that called it.
    ASSERT_EQ(found.size(), 1);
    form.TreeView1->setCurrentItem(found.front());
  }
};

// The first round adds a key and accepts with Button5; the second clears it and leaves with
// Button6, which must change nothing.
TEST_F(ToolCommands, TheShortCutSettingsRunTwiceAndOnlyOkChangesTheMapAndTheKeys) {
  ASSERT_EQ(Holder(kCtrlShiftM), 0);
  int categories = 0;
  AnswerModal<TShortCutManagerDialog>([&] { ASSERT_TRUE(Run("Tool_ShortCut")); },
                                      [&](TShortCutManagerDialog& form) {
                                        categories = form.ComboBox1->count();
                                        PickShowMessage(form);
                                        form.KCEdit1->SetKey(kCtrlShiftM);
                                        form.AddButton->click();
                                        form.Button5->click();
                                      });
  EXPECT_EQ(categories, 11);
  EXPECT_EQ(Holder(kCtrlShiftM), kShowMessageCode);
  // The key works at once.
  EXPECT_TRUE(Form().MultiShortCut1().DoShortCut(kCtrlShiftM));

  AnswerModal<TShortCutManagerDialog>([&] { ASSERT_TRUE(Run("Tool_ShortCut")); },
                                      [&](TShortCutManagerDialog& form) {
                                        // The same number as the first time: a second run must not
                                        // fill the list twice.
                                        EXPECT_EQ(form.ComboBox1->count(), categories);
                                        PickShowMessage(form);
                                        // The one key added in the first round, read back from the
                                        // map into a new form.
                                        EXPECT_EQ(form.TreeView2->topLevelItemCount(), 1);
                                        // Clears the keys in the form only; the map would change
                                        // on acceptance.
                                        form.ClearButton->click();
                                        form.Button6->click();
                                      });
  EXPECT_EQ(Holder(kCtrlShiftM), kShowMessageCode);
  // The main window's link to the dialog must not outlive the dialog.
  EXPECT_EQ(Form().Links().ShortCutDialog, nullptr);
}

TEST_F(ToolCommands, PageSwitchingWalksThePagesAcrossWindowsAndWraps) {
  TBaseEditorFrame* a = OpenScript("a.pl", "1;\n");
  // With a single page there is nowhere to switch to.
  EXPECT_FALSE(Enabled("Window_TabNext"));
  TBaseEditorFrame* b = OpenScript("b.pl", "2;\n");
  TBaseEditorFrame* c = OpenScript("c.pl", "3;\n");
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(Enabled("Window_TabNext"));
  ASSERT_TRUE(Run("Editor_OpenOtherWindow"));  // c goes to a window of its own
  ASSERT_NE(c->Window(), a->Window());
  // Asks anew at each call, since every command changes the active page.
  auto active = [] { return ActiveChildPage(); };
  ASSERT_EQ(active(), c);
  // The walk starts at c, alone in the second window, so the first step already wraps to a in the
  // first window. The step from b to c crosses between the windows.
  const std::vector<TBaseEditorFrame*> forward = {a, b, c, a};
  for (TBaseEditorFrame* page : forward) {
    ASSERT_TRUE(Run("Window_TabNext"));
    EXPECT_EQ(active(), page) << page->MOXDocManager1().FileName();
  }
  // The forward walk ended at a, so the first step back wraps to c.
  const std::vector<TBaseEditorFrame*> backward = {c, b, a, c};
  for (TBaseEditorFrame* page : backward) {
    ASSERT_TRUE(Run("Window_TabPrev"));
    EXPECT_EQ(active(), page) << page->MOXDocManager1().FileName();
  }
}

// A widget without the property gives an invalid variant, which reads as false; null is false as
// well.
bool IsTaggedEditor(const QWidget* window) { return window && window->property("editor").toBool(); }

TEST(ToolCommandsOrder, TheSearchGoesRoundFromTheActiveWindowAndSkipsOtherWindows) {
  QWidget e1, tool, e2, e3, outside;
  for (QWidget* editor : {&e1, &e2, &e3}) editor->setProperty("editor", true);
  // The widget named outside is left out on purpose, for the case of an active window that is not
  // in the list.
  const std::vector<QWidget*> windows = {&e1, &tool, &e2, &e3};
  struct Case {
    QWidget* active;
    QWidget* previous;
    QWidget* next;
  };
  // From the tool window the search goes to its neighbours e1 and e2. From a window not in the
  // list it begins at the ends: the last editor for previous, the first for next.
  const Case cases[] = {
      {&e1, &e3, &e2}, {&e2, &e1, &e3}, {&e3, &e2, &e1}, {&tool, &e1, &e2}, {&outside, &e3, &e1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviousEditorWindow(windows, c.active, IsTaggedEditor), c.previous);
    EXPECT_EQ(NextEditorWindow(windows, c.active, IsTaggedEditor), c.next);
  }
  // The only editor window comes back to itself; none gives none.
  EXPECT_EQ(NextEditorWindow({&tool, &e1}, &e1, IsTaggedEditor), &e1);
  EXPECT_EQ(PreviousEditorWindow({&tool}, &tool, IsTaggedEditor), nullptr);
}

// Takes the URLs the desktop would open: a text browser's source slot serves as the handler.
class ToolCommandsUrls {
public:
  // The handler is registered for the whole application and calls setSource by name, which only
  // records the address for Take.
  ToolCommandsUrls() { QDesktopServices::setUrlHandler("file", &browser_, "setSource"); }
  // Runs before browser_ is destroyed, so the desktop services are not left with a dead receiver.
  ~ToolCommandsUrls() { QDesktopServices::unsetUrlHandler("file"); }
  // The file opened last.
  std::string Take() const { return browser_.source().toLocalFile().toStdString(); }

private:
  QTextBrowser browser_;
};

TEST_F(ToolCommands, HelpOpensTheContextsPageElseTheIndexAndEveryDialogsContextHasAPage) {
  const std::filesystem::path help = ProgramShareFolder() / "help";
  ToolCommandsUrls urls;
  ASSERT_TRUE(Run("Help_ShowHelp"));
  EXPECT_EQ(urls.Take(), (help / "index.html").string());
  ASSERT_TRUE(ShowHelpContext(3011));
  EXPECT_EQ(urls.Take(), (help / "3011.html").string());
  // No page exists for this number, so the index is opened instead.
  ASSERT_TRUE(ShowHelpContext(4242));
  EXPECT_EQ(urls.Take(), (help / "index.html").string());
  // A context without a page would give "index.html" here, so a missing help file is caught by
  // name.
  for (const int32_t context : {2101, 2102, 3001, 3002, 3003, 3004, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013, 3014, 3015,
                                3019, 3020, 3021})
    EXPECT_EQ(HelpPageOf(ProgramShareFolder(), context).filename(), std::to_string(context) + ".html");
}

TEST_F(ToolCommands, HelpNoProgramCanOpenIsToldNamingThePageAndWhatToInstall) {
  // No handler for files: the test platform opens nothing.
  TQueuedAnswers answers({});
  EXPECT_FALSE(ShowHelpContext(3011));
  // The empty queue still records the message, and exactly one is expected.
  ASSERT_EQ(answers.Texts().size(), 1u);
  const std::string& text = answers.Texts().front();
  EXPECT_NE(text.find((ProgramShareFolder() / "help" / "3011.html").string()), std::string::npos) << text;
  EXPECT_NE(text.find("xdg-utils"), std::string::npos) << text;
}

// Only the text is built, so the folder does not have to exist.
TEST(HelpMissingText, NamesTheIndexPageThatIsMissing) {
  const std::string text = HelpMissingText("/opt/qm/share/quarnel-mill");
  EXPECT_NE(text.find("/opt/qm/share/quarnel-mill/help/index.html"), std::string::npos) << text;
}

// A stand-in interpreter: a shell script that answers the version question and check.pl.
std::string FakePerl(const std::string& version, const std::string& moduleFile) {
  const std::filesystem::path script = TestFolder() / "about" / "perl";
  // Must come before the writes: the caller places the module file in this same folder.
  std::filesystem::create_directories(script.parent_path());
  WriteWholeFile(moduleFile, "package Devel::ReDizod;\n$VERSION = '0.93';\n1;\n");
  // With -e as first argument the script prints the version without a line end; otherwise it
  // prints the module's path on a line. Both are set in single quotes, so neither may contain one.
  WriteWholeFile(script, "#!/bin/sh\nif [ \"$1\" = -e ]; then printf '%s' '" + version + "'; else printf '%s\\n' '" +
                             moduleFile + "'; fi\n");
  // The file needs the execute right to be started. The call replaces the rights, leaving them to
  // the owner alone.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script.string();
}

TEST_F(ToolCommands, TheAboutDialogShowsTheInterpreterOnlyWhenItIsSetAndAnswers) {
  const std::string module = (TestFolder() / "about" / "ReDizod.pm").string();
  // The three cases are no interpreter set, one that answers, and a path that does not exist.
  struct Case {
    std::string perl;
    std::string line;  // the memo's interpreter line, empty: none
    std::string report;  // the report's end
  };
  // The version is given in Perl's numeric form; the dialog is expected to show "5.036000" as
  // "5.36".
  const std::string perl = FakePerl("5.036000", module);
  const Case cases[] = {
      {"", "", "Perl: \n"},
      {perl, perl + " Perl Version 5.36", "Perl: " + perl + "\nPerl Version 5.36\n" + module + " Version 0.93\n"},
      {"/nonexistent/perl", "", "Perl: /nonexistent/perl\nCan not found ReDizod.exe\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perl);
    // Set before the command, as the dialog gathers its lines from this path.
    EnvironmentOption->PerlExecutePath = c.perl;
    AnswerModal<TAboutDialog>([&] { ASSERT_TRUE(Run("Help_About")); },
                              [&](TAboutDialog& dialog) {
                                EXPECT_EQ(dialog.windowTitle().toStdString(), "バージョン情報");
                                EXPECT_EQ(dialog.VersionLabel->text().toStdString(), "Version 1.0.0.0");
                                // Empty lines are dropped, so last() is the last line with text.
                                const QStringList lines = dialog.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
                                ASSERT_GE(lines.size(), 2);
                                EXPECT_TRUE(lines.contains(QString::fromStdString(
                                    "Total Physical Memory " + std::to_string(TotalPhysicalMemoryKb()) + " Kbytes")));
                                EXPECT_TRUE(lines.contains(QString("Qt Version %1.%2").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR)));
                                if (c.line.empty()) {
                                  // Covers both the unset and the unusable path: the memo then has
                                  // no interpreter line, while the report still names the path.
                                  EXPECT_FALSE(lines.last().contains("Perl Version"));
                                } else {
                                  EXPECT_EQ(lines.last().toStdString(), c.line);
                                }
                                dialog.CopyEnvironment();
                                const std::string report = QApplication::clipboard()->text().toStdString();
                                // Only the end is compared, because the part before it depends on
                                // the machine.
                                EXPECT_TRUE(report.ends_with(c.report)) << report;
                                dialog.OKButton->click();
                              });
  }
  // Otherwise a failed reading of 0 would match itself in the check of the memory line.
  EXPECT_GT(TotalPhysicalMemoryKb(), 0);
}

TEST_F(ToolCommands, TheAboutDialogsPanelHoldsTheProgramsIcon) {
  // The icon belongs to the whole application, so it is kept and put back for the tests that
  // follow.
  const QIcon kept = QApplication::windowIcon();
  // Has to be in place before the dialog is constructed, since the dialog is never shown and must
  // pick it up by then.
  QApplication::setWindowIcon(LoadProgramIcon(std::filesystem::path(QM_SHARE_DIR) / "images"));
  {
    TAboutDialog dialog;
    // isVisibleTo asks whether the image would appear if the dialog were shown; isVisible would be
    // false on this hidden dialog.
    EXPECT_TRUE(dialog.Image1->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Image1->parentWidget(), static_cast<QWidget*>(dialog.Panel1));
    EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(32, 32));
  }
  QApplication::setWindowIcon(kept);
}

}  // namespace
}  // namespace qm::test

