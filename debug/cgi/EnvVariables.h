// The environment variables an emulated CGI run sets for its script, kept as a settings store.
#pragma once

#include <cstdint>
#include <string>

#include "debug/cgi/NameValueStore.h"

namespace qm {

class TEnvVariables : public TNameValueStore {
public:
  TEnvVariables() { SetName("Environment Variables"); }

  // Tells the listeners even when the value is the same.
  void SetValue(int32_t index, const std::string& value);

protected:
  // Replaces what is held; a repeated name keeps its first value. A missing key ends the
  // reading with what was read before it.
  void LoadData(TStoreReader& reader) override;
};

}  // namespace qm
