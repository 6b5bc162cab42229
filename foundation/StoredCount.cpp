/*
 * Clamps a stored count to the open section: among 12 values, 2000000000 becomes 12 and -5 becomes
 * 0.
 */
#include "foundation/StoredCount.h"

#include <algorithm>

namespace qm {

// Never negative, as std::clamp needs an upper bound of at least 0.
int32_t StoredCountBound(TStoreReader& reader) { return std::max(reader.SectionValueCount(), 0); }

int32_t ReadStoredCount(TStoreReader& reader, const std::string& key) {
  return std::clamp(ReadIntegerDef(reader, key, 0), 0, StoredCountBound(reader));
}

}  // namespace qm
