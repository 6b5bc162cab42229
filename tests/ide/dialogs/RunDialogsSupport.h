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

#include "tests/gui/QueuedAnswers.h"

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

using TRunDialogsBoxAnswers = TQueuedAnswers;

}  // namespace qm::test
