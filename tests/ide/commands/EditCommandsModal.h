// Answers the modal forms that commands show.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "ui/ModalChildForm.h"

namespace qm::test {

template <class Form>
void AnswerModal(const std::function<void()>& work, const std::function<void(Form&)>& act) {
  const QPointer<QWidget> focusBefore = QApplication::focusWidget();
  bool acted = false;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
    if (acted || !form || !form->isVisible()) return;
    acted = true;
    poll.stop();
    act(*form);
    if (form->ModalResult() == TModalResult::mrNone && form->isVisible()) {
      ADD_FAILURE() << "the form stayed open";
      form->SetModalResult(TModalResult::mrCancel);
    }
  });
  poll.start();
  work();
  EXPECT_TRUE(acted) << "no form showed";
  // The platform gives the focus back to the window below only with a window manager.
  if (QWidget* previous = focusBefore.data()) {
    QApplication::setActiveWindow(previous->window());
    previous->setFocus();
  }
}

}  // namespace qm::test
