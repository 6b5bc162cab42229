// The integer edit's key filter, range, steps and clipboard.
#include "ui/IntFilterEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

#include "ui/ListGuard.h"

namespace qm {

TIntFilterEdit::TIntFilterEdit(QWidget* parent) : TNumFilterEdit(parent) {
  setText(QStringLiteral("0"));
  // Every character goes through the key filter; composed text and drops would pass it by.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAcceptDrops(false);
}

bool TIntFilterEdit::ParseInteger(const QString& text, int32_t& number) {
  bool ok = false;
  // toInt refuses what lies beyond 32 bits, so a long string of digits is no integer.
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok) return false;
  number = value;
  return true;
}

int32_t TIntFilterEdit::Number() {
  TakeTyped();
  return number_;
}

void TIntFilterEdit::SetNumber(int32_t number) {
  if (number == number_ && !typed_) return;
  typed_ = false;
  if (number == number_) {
    ShowNumber();
    return;
  }
  SetValue(number);
}

void TIntFilterEdit::SetMin(int32_t min) {
  if (min == min_) return;
  min_ = min;
  if (min_ > max_) max_ = min_;
  SetValue(number_);
}

void TIntFilterEdit::SetMax(int32_t max) {
  if (max == max_) return;
  max_ = max;
  if (max_ < min_) min_ = max_;
  SetValue(number_);
}

void TIntFilterEdit::SetValue(int64_t value) {
  const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(value, min_, max_));
  if (clamped == number_) return;
  number_ = clamped;
  ShowNumber();
  if (OnChange) OnChange();
}

void TIntFilterEdit::ShowNumber() {
  setText(QString::number(number_));
  setCursorPosition(text().size());
}

// 64 bits hold any 32-bit number plus any 32-bit step, so nothing overflows before the clamp.
void TIntFilterEdit::StepBy(int64_t change) {
  const int64_t from = Number();
  typed_ = false;
  SetValue(from + change);
}

void TIntFilterEdit::StepDown() { StepBy(-int64_t(smallChange_)); }
void TIntFilterEdit::StepUp() { StepBy(smallChange_); }
void TIntFilterEdit::PageDown() { StepBy(-int64_t(largeChange_)); }
void TIntFilterEdit::PageUp() { StepBy(largeChange_); }

void TIntFilterEdit::TakeTyped() {
  if (!typed_) return;
  typed_ = false;
  int32_t value = number_;
  ParseInteger(text(), value);
  SetValue(value);
  ShowNumber();
}

void TIntFilterEdit::SetTypedText(const QString& text) {
  setText(text);
  setCursorPosition(text.size());
  typed_ = true;
}

void TIntFilterEdit::DoCopy(bool& allow) {
  allow = false;
  QGuiApplication::clipboard()->setText(QString::number(Number()));
}

// The number stays: cut only copies it.
void TIntFilterEdit::DoCut(bool& allow) { DoCopy(allow); }

void TIntFilterEdit::DoPaste(bool& allow) {
  allow = false;
  int32_t value = 0;
  if (!ParseInteger(QGuiApplication::clipboard()->text(), value)) return;
  SetNumber(value);
}

void TIntFilterEdit::keyPressEvent(QKeyEvent* event) {
  if (HandleClipboardKey(event)) return;
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QString typed = event->text();
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    ListGuard("enter", [&] { TakeTyped(); });
    // The dialog's default button still hears Enter.
    event->ignore();
    return;
  }
  if (mods != Qt::NoModifier || key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
      key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    // Shortcuts and dialog keys belong to the window.
    event->ignore();
    return;
  }
  const QString now = text();
  if (key == Qt::Key_Backspace) {
    if (!now.isEmpty()) SetTypedText(now.left(now.size() - 1));
  } else if (typed == QStringLiteral("-")) {
    if (now.isEmpty()) SetTypedText(typed);
  } else if (typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9') {
    SetTypedText(now + typed);
  }
  setCursorPosition(text().size());
  event->accept();
}

void TIntFilterEdit::focusOutEvent(QFocusEvent* event) {
  ListGuard("focus", [&] { TakeTyped(); });
  TNumFilterEdit::focusOutEvent(event);
}

void TIntFilterEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

}  // namespace qm
