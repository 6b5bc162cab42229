/*
 * Optional reads fall back to the caller's default on any exception from the reader, whether the
 * key is missing or its value is no number.
 */
#include "foundation/StoreIO.h"

namespace qm {

void RaiseStoreReadError(std::string_view name) {
  throw EStoreException::Fmt("Fail Read \"%s\"", std::string(name));
}

bool ReadBoolDef(TStoreReader& reader, const std::string& name, bool defaultValue) {
  try {
    return reader.ReadBool(name);
  } catch (...) {
    return defaultValue;
  }
}

int32_t ReadIntegerDef(TStoreReader& reader, const std::string& name, int32_t defaultValue) {
  try {
    return reader.ReadInteger(name);
  } catch (...) {
    return defaultValue;
  }
}

}  // namespace qm
