// How fetched environment variables join the emulated environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debug/cgi/EnvVariables.h"
#include "foundation/StoreProperty.h"
#include "foundation/StrHashList.h"

namespace qm {

enum class TESOMergeOption : uint8_t {
  // Every entry is taken: values of present names are replaced, absent names added.
  moNone = 0,
  // Only names are taken: absent ones are added with an empty value, present ones kept.
  moKeyOnly = 1,
  // Only values are taken: present names get the fetched value, absent ones are left out.
  moValueOnly = 2,
};

template <>
struct TEnumLast<TESOMergeOption> {
  static constexpr int32_t value = 2;
};

// Merges every entry, in the list's order, inside one update of env: its listeners hear once.
// Gives the names it added or gave a value, in that order.
std::vector<std::string> MergeEnvironment(TEnvVariables& env, const TStrHashList& entries, TESOMergeOption option);

}  // namespace qm
