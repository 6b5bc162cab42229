// A stream over a growable block of memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Stream.h"

namespace qm {

class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string_view bytes);

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() override { return static_cast<int64_t>(data_.size()); }

  void Clear();
  // Pointers and views into the block hold only until a call that resizes it, such as a growing
  // Write, SetSize or Clear; ToString makes a copy that outlives them.
  char* Memory() { return data_.data(); }
  const char* Memory() const { return data_.data(); }
  std::string_view View() const { return {data_.data(), data_.size()}; }
  std::string ToString() const { return std::string(View()); }

private:
  std::vector<char> data_;
  // Seek refuses a negative target but may leave this beyond the size.
  int64_t position_ = 0;
};

}  // namespace qm
