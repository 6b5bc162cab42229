// A text split into rows at its line ends (CR LF, LF CR, LF, CR), as a document would hold it.
#pragma once

#include <string>
#include <vector>

#include "perl/explorer/CodeLineSource.h"

namespace qm::test {

class TTextLineSource : public TCodeLineSource {
public:
  explicit TTextLineSource(std::u16string_view text);
  int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
  std::u16string_view RowText(int32_t row) const override { return rows_.at(row).text; }
  TLineEndKind RowEnd(int32_t row) const override { return rows_.at(row).end; }

private:
  struct Row {
    std::u16string text;
    TLineEndKind end;
  };
  std::vector<Row> rows_;
};

}  // namespace qm::test
