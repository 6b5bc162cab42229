// Character-code detection: the guess over a buffer is the guess over a reader of the same bytes,
// and over a reader of a file that shrank to them; it is always one of the allowed codes.
#include <algorithm>
#include <cstring>

#include "editor/codes/CharCodeAnalyzer.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

struct TSource {
  std::string_view bytes;
  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TSource*>(data);
    const size_t size = std::min(self.bytes.size(), static_cast<size_t>(count));
    std::memcpy(buffer, self.bytes.data(), size);
    self.bytes.remove_prefix(size);
    return static_cast<int32_t>(size);
  }
};

qm::TCharCode ReadGuess(std::string_view bytes, int64_t claimed, qm::TCharCodeSet candidates) {
  TSource source{bytes};
  qm::TCharCodeAnalyzer analyzer;
  analyzer.Candidates = candidates;
  analyzer.Analyze(claimed, &TSource::Read, &source);
  return analyzer.CharCode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qm::fuzz::Check;
  using qm::fuzz::Shown;
  qm::fuzz::TFuzzInput choices(data, size);
  const qm::TCharCodeSet candidates = choices.Byte();
  const std::string_view bytes = choices.Rest();

  qm::TCharCodeAnalyzer analyzer;
  analyzer.Candidates = candidates;
  analyzer.AnalyzeBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  const qm::TCharCode guess = analyzer.CharCode;
  Check(guess == qm::TCharCode::ccUnknown || (candidates & qm::CharCodeBit(guess)) != 0,
        "the guess is an allowed code", Shown(bytes));
  const auto size64 = static_cast<int64_t>(bytes.size());
  Check(ReadGuess(bytes, size64, candidates) == guess, "buffer and reader agree", Shown(bytes));
  Check(ReadGuess(bytes, size64 + 1 + choices.Byte(), candidates) == guess,
        "a file that shrank is judged by what it held", Shown(bytes));
  return 0;
}
