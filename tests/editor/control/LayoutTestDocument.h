// Test helpers for row layout and selections: a width source with narrow, full-width and
// surrogate widths, and documents filled with text and wrapped by cells.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/document/CharWidthSource.h"
#include "editor/document/MOXDocument.h"

namespace qm::test {

// 'i' is 7 pixels, other Latin-1 units and each surrogate half 8, everything else 16.
class TestWidths : public TCharWidthSource {
public:
  static constexpr int32_t kCell = 8;
  int32_t GetCharWidth(char16_t ch) override {
    if (ch == u'i') return 7;
    const bool narrow = ch < 0x100 || (ch >= 0xD800 && ch <= 0xDFFF);
    return narrow ? kCell : 2 * kCell;
  }
};

// Replaces the document's text.
void SetDocumentText(TMOXDocument& document, std::u16string_view text);
// Rows hold at most columns cells from the next edit on; the line-end mark may stand past them.
void WrapAtColumns(TMOXDocument& document, TCharWidthSource& widths, int32_t columns);

}  // namespace qm::test
