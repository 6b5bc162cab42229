// Runs a dialog component's Execute while a timer waits for its modal form to show, then lets act
// look at it and end it (a result, or a close). A form that act leaves open is cancelled, so a test never hangs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>

#include "ui/ModalChildForm.h"

namespace qm::test {

template <class Form, class Dialog>
bool ExecuteWhile(Dialog& dialog, const std::function<void(Form&)>& act) {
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
  const bool result = dialog.Execute();
  EXPECT_TRUE(acted);
  return result;
}

inline QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items.append(combo.itemText(i));
  return items;
}

// A form's text as UTF-8, for readable expectations.
inline std::string Str(const QString& text) { return text.toStdString(); }

}  // namespace qm::test
