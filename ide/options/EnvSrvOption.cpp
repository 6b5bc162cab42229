/*
 * Lists the seven fields that are loaded and saved under their stored names, in one table built on
 * the first call and shared by all instances.
 */
#include "ide/options/EnvSrvOption.h"

namespace qm {

const TStoreProperties& TEnvSrvOption::PublishedProperties() const {
  using O = TEnvSrvOption;
  static const TStoreProperties properties{
      Published("MargOption", &O::MargOption), Published("PassWord", &O::PassWord),
      Published("Proxy", &O::Proxy),           Published("ProxyPort", &O::ProxyPort),
      Published("URL", &O::URL),               Published("UserName", &O::UserName),
      Published("UseProxy", &O::UseProxy)};
  return properties;
}

}  // namespace qm
