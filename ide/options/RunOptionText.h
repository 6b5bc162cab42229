// The text a run gives the script as its standard input, when the run settings say so. A load
// without a stored text empties it.
#pragma once

#include <string>

#include "foundation/NotifyStore.h"

namespace qm {

class TRunOptionText : public TCustomNotifyStore {
public:
  TRunOptionText();

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);

protected:
  const TStoreProperties& PublishedProperties() const override;

private:
  std::string text_;
};

}  // namespace qm
