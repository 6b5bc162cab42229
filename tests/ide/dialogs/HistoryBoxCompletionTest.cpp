// Text typed into the IDE's history boxes stays as typed: none completes it to an older entry
// that begins the same way, which OK would then keep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <memory>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/dialogs/DebugOptionDialog.h"
#include "ide/dialogs/QueryFileNameDialog.h"
#include "ide/dialogs/QuerySwitchDialog.h"
#include "ide/runset/CGIParamFrame.h"
#include "ide/runset/EnvFrame.h"

namespace qm::test {
namespace {

// Key by key, as the user types: the line edit reacts to each key as it comes.
void TypeInto(QComboBox& box, const QString& text) {
  QLineEdit* edit = box.lineEdit();
  ASSERT_NE(edit, nullptr);
  edit->clear();
  for (const QChar c : text) {
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &release);
  }
}

class HistoryBoxCompletion : public testing::Test {
protected:
  void SetUp() override {
    CreateGlobalObjects();
    CreateHistories();
  }
  void TearDown() override {
    FreeHistories();
    FreeGlobalObjects();
  }
};

TEST_F(HistoryBoxCompletion, TypedTextIsNotCompletedToAnOlderEntry) {
  struct TRow {
    const char* name;
    // The box, in a window kept alive by holder.
    std::function<QComboBox*(std::unique_ptr<QWidget>& holder)> make;
  };
  const TRow rows[] = {
      {"the perl path",
       [](std::unique_ptr<QWidget>& holder) {
         auto* dialog = new TDebugOptionDialog;
         holder.reset(dialog);
         return dialog->ComboBox1;
       }},
      {"a run's switches",
       [](std::unique_ptr<QWidget>& holder) {
         auto* dialog = new TQuerySwitchDialog;
         holder.reset(dialog);
         return dialog->ComboBox1;
       }},
      {"a run's arguments",
       [](std::unique_ptr<QWidget>& holder) {
         auto* dialog = new TQuerySwitchDialog;
         holder.reset(dialog);
         return dialog->ComboBox2;
       }},
      {"an input or output file",
       [](std::unique_ptr<QWidget>& holder) {
         auto* dialog = new TQueryFileNameDialog;
         holder.reset(dialog);
         return dialog->ComboBox1;
       }},
      {"a CGI parameter's name",
       [](std::unique_ptr<QWidget>& holder) {
         holder = std::make_unique<QWidget>();
         return &(new TCGIParamFrame(holder.get(), *CGIParams))->NameBox();
       }},
      {"an environment variable's name",
       [](std::unique_ptr<QWidget>& holder) {
         holder = std::make_unique<QWidget>();
         return &(new TEnvFrame(holder.get(), *EnvVariables))->NameBox();
       }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<QWidget> holder;
    QComboBox* box = row.make(holder);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEditable());
    box->clear();
    box->addItem(QStringLiteral("/usr/bin/perl-missing"));
    // As the user meets it: in the active window, the box's edit holding the focus (an edit
    // without the focus completes nothing).
    holder->show();
    QApplication::setActiveWindow(box->window());
    box->lineEdit()->setFocus();
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    TypeInto(*box, QStringLiteral("/usr/bin/perl"));
    EXPECT_EQ(box->currentText().toStdString(), "/usr/bin/perl");
  }
}

}  // namespace
}  // namespace qm::test
