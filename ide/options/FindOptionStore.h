// What the find and replace dialogs keep between runs: their options and where they search,
// and for replacing whether each replacement is asked first.
#pragma once

#include "foundation/CustomStore.h"
#include "ide/options/FindOptions.h"

namespace qm {

class TFindOptionStore : public TCustomStore {
public:
  TFindOptionStore() { SetName("Find"); }

  TFindOptions Options{TFindOption::frDown};
  TFindWhere Position = TFindWhere::fwCurrent;

protected:
  const TStoreProperties& PublishedProperties() const override;
};

class TReplaceOptionStore : public TFindOptionStore {
public:
  TReplaceOptionStore() { SetName("Replace"); }

  bool QueryReplacing = false;

protected:
  const TStoreProperties& PublishedProperties() const override;
};

}  // namespace qm
