// The sub-name entries of a Perl document.
#include "perl/highlight/PerlSubEntries.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qm {

namespace {

using TEntries = std::vector<std::unique_ptr<TPerlSubEntry>>;

// Before every column of a line.
constexpr int32_t kLineStart = std::numeric_limits<int32_t>::min();

TEntries::iterator FirstAt(TEntries& entries, int32_t line, int32_t column) {
  return std::lower_bound(entries.begin(), entries.end(), std::pair{line, column},
                          [](const std::unique_ptr<TPerlSubEntry>& entry, const std::pair<int32_t, int32_t>& at) {
                            return std::pair{entry->StartLine, entry->StartColumn} < at;
                          });
}

}  // namespace

TPerlSubEntries::~TPerlSubEntries() { Clear(); }

void TPerlSubEntries::Add(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn) {
  const auto at = FirstAt(all_, startLine, startColumn);
  if (at != all_.end() && (*at)->StartLine == startLine && (*at)->StartColumn == startColumn) {
    (*at)->EndLine = endLine;
    (*at)->EndColumn = endColumn;
    return;
  }
  auto entry = std::make_unique<TPerlSubEntry>(TPerlSubEntry{startLine, startColumn, endLine, endColumn});
  added_.push_back(entry.get());
  all_.insert(at, std::move(entry));
}

bool TPerlSubEntries::FreeLines(int32_t first, int32_t count) {
  if (count <= 0) return false;
  const auto from = FirstAt(all_, first, kLineStart);
  auto to = from;
  while (to != all_.end() && int64_t{(*to)->StartLine} - first < count) ++to;
  if (from == to) return false;
  Free(from, to);
  return true;
}

bool TPerlSubEntries::LinesChanged(const TDPUpdateLine& change) {
  const bool freed = FreeLines(change.Index, change.OldCount);
  const int32_t delta = change.NewCount - change.OldCount;
  // Most edits keep the line count: the later entries stay where they are.
  if (delta == 0) return freed;
  for (auto it = FirstAt(all_, change.Index + change.OldCount, kLineStart); it != all_.end(); ++it) {
    (*it)->StartLine += delta;
    (*it)->EndLine += delta;
  }
  return freed;
}

void TPerlSubEntries::Clear() { Free(all_.begin(), all_.end()); }

void TPerlSubEntries::Free(TEntries::iterator first, TEntries::iterator last) {
  for (auto it = first; it != last; ++it) {
    if (OnDeleteEntry) OnDeleteEntry(**it);
    std::erase(added_, it->get());
  }
  all_.erase(first, last);
}

}  // namespace qm
