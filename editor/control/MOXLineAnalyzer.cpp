// The kernel's row layout bound to its document: lays out a row by its index and keeps it until
// another row is asked for.
#include "editor/control/MOXLineAnalyzer.h"

#include "editor/document/MOXDocument.h"

namespace qm {

void TMOXLineAnalyzer::SetDocument(TMOXDocument* document) {
  document_ = document;
  cachedRow_ = -1;
}

bool TMOXLineAnalyzer::LocateRow(int32_t row) {
  if (row < 0) return false;
  if (row == cachedRow_) return true;
  if (!document_) return false;
  TLineRecord* record = document_->GetLine(row);
  if (!record) return false;
  Lay(row, *record);
  return true;
}

bool TMOXLineAnalyzer::LocateRecord(int32_t row, TLineRecord& record) {
  if (row < 0) return false;
  if (row == cachedRow_) return true;
  if (!record.Text && record.Length > 0) {
    if (!document_) return false;
    document_->LoadLineText(&record);
  }
  Lay(row, record);
  return true;
}

void TMOXLineAnalyzer::Lay(int32_t row, const TLineRecord& record) {
  if (record.Text)
    spare_.assign(record.Text, record.Text + record.Length);
  else
    spare_.clear();
  // Forgotten first: a source that fails part-way leaves the arrays half measured.
  cachedRow_ = -1;
  Analyze(nullptr, spare_.data(), record.EndKind, static_cast<int32_t>(spare_.size()));
  // Swapping vectors keeps their buffers, so the laid-out pointer stays good.
  text_.swap(spare_);
  cachedRow_ = row;
}

}  // namespace qm
