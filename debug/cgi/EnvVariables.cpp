/*
 * Loads the stored environment in place of the present one, inside one update, and reports every
 * value write to the listeners.
 */
#include "debug/cgi/EnvVariables.h"

#include <exception>

#include "foundation/StoredCount.h"
#include "platform/rtl/NumberText.h"

namespace qm {

void TEnvVariables::SetValue(int32_t index, const std::string& value) {
  ValueAt(index) = value;
  Changed();
}

void TEnvVariables::LoadData(TStoreReader& reader) {
  BeginUpdate();
  try {
    Clear();
    const int32_t count = ReadStoredCount(reader, "Count");
    for (int32_t i = 0; i < count; ++i) {
      const std::string number = IntToText(i);
      const std::string name = reader.ReadString("Key" + number);
      // The value is read only after this check, so the value key of a repeated name is not even
      // looked for.
      if (IndexOf(name) >= 0) continue;
      Add(name, reader.ReadString("Value" + number));
    }
  } catch (const std::exception&) {
    // A missing or unreadable key: keep what was read.
  }
  EndUpdate();
}

}  // namespace qm
