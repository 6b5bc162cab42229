// A test double for the program's message boxes: it answers each one that comes up.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

namespace qm::test {

// Presses the buttons in turn on the boxes that come up, and keeps their texts; with no
// button left it cancels.
class TQueuedAnswers : public QObject {
public:
  explicit TQueuedAnswers(std::deque<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, [this] { LookForBox(); });
    timer_.start(5);
  }
  const std::vector<std::string>& Texts() const { return texts_; }

private:
  void LookForBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    texts_.push_back(box->text().toStdString());
    QAbstractButton* button = nullptr;
    if (!answers_.empty()) {
      button = box->button(answers_.front());
      answers_.pop_front();
    }
    if (button)
      button->click();
    else
      box->reject();
  }

  std::deque<QMessageBox::StandardButton> answers_;
  std::vector<std::string> texts_;
  QTimer timer_;
};

}  // namespace qm::test
