// Typing into a widget as the keyboard would.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace qm::test {

// One key press per character, "\n" as the return key.
inline void Type(QWidget& widget, const QString& text) {
  for (const QChar ch : text) {
    const bool newLine = ch == QLatin1Char('\n');
    QKeyEvent press(QEvent::KeyPress, newLine ? Qt::Key_Return : 0, Qt::NoModifier, newLine ? QString("\r") : QString(ch));
    QCoreApplication::sendEvent(&widget, &press);
  }
}

}  // namespace qm::test
