// Test helpers that give line records of the paged line store their text the two ways the
// document does (kept in memory, or written into the text file first) and read it back.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "editor/document/DocumentList.h"

namespace qm::test {

// SetLineText and fill the buffer; returns the old length with its end.
inline int32_t SetText(TDocumentList& list, TBlockCursor& cursor, std::u16string_view text, TLineEndKind end) {
  char16_t* buffer = nullptr;
  const int32_t old = list.SetLineText(cursor, static_cast<int32_t>(text.size()), buffer, end);
  if (!text.empty()) std::memcpy(buffer, text.data(), text.size() * 2);
  return old;
}

// Writes the text and its end characters into a new region of the text file, then StoreLine.
inline int32_t StoreText(TDocumentList& list, TBlockCursor& cursor, std::u16string_view text, TLineEndKind end) {
  std::u16string region(text);
  if (kLineEndText[end]) region += kLineEndText[end];
  const auto size = static_cast<int64_t>(region.size() * 2);
  int64_t offset = -1;
  if (size > 0) {
    offset = list.AllocTextRegion(size);
    list.TextFile().Seek(offset, TSeekOrigin::Beginning);
    list.TextFile().WriteBuffer(region.data(), size);
  }
  return list.StoreLine(cursor, offset, end, static_cast<int32_t>(text.size()));
}

inline std::u16string TextOf(const TLineRecord* record) {
  return record && record->Text ? std::u16string(record->Text, record->Length) : std::u16string();
}

inline std::u16string LineText(TDocumentList& list, int32_t index) { return TextOf(list.GetLine(index)); }

}  // namespace qm::test
