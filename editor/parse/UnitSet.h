// A set of UTF-16 code units as the processer's dispatch sees them: the units below 256 one by
// one, and every unit of 256 and above as one slot.
#pragma once

#include <bitset>
#include <cstddef>

namespace qm {

class TUnitSet {
public:
  static constexpr size_t kSlotCount = 257;
  static constexpr size_t kAboveSlot = 256;

  static constexpr size_t SlotOf(char16_t ch) { return ch < kAboveSlot ? ch : kAboveSlot; }

  void AddAll() { slots_.set(); }
  void Add(char16_t ch) { slots_.set(SlotOf(ch)); }
  // Adds the units where accepts(unit) holds; accepts(256) must answer for every unit above 255.
  template <class Accepts>
  void AddWhere(Accepts&& accepts) {
    for (size_t slot = 0; slot < kSlotCount; ++slot)
      if (accepts(static_cast<char16_t>(slot))) slots_.set(slot);
  }
  bool Has(size_t slot) const { return slots_.test(slot); }

private:
  std::bitset<kSlotCount> slots_;
};

}  // namespace qm
