// The rows of a document as the code explorer reads them: each row's text and its line end.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/document/MOXDef.h"

namespace qm {

class TCodeLineSource {
public:
  virtual ~TCodeLineSource() = default;
  virtual int32_t RowCount() const = 0;
  // Valid until the next call.
  virtual std::u16string_view RowText(int32_t row) const = 0;
  virtual TLineEndKind RowEnd(int32_t row) const = 0;
};

}  // namespace qm
