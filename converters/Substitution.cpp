// The substitution settings and their four exports. Converters read them once per block, so a
// change made from another thread takes effect from that thread's next block on.
#include "converters/Substitution.h"

#include <atomic>

#include "converters/ConvExports.h"

namespace qm::conv {
namespace {

std::atomic<uint8_t> gSubstitutionByte{0x3F};
std::atomic<uint16_t> gSubstitutionUnit{0x003F};

}  // namespace

uint8_t SubstitutionByte() { return gSubstitutionByte.load(std::memory_order_relaxed); }
uint16_t SubstitutionUnit() { return gSubstitutionUnit.load(std::memory_order_relaxed); }

}  // namespace qm::conv

extern "C" {

uint8_t GetUnknownCode(void) { return qm::conv::SubstitutionByte(); }
void SetUnknownCode(uint8_t Code) { qm::conv::gSubstitutionByte.store(Code, std::memory_order_relaxed); }
uint16_t GetUnknownCodeW(void) { return qm::conv::SubstitutionUnit(); }
void SetUnknownCodeW(uint16_t Code) { qm::conv::gSubstitutionUnit.store(Code, std::memory_order_relaxed); }

}  // extern "C"
