// Cuts a byte stream into lines at CR, LF or CR LF and hands each line to its line event.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Method.h"

namespace qm {

class TLineBuffer {
public:
  using TLineEvent = TMethod<void(const std::string& line)>;
  static constexpr size_t kGrowth = 4096;

  TLineBuffer();

  // Drops the pending text without delivering it.
  void Clear();
  void Write(const void* buffer, int64_t count);
  // Delivers pending text as a last line.
  void Flush();

  const TLineEvent& OnLine() const { return onLine_; }
  void SetOnLine(const TLineEvent& handler) { onLine_ = handler; }

private:
  void TakeLine(bool deliver);

  std::string text_;
  char lastBreak_ = 0;
  TLineEvent onLine_;
};

}  // namespace qm
