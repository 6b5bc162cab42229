// The main window's Window menu and window bar list its MDI windows; "Option_InText" opens the
// input-text window, which opens and saves files and comes back at its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/commands/RunPreparation.h"
#include "ide/mainform/MainForm.h"
#include "ide/runset/InOptWindow.h"
#include "ide/runset/InputTextFile.h"
#include "ide/runset/TextWindow.h"
#include "ide/windows/WinBarWindow.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/MenuItem.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/ide/support/TypeKeys.h"
#include "tests/support/TestEnvironment.h"
#include "ui/WindowBar.h"

namespace qm::test {
namespace {

// Checks the main window's MDI children from three sides: the menu items, the tabs of the window
// bar and the frames of the MDI area. The helpers read the menu and the frames afresh at each
// call, so a test can open or close a window and ask again. The later tests work on the input-text
// window through the global TextWindow, which is set once the command has run and is null again
// after the closed window's deferred deletion.
class MainWindowListsTest : public EditCommandsWindow {
protected:
  // Looks through the top-level items for a name that starts with the prefix; the result is null
  // when none does.
  TMenuItem* WindowMenu() const {
    TMenuItem& root = Form().MainMenu1().Items();
    for (int i = 0; i < root.Count(); ++i)
      if (root.Item(i)->Name().starts_with("Window_Menu")) return root.Item(i);
    return nullptr;
  }
  // The numbered items at the end of the Window menu, updated as the menu opens.
  std::vector<std::string> ListedCaptions() const {
    std::vector<std::string> captions;
    TMenuItem* menu = WindowMenu();
    if (!menu) return captions;
    menu->InitiateActions();
    // A listed caption has the ampersand at index 0, one character at 1 and its first space at 2,
    // as in "&1 first.pl". A caption such as "&10 x" has the space at 3 and is left out. A checked
    // item gets a "*" at its end, so one string comparison covers both caption and check mark.
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Item(i)->Caption().starts_with("&") && menu->Item(i)->Caption().find(' ') == 2)
        captions.push_back(menu->Item(i)->Caption() + (menu->Item(i)->Checked() ? "*" : ""));
    return captions;
  }
  std::vector<QWidget*> Children() const {
    std::vector<QWidget*> children;
    // Creation order does not change when another window becomes active. isHidden looks at the
    // frame's own state, so frames still count while the main window itself is not shown.
    for (QMdiSubWindow* frame : Form().MDIArea()->subWindowList(QMdiArea::CreationOrder))
      if (frame->widget() && !frame->isHidden()) children.push_back(frame->widget());
    return children;
  }
};

TEST_F(MainWindowListsTest, TheWindowMenuAndTheWindowBarListTheMDIWindows) {
  ASSERT_NE(WindowMenu(), nullptr);
  EXPECT_TRUE(ListedCaptions().empty());
  ASSERT_NE(OpenScript("first.pl", "print 1;\n"), nullptr);
  ASSERT_TRUE(Run("Option_InText"));
  ASSERT_NE(TextWindow, nullptr);
  // The two children are the script's page and the input-text window, in the order they were
  // opened.
  const std::vector<QWidget*> children = Children();
  ASSERT_EQ(children.size(), 2u);
  const std::vector<std::string> captions = ListedCaptions();
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_TRUE(captions[0].starts_with("&1 "));
  // The input-text window is the active one.
  EXPECT_EQ(captions[1], "&2 テキスト設定*");

  TWinBarWindow* bar = WinBarToolWindow();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Form().ToolWindow(TToolWindowKind::WindowBar), bar);
  ASSERT_EQ(bar->MDIWindowBar1().GetTabCount(), 2);
  // Tab indexes start at 0, so tab 1 is the window the menu lists as "&2".
  EXPECT_EQ(bar->MDIWindowBar1().GetTabWindow(1), TextWindow);
  EXPECT_EQ(bar->MDIWindowBar1().TabIndex(), 1);

  // The run-settings window, too, is listed once it has its MDI window.
  ASSERT_TRUE(Run("Option_CGIParam"));
  EXPECT_EQ(ListedCaptions().back(), "&3 実行設定*");
  EXPECT_EQ(bar->MDIWindowBar1().GetTabCount(), 3);

  TextWindow->close();
  // Deferred deletions wait for an event loop, and none runs here. Sending them by hand lets the
  // closed window go, so that menu and bar fall from three entries to two.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ListedCaptions().size(), 2u);
  EXPECT_EQ(bar->MDIWindowBar1().GetTabCount(), 2);
}

TEST_F(MainWindowListsTest, InputTextIsTypedSavedAsUtf8AndGivenToTheRun) {
  ASSERT_TRUE(Run("Option_InText"));
  TTextWindow* window = TextWindow;
  ASSERT_NE(window, nullptr);
  auto* host = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->mdiArea(), Form().MDIArea());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("テキスト設定"));
  window->Memo1().setFocus();
  Type(window->Memo1(), QString::fromUtf8("name=太郎\nend"));
  const std::string path = EditCommandsFile("input.txt");
  ASSERT_TRUE(window->SaveFile(path));
  // The typed text ends without a line end, but the saved file has one after "end".
  EXPECT_EQ(ReadWholeFile(path), "name=太郎\nend\n");
  // The command again brings up the same window.
  ASSERT_TRUE(Run("Option_InText"));
  EXPECT_EQ(TextWindow, window);
  RunOption->SetInStyle(TInStyle::isText);
  ApplyRunOptions();
  // The run gets the memo's text as typed, without the final line end that the file received.
  EXPECT_EQ(RunOptionText->Text(), "name=太郎\nend");
}

// Loads the file into the window while a timer answers the message box; gives the box's text.
std::string LoadAnswering(TTextWindow& window, const std::filesystem::path& path, bool& loaded) {
  // Stays empty when no box comes up, which is how the caller tells that the Shift_JIS file loaded
  // without a message.
  std::string shown;
  // LoadFile does not return while its message box is open. The box runs an event loop of its own,
  // in which this timer keeps firing until it finds the box and closes it.
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text().toStdString();
      box->done(QMessageBox::Ok);
    }
  });
  watcher.start(5);
  loaded = window.LoadFile(path);
  return shown;
}

TEST_F(MainWindowListsTest, AFileThatIsNoTextOrTooLargeIsRefusedByNameAndTheMemoKeepsItsText) {
  ASSERT_TRUE(Run("Option_InText"));
  TTextWindow& window = *TextWindow;
  window.Memo1().setPlainText("kept");
  const std::string binary = EditCommandsFile("binary.dat");
  // The length is given because the bytes include a zero; without it the string would end after
  // three bytes instead of six.
  WriteWholeFile(binary, std::string("\x81\x7F\xFF\x00zz", 6));
  const std::string large = EditCommandsFile("large.txt");
  // One byte over the limit is the smallest size that must be refused.
  WriteWholeFile(large, std::string(kInputTextMaxBytes + 1, 'a'));
  const std::string missing = EditCommandsFile("missing.txt");
  for (const std::string& path : {binary, large, missing}) {
    SCOPED_TRACE(path);
    // Starts as true, so the check below fails if LoadFile does not report its failure; the
    // successful load further down starts from false for the same reason.
    bool loaded = true;
    const std::string shown = LoadAnswering(window, path, loaded);
    EXPECT_FALSE(loaded);
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
    EXPECT_EQ(window.Memo1().toPlainText(), "kept");
  }
  // A file made on Windows: Shift_JIS with CR LF line ends.
  const std::string windows = EditCommandsFile("sjis.txt");
  WriteWholeFile(windows, "\x93\xfc\x97\xcd\r\nabc\r\n");
  bool loaded = false;
  EXPECT_EQ(LoadAnswering(window, windows, loaded), "");
  EXPECT_TRUE(loaded);
  // Both CR LF pairs arrive in the memo as single line feeds.
  EXPECT_EQ(window.Memo1().toPlainText(), QString::fromUtf8("入力\nabc\n"));
}

TEST_F(MainWindowListsTest, TheTextAndRunSettingsWindowsReopenAtTheirPlacesFromTheStore) {
  ASSERT_TRUE(Run("Option_InText"));
  ASSERT_TRUE(Run("Option_EnvVar"));
  auto* textHost = qobject_cast<QMdiSubWindow*>(TextWindow->parentWidget());
  auto* optHost = qobject_cast<QMdiSubWindow*>(InOptWindow->parentWidget());
  ASSERT_TRUE(textHost && optHost);
  // The two places differ in each number, so a mix-up between the windows would show.
  textHost->setGeometry(10, 20, 330, 210);
  optHost->setGeometry(40, 30, 400, 260);
  const char* const key = "Software\\Test\\ReopenedChildren";
  // The desktop's save: the pending edits (the places) first, then the store.
  WritePendingEdits();
  ChildWindowOption->SaveToRegistry(key);
  TextWindow->close();
  InOptWindow->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(TextWindow, nullptr);
  ASSERT_EQ(InOptWindow, nullptr);
  // Both left edges are overwritten in memory, so the 10 and 40 expected below must come from the
  // store.
  ChildWindowOption->TextWindowLeft = 0;
  ChildWindowOption->InOptWindowLeft = 0;
  // Set ahead of the load, because it is LoadFromRegistry that brings the two windows back.
  EnvironmentOption->RestoreWindow = true;
  ChildWindowOption->LoadFromRegistry(key);
  ASSERT_NE(TextWindow, nullptr);
  ASSERT_NE(InOptWindow, nullptr);
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(TextWindow->parentWidget())->geometry(), QRect(10, 20, 330, 210));
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(InOptWindow->parentWidget())->geometry(), QRect(40, 30, 400, 260));
}

}  // namespace
}  // namespace qm::test
