// The editors of the CGI parameters, environment variables and cookies work on the global stores
// through the property list: adding, the three kinds of parameter values, deleting, the shared
// split, the histories, and an edit in progress that is written into its own entry before the
// frame changes the store.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/options/WindowOption.h"
#include "ide/envsrv/EnvSrvWizDialog.h"
#include "ide/runset/CGIParamFrame.h"
#include "ide/runset/CookieFrame.h"
#include "ide/runset/EnvFrame.h"
#include "ide/runset/EnvWizardDialog.h"
#include "ide/runset/MemoDialog.h"
#include "platform/gui/Action.h"
#include "tests/ide/commands/EditCommandsModal.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CustomPropEdit.h"
#include "ui/ROComboBox.h"

namespace qm::test {
namespace {

// Creates the global stores and histories anew for each test, and a host widget that owns the
// frames under test.
class RunSettingFrames : public testing::Test {
protected:
  void SetUp() override {
    CreateGlobalObjects();
    CreateHistories();
    // The split position is a global that frames read and write. It is set here for a known start
    // and again in TearDown for the tests that follow.
    InOptWindowSeparater = 100;
    host = std::make_unique<QWidget>();
    host->resize(480, 320);
  }
  void TearDown() override {
    // Deletes the frames along with their parent while the stores they refer to still exist;
    // freeing the stores first would leave the frames with dangling references.
    host.reset();
    FreeHistories();
    FreeGlobalObjects();
    InOptWindowSeparater = 100;
  }

  // Builds a frame on the given store and shows it. The host owns the frame through Qt's parent
  // link, so the reference is good until the host is reset and must not be deleted by the test.
  template <class Frame, class Store>
  Frame& Make(Store& store) {
    auto* frame = new Frame(host.get(), store);
    frame->setGeometry(0, 0, 480, 320);
    frame->show();
    // Frame and host both have to be shown, because a frame that is not visible keeps its add
    // action disabled.
    host->show();
    return *frame;
  }
  // Update runs first, so that the enabled state is worked out from the present name, selection
  // and store and not left from an earlier call.
  static bool Enabled(TCustomAction& action) {
    action.Update();
    return action.Enabled();
  }
  // Puts text into the value editor without ending the edit. The store keeps its old value until
  // EndEdit or one of the frame's actions writes it.
  static void Type(TPropListFrame& frame, const std::string& text) {
    frame.PropList().PropEdit()->SetText(text);
  }
  static void SetName(TPropListFrame& frame, const std::string& name) {
    frame.NameBox().setEditText(QString::fromStdString(name));
  }
  // Lists the store as "key=value" in its own order, so one comparison covers names, values and
  // sorting.
  static std::vector<std::string> Entries(const TNameValueStore& store) {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < store.Count(); ++i) entries.push_back(store.Keys(i) + "=" + store.Values(i));
    return entries;
  }
  // Gives the text the list shows for a row, which for a multi-line parameter is a mark and not
  // the value itself.
  static std::string Cell(TPropListFrame& frame, int32_t index) {
    TPropItem item;
    frame.PropList().GetItem(index, item);
    return item.Value;
  }

  std::unique_ptr<QWidget> host;
};

TEST_F(RunSettingFrames, AddIsEnabledOnlyForANameNotInTheStoreYet) {
  EnvVariables->Add("PATH_INFO", "/x");
  CookieList->Add("id", "7");
  CGIParams->AddParam("q");
  TEnvFrame& env = Make<TEnvFrame>(*EnvVariables);
  TCookieFrame& cookies = Make<TCookieFrame>(*CookieList);
  TCGIParamFrame& params = Make<TCGIParamFrame>(*CGIParams);
  struct Row {
    TPropListFrame* frame;
    const char* name;
    bool enabled;
  };
  // "path_info" can be added beside "PATH_INFO", so names are compared with regard to case. An
  // empty name is refused in any event.
  const Row rows[] = {{&env, "", false},   {&env, "PATH_INFO", false}, {&env, "path_info", true},
                      {&cookies, "id", false}, {&cookies, "名前", true}, {&params, "q", false},
                      {&params, "q2", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.frame->objectName().toStdString()) + " '" + row.name + "'");
    SetName(*row.frame, row.name);
    EXPECT_EQ(Enabled(row.frame->AddAction()), row.enabled);
  }
  // "NEW" is not in the store, so being hidden is the only thing left that can disable the action.
  host->hide();
  SetName(env, "NEW");
  EXPECT_FALSE(Enabled(env.AddAction())) << "a hidden frame adds nothing";
}

TEST_F(RunSettingFrames, EnterInTheNameBoxAddsTheNameSelectsItsRowAndKeepsItInTheHistory) {
  EnvVariables->Add("A", "1");
  EnvVariables->Add("C", "3");
  EnvVariablesHistory->Add("OLD");
  TEnvFrame& env = Make<TEnvFrame>(*EnvVariables);
  EXPECT_EQ(env.PropList().ItemIndex(), 0);
  EXPECT_EQ(env.NameBox().currentText().toStdString(), "A");
  // The box lists the one name from the history, not the two in the store; the "A" in its edit
  // field comes from the selected row.
  EXPECT_EQ(env.NameBox().count(), 1);
  SetName(env, "B");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(env.NameBox().lineEdit(), &enter);
  // An accepted key is not passed on to the parent widgets, where Enter could set off something
  // else.
  EXPECT_TRUE(enter.isAccepted());
  // B lands between A and C with an empty value, at index 1, which is also the row selected below.
  EXPECT_EQ(Entries(*EnvVariables), (std::vector<std::string>{"A=1", "B=", "C=3"}));
  EXPECT_EQ(env.PropList().ItemCount(), 3);
  EXPECT_EQ(env.PropList().ItemIndex(), 1);
  EXPECT_EQ(env.NameBox().currentText().toStdString(), "B");
  // The newest name comes first and the older one is kept behind it.
  EXPECT_EQ(EnvVariablesHistory->Lines(), (std::vector<std::string>{"B", "OLD"}));
  ASSERT_EQ(env.NameBox().count(), 2);
  EXPECT_EQ(env.NameBox().itemText(0).toStdString(), "B");
  // The name still stands in the box but is now in the store, so it cannot be added twice.
  EXPECT_FALSE(Enabled(env.AddAction()));
}

TEST_F(RunSettingFrames, AFinishedEditStoresTheValueAndKeepsItInTheValueHistory) {
  CookieList->Add("id", "7");
  CookieValueHistory->Add("earlier");
  TCookieFrame& cookies = Make<TCookieFrame>(*CookieList);
  TCustomPropEdit& editor = *cookies.PropList().PropEdit();
  EXPECT_EQ(editor.EditStyle(), TPropEditStyle::DropDown);
  Type(cookies, "値 ＝ 8");
  EXPECT_EQ(CookieList->Values(0), "7") << "nothing is written while the edit goes on";
  // Ending the edit does both: it writes the value to the store and puts it at the front of the
  // value history.
  EXPECT_TRUE(cookies.EndEdit());
  EXPECT_EQ(CookieList->Values(0), "値 ＝ 8");
  EXPECT_EQ(CookieValueHistory->Lines(), (std::vector<std::string>{"値 ＝ 8", "earlier"}));
  // The row shown afresh offers the history in its drop-down list.
  cookies.PropList().UpdateView();
  ASSERT_EQ(editor.ComboBox()->count(), 2);
  EXPECT_EQ(editor.ComboBox()->itemText(1).toStdString(), "earlier");
}

TEST_F(RunSettingFrames, AnEditInProgressLandsInItsOwnEntryBeforeTheFrameChangesTheStore) {
  // The gaps between the letters leave room to add a name in front of a chosen row.
  for (const char* name : {"a", "c", "e", "g"}) EnvVariables->Add(name, std::string("was ") + name);
  TEnvFrame& env = Make<TEnvFrame>(*EnvVariables);
  // An added name sorts before the row being edited and moves it down.
  env.PropList().SetItemIndex(1);
  Type(env, "typed c");
  // "b" will take index 1, where "c" is being edited, and push "c" to index 2.
  SetName(env, "b");
  ASSERT_TRUE(Enabled(env.AddAction()));
  env.AddAction().Execute();
  // The typed text is with "c" and "b" is empty. Had the name been added first, the text would
  // have gone by row number into "b".
  EXPECT_EQ(Entries(*EnvVariables), (std::vector<std::string>{"a=was a", "b=", "c=typed c", "e=was e", "g=was g"}));
  // Deleting the row being edited leaves the others as they were.
  env.PropList().SetItemIndex(3);
  // Row 3 is now "e", after a, b and c.
  Type(env, "typed e");
  ASSERT_TRUE(Enabled(env.DeleteAction()));
  env.DeleteAction().Execute();
  EXPECT_EQ(Entries(*EnvVariables), (std::vector<std::string>{"a=was a", "b=", "c=typed c", "g=was g"}));
  // Index 3 now belongs to "g", which must show its own value and not the text typed for the
  // deleted row.
  EXPECT_EQ(env.PropList().ItemIndex(), 3);
  EXPECT_EQ(env.PropList().EditText(), "was g");
  // The wizard's names come after the edit in progress is written.
  env.PropList().SetItemIndex(0);
  Type(env, "typed a");
  // The dialog blocks the action until it closes, so the second function works it from inside: the
  // first box selects the five session names and Button1 confirms.
  AnswerModal<TEnvWizardDialog>([&] { env.WizardAction().Execute(); },
                                [](TEnvWizardDialog& dialog) {
                                  dialog.CheckBox1->click();
                                  dialog.Button1->click();
                                });
  // Capital letters sort before small ones, so the five new names stand in front. "a" moved from
  // row 0 to row 5 and still got its typed value.
  EXPECT_EQ(Entries(*EnvVariables),
            (std::vector<std::string>{"CONTENT_LENGTH=", "CONTENT_TYPE=", "HTTP_COOKIE=", "QUERY_STRING=",
                                      "REQUEST_METHOD=", "a=typed a", "b=", "c=typed c", "g=was g"}));
}

TEST_F(RunSettingFrames, FetchingFromAServerWritesTheEditInProgressFirstAndACancelChangesNothingElse) {
  EnvVariables->Add("A", "1");
  EnvVariables->Add("B", "2");
  TEnvFrame& env = Make<TEnvFrame>(*EnvVariables);
  env.PropList().SetItemIndex(1);
  Type(env, "typed");
  ASSERT_TRUE(Enabled(env.ServerWizardAction()));
  // The edit is written before the dialog opens, so cancelling does not take it back; apart from
  // that, store and selected row stay the same.
  AnswerModal<TEnvSrvWizDialog>([&] { env.ServerWizardAction().Execute(); },
                                [](TEnvSrvWizDialog& dialog) { dialog.CancelButton->click(); });
  EXPECT_EQ(Entries(*EnvVariables), (std::vector<std::string>{"A=1", "B=typed"}));
  EXPECT_EQ(env.PropList().ItemIndex(), 1);
}

TEST_F(RunSettingFrames, TheWizardAddsOnlyNamesNotPresentInOneChange) {
  EnvVariables->Add("QUERY_STRING", "kept=1");
  TEnvFrame& env = Make<TEnvFrame>(*EnvVariables);
  int changes = 0;
  // A local struct cannot use the test's local variables, so it counts through a pointer.
  struct Counter : TObject {
    int* count;
    void Changed(TObject*) { ++*count; }
  } counter;
  counter.count = &changes;
  // The store outlives the local counter, so the same event has to be removed again before the
  // test ends.
  EnvVariables->AddNotifyEvent(TNotifyEvent::Of<&Counter::Changed>(&counter));
  env.AddNames({"AUTH_TYPE", "QUERY_STRING", "SERVER_NAME"});
  EnvVariables->RemoveNotifyEvent(TNotifyEvent::Of<&Counter::Changed>(&counter));
  // Two names are added but only one change is reported, so listeners refresh once for the whole
  // batch.
  EXPECT_EQ(changes, 1);
  // QUERY_STRING was present already and keeps its value; it is not emptied by being named again.
  EXPECT_EQ(Entries(*EnvVariables), (std::vector<std::string>{"AUTH_TYPE=", "QUERY_STRING=kept=1", "SERVER_NAME="}));
  EXPECT_EQ(env.PropList().ItemCount(), 3);
}

TEST_F(RunSettingFrames, DeletingTheLastRowSelectsTheNewLastAndDeleteAllEmptiesTheStore) {
  for (const char* name : {"a", "b", "c"}) CookieList->Add(name, "v");
  TCookieFrame& cookies = Make<TCookieFrame>(*CookieList);
  cookies.PropList().SetItemIndex(2);
  cookies.DeleteAction().Execute();
  // Row 2 is gone and the last remaining row is 1, so the selection steps back instead of pointing
  // past the end.
  EXPECT_EQ(cookies.PropList().ItemIndex(), 1);
  EXPECT_EQ(cookies.NameBox().currentText().toStdString(), "b");
  EXPECT_EQ(cookies.DeleteAction().ShortCut(), VK_DELETE);
  ASSERT_TRUE(Enabled(cookies.DeleteAllAction()));
  cookies.DeleteAllAction().Execute();
  EXPECT_EQ(CookieList->Count(), 0);
  EXPECT_EQ(cookies.PropList().ItemCount(), 0);
  // An empty list has no selected row, shown as -1, and both delete actions are disabled with it.
  EXPECT_EQ(cookies.PropList().ItemIndex(), -1);
  EXPECT_FALSE(Enabled(cookies.DeleteAction()));
  EXPECT_FALSE(Enabled(cookies.DeleteAllAction()));
  EXPECT_EQ(cookies.NameBox().currentText().toStdString(), "");
}

TEST_F(RunSettingFrames, DelInTheValueEditorDeletesACharacterNotTheRow) {
  CookieList->Add("a", "xy");
  CookieList->Add("b", "v");
  TCookieFrame& cookies = Make<TCookieFrame>(*CookieList);
  // Qt gives keyboard focus only within the active window; without this focusWidget would be null.
  QApplication::setActiveWindow(host.get());
  cookies.PropList().setFocus();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // Focus set on the list ends up inside its value editor, so the key below goes where a user's
  // typing would.
  ASSERT_TRUE(cookies.PropList().PropEdit()->isAncestorOf(focus));
  // The focused widget may be the combo box or the line edit itself, so both cases lead to the
  // line edit.
  auto* combo = qobject_cast<QComboBox*>(focus);
  QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(focus);
  ASSERT_NE(edit, nullptr);
  // With the cursor in front of "xy", Delete removes the x and leaves "y".
  edit->setCursorPosition(0);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(focus, &del);
  // Delete is also the shortcut of the row's delete action, so both rows still being there shows
  // that the editor got the key.
  EXPECT_EQ(CookieList->Count(), 2);
  EXPECT_EQ(cookies.PropList().EditText(), "y");
}

TEST_F(RunSettingFrames, TheStoreChangingElsewhereIsShownAtOnce) {
  TCookieFrame& cookies = Make<TCookieFrame>(*CookieList);
  EXPECT_EQ(cookies.PropList().ItemCount(), 0);
  // The store is changed directly, without calling the frame. The path part is an attribute of the
  // cookie, so only one row appears.
  CookieList->ApplySetCookie("session=abc; path=/");
  EXPECT_EQ(cookies.PropList().ItemCount(), 1);
  EXPECT_EQ(Cell(cookies, 0), "abc");
}

TEST_F(RunSettingFrames, AMultiLineParameterShowsAMarkAndIsEditedInTheMemo) {
  TCGIParamFrame& params = Make<TCGIParamFrame>(*CGIParams);
  // The chosen style applies to the parameters added from now on, and choosing it unchecks the
  // single-line item.
  params.StyleItem(TCGIParamStyle::psMultiLine).trigger();
  EXPECT_EQ(params.AddStyle(), TCGIParamStyle::psMultiLine);
  EXPECT_FALSE(params.StyleItem(TCGIParamStyle::psSingleLine).isChecked());
  SetName(params, "body");
  params.AddAction().Execute();
  ASSERT_EQ(CGIParams->Count(), 1);
  EXPECT_EQ(CGIParams->Items(0).Style(), TCGIParamStyle::psMultiLine);
  // An empty text shows one mark and a filled one another; the value itself does not appear in the
  // row.
  EXPECT_EQ(Cell(params, 0), "(なし)");
  TCustomPropEdit& editor = *params.PropList().PropEdit();
  EXPECT_EQ(editor.EditStyle(), TPropEditStyle::Refer);
  EXPECT_TRUE(editor.ReadOnly());
  // Calls the handler for row 0 directly, which opens the memo dialog and returns once it is
  // confirmed.
  AnswerModal<TMemoDialog>([&] { params.PropList().OnRefer(params.PropList(), 0); },
                           [](TMemoDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle().toStdString(), "body の設定");
                             dialog.SetText("一行目\n二行目");
                             dialog.Button1->click();
                           });
  EXPECT_EQ(CGIParams->Items(0).Value(), "一行目\n二行目");
  EXPECT_EQ(Cell(params, 0), "(テキスト)");
  EXPECT_EQ(editor.Text(), "(テキスト)");
  // Text from the memo does not go into the history of single lines.
  EXPECT_TRUE(CGILineHistory->Lines().empty());
}

TEST_F(RunSettingFrames, AFileParameterTakesTheFileChosenInTheOpenDialogOrTypedWithoutHistory) {
  const std::filesystem::path file = TestFolder() / "upload データ.txt";
  WriteWholeFile(file, "data");
  TCGIParamFrame& params = Make<TCGIParamFrame>(*CGIParams);
  params.StyleItem(TCGIParamStyle::psFile).trigger();
  SetName(params, "a");
  params.AddAction().Execute();
  ASSERT_EQ(CGIParams->Items(0).Style(), TCGIParamStyle::psFile);
  EXPECT_FALSE(params.PropList().PropEdit()->ReadOnly());
  bool acted = false;
  // OnRefer does not return while the open dialog is up, so a timer running in the dialog's own
  // event loop has to work it.
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Timeouts before the dialog is visible do nothing, and acted keeps the rest from running
    // twice.
    if (acted || !dialog || !dialog->isVisible()) return;
    acted = true;
    // Stopped before accepting, so that no further timeout reaches the dialog while it closes.
    poll.stop();
    dialog->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(dialog)->accept();  // public there, the file dialog's own runs
  });
  poll.start();
  params.PropList().OnRefer(params.PropList(), 0);
  // Tells a dialog that never appeared apart from one that gave back the wrong file.
  ASSERT_TRUE(acted) << "no open dialog came up";
  EXPECT_EQ(CGIParams->Items(0).Value(), file.string());
  EXPECT_EQ(Cell(params, 0), file.string());
  EXPECT_EQ(params.PropList().EditText(), file.string());

  // A path typed by hand is taken as it stands, and neither way of setting a file fills the line
  // history.
  Type(params, "/tmp/typed.txt");
  EXPECT_TRUE(params.EndEdit());
  EXPECT_EQ(CGIParams->Items(0).Value(), "/tmp/typed.txt");
  EXPECT_TRUE(CGILineHistory->Lines().empty());
}

TEST_F(RunSettingFrames, ASingleLineParameterIsTypedInPlaceWithTheLineHistory) {
  TCGIParamFrame& params = Make<TCGIParamFrame>(*CGIParams);
  // Single line is the style in effect before anything is chosen.
  EXPECT_TRUE(params.StyleItem(TCGIParamStyle::psSingleLine).isChecked());
  SetName(params, "q");
  params.AddAction().Execute();
  EXPECT_EQ(CGIParams->Items(0).Style(), TCGIParamStyle::psSingleLine);
  EXPECT_EQ(params.PropList().PropEdit()->EditStyle(), TPropEditStyle::DropDown);
  Type(params, "日本語 & more");
  EXPECT_TRUE(params.EndEdit());
  EXPECT_EQ(CGIParams->Items(0).Value(), "日本語 & more");
  // The value goes to the line history and the parameter's name to a history of its own.
  EXPECT_EQ(CGILineHistory->Lines(), (std::vector<std::string>{"日本語 & more"}));
  EXPECT_EQ(CGIParamHistory->Lines(), (std::vector<std::string>{"q"}));
}

TEST_F(RunSettingFrames, AMovedSplitIsSharedWithTheNextFrameAndSizesTheNameBox) {
  TEnvFrame& env = Make<TEnvFrame>(*EnvVariables);
  EXPECT_EQ(env.Spliter(), 100);
  env.PropList().SetSpliter(160);
  EXPECT_EQ(InOptWindowSeparater, 160);
  // The name box is 2 pixels narrower than the split position: 160 - 2 = 158.
  EXPECT_EQ(env.NameBox().width(), 158);
  TCookieFrame& cookies = Make<TCookieFrame>(*CookieList);
  // A frame made later starts from the shared global, which the first frame changed to 160.
  EXPECT_EQ(cookies.Spliter(), 160);
  int told = 0;
  cookies.OnSpliterChanged = [&](TPropListFrame&) { ++told; };
  cookies.PropList().SetSpliter(120);
  // The callback runs once per move, and the global is updated along with it.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(InOptWindowSeparater, 120);
  // Frames already open do not watch the global, so this one stays at 160 while the global is 120.
  EXPECT_EQ(env.Spliter(), 160) << "another frame follows only through its window";
}

}  // namespace
}  // namespace qm::test
