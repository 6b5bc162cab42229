// Where EUC-JP bytes that are still growing can be cut: the search that starts after the last
// byte standing alone finds the same place as reading every character from the start.
#include "editor/codes/CharacterBoundary.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace qm {
namespace {

// Every character from the start: 0x8F takes two trail bytes, 0x8E and 0xA1-0xFE one, each trail
// byte 0xA1-0xFE; a character its bytes end inside is cut off.
size_t WholeEUCFromTheStart(const std::vector<uint8_t>& bytes) {
  auto trail = [](uint8_t byte) { return byte >= 0xA1 && byte <= 0xFE; };
  size_t at = 0;
  while (at < bytes.size()) {
    const uint8_t lead = bytes[at];
    const size_t length = lead == 0x8F ? 3 : (lead == 0x8E || trail(lead)) ? 2 : 1;
    size_t taken = 1;
    while (taken < length && at + taken < bytes.size() && trail(bytes[at + taken])) ++taken;
    if (taken < length && at + taken == bytes.size()) return at;
    at += taken;
  }
  return at;
}

TEST(CharacterBoundary, EUCCutsWhereReadingEveryCharacterFromTheStartWould) {
  // Leads, trail bytes, bytes standing alone and the edges between them.
  const std::array<uint8_t, 12> kBytes = {'a', '\n', 0x8E, 0x8F, 0xA0, 0xA1, 0xB0, 0xFE, 0xFF, 0x80, 0x8D, 0x90};
  std::mt19937 random(5301);
  TCharacterBoundary boundary(TCharCode::ccEUCJP);
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes(std::uniform_int_distribution<size_t>(0, 12)(random));
    // Mostly Japanese pairs, so that long runs without a byte standing alone are met.
    for (uint8_t& byte : bytes)
      byte = random() % 3 ? 0xA1 + random() % 0x5E : kBytes[std::uniform_int_distribution<size_t>(0, 11)(random)];
    SCOPED_TRACE(::testing::PrintToString(bytes));
    ASSERT_EQ(boundary.WholeLength(bytes.data(), bytes.size()), WholeEUCFromTheStart(bytes));
  }
}

}  // namespace
}  // namespace qm
