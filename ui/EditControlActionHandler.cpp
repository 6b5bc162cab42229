// The edit commands on Qt's plain edit controls.
#include "ui/EditControlActionHandler.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

#include "platform/gui/Clipboard.h"
#include "ui/MeAction.h"

namespace qm {

namespace {

// What every kind of edit answers, so that one table of rules serves them all.
class TEditControl {
public:
  // EditOf hands its controls out as base pointers, so they are destroyed through this.
  virtual ~TEditControl() = default;
  virtual bool HasSelection() const = 0;
  virtual bool IsEmpty() const = 0;
  virtual bool CanUndo() const = 0;
  virtual bool ReadOnly() const = 0;
  virtual void Copy() = 0;
  virtual void Cut() = 0;
  virtual void DeleteSelection() = 0;
  virtual void Paste() = 0;
  virtual void SelectAll() = 0;
  virtual void Undo() = 0;
};

// Holds a reference only: it must not outlive the edit. EditControlActionHandler builds one for a
// single call.
class TLineEditControl : public TEditControl {
public:
  explicit TLineEditControl(QLineEdit& edit) : edit_(edit) {}
  bool HasSelection() const override { return edit_.hasSelectedText(); }
  bool IsEmpty() const override { return edit_.text().isEmpty(); }
  bool CanUndo() const override { return edit_.isUndoAvailable(); }
  bool ReadOnly() const override { return edit_.isReadOnly(); }
  void Copy() override { edit_.copy(); }
  void Cut() override { edit_.cut(); }
  // Without a selection QLineEdit::del removes the character right of the cursor, so Execute asks
  // HasSelection first.
  void DeleteSelection() override { edit_.del(); }
  void Paste() override { edit_.paste(); }
  void SelectAll() override { edit_.selectAll(); }
  void Undo() override { edit_.undo(); }

private:
  QLineEdit& edit_;
};

// QPlainTextEdit and QTextEdit share these members without sharing a base that has them.
template <class Edit>
class TTextEditControl : public TEditControl {
public:
  explicit TTextEditControl(Edit& edit) : edit_(edit) {}
  bool HasSelection() const override { return edit_.textCursor().hasSelection(); }
  bool IsEmpty() const override { return edit_.document()->isEmpty(); }
  bool CanUndo() const override { return edit_.document()->isUndoAvailable(); }
  bool ReadOnly() const override { return edit_.isReadOnly(); }
  void Copy() override { edit_.copy(); }
  void Cut() override { edit_.cut(); }
  void DeleteSelection() override {
    // textCursor returns a copy. Removing through it changes the document, and setting it back
    // gives the edit the cursor that no longer selects.
    QTextCursor cursor = edit_.textCursor();
    cursor.removeSelectedText();
    edit_.setTextCursor(cursor);
  }
  void Paste() override { edit_.paste(); }
  void SelectAll() override { edit_.selectAll(); }
  void Undo() override { edit_.undo(); }

private:
  Edit& edit_;
};

// The edit inside the target; null for a combo box that has none.
std::unique_ptr<TEditControl> EditOf(QObject* target) {
  // A null target fails each cast and ends at the null return. Qt's two multi-line edits are not
  // derived from each other, so each needs a cast of its own.
  if (auto* line = qobject_cast<QLineEdit*>(target)) return std::make_unique<TLineEditControl>(*line);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
    return std::make_unique<TTextEditControl<QPlainTextEdit>>(*plain);
  if (auto* rich = qobject_cast<QTextEdit*>(target)) return std::make_unique<TTextEditControl<QTextEdit>>(*rich);
  if (auto* combo = qobject_cast<QComboBox*>(target))
    if (QLineEdit* line = combo->lineEdit()) return std::make_unique<TLineEditControl>(*line);
  return nullptr;
}

// Sets nothing but the enabled state. Read-only is not asked here: cut stays enabled on a
// read-only edit with a selection, where Execute turns it into a copy.
void Update(TMeAction& action, const TEditControl& edit, TMeEditCode code) {
  switch (code) {
    case TMeEditCode::Copy:
    case TMeEditCode::Cut:
    case TMeEditCode::Delete:
      action.SetEnabled(edit.HasSelection());
      break;
    case TMeEditCode::Paste:
      // The clipboard alone decides; the edit has no say.
      action.SetEnabled(ClipboardHoldsText());
      break;
    case TMeEditCode::Redo:
      // The action keeps whatever state it had, so a redo is neither offered nor withdrawn here.
      break;
    case TMeEditCode::SelAll:
      action.SetEnabled(!edit.IsEmpty());
      break;
    case TMeEditCode::Undo:
      action.SetEnabled(edit.CanUndo());
      break;
  }
}

// A read-only control gives its text away but keeps it.
void Execute(TEditControl& edit, TMeEditCode code) {
  // Tests the edit again instead of relying on the enabled state Update left, so a command that
  // reaches a read-only edit leaves its text alone.
  switch (code) {
    case TMeEditCode::Copy:
      edit.Copy();
      break;
    case TMeEditCode::Cut:
      if (edit.ReadOnly())
        edit.Copy();
      else
        edit.Cut();
      break;
    case TMeEditCode::Delete:
      // Both tests matter: the first protects the text, the second keeps QLineEdit::del from
      // taking a single character.
      if (!edit.ReadOnly() && edit.HasSelection()) edit.DeleteSelection();
      break;
    case TMeEditCode::Paste:
      if (!edit.ReadOnly()) edit.Paste();
      break;
    case TMeEditCode::Redo:
      break;
    case TMeEditCode::SelAll:
      edit.SelectAll();
      break;
    case TMeEditCode::Undo:
      if (!edit.ReadOnly()) edit.Undo();
      break;
  }
}

}  // namespace

// Handles is answered from the target's type alone and leaves the action untouched. A combo box is
// therefore claimed even when it has no edit; the other two modes then find none, disable the
// action and return false.
bool EditControlActionHandler(TMeAction& action, QObject* target, TMeHandlerMode mode, TMeEditCode code) {
  if (mode == TMeHandlerMode::Handles)
    return qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target) ||
           qobject_cast<QTextEdit*>(target) || qobject_cast<QComboBox*>(target);
  // The wrapper lives for this call only, so no reference to the widget is kept between calls.
  const std::unique_ptr<TEditControl> edit = EditOf(target);
  if (!edit) {
    action.SetEnabled(false);
    return false;
  }
  // Any mode other than Handles and Update runs the command.
  if (mode == TMeHandlerMode::Update)
    Update(action, *edit, code);
  else
    Execute(*edit, code);
  return true;
}

}  // namespace qm
