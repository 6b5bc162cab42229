// What the run dialogs' tests share: global stores of their own for the time of a test, and
// message boxes answered from a queue.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace qm::test {

// Puts a fresh object in place of a global one and gives the old one back at the end.
template <class T>
class TRunDialogsSwapped {
public:
  explicit TRunDialogsSwapped(std::unique_ptr<T>& global) : global_(global), kept_(std::move(global)) {
    global_ = std::make_unique<T>();
  }
  ~TRunDialogsSwapped() { global_ = std::move(kept_); }
  TRunDialogsSwapped(const TRunDialogsSwapped&) = delete;
  TRunDialogsSwapped& operator=(const TRunDialogsSwapped&) = delete;

private:
  std::unique_ptr<T>& global_;
  std::unique_ptr<T> kept_;
};

// Answers each message box that shows with the next button of the queue, and keeps its text;
// with the queue empty a box is rejected.
class TRunDialogsBoxAnswers : public QObject {
public:
  explicit TRunDialogsBoxAnswers(std::deque<QMessageBox::StandardButton> answers = {})
      : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start(5);
  }
  const std::vector<std::string>& Texts() const { return texts_; }

private:
  void Answer() {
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
