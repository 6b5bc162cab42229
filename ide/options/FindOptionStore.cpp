// The find and replace option stores.
#include "ide/options/FindOptionStore.h"

namespace qm {

const TStoreProperties& TFindOptionStore::PublishedProperties() const {
  static const TStoreProperties properties{
      Published("Options", &TFindOptionStore::Options),
      Published("Position", &TFindOptionStore::Position),
  };
  return properties;
}

const TStoreProperties& TReplaceOptionStore::PublishedProperties() const {
  // The base call is qualified by class: an unqualified one would come back to this override while
  // its static is still being built. The joined list adds QueryReplacing to the inherited entries.
  static const TStoreProperties properties = JoinProperties(
      TFindOptionStore::PublishedProperties(), {Published("QueryReplacing", &TReplaceOptionStore::QueryReplacing)});
  return properties;
}

}  // namespace qm
