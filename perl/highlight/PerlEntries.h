// What the Perl tokenizer registers per document while it analyses: here-document and format
// entries, kept in per-package lists by the parsers that own them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/parse/TokenParser.h"
#include "platform/rtl/Method.h"

namespace qm {

struct THereDocEntry {
  int32_t StartLine = 0;
  int32_t StartColumn = 0;  // of the "<<"
  int32_t LineSpan = 1;     // lines of the introducer when it was registered
  int32_t BodyEnd = -1;     // lines from StartLine through the terminator line; -1 until found
  std::u16string Terminator;
};

struct TFormatEntry {
  int32_t StartLine = 0;
  int32_t StartColumn = 0;
  int32_t LineSpan = 1;
  int32_t BodyEnd = -1;  // lines from StartLine through the "." line; -1 until found
};

using THereDocEvent = TMethod<void(const std::shared_ptr<THereDocEntry>& entry)>;
using TFormatEvent = TMethod<void(const std::shared_ptr<TFormatEntry>& entry)>;
// A sub name was recognised; the end is the position after it.
using TPerlNameEvent = TMethod<void(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn)>;

// A parser that keeps a list of entries per package. Entries are shared: a here-document entry
// stands in the introducer's list and, while its body is read, in the body parser's.
template <class Entry>
class TPerlListParser : public TTokenParser {
public:
  using TList = std::vector<std::shared_ptr<Entry>>;

  std::unique_ptr<TParserData> CreateData() override { return std::make_unique<TListData>(); }
  void SelectData(TParserData* data) override { list_ = data != nullptr ? &static_cast<TListData*>(data)->Entries : nullptr; }
  // The selected package's list; null when no package is selected.
  TList* List() const { return list_; }
  void ClearList() {
    if (list_ != nullptr) list_->clear();
  }

protected:
  // Inserts after the entries that start at or before it.
  void InsertSorted(const std::shared_ptr<Entry>& entry) {
    if (list_ == nullptr) return;
    const auto at = std::upper_bound(list_->begin(), list_->end(), entry, [](const auto& a, const auto& b) {
      return a->StartLine != b->StartLine ? a->StartLine < b->StartLine : a->StartColumn < b->StartColumn;
    });
    list_->insert(at, entry);
  }

private:
  struct TListData : TParserData {
    TList Entries;
  };
  TList* list_ = nullptr;
};

}  // namespace qm
