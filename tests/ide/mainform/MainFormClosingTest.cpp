// Closing the main window: what must be asked first, and what is kept when it closes.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "ide/GlobalObjects.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm {
namespace {

// Calls CloseQuery on a real main window whose surroundings are fakes, then looks at the return
// value, the Closing flag, the shared call log and the registry. The log gives the order in which
// the project, the MDI children and the toolbars were reached. The registry shows whether anything
// was saved. Tests clear the log after making the window, since creation writes entries of its
// own.
bool KeyExists(const std::string& name) {
  TRegistry registry;
  return registry.KeyExists(std::string("\\") + kProgramRegistryRoot + "\\" + name);
}

// The keys the close writes, each as present or not.
std::vector<std::string> WrittenKeys() {
  // The names are tried in the same order as in kEveryKey, because the tests compare the two
  // vectors element by element.
  std::vector<std::string> written;
  for (const char* key : {"Window", "Option\\Find", "Option\\Replace", "History\\FindText", "History\\SearchText",
                          "History\\ReplaceText", "Desktop"})
    if (KeyExists(key)) written.emplace_back(key);
  return written;
}

// "Desktop" has to stay last: the test with an open project gets its expectation by dropping the
// final element.
const std::vector<std::string> kEveryKey = {"Window", "Option\\Find", "Option\\Replace", "History\\FindText",
                                            "History\\SearchText", "History\\ReplaceText", "Desktop"};

// A child that says whether it may close.
class TAskingChild : public TForm {
public:
  // The log is taken by reference, so the answer lands in the same sequence as the entries of the
  // fixture's fakes and the order between them can be checked.
  TAskingChild(TComponent* owner, test::TCallLog& log, bool agree) : TForm(owner), log_(log), agree_(agree) {}
  bool CloseQuery() override {
    log_.push_back(std::string("child asked ") + (agree_ ? "yes" : "no"));
    return agree_;
  }

private:
  test::TCallLog& log_;
  bool agree_;
};

using MainFormClosing = test::MainFormFixture;

TEST_F(MainFormClosing, WithoutAProjectEverythingIsKeptTheDesktopToo) {
  TMainForm& main = MakeMainForm();
  main.MDIArea()->addSubWindow(new TAskingChild(&main, calls, true));
  calls.clear();
  // No project is open here, so the log holds no "CloseProject". The child has to agree before the
  // toolbars are saved.
  EXPECT_TRUE(main.CloseQuery());
  EXPECT_TRUE(main.Closing());
  EXPECT_EQ(calls, (test::TCallLog{"child asked yes", "SaveToolBars"}));
  EXPECT_EQ(WrittenKeys(), kEveryKey);
}

TEST_F(MainFormClosing, WithAProjectTheProjectClosesFirstAndTheDesktopIsLeftAlone) {
  TMainForm& main = MakeMainForm();
  project.openProject = "/w/p.qnp";
  calls.clear();
  EXPECT_TRUE(main.CloseQuery());
  EXPECT_EQ(calls, (test::TCallLog{"CloseProject", "SaveToolBars"}));
  // All the keys but the last, so "Desktop" must be absent while the other six are present.
  std::vector<std::string> expected(kEveryKey.begin(), kEveryKey.end() - 1);
  EXPECT_EQ(WrittenKeys(), expected);
}

TEST_F(MainFormClosing, ARefusalKeepsEverythingOpenAndWritesNothing) {
  struct TRow {
    const char* what;
    bool projectRefuses;
    bool childRefuses;
    test::TCallLog calls;
  };
  // The first row stops at the project, so the child is never asked. In the second the project
  // agrees and the child then refuses, which proves that the project comes first.
  for (const TRow& row : {TRow{"the project", true, false, {"CloseProject"}},
                          TRow{"a child", false, true, {"CloseProject", "child asked no"}}}) {
    SCOPED_TRACE(row.what);
    TMainForm& main = MakeMainForm();
    auto* child = new TAskingChild(&main, calls, !row.childRefuses);
    main.MDIArea()->addSubWindow(child);
    project.openProject = "/w/p.qnp";
    project.refuseClose = row.projectRefuses;
    calls.clear();
    EXPECT_FALSE(main.CloseQuery());
    EXPECT_FALSE(main.Closing());
    // In the second row the project had already agreed, yet the flag must be down again once the
    // child has refused.
    EXPECT_FALSE(main.ClosingProject());
    EXPECT_EQ(calls, row.calls);
    EXPECT_TRUE(WrittenKeys().empty());
    // Each row makes its own main window, so this one has to go before the next turn of the loop.
    delete form.data();
  }
}

TEST_F(MainFormClosing, ARunningScriptIsAskedAboutAndNoKeepsEverything) {
  TMainForm& main = MakeMainForm();
  // State 2 is one in which the script runs, so the question comes before the project, the
  // children or the toolbars are touched; the empty log below confirms it.
  debugger.state = 2;
  calls.clear();
  {
    // The answerer must exist before CloseQuery, which does not return until its message box has
    // been answered.
    test::TBoxAnswerer answerer(QMessageBox::No);
    EXPECT_FALSE(main.CloseQuery());
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"デバッグ中です。プログラムを終了させますか？"});
  }
  EXPECT_FALSE(main.Closing());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(WrittenKeys().empty());
}

TEST_F(MainFormClosing, YesLeavesTheCloseToTheDebuggersEndWithoutSavingYet) {
  TMainForm& main = MakeMainForm();
  debugger.state = 2;
  calls.clear();
  {
    test::TBoxAnswerer answerer(QMessageBox::Yes);
    EXPECT_FALSE(main.CloseQuery());
    EXPECT_EQ(answerer.Texts().size(), 1u);
  }
  // CloseQuery returned false just as it does after a No. Only Closing tells the two apart: it
  // stays true after a Yes.
  EXPECT_TRUE(main.Closing()) << "the close goes on once the debugger has ended";
  EXPECT_TRUE(WrittenKeys().empty());
}

TEST_F(MainFormClosing, TheCustomisingDialogIsClosedFirst) {
  TMainForm& main = MakeMainForm();
  toolBars.customizeShowing = true;
  calls.clear();
  EXPECT_TRUE(main.CloseQuery());
  // Only the first entry is compared, as the rest of the closing sequence is covered by the tests
  // above.
  EXPECT_EQ(calls.front(), "CloseCustomize");
}

}  // namespace
}  // namespace qm
