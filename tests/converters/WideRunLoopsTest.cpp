// The JIS decoder's loops over runs of kanji pairs and ASCII bytes come in a narrow form (SSE2 or
// byte by byte) and a wide one (AVX2) taken where the processor has it. On random runs, cut by
// bytes that end them, the wide form followed by the narrow one for the rest gives the units,
// stops at the byte and keeps within the output room that the narrow form alone gives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "converters/AsciiRun.h"
#include "converters/JisPairs.h"

namespace qm::conv {
namespace {

// Output room: two bytes per input byte, then guard bytes that no loop may touch.
constexpr size_t kWideRunGuard = 64;
constexpr uint8_t kWideRunGuardByte = 0xEE;

struct TWideRunResult {
  size_t consumed = 0;
  std::vector<uint8_t> units;
  bool guardKept = true;
};

template <typename Loop>
TWideRunResult RunLoop(const std::vector<uint8_t>& input, Loop loop) {
  std::vector<uint8_t> output(2 * input.size() + kWideRunGuard, kWideRunGuardByte);
  const uint8_t* in = input.data();
  uint8_t* out = output.data();
  loop(in, input.data() + input.size(), out);
  TWideRunResult result;
  result.consumed = static_cast<size_t>(in - input.data());
  result.units.assign(output.data(), out);
  for (size_t i = 2 * input.size(); i < output.size(); ++i)
    result.guardKept = result.guardKept && output[i] == kWideRunGuardByte;
  return result;
}

void ExpectSameRun(const TWideRunResult& narrow, const TWideRunResult& wide) {
  EXPECT_EQ(wide.consumed, narrow.consumed);
  EXPECT_TRUE(wide.units == narrow.units);
  EXPECT_TRUE(narrow.guardKept);
  EXPECT_TRUE(wide.guardKept);
}

TEST(WideRunLoops, KanjiPairsDecodeAsTheNarrowLoopDoes) {
  if (!kHasAvx2) GTEST_SKIP() << "the processor has no AVX2";
  std::mt19937 random(33208);
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  constexpr uint16_t kSubstitute = 0x30FB;
  for (int round = 0; round < 3000; ++round) {
    // Pairs of bytes 0x21 to 0x7E, some with bit 7 set, some in empty cells; now and then a byte
    // that ends the run (ESC, a control, the space, DEL), anywhere, an odd one included.
    std::vector<uint8_t> input;
    const int length = pick(0, 3) == 0 ? pick(64, 400) : pick(0, 70);
    for (int n = 0; n < length; ++n) {
      if (pick(0, 60) == 0) {
        static const uint8_t kStops[] = {0x1B, 0x0A, 0x20, 0x7F, 0x00, 0x80, 0xA0, 0xFF};
        input.push_back(kStops[pick(0, 7)]);
      } else {
        uint8_t byte = static_cast<uint8_t>(pick(0, 9) == 0 ? pick(0x21, 0x7E) : pick(0x30, 0x4F));
        if (pick(0, 20) == 0) byte |= 0x80;
        input.push_back(byte);
      }
    }
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(input.size()) + " bytes");
    const TWideRunResult narrow = RunLoop(input, [](const uint8_t*& in, const uint8_t* end, uint8_t*& out) {
      DecodeX0208Pairs(in, end, out, kSubstitute);
    });
    const TWideRunResult wide = RunLoop(input, [](const uint8_t*& in, const uint8_t* end, uint8_t*& out) {
      if (!DecodeX0208PairsWide(in, end, out, kSubstitute)) DecodeX0208Pairs(in, end, out, kSubstitute);
    });
    ExpectSameRun(narrow, wide);
    if (HasFailure()) return;
  }
}

TEST(WideRunLoops, AsciiWidensAsTheNarrowLoopDoes) {
  if (!kHasAvx2) GTEST_SKIP() << "the processor has no AVX2";
  std::mt19937 random(33209);
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> input;
    const int length = pick(0, 3) == 0 ? pick(64, 400) : pick(0, 70);
    for (int n = 0; n < length; ++n)
      input.push_back(static_cast<uint8_t>(pick(0, 80) == 0 ? (pick(0, 1) ? 0x1B : pick(0x80, 0xFF)) : pick(0, 0x7F)));
    const bool stopAtEscape = pick(0, 1) == 1;
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(input.size()) + " bytes");
    const TWideRunResult narrow = RunLoop(input, [stopAtEscape](const uint8_t*& in, const uint8_t* end, uint8_t*& out) {
      WidenAsciiRun(in, end, out, stopAtEscape);
    });
    const TWideRunResult wide = RunLoop(input, [stopAtEscape](const uint8_t*& in, const uint8_t* end, uint8_t*& out) {
      if (!WidenAsciiRunWide(in, end, out, stopAtEscape)) WidenAsciiRun(in, end, out, stopAtEscape);
    });
    ExpectSameRun(narrow, wide);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace qm::conv
