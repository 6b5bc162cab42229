/*
 * Runs the edit commands against four kinds of plain edit control with the same test bodies, by
 * way of a table of callbacks. Kinds() fills that table from two builders, and Loaded turns an
 * entry into a focused control holding "abc" with "b" selected. The commands get no target from
 * the tests except in the last one, which also calls the handler directly; otherwise the focus
 * leads them to the control. The loops delete their control before the next is made, so one round
 * cannot affect another.
 */
#include "ui/EditControlActionHandler.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>
#include <memory>

#include "tests/ui/EditCommandFixture.h"
#include "ui/ActiveFormControl.h"
#include "ui/MeAction.h"

namespace qm {
namespace {

// One kind of edit control as the tests drive it: typing (an undoable insert), selecting and
// reading back its text.
struct ControlKind {
  const char* name;
  // The parent owns the new control, but the tests delete it themselves at the end of a round,
  // which also takes it off the parent.
  std::function<QWidget*(QWidget& parent)> make;
  std::function<void(QWidget&, const QString&)> type;
  // Character positions with `to` excluded: 1 and 2 select the "b" of "abc".
  std::function<void(QWidget&, int from, int to)> select;
  std::function<QString(QWidget&)> text;
  std::function<QString(QWidget&)> selected;
  std::function<void(QWidget&)> makeReadOnly;
};

// A template because the two text edit classes have these methods under the same names but inherit
// them from no common base.
template <class Edit>
ControlKind TextEditKind(const char* name) {
  // Captures nothing, so the lambdas below can keep their own copy after this function returns.
  // The cast is unchecked: the widget must come from the same kind's make.
  const auto edit = [](QWidget& w) -> Edit& { return static_cast<Edit&>(w); };
  return {name,
          [](QWidget& parent) { return new Edit(&parent); },
          [edit](QWidget& w, const QString& s) { edit(w).insertPlainText(s); },
          [edit](QWidget& w, int from, int to) {
            // textCursor() returns a copy, so nothing is selected until setTextCursor. The first
            // setPosition moves the anchor along, the second leaves it behind.
            QTextCursor cursor = edit(w).textCursor();
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            edit(w).setTextCursor(cursor);
          },
          [edit](QWidget& w) { return edit(w).toPlainText(); },
          [edit](QWidget& w) { return edit(w).textCursor().selectedText(); },
          [edit](QWidget& w) { edit(w).setReadOnly(true); }};
}

// A combo box must be editable here, as lineEdit() returns null otherwise and the result is
// dereferenced.
QLineEdit& LineOf(QWidget& w) {
  if (auto* combo = qobject_cast<QComboBox*>(&w)) return *combo->lineEdit();
  return static_cast<QLineEdit&>(w);
}

// Types with insert rather than setText, which would clear the undo history the Undo test needs.
// setSelection wants a start and a length, so 1 to 2 is passed on as (1, 1).
ControlKind LineEditKind(const char* name, std::function<QWidget*(QWidget&)> make) {
  return {name,
          std::move(make),
          [](QWidget& w, const QString& s) { LineOf(w).insert(s); },
          [](QWidget& w, int from, int to) { LineOf(w).setSelection(from, to - from); },
          [](QWidget& w) { return LineOf(w).text(); },
          [](QWidget& w) { return LineOf(w).selectedText(); },
          [](QWidget& w) { LineOf(w).setReadOnly(true); }};
}

std::vector<ControlKind> Kinds() {
  return {LineEditKind("QLineEdit", [](QWidget& parent) { return new QLineEdit(&parent); }),
          TextEditKind<QPlainTextEdit>("QPlainTextEdit"), TextEditKind<QTextEdit>("QTextEdit"),
          LineEditKind("editable QComboBox", [](QWidget& parent) {
            // setEditable creates the inner line edit that LineOf reaches for, so it has to come
            // before any typing.
            auto* combo = new QComboBox(&parent);
            combo->setEditable(true);
            return combo;
          })};
}

// A new action for each step, so that no enabled state carries over from the command before.
std::unique_ptr<TMeAction> MakeCommand(TMeEditCode code) { return std::make_unique<TMeAction>(nullptr, code); }

const TMeEditCode kCodes[] = {TMeEditCode::Copy,   TMeEditCode::Cut,    TMeEditCode::Delete, TMeEditCode::Paste,
                              TMeEditCode::SelAll, TMeEditCode::Undo,   TMeEditCode::Redo};

class EditControlCommands : public test::EditCommandFixture {
protected:
  // A focused control of the kind holding "abc" typed in, "b" selected.
  QWidget& Loaded(const ControlKind& kind) {
    // The form is already on screen, and a child added to a visible parent stays hidden until it
    // is shown itself.
    QWidget* control = kind.make(form);
    control->show();
    control->setFocus();
    kind.type(*control, "abc");
    kind.select(*control, 1, 2);
    return *control;
  }
};

TEST_F(EditControlCommands, CopyIsEnabledOnlyWhileTextIsSelectedInTheFocusedLineEdit) {
  auto* edit = new QLineEdit(&form);
  edit->show();
  edit->setFocus();
  ASSERT_EQ(GetActiveFormControl(), edit);
  TMeEditCopy copy;
  copy.Update();
  EXPECT_FALSE(copy.Enabled()) << "an empty line edit";
  edit->insert("コピー元");
  // Set to true first, so that the false below must come from this Update and not from the one
  // before.
  copy.SetEnabled(true);
  copy.Update();
  EXPECT_FALSE(copy.Enabled()) << "text, but none of it selected";
  edit->setSelection(0, 3);
  copy.Update();
  EXPECT_TRUE(copy.Enabled());
  // The first three of the four characters are selected, and just those reach the clipboard.
  EXPECT_TRUE(copy.Execute());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("コピー"));
  edit->deselect();
  // No Update comes between: Execute itself finds nothing selected, refuses and switches the
  // command off.
  EXPECT_FALSE(copy.Execute());
  EXPECT_FALSE(copy.Enabled());
}

TEST_F(EditControlCommands, EachKindIsEnabledByItsStateAndRedoIsLeftAsItWas) {
  for (const ControlKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    QWidget& loaded = Loaded(kind);
    QGuiApplication::clipboard()->setText("XY");
    for (TMeEditCode code : kCodes) {
      SCOPED_TRACE(static_cast<int>(code));
      // Both starting values are tried, because a single one could not tell a handler that sets
      // the state from one that leaves it alone.
      for (bool before : {false, true}) {
        auto command = MakeCommand(code);
        command->SetEnabled(before);
        EXPECT_TRUE(command->Update());
        EXPECT_EQ(command->Enabled(), code == TMeEditCode::Redo ? before : true);
      }
    }
    delete &loaded;

    QWidget* bare = kind.make(form);
    bare->show();
    bare->setFocus();
    QGuiApplication::clipboard()->clear();
    for (TMeEditCode code : kCodes) {
      SCOPED_TRACE(static_cast<int>(code));
      auto command = MakeCommand(code);
      // Update returns true even where the command ends up disabled: the result tells that a
      // handler dealt with it, not that it can be used.
      EXPECT_TRUE(command->Update());
      EXPECT_EQ(command->Enabled(), code == TMeEditCode::Redo);
    }
    delete bare;
  }
}

TEST_F(EditControlCommands, EachCommandActsOnEachKindAsItsOwnClipboardHandlingDoes) {
  struct Row {
    TMeEditCode code;
    QString text;
    QString clipboard;
    QString selected;
  };
  // Text, clipboard and selection after the command, starting from "abc" with "b" selected and
  // "before" on the clipboard. Paste replaces the "b", giving "a" + "before" + "c"; Undo empties
  // the control because "abc" went in as one insert.
  const Row rows[] = {
      {TMeEditCode::Copy, "abc", "b", "b"},        {TMeEditCode::Cut, "ac", "b", ""},
      {TMeEditCode::Delete, "ac", "before", ""},   {TMeEditCode::Paste, "abeforec", "before", ""},
      {TMeEditCode::SelAll, "abc", "before", "abc"}, {TMeEditCode::Undo, "", "before", ""},
  };
  for (const ControlKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    for (const Row& row : rows) {
      SCOPED_TRACE(static_cast<int>(row.code));
      QWidget& control = Loaded(kind);
      QGuiApplication::clipboard()->setText("before");
      EXPECT_TRUE(MakeCommand(row.code)->Execute());
      EXPECT_EQ(kind.text(control), row.text);
      EXPECT_EQ(QGuiApplication::clipboard()->text(), row.clipboard);
      EXPECT_EQ(kind.selected(control), row.selected);
      delete &control;
    }
  }
}

TEST_F(EditControlCommands, AReadOnlyControlGivesItsTextAwayButKeepsIt) {
  for (const ControlKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    QWidget& control = Loaded(kind);
    kind.makeReadOnly(control);
    QGuiApplication::clipboard()->setText("XY");
    // Cut comes last because it overwrites the clipboard: Paste still has "XY" to offer, and the
    // selection must survive the first three for Cut to copy "b".
    for (TMeEditCode code : {TMeEditCode::Delete, TMeEditCode::Paste, TMeEditCode::Undo, TMeEditCode::Cut})
      MakeCommand(code)->Execute();
    EXPECT_EQ(kind.text(control), QStringLiteral("abc"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b")) << "cut still copies";
    delete &control;
  }
}

TEST_F(EditControlCommands, AComboBoxWithoutAnEditDisablesEveryCommandInBothModes) {
  auto* combo = new QComboBox(&form);
  combo->addItem("item");
  combo->show();
  combo->setFocus();
  // With text to paste, an empty clipboard cannot be the reason that Paste is disabled.
  QGuiApplication::clipboard()->setText("XY");
  for (TMeEditCode code : kCodes) {
    SCOPED_TRACE(static_cast<int>(code));
    auto command = MakeCommand(code);
    EXPECT_TRUE(command->Update());
    EXPECT_FALSE(command->Enabled());
    // Switched on again so that the second check shows Execute mode disabling the command by
    // itself.
    command->SetEnabled(true);
    EXPECT_FALSE(EditControlActionHandler(*command, combo, TMeHandlerMode::Execute, code));
    EXPECT_FALSE(command->Enabled());
  }
}

}  // namespace
}  // namespace qm
