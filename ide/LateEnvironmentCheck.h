// The interpreter's half of the environment check, asked once the main window has been painted
// for the first time: starting perl on check.pl takes longer than the rest of the start. A stale
// answer brings the set-up program then, over the main window; when the set-up leaves no
// interpreter the program ends, as it does when the registry already shows none, without saving
// the desktop it has not changed.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ide/StartUp.h"

namespace qm {

class TLateEnvironmentCheck : public QObject {
public:
  // question: what CheckStoredPerlEnvironment left to ask; endProgram ends the message loop.
  TLateEnvironmentCheck(std::filesystem::path setupProgram, TInterpreterQuestion question,
                        std::function<void()> endProgram);
  // Waits for an interpreter still answering.
  ~TLateEnvironmentCheck() override;
  TLateEnvironmentCheck(const TLateEnvironmentCheck&) = delete;
  TLateEnvironmentCheck& operator=(const TLateEnvironmentCheck&) = delete;

  // The answer has come and been acted on.
  bool Done() const { return done_; }

private:
  void Ask();
  void Answered(const std::string& checkOutput);

  std::filesystem::path setupProgram_;
  TInterpreterQuestion question_;
  std::function<void()> endProgram_;
  std::thread asking_;
  bool done_ = false;
};

}  // namespace qm
