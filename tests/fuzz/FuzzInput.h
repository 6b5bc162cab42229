// What the fuzz targets share: taking choices off the front of the input, cutting the rest into
// pieces, and failing a check so that libFuzzer keeps the input as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::fuzz {

// Reads choices from the input's front; once it is used up every choice is 0.
class TFuzzInput {
public:
  TFuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  uint8_t Byte();
  uint32_t Number(uint32_t limit);  // 0 .. limit-1; 0 when limit is 0
  bool Flag() { return (Byte() & 1) != 0; }
  // Up to the next "\n--\n" (taken and dropped) or the end.
  std::string_view Part();
  std::string_view Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

private:
  std::string_view rest_;
};

// Cuts text into pieces of 1 to 16 bytes, lengths drawn from the text's own hash, so that a
// reader fed piece by piece meets split points that change with every mutation of the text.
std::vector<std::string_view> CutIntoPieces(std::string_view text);

// Reports what failed with the input's check and aborts: libFuzzer keeps the input.
[[noreturn]] void Fail(const char* check, const std::string& detail = {});
inline void Check(bool condition, const char* check, const std::string& detail = {}) {
  if (!condition) Fail(check, detail);
}

// The text with every CR LF and lone CR made a LF.
std::string WithLineFeeds(std::string_view text);

// Printable form of bytes for a failure message.
std::string Shown(std::string_view bytes);

}  // namespace qm::fuzz
