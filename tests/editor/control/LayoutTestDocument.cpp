// Test helpers for row layout and selections: documents filled with text and wrapped by cells.
#include "tests/editor/control/LayoutTestDocument.h"

#include <algorithm>
#include <cstring>

namespace qm::test {

namespace {

struct TTextReader {
  std::u16string_view Text;
  size_t Bytes = 0;  // handed out so far

  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TTextReader*>(data);
    const size_t bytes = std::min(static_cast<size_t>(count), self.Text.size() * 2 - self.Bytes);
    std::memcpy(buffer, reinterpret_cast<const char*>(self.Text.data()) + self.Bytes, bytes);
    self.Bytes += bytes;
    return static_cast<int32_t>(bytes);
  }
};

}  // namespace

void SetDocumentText(TMOXDocument& document, std::u16string_view text) {
  TTextReader reader{text};
  TLinePosition newEnd;
  document.ReplaceText({0, 0}, document.EndPosition(), newEnd, static_cast<int64_t>(text.size()), &TTextReader::Read,
                       &reader);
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
