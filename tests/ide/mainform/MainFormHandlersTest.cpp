// The handlers of the main window's components: the status bar following the active MDI child,
// the commands while the toolbars are customised, the window list, the replace prompt of the
// find engine and the shortcut dialog's ".map" files.
#include <QFileDialog>

#include <filesystem>

#include "editor/window/MOXFinder.h"
#include "platform/gui/Action.h"
#include "platform/gui/Application.h"
#include "tests/ide/mainform/MainFormMessagesFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/EditorStatusBar.h"
#include "ui/ShortCutData.h"

namespace qm {
namespace {

using handlertest::TLog;

class MainFormHandlers : public handlertest::MainFormFixture {
protected:
  // The child must sit directly in its MDI frame, as its parent is cast without a check.
  QMdiSubWindow* FrameOf(QWidget* child) { return static_cast<QMdiSubWindow*>(child->parentWidget()); }
};

TEST_F(MainFormHandlers, TheStatusBarFollowsTheActiveMDIChildWhenItChanges) {
  TEditorStatusBar& bar = form->EditorStatusBar();
  // The bar starts with visible values, so that the clearing further down can be told from a bar
  // that was never filled.
  bar.SetCharCodeTexts("SJIS|JIS");
  bar.SetCharCodeIndex(1);
  bar.SetInputStateIndex(0);
  bar.SetCaretInfo(true, false, 3, 4, 0, 0);
  form->show();
  QWidget* editor = AddMDIChild("editor", true);
  QWidget* browser = AddMDIChild("browser", false);

  form->MDIArea()->setActiveSubWindow(FrameOf(editor));
  form->StatusActionUpdate(nullptr);
  form->StatusActionUpdate(nullptr);
  EXPECT_EQ(TakeLog(), TLog{"status editor"}) << "once per change: the page keeps the bar current after";
  EXPECT_EQ(form->WindowList1QueryActive(), editor);

  form->MDIArea()->setActiveSubWindow(FrameOf(browser));
  form->StatusActionUpdate(nullptr);
  EXPECT_TRUE(TakeLog().empty());
  // A child that is no editor has no status to give, so the bar is cleared: -1 for the indexes and
  // empty text in the first panel.
  EXPECT_EQ(bar.CharCodeIndex(), -1);
  EXPECT_EQ(bar.InputStateIndex(), -1);
  EXPECT_EQ(bar.SelectStateIndex(), -1);
  EXPECT_EQ(bar.PanelText(0), "");

  // Going back to the editor makes it the last child seen, which the deletion below relies on.
  form->MDIArea()->setActiveSubWindow(FrameOf(editor));
  form->StatusActionUpdate(nullptr);
  EXPECT_EQ(TakeLog(), TLog{"status editor"});
  // Deleting the frame destroys the editor inside it. The index is then set to 1 by hand, so that
  // only a noticed change can bring it back to -1, although the child last seen no longer exists.
  delete FrameOf(editor);
  form->MDIArea()->setActiveSubWindow(nullptr);
  bar.SetCharCodeIndex(1);
  form->StatusActionUpdate(nullptr);
  EXPECT_EQ(bar.CharCodeIndex(), -1) << "a child that went counts as a change";
}

TEST_F(MainFormHandlers, WhileTheToolbarsAreCustomisedEveryCommandIsEnabled) {
  // Only CustomizeShowing matters here; the other overrides exist because the link is abstract.
  struct TCustomizing : TToolBarsLink {
    bool showing = true;
    void LoadToolBars() override {}
    void SaveToolBars() override {}
    int32_t Count() const override { return 0; }
    std::string Caption(int32_t) const override { return {}; }
    bool Visible(int32_t) const override { return false; }
    void SetVisible(int32_t, bool) override {}
    bool CustomizeShowing() const override { return showing; }
    void Customize() override {}
    void CloseCustomize() override {}
  } toolBars;
  auto* action = dynamic_cast<TCustomAction*>(FindAction(form->ActionList1(), "Debug_Stop"));
  ASSERT_NE(action, nullptr);
  action->SetEnabled(false);
  // With a null toolbar link the update must neither crash nor claim the action.
  EXPECT_FALSE(form->ActionList1().UpdateAction(*action)) << "no toolbars, nothing to customise";
  form->Links().ToolBars = &toolBars;
  EXPECT_TRUE(form->ActionList1().UpdateAction(*action));
  EXPECT_TRUE(action->Enabled());
  toolBars.showing = false;
  // The previous update switched the action on, so it is switched off again; the last check then
  // shows that an update outside customising leaves the state alone.
  action->SetEnabled(false);
  EXPECT_FALSE(form->ActionList1().UpdateAction(*action));
  EXPECT_FALSE(action->Enabled());
  // The double lives on this test's stack while the window belongs to the fixture, so the link is
  // cleared before the double goes.
  form->Links().ToolBars = nullptr;
}

TEST_F(MainFormHandlers, AWindowListClickBringsTheWindowBackAndToTheFront) {
  form->show();
  QWidget* first = AddMDIChild("first", false);
  QWidget* second = AddMDIChild("second", false);
  form->MDIArea()->setActiveSubWindow(FrameOf(second));
  // The first window is both minimised and behind the second, so the click has to restore it and
  // activate it; doing one of the two would fail a check.
  FrameOf(first)->showMinimized();
  form->WindowList1Click(first);
  EXPECT_FALSE(FrameOf(first)->isMinimized());
  EXPECT_EQ(form->WindowList1QueryActive(), first);
}

TEST_F(MainFormHandlers, ReplacingAllGoesThroughThePromptAndWithoutOneNobodyIsAsked) {
  // TakeAnswer gives kQueryAll while the test starts from kQueryNone, so the final value proves
  // that the handler passed the prompt's answer on.
  struct TPrompt : TReplacePromptLink {
    TLog& log;
    explicit TPrompt(TLog& log) : log(log) {}
    void Start() override { log.push_back("prompt start"); }
    uint16_t TakeAnswer() override { return kQueryAll; }
    void Progress(int32_t position, int32_t maximum) override {
      log.push_back("progress " + std::to_string(position) + "/" + std::to_string(maximum));
    }
    void End() override { log.push_back("prompt end"); }
  } prompt(log);
  TMOXFinder& finder = form->MOXFinder1();
  form->Links().ReplacePrompt = &prompt;
  // The finder's handlers are called by hand in the order of a replace run: start, question,
  // progress, end. No text is searched.
  finder.OnStartReplace(&finder);
  uint16_t answer = kQueryNone;
  // Asserted, since the next step calls the handler.
  ASSERT_TRUE(finder.OnQueryReplace);
  finder.OnQueryReplace(&finder, answer);
  finder.OnReplaceProgress(&finder, 3, 10);
  finder.OnEndReplace(&finder);
  EXPECT_EQ(answer, kQueryAll);
  EXPECT_EQ(TakeLog(), (TLog{"prompt start", "progress 3/10", "prompt end"}));

  // The first run left OnQueryReplace set, so starting without a prompt has to take it away again.
  // The handlers called after it must cope with the null link and leave the log empty.
  form->Links().ReplacePrompt = nullptr;
  finder.OnStartReplace(&finder);
  EXPECT_FALSE(finder.OnQueryReplace) << "the finder cancels where it would ask";
  finder.OnReplaceProgress(&finder, 1, 2);
  finder.OnEndReplace(&finder);
  finder.OnLockUpdate(&finder);
  finder.OnUnlockUpdate(&finder);
  EXPECT_TRUE(TakeLog().empty());
}

// Answers the next file dialog with the name, or cancels it for an empty name.
class TFileDialogAnswer {
public:
  // Create it before the call that opens the dialog: that call does not return until the dialog
  // closes, so the answer has to come from a timer tick inside the dialog's own event loop.
  explicit TFileDialogAnswer(std::string name) : name_(std::move(name)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      // Stopped before answering, so each object answers one dialog and no later tick hits it
      // again.
      timer_.stop();
      // Copied while the dialog still exists; the test reads the filters after it has closed.
      nameFilters = dialog->nameFilters();
      if (name_.empty()) {
        dialog->reject();
        return;
      }
      dialog->selectFile(QString::fromStdString(name_));
      // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
      // file dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();
    });
    timer_.start(5);
  }
  QStringList nameFilters;

private:
  std::string name_;
  QTimer timer_;
};

TEST_F(MainFormHandlers, TheShortcutDialogsMapFilesRoundTripAndABadFileIsReported) {
  struct TManager : TShortCutDialogLink {
    TShortCutData data;
    // Counts the maps handed to the dialog, so a load that failed or was cancelled can be told
    // from one that set the same data again.
    int sets = 0;
    TShortCutData Data() const override { return data; }
    void SetData(const TShortCutData& value) override {
      data = value;
      ++sets;
    }
  } manager;
  form->Links().ShortCutDialog = &manager;
  manager.data.AddShortCut(33270, 0x78);
  manager.data.AddShortCut(1, 0x4050);
  const std::string saved = (handlertest::TestFolder() / "keys.map").string();
  {
    TFileDialogAnswer answer(saved);
    form->ShortCutDialog1SaveFile(nullptr);
    ASSERT_EQ(answer.nameFilters.size(), 1);
    EXPECT_TRUE(answer.nameFilters[0].startsWith(QStringLiteral("ショートカット設定ファイル")));
    EXPECT_TRUE(answer.nameFilters[0].endsWith(QStringLiteral("(*.map)")));
  }
  ASSERT_TRUE(std::filesystem::exists(saved));

  // The copy is taken before the map is cleared, so the entries compared below can only have come
  // from the file.
  const TShortCutData expected = manager.data;
  manager.data.Clear();
  {
    TFileDialogAnswer answer(saved);
    form->ShortCutDialog1LoadFile(nullptr);
  }
  EXPECT_EQ(manager.sets, 1);
  EXPECT_EQ(manager.data.GetData(), expected.GetData());

  const std::string oversized = (handlertest::TestFolder() / "big.map").string();
  // 4 * 1024 * 1024 makes 4194304 bytes of "x", which the load must refuse: SetData is not called
  // again, and one message naming the file reaches OnException.
  handlertest::WriteWholeFile(oversized, std::string(4 * 1024 * 1024, 'x'));
  std::vector<std::string> failures;
  Application().OnException = [&](const std::string& message) { failures.push_back(message); };
  {
    TFileDialogAnswer answer(oversized);
    form->ShortCutDialog1LoadFile(nullptr);
  }
  // The handler holds a reference to the local failures list, so it is removed as soon as the load
  // is over.
  Application().OnException = nullptr;
  EXPECT_EQ(manager.sets, 1) << "the dialog keeps its map";
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("big.map"), std::string::npos) << failures[0];

  {
    // An empty name rejects the dialog, and a cancelled load must leave the count at 1.
    TFileDialogAnswer cancel("");
    form->ShortCutDialog1LoadFile(nullptr);
  }
  EXPECT_EQ(manager.sets, 1);
  form->Links().ShortCutDialog = nullptr;
}

}  // namespace
}  // namespace qm
