/*
 * Opens the real Qt file dialogs of the open and save components and checks what they show and
 * what the components hold afterwards. A test sets up a component and passes ExecuteWhile a
 * callback, which runs inside the modal loop, finds the dialog's widgets by object name, works
 * them and ends the dialog. Execute's result then comes back, and the test reads the files, filter
 * index and code index from the component. The filter index counts from 1, whereas the list of
 * codes and Qt's combo boxes count from 0.
 */
#include "ui/CoolDialog.h"
#include "ui/MOXDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "resources/FileDialogTexts.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/FindDialogDriver.h"

namespace qm {
namespace {

using test::Items;

// Runs a component's Execute while a timer waits for Qt's file dialog to show, then lets act
// look at it and end it. A dialog that act leaves open is cancelled, so a test never hangs.
template <class Dialog>
bool ExecuteWhile(Dialog& component, const std::function<void(QFileDialog&)>& act) {
  // Shared with the timer's lambda: it keeps act to a single run and shows afterwards that the
  // dialog did appear.
  bool acted = false;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The cast gives null for another modal widget or for none, and the timer then simply tries
    // again at its next tick.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (acted || !dialog || !dialog->isVisible()) return;
    // The flag is set and the timer stopped before act runs, because act may spin the event loop
    // itself, as the test of the chosen files does, and a tick in there would call it again.
    acted = true;
    poll.stop();
    act(*dialog);
    // This also catches an act whose ASSERT failed: such an ASSERT returns from the callback only,
    // before it reached its own reject.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->reject();
    }
  });
  // Started before Execute, which does not return until the dialog has ended.
  poll.start();
  const bool result = component.Execute();
  // Fails when Execute came back without a visible file dialog, as the checks inside act never ran
  // then.
  EXPECT_TRUE(acted);
  return result;
}

// Null when the dialog has no such child, which tests use to show that a row is absent. The names
// beginning with "file" belong to Qt's own dialog, ExtList and ExtText to the added row.
QComboBox* Combo(QFileDialog& dialog, const char* name) {
  return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
}

QLabel* Label(QFileDialog& dialog, const char* name) { return dialog.findChild<QLabel*>(QString::fromLatin1(name)); }

std::vector<std::string> OpenCodes() { return {kTextOpenCharCodes.begin(), kTextOpenCharCodes.end()}; }

// Six pairs of description and patterns, so valid filter indexes run from 1 to 6; index 3 is the
// *.pm entry, row 2 of the combo box.
constexpr const char* kSourceFilter =
    "ソース&モジュール (*.pl;*.pm)|*.pl;*.pm|ソースファイル (*.pl)|*.pl|モジュールファイル (*.pm)|*.pm|"
    "CGI ファイル (*.cgi)|*.cgi|HTMLファイル (*.html;*.htm)|*.html;*.htm|全てのファイル (*.*)|*.*";

// The main window's open dialog, as its settings make it.
struct MainOpenDialog : TMOXOpenDialog {
  // Leaves the filter and the code index to the tests, which set them where they matter.
  MainOpenDialog() {
    SetDefaultExt("pl");
    SetOptions(TOpenOption::HideReadOnly | TOpenOption::ShowHelp | TOpenOption::AllowMultiSelect |
               TOpenOption::FileMustExist | TOpenOption::EnableSizing);
    SetHelpContext(2101);
    SetExtList(OpenCodes());
    SetExtText(kTextCharCodeRowCaption);
  }
};

TEST(FileDialogTest, TheCodeRowLinesUpUnderTheFileTypeRow) {
  MainOpenDialog component;
  component.SetFilter(kSourceFilter);
  ExecuteWhile(component, [](QFileDialog& dialog) {
    const QComboBox* typeCombo = Combo(dialog, "fileTypeCombo");
    const QComboBox* codeCombo = Combo(dialog, "ExtList");
    const QLabel* typeLabel = Label(dialog, "fileTypeLabel");
    const QLabel* codeLabel = Label(dialog, "ExtText");
    ASSERT_TRUE(typeCombo && codeCombo && typeLabel && codeLabel);
    EXPECT_EQ(codeLabel->text(), QString::fromUtf8("文字コード"));
    // Joined into one string, so a failure prints the whole list in order.
    EXPECT_EQ(Items(*codeCombo).join(u','), QString::fromUtf8("自動判定,SJIS,JIS,EUC,UTF16LE,UTF16BE,UTF8,UTF8N"));
    EXPECT_TRUE(codeCombo->isVisible());
    // The added row may start no higher than the file type box ends, and shares its left edge and
    // width.
    EXPECT_GE(codeCombo->geometry().top(), typeCombo->geometry().bottom());
    EXPECT_EQ(codeCombo->geometry().left(), typeCombo->geometry().left());
    EXPECT_EQ(codeCombo->geometry().width(), typeCombo->geometry().width());
    EXPECT_EQ(codeLabel->geometry().left(), typeLabel->geometry().left());
    // The two comparisons together say that label and box overlap in height, so they stand on one
    // row, without fixing the exact pixels.
    EXPECT_LT(codeLabel->geometry().top(), codeCombo->geometry().bottom());
    EXPECT_GT(codeLabel->geometry().bottom(), codeCombo->geometry().top());
    dialog.reject();
  });
}

// The dialog is cancelled in each row, and yet the entry left chosen in the list comes back in
// ExtIndex.
TEST(FileDialogTest, ExtIndexComesBackAsTheEntryLeftChosen) {
  struct Row {
    const char* name;
    int32_t shown;
    // The marker is -2 because -1 is itself an index a combo box can have, meaning no entry.
    int chooseInDialog;  // -2 leaves the list untouched
    int32_t shownInList;
    int32_t returned;
  };
  // The list has eight codes, 0 to 7, so 8 is the first index past its end. An index outside the
  // list shows nothing and comes back as -1, not as the number that was set.
  const Row rows[] = {
      {"untouched, the shown entry", 3, -2, 3, 3},
      {"the first entry, automatic detection", 0, -2, 0, 0},
      {"past the list shows none and gives none", 8, -2, -1, -1},
      {"below the list shows none", -1, -2, -1, -1},
      {"the user's choice", 0, 6, 0, 6},
      {"a choice made after none was shown", 42, 2, -1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MainOpenDialog component;
    component.SetExtIndex(row.shown);
    const bool ok = ExecuteWhile(component, [&](QFileDialog& dialog) {
      QComboBox* codes = Combo(dialog, "ExtList");
      ASSERT_NE(codes, nullptr);
      EXPECT_EQ(codes->currentIndex(), row.shownInList);
      if (row.chooseInDialog != -2) codes->setCurrentIndex(row.chooseInDialog);
      dialog.reject();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(component.ExtIndex(), row.returned);
  }
}

TEST(FileDialogTest, OkGivesTheFilesTheFilterAndTheCodeChosen) {
  const auto folder = test::TestFolder() / "open-ok";
  std::filesystem::create_directories(folder);
  test::WriteWholeFile(folder / "a.pl", "1;\n");
  test::WriteWholeFile(folder / "b b.pm", "1;\n");
  MainOpenDialog component;
  component.SetFilter(kSourceFilter);
  // Counted from 1, so the dialog must open on row 2 of the combo box.
  component.SetFilterIndex(3);
  component.SetInitialDir(folder.string());
  const bool ok = ExecuteWhile(component, [](QFileDialog& dialog) {
    QComboBox* types = Combo(dialog, "fileTypeCombo");
    QComboBox* codes = Combo(dialog, "ExtList");
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(types && codes && name);
    // The descriptions show as the filter's names; their patterns stay behind them.
    EXPECT_EQ(Items(*types).join(u'|'),
              QString::fromUtf8("ソース&モジュール (*.pl;*.pm)|ソースファイル (*.pl)|モジュールファイル (*.pm)|"
                                "CGI ファイル (*.cgi)|HTMLファイル (*.html;*.htm)|全てのファイル (*.*)"));
    EXPECT_EQ(types->currentIndex(), 2);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    types->setCurrentIndex(5);
    // Setting the index from code does not emit activated, which QComboBox sends for a user's
    // choice, so the test emits it to have the dialog apply the new filter.
    emit types->activated(5);  // as a choice by the user
    codes->setCurrentIndex(4);
    // Qt reads the folder in the background and selects typed names once it lists them.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    // Both files have to be listed before their names are typed.
    EXPECT_TRUE(test::RunLoopUntil([&] { return list->model()->rowCount(list->rootIndex()) == 2; }));
    // The quotes separate the names, one of which contains a space. The order typed is the order
    // expected in Files, and its first entry is also FileName.
    name->setText(QStringLiteral("\"b b.pm\" \"a.pl\""));
    static_cast<QDialog&>(dialog).accept();  // public there, QFileDialog's own runs
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(component.Files(), (std::vector<std::string>{(folder / "b b.pm").string(), (folder / "a.pl").string()}));
  EXPECT_EQ(component.FileName(), (folder / "b b.pm").string());
  // Row 5 of the combo box is entry 6 of the filter.
  EXPECT_EQ(component.FilterIndex(), 6);
  EXPECT_EQ(component.ExtIndex(), 4);
}

TEST(FileDialogTest, TheHelpOptionGivesTheDialogAHelpButton) {
  struct Row {
    const char* name;
    TOpenOptions options;
    bool help;
  };
  const Row rows[] = {{"with the option", TOpenOption::ShowHelp | TOpenOption::HideReadOnly, true},
                      {"without it", TOpenOption::HideReadOnly, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TCoolSaveDialog component;
    component.SetOptions(row.options);
    component.SetHelpContext(2102);
    EXPECT_FALSE(ExecuteWhile(component, [&](QFileDialog& dialog) {
      auto* button = dialog.findChild<QPushButton*>(QStringLiteral("HelpButton"));
      EXPECT_EQ(button != nullptr, row.help);
      if (button) {
        EXPECT_EQ(button->text().toStdString(), "ヘルプ(&H)");
        EXPECT_TRUE(button->isVisible());
        // The focus chain is a ring, so the widget before the dialog itself is the last one
        // reached by Tab.
        EXPECT_EQ(dialog.previousInFocusChain(), button) << "last in the tab order";
      }
      dialog.reject();
    }));
  }
}

TEST(FileDialogTest, AFilterIndexOutsideTheListOpensAtTheFirstEntryAndCancelKeepsIt) {
  // 0 and 7 lie just outside the six entries and -3 far below them.
  for (const int32_t index : {0, 7, -3}) {
    SCOPED_TRACE(index);
    TCoolOpenDialog component;
    component.SetFilter(kSourceFilter);
    component.SetFilterIndex(index);
    EXPECT_FALSE(ExecuteWhile(component, [](QFileDialog& dialog) {
      ASSERT_NE(Combo(dialog, "fileTypeCombo"), nullptr);
      EXPECT_EQ(Combo(dialog, "fileTypeCombo")->currentIndex(), 0);
      // This component has no list of codes set, so its dialog gets no added row.
      EXPECT_EQ(Combo(dialog, "ExtList"), nullptr);
      dialog.reject();
    }));
    // Opening at the first entry is only how the dialog shows it: after a cancel the component
    // still holds the index it was given, not 1.
    EXPECT_EQ(component.FilterIndex(), index);
  }
}

TEST(FileDialogTest, TheSaveDialogAddsTheDefaultExtensionAndGivesTheCode) {
  const auto folder = test::TestFolder() / "save";
  std::filesystem::create_directories(folder);
  TMOXSaveDialog component;
  component.SetDefaultExt("pl");
  component.SetOptions(TOpenOption::OverwritePrompt | TOpenOption::HideReadOnly | TOpenOption::ShowHelp |
                       TOpenOption::EnableSizing);
  component.SetExtList({kTextSaveCharCodes.begin(), kTextSaveCharCodes.end()});
  component.SetExtText(kTextCharCodeRowCaption);
  component.SetFilter(kSourceFilter);
  // No extension here, so the .pl in the expected name can only come from the default one.
  component.SetFileName((folder / "新規").string());
  const bool ok = ExecuteWhile(component, [](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // OverwritePrompt has to leave Qt's own question about existing files switched on.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QComboBox* codes = Combo(dialog, "ExtList");
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes->currentText(), QStringLiteral("SJIS"));
    // Entry 6 of the save list, which is chosen in the dialog and must come back in ExtIndex.
    codes->setCurrentIndex(6);
    static_cast<QDialog&>(dialog).accept();  // public there, QFileDialog's own runs
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(component.FileName(), (folder / "新規.pl").string());
  EXPECT_EQ(component.ExtIndex(), 6);
}

TEST(FileDialogTest, TheDialogOpensAThirdDownTheScreenWhereTheHandlerMayMoveIt) {
  // Without a main form the dialog is placed on the screen, so one set earlier must not linger.
  Application().SetMainForm(nullptr);
  TCoolSaveDialog component;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ExecuteWhile(component, [&](QFileDialog& dialog) {
    const QRect frame = dialog.frameGeometry();
    // Centred across, with a third of the spare height above. On a screen 1080 high, a frame of
    // 480 leaves 600 and starts 200 down.
    EXPECT_EQ(frame.left(), screen.left() + (screen.width() - frame.width()) / 2);
    EXPECT_EQ(frame.top(), screen.top() + (screen.height() - frame.height()) / 3);
    dialog.reject();
  });

  // Keeps the rectangle it was offered and answers with a new corner and a deliberately useless
  // size of 5 by 5.
  struct Mover {
    QRect seen;
    void Move(TObject* /*sender*/, QRect& rect) {
      seen = rect;
      rect = QRect(30, 40, 5, 5);  // only the corner counts
    }
  } mover;
  component.OnSettingPos = TCoolOpenDialog::TSettingPosEvent::Of<&Mover::Move>(&mover);
  QWidget mainForm;
  mainForm.setGeometry(200, 150, 400, 300);
  mainForm.show();
  Application().SetMainForm(&mainForm);
  ExecuteWhile(component, [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), &mainForm);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(30, 40));
    // The frame keeps the size that was offered to the handler, so the 5 by 5 was ignored.
    EXPECT_EQ(dialog.frameGeometry().size(), mover.seen.size());
    EXPECT_GT(dialog.width(), 5);
    dialog.reject();
  });
  // The main form is a local widget, so the application must let go of it before it is destroyed
  // here.
  Application().SetMainForm(nullptr);
}

}  // namespace
}  // namespace qm
