// Documents for search tests.
#include "tests/editor/search/SearchTestSupport.h"

#include "tests/editor/document/DocumentTestSupport.h"

namespace qm::test {

std::unique_ptr<TMOXDocument> MakeDocument(std::u16string_view text, int32_t rowUnits) {
  auto document = std::make_unique<TMOXDocument>();
  if (rowUnits > 0) {
    TParseLayout layout;
    layout.MaxChars = rowUnits;
    document->Processor().SetLayout(layout);
  }
  InsertString(*document, {0, 0}, text);
  return document;
}

int64_t UnitIndex(TMOXDocument& document, TLinePosition pos) { return document.GetText({0, 0}, pos); }

}  // namespace qm::test
