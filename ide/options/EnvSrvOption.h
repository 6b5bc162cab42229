// The settings of fetching a web server's environment: the script's address, how the fetched
// variables join the emulated ones, and the proxy the fetch may go through.
#pragma once

#include <cstdint>
#include <string>

#include "debug/cgi/EnvMerge.h"
#include "foundation/CustomStore.h"

namespace qm {

class TEnvSrvOption : public TCustomStore {
public:
  TEnvSrvOption() { SetName("Env Server Setting"); }

  TESOMergeOption MargOption = TESOMergeOption::moNone;
  // Kept in the user's own registry file; dialogs show it masked.
  std::string PassWord;
  std::string Proxy;
  int32_t ProxyPort = 0;
  std::string URL;
  std::string UserName;
  // The proxy, its user and password are used only while this is set.
  bool UseProxy = false;

protected:
  const TStoreProperties& PublishedProperties() const override;
};

}  // namespace qm
