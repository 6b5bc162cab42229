// Test helpers for row layout and selections: documents filled with text and wrapped by cells.
#include "tests/editor/control/LayoutTestDocument.h"

#include "editor/document/UnitsReader.h"

namespace qm::test {

void SetDocumentText(TMOXDocument& document, std::u16string_view text) {
  TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
  TLinePosition newEnd;
  document.ReplaceText({0, 0}, document.EndPosition(), newEnd, static_cast<int64_t>(text.size()),
                       &TUnitsReader::ReadProc, &reader);
}

void WrapAtColumns(TMOXDocument& document, TCharWidthSource& widths, int32_t columns) {
  TParseLayout layout;
  layout.Widths = &widths;
  layout.WrapWidth = columns * TestWidths::kCell;
  layout.CellWidth = TestWidths::kCell;
  layout.TabWidth = 4 * TestWidths::kCell;
  document.Processor().SetReturnWrap(true);
  document.Processor().SetLayout(layout);
}

}  // namespace qm::test
