// The shortcut dialog: capturing keys in the capture control, adding a shortcut another command
// holds, reordering, and Cancel undoing every edit, a loaded file included.
#include "ui/ShortCutDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "tests/gui/QueuedAnswers.h"
#include "tests/ui/FindDialogDriver.h"
#include "ui/KCEdit.h"
#include "ui/ShortCutManagerDialog.h"
#include "ui/ShortCutText.h"

namespace qm {
namespace {

using test::ExecuteWhile;

constexpr TShortCut kCtrlS = scCtrl | 'S';

// One key event as the window system gives it, the modifiers held before it; QTest would add
// presses and releases of the modifiers themselves.
void Press(QWidget& widget, int key, Qt::KeyboardModifiers held = {}) {
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack and
  // its effect can be checked on return.
  QKeyEvent event(QEvent::KeyPress, key, held);
  QApplication::sendEvent(&widget, &event);
}
void Release(QWidget& widget, int key, Qt::KeyboardModifiers held = {}) {
  QKeyEvent event(QEvent::KeyRelease, key, held);
  QApplication::sendEvent(&widget, &event);
}
// The function key codes are consecutive, so F1 + 4 is F5.
constexpr TShortCut kF5 = VK_F1 + 4;

// "表示" with ShowMessage (1, holding Ctrl+S) and ShowProject (2); "編集" with Undo (3).
class ShortCutDialogTest : public testing::Test {
protected:
  // The manager is filled before the form opens, and the order of the calls fixes the positions
  // the tests pick by: category 0 holds commands 1 and 2, category 1 holds command 3.
  void SetUp() override {
    TShortCutManager& manager = dialog.Manager();
    TSCCategory* view = manager.AddCategory("表示");
    Add(view, 1, "ShowMessage", "メッセージウィンドウを表示します")->AddShortCut(kCtrlS);
    Add(view, 2, "ShowProject", "プロジェクトウィンドウを表示します");
    Add(manager.AddCategory("編集"), 3, "Undo", "元に戻します");
  }
  // Returns the new command so that a shortcut can be added in the same expression.
  static TSCCommand* Add(TSCCategory* category, int32_t code, const char* name, const char* description) {
    TSCCommand* command = category->AddCommand(code);
    command->SetName(name);
    command->SetDescription(description);
    return command;
  }
  // The lookup is dereferenced unchecked, so pass only codes registered in SetUp. It is repeated
  // on every call and so reads the manager's present state.
  TSCCommand& Command(int32_t code) { return *dialog.Manager().CommandByCode(code); }
  // The category comes first because the tree lists only the commands of the chosen one. Both
  // arguments are positions, not codes: (1, 0) is Undo, whose code is 3.
  static void PickCommand(TShortCutManagerDialog& form, int category, int command) {
    form.ComboBox1->setCurrentIndex(category);
    form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(command));
  }
  static std::string Shown(const TKCEdit& edit) { return ShortCutToText(edit.Key()); }
  static QStringList Listed(const QTreeWidget& tree) {
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) texts.append(tree.topLevelItem(i)->text(0));
    return texts;
  }

  TShortCutDialog dialog;
};

TEST_F(ShortCutDialogTest, ModifiersAloneShowTheirPartsAndKeepAddDisabledUntilAKeyComes) {
  // The lambda works on the form while it is open, and must end it: Button5 makes the call return
  // true, Button6 false.
  const bool ok = ExecuteWhile<TShortCutManagerDialog>(dialog, [&](TShortCutManagerDialog& form) {
    EXPECT_EQ(form.Caption().toStdString(), "ショートカット設定");
    EXPECT_EQ(Listed(*form.TreeView1), (QStringList{"ShowMessage", "ShowProject"}));
    EXPECT_TRUE(form.Label5->text().isEmpty());
    PickCommand(form, 0, 1);
    EXPECT_EQ(form.Label5->text().toStdString(), "プロジェクトウィンドウを表示します");
    TKCEdit& edit = *form.KCEdit1;
    Press(edit, Qt::Key_Control);
    // The event's modifiers are those held before it, so Shift itself is missing from them and the
    // control has to add it from the key.
    Press(edit, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(Shown(edit), "Ctrl + Shift");
    EXPECT_FALSE(form.AddButton->isEnabled());
    // Releasing a modifier before any key follows the modifiers still held.
    Release(edit, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    // The release event still lists Shift among its modifiers, so the control must take out the
    // key being released to arrive at Ctrl alone.
    EXPECT_EQ(Shown(edit), "Ctrl");
    Press(edit, Qt::Key_Shift, Qt::ControlModifier);
    Press(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(edit), "Ctrl + Shift + F5");
    // After a key the shortcut stays while the modifiers go up.
    Release(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    Release(edit, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    Release(edit, Qt::Key_Control, Qt::ControlModifier);
    // All three keys are up by now, and the captured value must not have followed them down to
    // nothing.
    EXPECT_EQ(edit.Key(), scCtrl | scShift | kF5);
    ASSERT_TRUE(form.AddButton->isEnabled());
    form.AddButton->click();
    EXPECT_EQ(Listed(*form.TreeView2), (QStringList{"Ctrl + Shift + F5"}));
    // The command holds it already: nothing changes.
    form.AddButton->click();
    EXPECT_EQ(Command(2).ShortCutCount(), 1);
    form.Button5->click();
  });
  EXPECT_TRUE(ok);
  // Checked with an assertion because the next line indexes the first shortcut.
  ASSERT_EQ(Command(2).ShortCutCount(), 1);
  EXPECT_EQ(Command(2).ShortCut(0), scCtrl | scShift | kF5);
}

TEST_F(ShortCutDialogTest, EveryKeyIsCapturedTabOnlyUntilAKeyIsAndAltF4DoesNotCloseTheForm) {
  const bool ok = ExecuteWhile<TShortCutManagerDialog>(dialog, [&](TShortCutManagerDialog& form) {
    TKCEdit& edit = *form.KCEdit1;
    edit.setFocus();
    // Tab, Escape and Return normally move the focus, cancel or accept in a Qt dialog. The control
    // has to take them first for them to be usable as shortcuts.
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.Key(), VK_TAB);
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.Key(), VK_ESCAPE);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.Key(), VK_RETURN);
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.Key(), VK_RETURN) << "Tab moves on once a key is captured";
    // Alt is pressed without a release, so F4 arrives while it is held, as it would from a
    // keyboard.
    QTest::keyPress(&edit, Qt::Key_Alt);
    QTest::keyClick(&edit, Qt::Key_F4, Qt::AltModifier);
    // 0x8000 is the Alt flag and 0x73 the code of F4.
    EXPECT_EQ(edit.Key(), 0x8073);
    EXPECT_EQ(Shown(edit), "Alt + F4");
    EXPECT_TRUE(form.isVisible());
    // The form still has no result, so Alt + F4 was captured and not also handled as a request to
    // close.
    EXPECT_EQ(form.ModalResult(), TModalResult::mrNone);
    // In read-only mode a key press must leave the captured shortcut as it was.
    edit.SetReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.Key(), 0x8073);
    form.Button6->click();
  });
  EXPECT_FALSE(ok);
}

TEST_F(ShortCutDialogTest, AShortCutAnotherCommandHoldsMovesOnlyWhenTheQuestionIsAnsweredOk) {
  // Cancel has to come first: both passes share one manager, and after Ok the shortcut belongs to
  // command 3, so there would be no conflict left to ask about.
  for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
    SCOPED_TRACE(answer);
    // The answer is queued before the form opens, because the question blocks inside the click on
    // AddButton. A new queue per pass keeps the count of questions at one.
    test::TQueuedAnswers answers({answer});
    const bool ok = ExecuteWhile<TShortCutManagerDialog>(dialog, [&](TShortCutManagerDialog& form) {
      PickCommand(form, 1, 0);
      form.KCEdit1->SetKey(kCtrlS);
      form.AddButton->click();
      EXPECT_EQ(Listed(*form.TreeView2), answer == QMessageBox::Ok ? QStringList{"Ctrl + S"} : QStringList{});
      // Both passes confirm the form itself, so the counts below depend only on the answer to the
      // question.
      form.Button5->click();
    });
    EXPECT_TRUE(ok);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "ショートカット Ctrl + S はすでに使われています。設定を置き換えますか？");
    EXPECT_EQ(Command(1).ShortCutCount(), answer == QMessageBox::Ok ? 0 : 1);
    EXPECT_EQ(Command(3).ShortCutCount(), answer == QMessageBox::Ok ? 1 : 0);
  }
}

TEST_F(ShortCutDialogTest, UpAndDownMoveTheSelectedShortCutAndKeepItSelected) {
  Command(2).AddShortCut(kF5);
  Command(2).AddShortCut(VK_F1);
  Command(2).AddShortCut(scAlt | 'P');
  const bool ok = ExecuteWhile<TShortCutManagerDialog>(dialog, [&](TShortCutManagerDialog& form) {
    PickCommand(form, 0, 1);
    // With a command chosen but no shortcut selected, there is nothing to move or delete.
    EXPECT_FALSE(form.UpButton->isEnabled());
    EXPECT_FALSE(form.DeleteButton->isEnabled());
    form.TreeView2->setCurrentItem(form.TreeView2->topLevelItem(0));
    EXPECT_FALSE(form.UpButton->isEnabled());
    // From F5, F1, Alt + P the first click gives F1, F5, Alt + P and the second F1, Alt + P, F5.
    // The second moves F5 again only because the selection follows the moved entry.
    form.DownButton->click();
    form.DownButton->click();
    EXPECT_EQ(Listed(*form.TreeView2), (QStringList{"F1", "Alt + P", "F5"}));
    EXPECT_EQ(form.TreeView2->currentItem()->text(0), "F5");
    EXPECT_FALSE(form.DownButton->isEnabled());
    form.UpButton->click();
    EXPECT_EQ(Listed(*form.TreeView2), (QStringList{"F1", "F5", "Alt + P"}));
    // F5 is still selected after moving up, so it is the one deleted.
    form.DeleteButton->click();
    EXPECT_EQ(Listed(*form.TreeView2), (QStringList{"F1", "Alt + P"}));
    form.Button5->click();
  });
  EXPECT_TRUE(ok);
  ASSERT_EQ(Command(2).ShortCutCount(), 2);
  EXPECT_EQ(Command(2).ShortCut(0), VK_F1);
  EXPECT_EQ(Command(2).ShortCut(1), scAlt | 'P');
}

// The owner's file event stands for a loaded ".map": it replaces the catalogue's map.
struct ShortCutDialogFileLoader : TObject {
  // Must be set before the event can fire, as Load uses it unchecked; the loader does not own the
  // dialog.
  TShortCutDialog* dialog = nullptr;
  int loads = 0;
  // The loaded data names only command 3, so replacing the map gives it F5 and also takes Ctrl+S
  // from command 1.
  void Load(TObject* /*sender*/) {
    ++loads;
    TShortCutData data;
    data.AddShortCut(3, kF5);
    dialog->Manager().LoadFromData(data);
  }
};

TEST_F(ShortCutDialogTest, CancelUndoesEditsAndALoadedFileWhileOkKeepsThem) {
  ShortCutDialogFileLoader loader;
  loader.dialog = &dialog;
  // The loader is bound by address and must stay alive for as long as the form can raise the
  // event.
  dialog.OnLoadFile = TShortCutDialog::TNotifyEvent::Of<&ShortCutDialogFileLoader::Load>(&loader);
  // The cancelled pass runs first and must put Ctrl+S back, since the second pass starts from the
  // same manager.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    const bool ok = ExecuteWhile<TShortCutManagerDialog>(dialog, [&](TShortCutManagerDialog& form) {
      // Only OnLoadFile has been assigned: the load button is enabled below while the save button
      // is not.
      EXPECT_FALSE(form.SaveFileButton->isEnabled());
      PickCommand(form, 0, 0);
      form.ClearButton->click();
      EXPECT_TRUE(Listed(*form.TreeView2).isEmpty());
      PickCommand(form, 1, 0);
      ASSERT_TRUE(form.LoadFileButton->isEnabled());
      form.LoadFileButton->click();
      // The open form shows the loaded map at once.
      EXPECT_EQ(Listed(*form.TreeView2), (QStringList{"F5"}));
      (confirm ? form.Button5 : form.Button6)->click();
    });
    EXPECT_EQ(ok, confirm);
    // After Ok command 1 is empty and command 3 holds F5; after Cancel command 1 has its shortcut
    // again and command 3 has none.
    EXPECT_EQ(Command(1).ShortCutCount(), confirm ? 0 : 1);
    EXPECT_EQ(Command(3).ShortCutCount(), confirm ? 1 : 0);
  }
  // The handler ran in the cancelled pass too, so that load was really made and then undone.
  EXPECT_EQ(loader.loads, 2);
}

}  // namespace
}  // namespace qm
