// The kernel's row layout bound to its document: lays out a row by its index and keeps it until
// another row is asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/control/LineAnalyzer.h"
#include "editor/document/LineRecord.h"

namespace qm {

class TMOXDocument;

class TMOXLineAnalyzer : public TLineAnalyzer {
public:
  // Not owned; the document must outlive the analyzer's use of it. Forgets the laid-out row,
  // which is also how the owner drops it after the document's rows changed.
  void SetDocument(TMOXDocument* document);
  TMOXDocument* Document() const { return document_; }
  // -1 when no row is laid out.
  int32_t CachedRow() const { return cachedRow_; }

  // Lays out the row with the metrics' width source unless it is laid out already. A negative
  // row does nothing; false when there is no document or no such row (the layout stays).
  bool LocateRow(int32_t row);
  // The same with the row's record in hand; its text is made resident when it is not.
  bool LocateRecord(int32_t row, TLineRecord& record);

private:
  void Lay(int32_t row, const TLineRecord& record);

  TMOXDocument* document_ = nullptr;
  int32_t cachedRow_ = -1;
  // The laid-out text: the document may swap a record's text out on its next read. The next
  // row is copied into spare_ first, so a failed layout leaves the current one intact.
  std::vector<char16_t> text_;
  std::vector<char16_t> spare_;
};

}  // namespace qm
