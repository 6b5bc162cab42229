#include "ide/LateEnvironmentCheck.h"

#include <QPointer>

#include <utility>

#include "ide/PerlEnvironment.h"
#include "platform/gui/AfterFirstPaint.h"

namespace qm {

TLateEnvironmentCheck::TLateEnvironmentCheck(std::filesystem::path setupProgram, TInterpreterQuestion question,
                                             std::function<void()> endProgram)
    : setupProgram_(std::move(setupProgram)), question_(std::move(question)), endProgram_(std::move(endProgram)) {
  AfterFirstPaint([self = QPointer<TLateEnvironmentCheck>(this)] {
    if (self) self->Ask();
  });
}

TLateEnvironmentCheck::~TLateEnvironmentCheck() {
  if (asking_.joinable()) asking_.join();
}

void TLateEnvironmentCheck::Ask() {
  // The answer reaches this object on the GUI thread; one posted after its end is dropped with it.
  asking_ = std::thread([this, perlPath = question_.perlPath] {
    std::string output = RunCheckScript(perlPath);
    QMetaObject::invokeMethod(this, [this, output = std::move(output)] { Answered(output); }, Qt::QueuedConnection);
  });
}

void TLateEnvironmentCheck::Answered(const std::string& checkOutput) {
  if (asking_.joinable()) asking_.join();
  const bool goOn = ActOnCheckOutput(setupProgram_, question_, checkOutput);
  done_ = true;
  // No interpreter: the program ends.
  if (!goOn && endProgram_) endProgram_();
}

}  // namespace qm
