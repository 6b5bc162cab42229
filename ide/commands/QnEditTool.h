// The line comment tool: puts "#" before every logical line the selection (or the caret) touches,
// or takes one away, as one edit that ends with the changed lines selected.
#pragma once

#include <cstdint>
#include <string>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"

namespace qm {

class TMOXView;

class TQnEditTool : public TMOXRawDocReader {
public:
  // The view must be one of the document's and outlive the tool; attach the document first.
  explicit TQnEditTool(TMOXView& view) : view_(view) {}

  // False when the view refused the edit (write protection).
  bool Comment();
  // False, with no edit at all, when no line of the range starts with "#".
  bool Uncomment();

private:
  // The records of the selection's or the caret's logical lines.
  void FindRange(int32_t& first, int32_t& last);
  // The range's new text; removed counts the "#" left out.
  std::u16string BuildText(int32_t first, int32_t last, bool comment, int32_t& removed);
  bool ReplaceRange(int32_t first, int32_t last, const std::u16string& text);

  TMOXView& view_;
};

}  // namespace qm
