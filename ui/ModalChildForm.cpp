/*
 * Runs a form as a modal dialog in a local event loop. The loop turns while the form exists,
 * running_ is set and the result is mrNone. SetModalResult ends it with a result and hideEvent
 * ends it without one; keyPressEvent leads there by clicking a button or cancelling directly.
 * Afterwards the form is hidden, and a missing result becomes mrCancel.
 */
#include "ui/ModalChildForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "ui/ApplicationHelp.h"

namespace qm {

TModalChildForm::TModalChildForm(TComponent* owner, QWidget* parent) : TBaseChildForm(owner, parent) {
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

TModalResult TModalChildForm::ShowModal() {
  // A result left over from an earlier run would end this one before its first event.
  modalResult_ = TModalResult::mrNone;
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
  setWindowModality(Qt::ApplicationModal);
  running_ = true;
  show();
  activateWindow();
  // A handler run by the loop may destroy the form; once the pointer is null, no member may be
  // touched.
  QPointer<TModalChildForm> alive(this);
  QEventLoop loop;
  // A result, a close or the form going away ends the run.
  while (alive && running_ && modalResult_ == TModalResult::mrNone) loop.processEvents(QEventLoop::WaitForMoreEvents);
  if (!alive) return TModalResult::mrCancel;
  running_ = false;
  if (isVisible()) hide();
  if (modalResult_ == TModalResult::mrNone) modalResult_ = TModalResult::mrCancel;
  return modalResult_;
}

void TModalChildForm::SetModalResult(TModalResult result) { modalResult_ = result; }

void TModalChildForm::SetDefaultButton(QPushButton* button) {
  if (defaultButton_) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (button) button->setDefault(true);
}

void TModalChildForm::keyPressEvent(QKeyEvent* event) {
  // Enter on the keypad arrives with KeypadModifier, so it has to pass as unmodified.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    QPushButton* button = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) button = defaultButton_;
    if (event->key() == Qt::Key_Escape) button = cancelButton_;
    if (button && button->isVisible() && button->isEnabled()) {
      button->click();
      return;
    }
    // Only a form without a cancel button cancels directly; a hidden or disabled one leaves Escape
    // to the base class.
    if (event->key() == Qt::Key_Escape && !cancelButton_) {
      SetModalResult(TModalResult::mrCancel);
      return;
    }
  }
  TBaseChildForm::keyPressEvent(event);
}

void TModalChildForm::hideEvent(QHideEvent* event) {
  // Minimising hides spontaneously; only a close ends the run.
  if (!event->spontaneous()) running_ = false;
  TBaseChildForm::hideEvent(event);
}

void TModalChildForm::Beep() { QApplication::beep(); }

void TModalChildForm::ShowHelp() const {
  if (helpContext_ != 0) ShowHelpContext(helpContext_);
}

}  // namespace qm
