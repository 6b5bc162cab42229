/*
 * Keeps a single text in the store and reports each change of it.
 */
#include "ide/options/RunOptionText.h"

#include "ide/options/DefaultingProperty.h"

namespace qm {

TRunOptionText::TRunOptionText() { SetName("InText"); }

void TRunOptionText::SetText(const std::string& text) {
  // Setting the same text again returns early, so no change is reported.
  if (text == text_) return;
  text_ = text;
  Changed();
}

const TStoreProperties& TRunOptionText::PublishedProperties() const {
  static const TStoreProperties properties{
      PublishedWithDefault("Text", &TRunOptionText::Text, &TRunOptionText::SetText, std::string())};
  return properties;
}

}  // namespace qm
