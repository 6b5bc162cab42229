// Copy, cut and paste of the filter edit, routed through its operations.
#include "ui/FilterEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "ui/ListGuard.h"

namespace qm {

TFilterEdit::TFilterEdit(QWidget* parent) : QLineEdit(parent) {}

// The base operations leave allow as it came in, true, so a plain edit copies, cuts and pastes as
// QLineEdit does. An override that does the work itself sets it false.
void TFilterEdit::DoCopy(bool&) {}
void TFilterEdit::DoCut(bool&) {}
void TFilterEdit::DoPaste(bool&) {}

// The operation runs first and may clear allow; only then is QLineEdit's own lower-case copy()
// reached. Cut and Paste follow the same pattern.
void TFilterEdit::Copy() {
  bool allow = true;
  DoCopy(allow);
  if (allow) copy();
}

void TFilterEdit::Cut() {
  bool allow = true;
  DoCut(allow);
  if (allow) cut();
}

void TFilterEdit::Paste() {
  bool allow = true;
  DoPaste(allow);
  if (allow) paste();
}

bool TFilterEdit::HandleClipboardKey(QKeyEvent* event) {
  // Other modifiers are masked out, so Insert or Delete on the numeric keypad, which also carries
  // the keypad modifier, still matches the pairs below.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // The keys QLineEdit itself takes for the clipboard, with the old Insert and Delete pairs.
  if (event->matches(QKeySequence::Copy) || (event->key() == Qt::Key_Insert && mods == Qt::ControlModifier)) {
    ListGuard("copy", [&] { Copy(); });
  } else if (event->matches(QKeySequence::Cut) || (event->key() == Qt::Key_Delete && mods == Qt::ShiftModifier)) {
    ListGuard("cut", [&] { Cut(); });
  } else if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && mods == Qt::ShiftModifier)) {
    ListGuard("paste", [&] { Paste(); });
  } else {
    return false;
  }
  // Taken even when the operation set allow to false: a refused copy is still a handled key and
  // must not go on to QLineEdit.
  event->accept();
  return true;
}

void TFilterEdit::keyPressEvent(QKeyEvent* event) {
  // This has to come first, because QLineEdit would answer the same keys with its own clipboard
  // handling and the operations would never be asked.
  if (HandleClipboardKey(event)) return;
  QLineEdit::keyPressEvent(event);
}

void TFilterEdit::contextMenuEvent(QContextMenuEvent* event) {
  // QLineEdit's own menu calls its non-virtual copy, cut and paste; ours goes through the operations.
  QPointer<TFilterEdit> self(this);
  QMenu menu(this);
  const bool writable = !isReadOnly();
  QAction* undoAction = menu.addAction(QStringLiteral("元に戻す(&U)"), this, [this] { undo(); });
  undoAction->setEnabled(writable && isUndoAvailable());
  menu.addSeparator();
  QAction* cutAction = menu.addAction(QStringLiteral("切り取り(&T)"), this, [this] { ListGuard("cut", [&] { Cut(); }); });
  // Text is enough to enable the entry, selected or not. QLineEdit's own cut does nothing without
  // a selection, but an override may act on the whole text.
  cutAction->setEnabled(writable && !text().isEmpty());
  QAction* copyAction = menu.addAction(QStringLiteral("コピー(&C)"), this, [this] { ListGuard("copy", [&] { Copy(); }); });
  copyAction->setEnabled(!text().isEmpty());
  QAction* pasteAction = menu.addAction(QStringLiteral("貼り付け(&P)"), this, [this] { ListGuard("paste", [&] { Paste(); }); });
  pasteAction->setEnabled(true);
  menu.addSeparator();
  QAction* selectAction = menu.addAction(QStringLiteral("すべて選択(&A)"), this, [this] { selectAll(); });
  selectAction->setEnabled(!text().isEmpty());
  menu.exec(event->globalPos());
  if (self) event->accept();
}

}  // namespace qm
