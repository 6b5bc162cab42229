// A set over a small enumeration: bit n stands for the member of ordinal n, so the bit mask is
// the set's stored form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qm {

template <class E, E Last>
class TEnumSet {
  static_assert(std::is_enum_v<E>);
  static_assert(static_cast<int>(Last) >= 0 && static_cast<int>(Last) < 32, "the mask is 32 bits wide");

public:
  using Enum = E;
  // The bits of the members 0..Last.
  static constexpr uint32_t kKnownBits =
      static_cast<int>(Last) == 31 ? 0xFFFFFFFFu : (uint32_t{1} << (static_cast<int>(Last) + 1)) - 1;

  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E member : members) bits_ |= Bit(member);
  }
  // Bits above Last are dropped.
  static constexpr TEnumSet FromBits(uint32_t bits) {
    TEnumSet set;
    set.bits_ = bits & kKnownBits;
    return set;
  }

  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Include(E member) { bits_ |= Bit(member); }
  constexpr void Exclude(E member) { bits_ &= ~Bit(member); }

  constexpr TEnumSet operator|(TEnumSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr TEnumSet operator&(TEnumSet other) const { return FromBits(bits_ & other.bits_); }
  constexpr TEnumSet operator-(TEnumSet other) const { return FromBits(bits_ & ~other.bits_); }
  constexpr TEnumSet& operator|=(TEnumSet other) { return *this = *this | other; }
  constexpr bool operator==(const TEnumSet&) const = default;

private:
  static constexpr uint32_t Bit(E member) { return uint32_t{1} << static_cast<int>(member); }

  uint32_t bits_ = 0;
};

}  // namespace qm
